#pragma once

#include "engine/scene_object.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"

// What the pimple removal shows on the salon's interface (the hint to tap, the peel's
// swipe hint, Done) and the pimples it puts on the cat's face.
void BuildPimplePanels(engine::SceneObject& canvas, UIManager& ui, GameController& game);
