/*
 * Hands the view from the salon's 3D camera to the close-up's activity camera and back, each way
 * within a single Attempt.
 */
#include "game/activities/grooming/ActivityCamera.h"

#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/core/GameController.h"

namespace activity_camera {

void Enter() {
  Attempt("The activity camera", [] {
    GameController& game = *GameController::instance;
    game.MainCamera3D->SetActive(false);
    // The 2 second move starts after the camera is switched off, so the player does not watch it
    // glide.
    MoveCamera(game.MainCamera3D, {15.19f, 24.7f, 66.7f}, {12.517f, -139.784f, 1.283f}, 2.0f);
    game.MainCamera2D->SetActive(false);
    game.MainCamera2DActivity->SetActive(true);
  });
}

void Leave() {
  Attempt("Back to the salon camera", [] {
    GameController& game = *GameController::instance;
    game.MainCamera3D->SetActive(true);
    game.MainCamera2DActivity->SetActive(false);
  });
}

}  // namespace activity_camera
