#pragma once

#include "engine/scene_object.h"

class UIManager;

// What the blush needs of the main scene: the panel of blush patterns, the panel of the
// three brushes, its Done button and the rubbing hint.
void BuildBlushPanels(engine::SceneObject& canvas, UIManager& ui);
