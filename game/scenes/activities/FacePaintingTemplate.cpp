/*
 * Registers a builder that equips the face painting activity with the pictures for the cat's
 * current tone, a ripple material and the face to start from. All are looked up when the builder
 * runs, not at registration.
 */
#include "game/scenes/activities/FacePaintingTemplate.h"

#include "game/activities/makeover/FacePaintingController.h"
#include "game/activities/makeover/RippleSurface.h"
#include "game/core/GameController.h"
#include "game/scenes/activities/FacePaintingArt.h"
#include "game/scenes/activities/FaceShownNow.h"

void RegisterFacePaintingTemplate(engine::World& world, std::function<void(FacePaintingController&)> adjust) {
  world.Templates().Register("FacePaintingController", [adjust](engine::SceneObject& root) {
    auto& activity = root.AddComponent<FacePaintingController>();
    const GameController* game = GameController::instance.Get();
    activity.FacePaintTextures = FacePaintPictures(game ? game->skinToneIndex : 0);
    activity.material = RippleSurface::MakeMaterial("FacePaintRipple");
    // The ripple starts from the face the cat shows now.
    activity.previousColor = FaceShownNow();
    // Runs last, so it can replace anything set above; an empty function is skipped.
    if (adjust) adjust(activity);
  });
}
