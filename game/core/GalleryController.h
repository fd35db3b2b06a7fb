#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/texture.h"
#include "engine/ui_image.h"

// Keeps the finish screenshot of the last level for the finish panel, and starts the
// level preparation on every load of the main scene.
class GalleryController : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> screenShotTexture;
  engine::Ref<engine::Image> FinishPanelImage;
  static engine::Ref<GalleryController> instance;
  engine::Ref<engine::AudioSource> _audioSource;
  int _randomSize = 0;
  std::string _filePath;

  void TakeScreenShot();
  engine::Routine TakeScreenShotCamera();
  void UpdateFinishPanel();
  void GalleryOpen() {}

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
};
