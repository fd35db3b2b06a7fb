#pragma once

#include "engine/scene_object.h"

class UIManager;

// What the eyelashes need of the main scene: the panel of lash styles, the hint that asks
// for the touch the waiting tweezers need, and the Done button.
void BuildEyeLashPanels(engine::SceneObject& canvas, UIManager& ui);
