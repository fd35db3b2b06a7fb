#pragma once

#include "engine/math.h"
#include "engine/world.h"

namespace art {

// The one light of a scene, set like a photographer's key light: from just above and
// beside the camera, so the cat's face (which looks at the camera) is always bright and
// its sides round off softly. `cameraLooks` is the way the scene's main camera looks.
void LightFromTheCamera(engine::World& world, const engine::Vec3& cameraLooks);

}  // namespace art
