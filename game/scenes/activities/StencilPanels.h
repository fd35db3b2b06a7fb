#pragma once

#include "engine/scene_object.h"
#include "game/core/UIManager.h"

// The stencils' Next buttons and the swipe hint of the peels.
void BuildStencilPanels(engine::SceneObject& canvas, UIManager& ui);
// The swipe hint every peel of a sheet off the face shows; made by whichever activity
// builds its panels first.
void BuildPeelHint(engine::SceneObject& canvas, UIManager& ui);
