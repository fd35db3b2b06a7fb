#pragma once

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

// Glides a camera object to a local pose: position and Euler rotation over the same time.
void MoveCamera(const engine::Ref<engine::SceneObject>& camera, engine::Vec3 position, engine::Vec3 rotation,
                float seconds);
