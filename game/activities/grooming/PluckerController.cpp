/*
 * Holds the magnifying glass still from the moment the leech plucker is picked up until it has
 * returned; if the link finds no glass, neither step does anything.
 */
#include "game/activities/grooming/PluckerController.h"

#include "game/activities/grooming/LeechesLinks.h"
#include "game/activities/grooming/MagnifierGlassController.h"

void PluckerController::OnPicked(engine::SceneObject& /*tool*/) {
  if (auto* magnifier = LeechToolController<MagnifierGlassController>(&LeechesToolsLink::magnifier))
    magnifier->CanMove = false;
}

void PluckerController::AfterReturn(engine::SceneObject& /*tool*/) {
  if (auto* magnifier = LeechToolController<MagnifierGlassController>(&LeechesToolsLink::magnifier))
    magnifier->CanMove = true;
}
