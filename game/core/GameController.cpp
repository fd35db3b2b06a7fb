/*
 * Runs the main scene's level flow. On start it puts textures on the cat, the tools and the
 * clothes. An activity's end marks its strip item, celebrates and, two seconds later, asks
 * LevelManager for the next activity. A completed level goes through LevelComplete to a bonus
 * item, the dress-up or straight to LevelFinisher, which has the finish picture taken and opens
 * the finish and unlock panels. Two guards keep the flow single: endedSpawn_ admits one end per
 * spawn, and finishing_ admits one finish until LevelComplete clears it.
 */
#include "game/core/GameController.h"

#include <stdexcept>
#include <string>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/core/GalleryController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/services/ads/AdsManager.h"
#include "kits/tween/tween_runner.h"

engine::Ref<GameController> GameController::instance;

namespace {

void SetMainTexture(const GameController::MaterialPtr& material, const GameController::TexturePtr& texture,
                    const char* name) {
  // The throw ends the caller's remaining steps too; in Start that means everything up to the
  // catch.
  if (!material) throw engine::MissingObject(std::string("the material ") + name + " is not set");
  material->SetMainTexture(texture);
}

// A stored tool skin beyond its list shows skin 0; the stored choice is left alone.
const GameController::TexturePtr& Skin(const GameController::Textures& skins, int stored, const char* key) {
  // An empty list has no skin 0 to fall back on, so it is reported by its key instead.
  if (skins.empty()) throw std::out_of_range(std::string("no skins for ") + key);
  if (stored < 0 || stored >= static_cast<int>(skins.size())) {
    engine::DebugLog::Error(std::string("Stored ") + key + " " + std::to_string(stored) +
                            " is not a skin of this tool; skin 0 is shown");
    return skins.front();
  }
  return skins[static_cast<size_t>(stored)];
}

}  // namespace

const engine::MessageTable& GameController::Messages() const {
  // The base is the dress-up table, itself built on the component's. The last two names are also
  // the strings LevelFinisherFunction gives to CallLater, so a rename has to be made in both
  // places.
  static const engine::MessageTable table(&DressUpMessages(&Component::Messages()), {
      engine::Message("activityEnd", &GameController::activityEnd),
      engine::Message("activityEnd2D", &GameController::activityEnd2D),
      engine::Message("LevelFinisher", &GameController::LevelFinisher),
      engine::Message("finishCoroutinecaller", &GameController::finishCoroutinecaller),
      engine::Message("positionAfterScreenshot", &GameController::positionAfterScreenshot),
      engine::Message("position2dCameraAfterScreenShot", &GameController::position2dCameraAfterScreenShot),
  });
  return table;
}

void GameController::Wake() {
  auto& audio = GetWorld().Module<engine::AudioMixer>();
  // Lifts a pause still set on the mixer when this controller wakes, so the scene does not start
  // with its audio held.
  if (audio.IsPaused()) audio.SetPaused(false);
  if (!engine::ClaimSingleton(instance, *this)) return;
}

void GameController::FetchFirebaseRemoteConfigValue() {
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads || !ads->FirebaseRemoteConfigObject) return;
  // adBreakCheck keeps its present value when the manager, the config object or the config's value
  // is absent.
  if (auto value = ads->FirebaseRemoteConfigObject->GetBool("adBreak")) adBreakCheck = *value;
}

void GameController::ApplySkinTone() {
  LevelManager* levels = LevelManager::Instance.Get();
  if (levels && levels->isNewSceneLoaded) {
    // Back from a scene of the level's own, the cat is the one that left: the first tone, or
    // a new draw, would change its fur halfway through the level.
    skinToneIndex = levels->skinToneOfTheLevel;
  } else {
    const int day = levels ? levels->CurrentDay : 0;
    // Days 0 to 2 use tone 0; from day 3 on a tone is drawn. An empty list skips the draw, and
    // at() below then throws.
    skinToneIndex = day < 3 || faceTexture.empty() ? 0 : GetWorld().Rng().Range(0, static_cast<int>(faceTexture.size()));
    // Kept in LevelManager for the branch above, which reads it back on the return from another
    // scene.
    if (levels) levels->skinToneOfTheLevel = skinToneIndex;
  }
  const TexturePtr& face = faceTexture.at(static_cast<size_t>(skinToneIndex));
  SetMainTexture(FaceMaterial, face, "FaceMaterial");
  SetMainTexture(FaceOverlayMaterial, transparentTexture, "FaceOverlayMaterial");
  SetMainTexture(faceMaterialSkin, face, "faceMaterialSkin");
  // The body list is indexed by the face's tone, so it needs an entry for every face texture.
  SetMainTexture(bodyMaterial, bodyTexture.at(static_cast<size_t>(skinToneIndex)), "bodyMaterial");
  if (engine::SceneObject* stencils = StencilFace.Get())
    for (const auto& child : stencils->Children())
      if (auto* renderer = child->GetComponent<engine::SurfaceRenderer>())
        SetMainTexture(renderer->SharedMaterial(0), face, "the stencil face's material");
}

// A stored 9 in a list of 4 shows skin 0, while a tool with no skins throws and leaves the tools
// after it as they were.
void GameController::ApplyToolSkins() {
  auto& store = GetWorld().Settings();
  SetMainTexture(paintBrush, Skin(paintBrushTextures, store.GetInt("CurrentPaint"), "CurrentPaint"), "paintBrush");
  SetMainTexture(hairBrush, Skin(hairBrushTextures, store.GetInt("CurrentHair"), "CurrentHair"), "hairBrush");
  SetMainTexture(soapBottle, Skin(soapBottleTextures, store.GetInt("CurrentSoap"), "CurrentSoap"), "soapBottle");
  SetMainTexture(scissor, Skin(scissorTextures, store.GetInt("CurrentScissor"), "CurrentScissor"), "scissor");
  SetMainTexture(shower, Skin(showerTextures, store.GetInt("CurrentShower"), "CurrentShower"), "shower");
}

void GameController::Start() {
  // One try covers the whole start: the first fault is logged and all steps after it are skipped,
  // so the order decides what still gets its texture.
  try {
    FetchFirebaseRemoteConfigValue();
    // The value 0 means that music is on.
    if (GetWorld().Settings().GetInt("Music") == 0) {
      SoundManager::instance->ChangeBackgroundMusic(SoundManager::instance->titleBGM);
      SoundManager::instance->PlayBackgroundMusic();
    }
    ApplySkinTone();
    SetMainTexture(faceDefaultOverlayMaterial, transparentTexture, "faceDefaultOverlayMaterial");
    ApplyToolSkins();
    SetMainTexture(DressTop, Tops.at(0), "DressTop");
    SetMainTexture(Dressbottom, bottoms.at(0), "Dressbottom");
    SetMainTexture(BowBand, BowBands.at(0), "BowBand");
    SetMainTexture(Bow, Bows.at(0), "Bow");
  } catch (const std::exception& error) {
    engine::DebugLog::Error(std::string("GameController start: ") + error.what());
  }
}

void GameController::EndActivity(bool moveCamera) {
  // One end per spawned activity: a done button pressed twice must not skip a level.
  LevelManager* levels = LevelManager::Instance.Get();
  const int spawn = levels ? levels->SpawnSerial() : 0;
  // With serial 7 running, the first end stores 7 and goes on; a second one still reads 7 and
  // stops here, until a new spawn changes the serial.
  if (spawn == endedSpawn_) {
    engine::DebugLog::Warning("The activity has already ended; the second end is ignored");
    return;
  }
  // Set before the effects run, so a fault in one of them cannot let a second end through.
  endedSpawn_ = spawn;
  Attempt("Marking the strip item done", [&] {
    UIManager& ui = *UIManager::instance;
    engine::SceneObject* item = ui.ActivityCount->Child(ui.currentactivity);
    // Child gives a plain pointer, and Attempt catches exceptions, not a null dereference, so each
    // link is tested before it is followed.
    if (!item || !item->Child(0) || !item->Child(0)->Child(0)) throw std::out_of_range("no such strip item");
    item->Child(0)->Child(0)->SetActive(true);
  });
  Attempt("Activity end sounds", [&] {
    SoundManager::instance->PlaySingle(SoundManager::instance->ActivityDone);
    SoundManager::instance->RandomizeVoiceLine(SoundManager::instance->Comments);
  });
  Attempt("Activity end effects", [&] {
    ActivityEndParticle->SetActive(true);
    MAINANIM->Play("EyeBlink");
  });
  if (moveCamera)
    Attempt("Activity end camera", [&] { MoveCamera(maincamera, {15.19f, 24.7f, 66.7f}, {12.517f, -139.784f, 1.283f}, 2.0f); });
  // Stands outside the Attempts, so the next activity is still asked for when every effect above
  // has failed.
  StartRoutine(ActivityDelayer());
}

void GameController::activityEnd() { EndActivity(true); }

// Leaves the main camera where it is; the rest of the ending is the same.
void GameController::activityEnd2D() { EndActivity(false); }

engine::Routine GameController::ActivityDelayer() {
  // As long as the camera move in EndActivity, so the move can finish before the next activity
  // begins.
  co_await engine::Seconds(2.0);
  if (LevelManager* levels = LevelManager::Instance.Get()) levels->CheckAndPlayNextActivity();
}

void GameController::LevelComplete(int completedDay, int completedLevel) {
  // Reopens the finish guard for this level; without it LevelFinisher would ignore every finish
  // after the first.
  finishing_ = false;
  StartRoutine(LevelCompleteRoutine(completedDay, completedLevel));
}

engine::Routine GameController::LevelCompleteRoutine(int completedDay, int completedLevel) {
  Attempt("Level complete animation", [&] { MAINANIM->Play("FinishAnim"); });
  if (UIManager* ui = UIManager::instance.Get()) Attempt("Hiding the gameplay panel", [&] { ui->GamePlayPanel->SetActive(false); });
  Attempt("Level complete camera", [&] { MoveCamera(maincamera, {10, 23, 77}, {4.97f, -161.787f, 0}, 2.0f); });
  co_await engine::Seconds(1.0);

  const calendar::Levels* level = nullptr;
  if (LevelManager* levels = LevelManager::Instance.Get()) {
    // Day and level are checked in turn, so level stays null when either index lies outside the
    // calendar.
    if (completedDay >= 0 && completedDay < static_cast<int>(levels->DAY.size())) {
      const auto& day = levels->DAY[static_cast<size_t>(completedDay)].Level;
      if (completedLevel >= 0 && completedLevel < static_cast<int>(day.size())) level = &day[static_cast<size_t>(completedLevel)];
    }
  }
  if (!level) {
    engine::DebugLog::Error("The completed level is not in the calendar; going straight to the finish");
    // Without a record no bonus or dress-up can be chosen, but the player still has to reach the
    // finish panel.
    LevelFinisher();
    co_return;
  }
  auto& store = GetWorld().Settings();
  // Clears the dress-up flag so that the finish moves the main camera afterwards, not the 2D one.
  // If the bonus item cannot be opened, the level is finished at once, as the player has no item
  // to finish it from.
  auto offerBonus = [&](int activityNo) {
    store.SetInt("2DDressup", 0);
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return;
    ui->activityNo = activityNo;
    if (!Attempt("Opening the bonus item", [&] { ui->BonusItemManager(); })) LevelFinisher();
  };
  // The first flag that is set decides: a level with both a crown and a hat offers the crown
  // alone. With no flag set the level finishes directly.
  if (level->isHeadBandEnabled) offerBonus(0);
  else if (level->isCrownEnabled) offerBonus(1);
  else if (level->isHatEnabled) offerBonus(2);
  else if (!level->isDressUpEnabled) LevelFinisher();
  else {
    if (level->is2DActivity) {
      Attempt("The 2D camera for dress-up", [&] {
        auto* camera = MainCamera2D->GetComponent<engine::Camera>();
        if (!camera) throw engine::MissingObject("MainCamera2D has no camera");
        camera->SetFieldOfView(42.3f);
      });
    } else {
      engine::DebugLog::Info("Dressup enabled called ");
    }
    if (UIManager* ui = UIManager::instance.Get())
      if (!Attempt("Opening the dress-up", [&] { ui->DressesSelectionPanel->SetActive(true); })) LevelFinisher();
    // LevelFinisherFunction reads this to pick the camera it moves after the picture. That read
    // comes 2.5 seconds into the finish, so the value is in place even when the failed opening
    // above has already started it.
    store.SetInt("2DDressup", 1);
  }
}

void GameController::LevelFinisher() {
  if (finishing_) {
    engine::DebugLog::Warning("The level is already finishing; the second finish is ignored");
    return;
  }
  // Stays set after the routine ends; only LevelComplete clears it in this code.
  finishing_ = true;
  StartRoutine(LevelFinisherFunction());
}

// Counted from the start, the camera moves at 1.5 seconds, the picture is requested at 2.5, the
// confetti shows from 3.5 to 5.5, and then the panels open.
engine::Routine GameController::LevelFinisherFunction() {
  auto& store = GetWorld().Settings();
  store.SetInt("AdsManage", 1);
  co_await engine::Seconds(1.5);
  Attempt("Finish camera", [&] { MoveCamera(maincamera, {12, 25, 80}, {4.97f, -161.787f, 0}, 1.0f); });
  Attempt("Showing the flash icon", [&] { flashIcon->SetActive(true); });
  co_await engine::Seconds(1.0);
  if (GalleryController* gallery = GalleryController::instance.Get())
    Attempt("The finish picture", [&] { gallery->TakeScreenShot(); });
  // The second's delay keeps the camera's return from starting while the picture is being taken.
  CallLater(store.GetInt("2DDressup") == 1 ? "position2dCameraAfterScreenShot" : "positionAfterScreenshot", 1.0);
  // This still comes before the picture: TakeScreenShotCamera waits for the end of the frame and
  // then renders again, with the icon already off.
  Attempt("Hiding the flash icon", [&] { flashIcon->SetActive(false); });
  Attempt("Level end sound", [&] { SoundManager::instance->PlaySingle(SoundManager::instance->levelEnd); });
  co_await engine::Seconds(1.0);
  Attempt("Showing the confetti", [&] { Confetti->SetActive(true); });
  co_await engine::Seconds(2.0);
  Attempt("Stopping the cat's tweens", [&] { tween::KillTweensOf(Cat->transform); });
  Attempt("Hiding the confetti", [&] { Confetti->SetActive(false); });
  if (UIManager* ui = UIManager::instance.Get()) {
    // Separate Attempts, so the unlock track is still run when the finish panel fails.
    Attempt("The finish panel", [&] { ui->FinishPanelManager(); });
    Attempt("The unlock track", [&] { ui->UnlockPanelManager(); });
  }
}

void GameController::finishCoroutinecaller() { StartRoutine(Finishdelayer()); }

engine::Routine GameController::Finishdelayer() {
  co_await engine::Seconds(1.0);
  // EXTENDEDLASH is read after the wait, so a change during that second still decides the clip.
  Attempt("Finish blink", [&] { MAINANIM->Play(EXTENDEDLASH ? "ExtendedlashBlink" : "EyeBlink"); });
}

void GameController::positionAfterScreenshot() {
  // The pose LevelCompleteRoutine used, so the camera goes from the picture's {12, 25, 80} back to
  // {10, 23, 77}.
  MoveCamera(maincamera, {10, 23, 77}, {4.97f, -161.787f, 0}, 1.0f);
}

// Scheduled by name in place of positionAfterScreenshot when 2DDressup is 1; the main camera then
// keeps the picture's pose.
void GameController::position2dCameraAfterScreenShot() {
  MoveCamera(MainCamera2D, {0.1f, 22, 90.9f}, {0, 180, 0}, 1.0f);
}
