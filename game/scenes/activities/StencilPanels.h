#pragma once

#include "engine/scene_object.h"
#include "game/core/UIManager.h"

// The stencils' Next buttons and the swipe hint of the peels.
void BuildStencilPanels(engine::SceneObject& canvas, UIManager& ui);
