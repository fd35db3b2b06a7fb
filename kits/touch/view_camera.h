#pragma once

#include "engine/camera.h"
#include "engine/ref.h"

namespace touch {

// The camera a kit component looks through: the one the scene gave it, else the main
// camera, else the camera drawn on top. With none on, the scene is missing something:
// engine::MissingObject is thrown, and the hook that asked is logged and skipped.
engine::Camera& ViewCamera(const engine::Ref<engine::Camera>& chosen, engine::World& world);

}  // namespace touch
