/*
 * Starts a move and a turn of equal length together; the camera reference must be set.
 */
#include "game/core/CameraMoves.h"

#include "kits/tween/transform_tweens.h"

void MoveCamera(const engine::Ref<engine::SceneObject>& camera, engine::Vec3 position, engine::Vec3 rotation,
                float seconds) {
  tween::MoveLocal(camera->transform, position, seconds);
  tween::TurnLocal(camera->transform, rotation, seconds);
}
