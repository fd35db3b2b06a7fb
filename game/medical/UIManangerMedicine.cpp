/*
 * Runs the medicine visit's interface and its way back to the main scene. Waking claims the shared
 * instance through which ShowMedicineHint reaches the hints, so this component must be awake
 * before a tool shows one. The Done button starts a delayed scene change, while the home button
 * here only pauses the audio.
 */
#include "game/medical/UIManangerMedicine.h"

#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/LevelManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ads/AdsManager.h"

engine::Ref<UIManangerMedicine> UIManangerMedicine::instance;

const engine::MessageTable& UIManangerMedicine::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {
                                              engine::Message("DoneButton", &UIManangerMedicine::DoneButton),
                                              engine::Message("HomeButton", &UIManangerMedicine::HomeButton),
                                          });
  return table;
}

void UIManangerMedicine::Wake() {
  UnpauseListener(GetWorld());
  engine::ClaimSingleton(instance, *this);
}

// Leaving always happens: each step is tried on its own, so a missing ad facade or
// level manager costs its own step and never the way back.
void UIManangerMedicine::DoneButton() {
  // Hidden first, so that a second press cannot start another scene change during the wait.
  Attempt("Hiding the Done button", [&] { doneButton->SetActive(false); });
  Attempt("Offering an interstitial", [&] {
    AdsManager* ads = AdsManager::Instance.Get();
    // The facade is tested for null before it is asked for an ad, so the order of these conditions
    // matters.
    if (!RemoteConfigController::AdOnNextButtonHeld(GetWorld()) && ads && ads->CheckInterstitialIsAvailable())
      ads->ShowInterstitial();
  });
  Attempt("Playing the level's end", [&] {
    // Zero is the stored value that lets the sound play; any other number silences it.
    if (GetWorld().Settings().GetInt("Sound") == 0) levelCompleteSound->Play();
  });
  // SceneSwitch waits a second before loading, which leaves time for the flag below to be set
  // first.
  StartRoutine(SceneSwitch());
  Attempt("Marking the return to the level", [] { LevelManager::Instance->isNewSceneLoaded = true; });
}

void UIManangerMedicine::HomeButton() { GetWorld().Module<engine::AudioMixer>().SetPaused(true); }

engine::Routine UIManangerMedicine::SceneSwitch() {
  co_await engine::Seconds(1.0);
  GetWorld().Scenes().Load("MainScene");
}

void UnpauseListener(engine::World& world) {
  auto& ears = world.Module<engine::AudioMixer>();
  if (ears.IsPaused()) ears.SetPaused(false);
}

void ShowMedicineHint(MedicineHint hint, bool shown) { ((*UIManangerMedicine::instance).*hint)->SetActive(shown); }
