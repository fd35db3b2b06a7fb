#pragma once

#include "engine/world.h"

class GameController;

// The hair styling, spawned as the template "HairStyling2D": the cat's head at the salon
// chair with bubbles on its hair, the spray bottle, the remover and the template's own
// Done button, laid out in front of the chair camera.
void RegisterHairStylingTemplate(engine::World& world);
// The salon chair the styling happens at, on the game controller's `CuttingChair`; once
// per main scene.
void BuildSalonChair(GameController& game);
