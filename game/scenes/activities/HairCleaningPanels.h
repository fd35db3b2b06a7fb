#pragma once

#include "engine/scene.h"
#include "engine/scene_object.h"

class GameController;
class UIManager;

// What the hair wash shows on the main scene's interface (the clock and gesture hints,
// the brush and colour panels, the Done buttons) and the holder of the front hair that a
// wash leaves on the cat.
void BuildHairCleaningPanels(engine::Scene& scene, engine::SceneObject& canvas, UIManager& ui, GameController& game);
