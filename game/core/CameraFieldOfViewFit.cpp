#include "game/core/CameraFieldOfViewFit.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/debug_log.h"
#include "engine/world.h"

void cameraperspective::Start() {
  mainCamera = engine::Camera::Main(GetWorld());
  if (!mainCamera) {
    engine::DebugLog::Error("Main camera not found!");
    return;
  }
  Fit();
}

// Screens change shape when a window is resized or a tablet turned, so every frame.
void cameraperspective::Step() {
  if (mainCamera) Fit();
}

void cameraperspective::Fit() {
  const float halfAcross = std::tan(glm::radians(defaultFOV) * 0.5f);
  const float vertical = glm::degrees(2.0f * std::atan(halfAcross / mainCamera->Aspect()));
  // The camera keeps any view below 180 degrees, however narrow the screen.
  mainCamera->SetFieldOfView(std::max(vertical, minFOV));
}
