/*
 * Receives messages sent by name, largely from animations, and passes them to whichever controller
 * is present. The handlers look up the shared instances at the moment of the call and skip those
 * that are null, so one component can serve several scenes. Little is kept here: the order of a
 * peel or a wash belongs to the controllers called. Apart from the messages, Step colours the
 * thermometer by its fill.
 */
#include "game/core/AnimationController.h"

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "game/activities/grooming/HairCleaningController.h"
#include "game/activities/makeover/BacKHairsActivityController.h"
#include "game/activities/makeover/FaceStencilController.h"
#include "game/activities/makeover/PimpleRemovingController.h"
#include "game/activities/grooming/SoapBathLinks.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/UIManagerVirtualPet.h"
#include "game/medical/MedicineSceneController.h"
#include "game/medical/UIManangerMedicine.h"

namespace {

// The overlay each scene of the game covers its entry with; any other scene has none.
engine::SceneObject* InGameLoadingOf(const std::string& scene) {
  // The scene names are compared letter by letter, so the capitals in "VIrtual Pet" matter. A
  // known scene whose manager is not there yet gives null, just like an unknown scene.
  if (scene == "MainScene") return UIManager::instance ? UIManager::instance->InGameLoading.Get() : nullptr;
  if (scene == "Medical scene")
    return UIManangerMedicine::instance ? UIManangerMedicine::instance->InGameLoading.Get() : nullptr;
  if (scene == "VIrtual Pet")
    return UIManagerVirtualPet::instance ? UIManagerVirtualPet::instance->InGameLoading.Get() : nullptr;
  if (scene == "CleaningScene") return CleaningUiLink::live ? CleaningUiLink::live->InGameLoading.Get() : nullptr;
  return nullptr;
}

}  // namespace

// The strings are what senders call, odd spellings included; correcting one here without its
// senders would cut the handler off.
const engine::MessageTable& AnimationController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("AnimationReset", &AnimationController::AnimationReset),
      engine::Message("playScene", &AnimationController::playScene),
      engine::Message("InGameLaodingComplete", &AnimationController::InGameLaodingComplete),
      engine::Message("ClockAnimationEnd", &AnimationController::ClockAnimationEnd),
      engine::Message("dryIndicationCaller", &AnimationController::dryIndicationCaller),
      engine::Message("AnimationSpeedDecrease", &AnimationController::AnimationSpeedDecrease),
      engine::Message("AnimationSpeedIncrease", &AnimationController::AnimationSpeedIncrease),
      engine::Message("AnimationSpeedControl", &AnimationController::AnimationSpeedControl),
      engine::Message("EyeDropSoundPlay", &AnimationController::EyeDropSoundPlay),
      engine::Message("FaceStickerIn", &AnimationController::FaceStickerIn),
      engine::Message("FaceStickerOut", &AnimationController::FaceStickerOut),
      engine::Message("FaceStencilFinisher", &AnimationController::FaceStencilFinisher),
      engine::Message("CuttingDone", &AnimationController::CuttingDone),
      engine::Message("EyeDropSoundTwo", &AnimationController::EyeDropSoundTwo),
      engine::Message("syrpDrinkSound", &AnimationController::syrpDrinkSound),
      engine::Message("DisbleThermometer", &AnimationController::DisbleThermometer),
  });
  return table;
}

void AnimationController::AnimationReset() {
  if (GameController* game = GameController::instance.Get())
    if (engine::SceneObject* effect = game->ActivityEndParticle.Get()) effect->SetActive(false);
}

void AnimationController::playScene() {
  // The step is passed over when there is no main camera or it carries no animator.
  if (engine::Camera* camera = engine::Camera::Main(GetWorld()))
    if (auto* intro = camera->GetComponent<engine::Animator>()) intro->SetEnabled(false);
  LevelManager* levels = LevelManager::Instance.Get();
  // The stars greet the title; when play began at once an activity's close-up is already
  // on, and they would fall in front of it.
  const bool playing = levels && levels->currentactivity;
  if (GameController* game = GameController::instance.Get())
    if (engine::SceneObject* effect = game->ActivityEndParticle.Get(); effect && !playing) effect->SetActive(true);
  // Without a LevelManager the dialogue is shown, since only a set isNewSceneLoaded holds it back.
  // That flag is used up here: the first call after a return clears it and stays quiet, and the
  // next call shows the dialogue again.
  UIManager* ui = UIManager::instance.Get();
  if (ui && ui->PlayButton) ui->PlayButton->SetActive(true);
  // Back from a scene of its own the level goes on, so the cat has nothing to say.
  if (levels && levels->isNewSceneLoaded) levels->isNewSceneLoaded = false;
  else if (ui && ui->Dialogue) ui->Dialogue->SetActive(true);
  if (SoundManager* sound = SoundManager::instance.Get()) {
    // The music is turned down before the voice line starts, so that the line can be heard over
    // it.
    if (engine::AudioSource* music = sound->BackgroundmusicSource.Get()) music->volume = 0.2f;
    sound->RandomizeVoiceLine(sound->StartLines);
  }
}

void AnimationController::CuttingDone() {
  if (BacKHairsActivityController* hair = BacKHairsActivityController::instance.Get()) hair->CuttingDoneButtonDelayer();
}

void AnimationController::InGameLaodingComplete() {
  // The active scene picks the overlay, so the same message works in each scene that
  // InGameLoadingOf knows.
  if (engine::SceneObject* overlay = InGameLoadingOf(GetWorld().ActiveScene().Name())) overlay->SetActive(false);
}

// The wash's clock has run down: its ticking stops and the hair under the cap is dry.
void AnimationController::ClockAnimationEnd() {
  if (SoundManager* sound = SoundManager::instance.Get())
    Attempt("Stopping the clock's ticking", [&] { sound->StopPlaySingle(); });
  // Sound, wash and clock are checked separately, so a missing one does not keep the others from
  // being handled.
  if (HairCleaningController* wash = HairCleaningController::instance.Get()) wash->DryhairApply();
  if (UIManager* ui = UIManager::instance.Get())
    if (engine::SceneObject* clock = ui->ClockIndication.Get()) clock->SetActive(false);
}

void AnimationController::EyeDropSoundPlay() {
  if (engine::AudioSource* source = _eyeDropSound.Get()) source->Play();
}

// EyeDropSoundPlay uses the audio source held by this component, while this one plays a sound of
// the MedicineSceneController and is silent when there is none.
void AnimationController::EyeDropSoundTwo() {
  if (MedicineSceneController* visit = MedicineSceneController::instance.Get()) visit->PlaySound(visit->EyeDropsound);
}

void AnimationController::syrpDrinkSound() {
  if (MedicineSceneController* visit = MedicineSceneController::instance.Get()) visit->PlaySound(visit->syrpDrinksoud);
}

void AnimationController::DisbleThermometer() {
  if (MedicineSceneController* visit = MedicineSceneController::instance.Get()) visit->DisableThermometer();
}

// The sheet waits on the face, its peel held still until the player's finger runs it.
// The stencil sheet and the pimple mask send the same events.
void AnimationController::FaceStickerIn() {
  // The two controllers are tested one after the other, not as alternatives: whichever exists gets
  // the event, and if both did, both would act. FaceStickerOut and FaceStencilFinisher follow the
  // same pattern.
  if (FaceStencilController* stencils = FaceStencilController::instance.Get())
    Attempt("Holding the sheet for the peel", [&] {
      engine::Animator& sheet = *stencils->stickeranim;
      // Speed 0 with a start at 0.0 holds the sheet on the first frame of "FaceSticker".
      sheet.SetSpeed(0.0f);
      sheet.Play("FaceSticker", 0.0f);
    });
  if (PimpleRemovingController* pimples = PimpleRemovingController::instance.Get()) pimples->HoldMaskForPeel();
}

// Comes between FaceStickerIn and FaceStencilFinisher in a peel: the controller is told to let the
// sheet come off by itself.
void AnimationController::FaceStickerOut() {
  if (FaceStencilController* stencils = FaceStencilController::instance.Get()) stencils->StickerAutomater();
  if (PimpleRemovingController* pimples = PimpleRemovingController::instance.Get()) pimples->StickerAutomater();
}

void AnimationController::FaceStencilFinisher() {
  if (FaceStencilController* stencils = FaceStencilController::instance.Get()) stencils->finisher();
  if (PimpleRemovingController* pimples = PimpleRemovingController::instance.Get()) pimples->finisher();
}

// Acts on the animator beside this component on the same object, and does nothing if there is
// none.
void AnimationController::SetSpeed(float speed) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetSpeed(speed);
}

void AnimationController::Step() {
  engine::Image* image = thermometerImage.Get();
  if (!image) return;
  // Compares by squared distance over the four channels, so rounding does not count as a change: a
  // difference of 0.000001 in one channel gives 1e-12, below the limit, and the colours are taken
  // as equal.
  auto same = [](const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
  };
  const float fill = image->FillAmount();
  // A fill of 0.7 turns the image red and 0.3 turns it green, while exactly 0.5 keeps the present
  // colour. The comparison spares writing a colour that is already set.
  if (fill > 0.5f && !same(image->color, engine::Color::Red)) image->color = engine::Color::Red;
  else if (fill < 0.5f && !same(image->color, engine::Color::Green)) image->color = engine::Color::Green;
}
