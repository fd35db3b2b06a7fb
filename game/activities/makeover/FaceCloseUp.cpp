/*
 * Starts the eye-closing animation and the camera flight in separate attempts, so a failure in one
 * does not hold back the other.
 */
#include "game/activities/makeover/FaceCloseUp.h"

#include "engine/animator.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "kits/tween/transform_tweens.h"

namespace {

const engine::Vec3 kCloseUpTurn{16.211f, -180.0f, 0.0f};
constexpr float kFlight = 2.0f;

}  // namespace

void CloseUpOnTheFace(const engine::Vec3& position) {
  Attempt("Closing the cat's eyes", [] { GameController::instance->MAINANIM->Play("EyeClose"); });
  Attempt("The close-up camera", [&] {
    engine::Transform& camera = GameController::instance->maincamera->transform;
    // Move and turn share one duration and end together; the function returns without waiting for
    // them.
    tween::MoveLocal(camera, position, kFlight);
    tween::TurnLocal(camera, kCloseUpTurn, kFlight);
  });
}
