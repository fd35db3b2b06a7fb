#pragma once

#include "engine/scene_object.h"

class GameController;
class UIManager;

// What the eye painting needs of the main scene: the pattern panels with one button per
// pattern, the Next buttons, the rubbing hint, the paintable face with its counter, and
// the game controller's pattern lists.
void BuildPaintPanels(engine::SceneObject& canvas, UIManager& ui, GameController& game);
