#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/ui_image.h"

// Loads a scene in the background as soon as it starts, showing the load's progress.
class loadingAscync : public engine::Component {
 public:
  engine::Ref<engine::Image> loadingImage;
  std::string sceneName;

  // The load in flight (empty before the start, or when the scene is unknown), for a
  // screen that wants to hold its activation.
  const std::shared_ptr<engine::AsyncLoad>& Operation() const { return operation_; }

 protected:
  void Start() override;
  void Step() override;

 private:
  std::shared_ptr<engine::AsyncLoad> operation_;
};
