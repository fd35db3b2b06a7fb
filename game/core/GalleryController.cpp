#include "game/core/GalleryController.h"

#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/LevelManager.h"

engine::Ref<GalleryController> GalleryController::instance;

void GalleryController::Wake() {
  _audioSource = GetComponent<engine::AudioSource>();
  if (_audioSource && GetWorld().Settings().GetInt("Sound") == 0) _audioSource->Play();
  if (!engine::ClaimSingleton(instance, *this)) return;
}

void GalleryController::Start() {
  if (LevelManager* levels = LevelManager::Instance.Get()) levels->SetLevelState();
}

void GalleryController::TakeScreenShot() { StartRoutine(TakeScreenShotCamera()); }

engine::Routine GalleryController::TakeScreenShotCamera() {
  // The frame must be fully drawn before it is read.
  co_await engine::EndOfFrame();
  auto& renderer = GetWorld().Module<engine::Renderer>();
  renderer.Render();
  screenShotTexture = renderer.Capture();
  if (screenShotTexture) screenShotTexture->SetName("FinishScreenshot");
}

void GalleryController::UpdateFinishPanel() {
  if (!screenShotTexture) {
    engine::DebugLog::Warning("No finish picture has been taken yet");
    return;
  }
  FinishPanelImage->sprite = screenShotTexture;
  FinishPanelImage->SetNativeSize();
}
