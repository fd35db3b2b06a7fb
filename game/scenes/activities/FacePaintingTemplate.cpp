#include "game/scenes/activities/FacePaintingTemplate.h"

#include "engine/mesh_renderer.h"
#include "game/activities/makeover/FacePaintingController.h"
#include "game/activities/makeover/RippleSurface.h"
#include "game/core/GameController.h"
#include "game/scenes/activities/FacePaintingArt.h"

namespace {

// The face the ripple starts from is the one the cat shows now.
std::shared_ptr<engine::Texture> FaceShownNow() {
  GameController* game = GameController::instance.Get();
  if (!game || !game->FACE2) return nullptr;
  const auto* display = game->FACE2->GetComponent<engine::SurfaceRenderer>();
  const auto material = display ? display->SharedMaterial(0) : nullptr;
  return material ? material->MainTexture() : nullptr;
}

}  // namespace

void RegisterFacePaintingTemplate(engine::World& world, std::function<void(FacePaintingController&)> adjust) {
  world.Templates().Register("FacePaintingController", [adjust](engine::SceneObject& root) {
    auto& activity = root.AddComponent<FacePaintingController>();
    activity.FacePaintTextures = FacePaintPictures();
    activity.material = RippleSurface::MakeMaterial("FacePaintRipple");
    activity.previousColor = FaceShownNow();
    if (adjust) adjust(activity);
  });
}
