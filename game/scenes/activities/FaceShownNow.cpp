/*
 * Follows the GameController to FACE2, its surface renderer, the first material and that
 * material's main texture, giving null as soon as one link is missing.
 */
#include "game/scenes/activities/FaceShownNow.h"

#include "engine/mesh_renderer.h"
#include "game/core/GameController.h"

std::shared_ptr<engine::Texture> FaceShownNow() {
  GameController* game = GameController::instance.Get();
  if (!game || !game->FACE2) return nullptr;
  const auto* display = game->FACE2->GetComponent<engine::SurfaceRenderer>();
  const auto material = display ? display->SharedMaterial(0) : nullptr;
  return material ? material->MainTexture() : nullptr;
}
