#include "game/core/GalleryController.h"

#include <algorithm>

#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/LevelManager.h"

engine::Ref<GalleryController> GalleryController::instance;

const engine::MessageTable& GalleryController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("GalleryOpen", &GalleryController::GalleryOpen),
  });
  return table;
}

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
  // One finish picture is kept at a time: the last level's goes before the new one is made.
  if (FinishPanelImage && FinishPanelImage->sprite == screenShotTexture) FinishPanelImage->sprite = nullptr;
  screenShotTexture.reset();
  auto& renderer = GetWorld().Module<engine::Renderer>();
  renderer.Render();
  const engine::Texture& frame = renderer.Frame();
  const int width = GetWorld().Platform().ScreenWidth(), height = GetWorld().Platform().ScreenHeight();
  screenShotTexture = engine::Texture::Create(width, height, "FinishScreenshot");
  // A picture of the screen has no see-through parts, whatever the frame's alpha holds.
  for (int y = 0; y < std::min(height, frame.Height()); ++y) {
    const engine::Rgba8* from = frame.Row(y);
    engine::Rgba8* to = screenShotTexture->Row(y);
    for (int x = 0; x < std::min(width, frame.Width()); ++x) to[x] = {from[x].r, from[x].g, from[x].b, 255};
  }
}

void GalleryController::UpdateFinishPanel() {
  if (!screenShotTexture) {
    engine::DebugLog::Warning("No finish picture has been taken yet");
    return;
  }
  FinishPanelImage->sprite = screenShotTexture;
  FinishPanelImage->SetNativeSize();
}
