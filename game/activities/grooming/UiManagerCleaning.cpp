/*
 * Closes the bath scene by one of two buttons, both of which load MainScene. Done hides itself,
 * may show an ad, stops the bath, tells the phases and then waits in a routine before loading;
 * home loads at once. The steps that lean on other objects run inside Attempt, so that trouble in
 * one does not keep the player from the salon.
 */
#include "game/activities/grooming/UiManagerCleaning.h"

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/grooming/BathPhases.h"
#include "game/activities/grooming/SoapController.h"
#include "game/core/Attempt.h"
#include "game/core/LevelManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ads/AdsManager.h"

engine::Ref<UiManagerCleaning> UiManagerCleaning::instance;

const engine::MessageTable& UiManagerCleaning::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("DoneButton", &UiManagerCleaning::DoneButton),
      engine::Message("HomeButton", &UiManagerCleaning::HomeButton),
  });
  return table;
}

void UiManagerCleaning::Wake() {
  // An instance that cannot claim the singleton leaves here, before it could take over live.
  if (!engine::ClaimSingleton(instance, *this)) return;
  live = this;
}

void UiManagerCleaning::ShowAdUnlessSwitchedOff() {
  // A missing switch holder or ad facade costs only the ad, never the way back.
  RemoteConfigController* remote = RemoteConfigController::Instance.Get();
  AdsManager* ads = AdsManager::Instance.Get();
  if (!remote || !ads) {
    engine::DebugLog::Error(std::string("The bath's Done shows no ad: there is no ") +
                            (remote ? "ad facade" : "remote switch holder"));
    return;
  }
  // The ad shows only while adOnNextButton is false and an interstitial is available.
  if (!remote->adOnNextButton && ads->CheckInterstitialIsAvailable()) ads->ShowInterstitial();
}

void UiManagerCleaning::DoneButton() {
  BathPhases* phases = BathPhases::instance.Get();
  // With no BathPhases in the scene the press is accepted; with one, it counts only during kDone.
  if (phases && !phases->Running(soap_bath_phases::kDone)) {
    engine::DebugLog::Warning("The bath's Done is not on offer now; the press is ignored");
    return;
  }
  Attempt("Hiding Done", [&] { doneButton->SetActive(false); });
  Attempt("The bath's ad", [&] { ShowAdUnlessSwitchedOff(); });
  Attempt("The finish", [&] {
    SoapController& bath = *SoapController::instance;
    bath.DestroyParticles();
    bath.Object().SetActive(false);
    if (GetWorld().Settings().GetInt("Sound") == 0) levelCompleteSound->Play();
    bath.FinishParticles();
  });
  if (LevelManager* levels = LevelManager::Instance.Get()) levels->isNewSceneLoaded = true;
  else engine::DebugLog::Error("The bath finds no level to go back to; the salon starts at its title");
  if (phases) phases->OnDone();
  // Loading waits in a routine, which gives the sound and the finishing particles four seconds to
  // play.
  StartRoutine(SceneSwitch());
}

engine::Routine UiManagerCleaning::SceneSwitch() {
  co_await engine::Seconds(kBackToTheSalon);
  GetWorld().Scenes().Load("MainScene");
}

// Looks at no phase, so the player can leave at any point of the bath.
void UiManagerCleaning::HomeButton() {
  Attempt("Stopping the bath", [] { SoapController::instance->Object().SetActive(false); });
  GetWorld().Module<engine::AudioMixer>().SetPaused(true);
  GetWorld().Settings().SetInt("HomeButtonState", 1);
  GetWorld().Scenes().Load("MainScene");
}
