#pragma once

#include "engine/camera.h"
#include "engine/component.h"

// Fits the main camera to the screen's shape: the view across that a square screen gets
// from defaultFOV is kept on every screen, so a narrow phone sees as much of the salon
// from side to side as a tablet does; the view from top to bottom never drops below minFOV.
class cameraperspective : public engine::Component {
 public:
  float defaultFOV = 60.0f;
  float minFOV = 30.0f;
  engine::Ref<engine::Camera> mainCamera;

 protected:
  void Start() override;
  void Step() override;

 private:
  void Fit();
};
