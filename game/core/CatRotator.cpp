/*
 * Sets the cat's rotation once through GameController; a fault is logged, not passed on.
 */
#include "game/core/CatRotator.h"

#include "game/core/Attempt.h"
#include "game/core/GameController.h"

void CatRotator::Start() {
  Attempt("CatRotator", [] { GameController::instance->Cat->transform.SetEulerAngles({0.0f, -180.0f, 0.0f}); });
}
