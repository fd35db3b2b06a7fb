#pragma once

#include "game/core/UIManager.h"

// The face wash's progress bar and its Done button on the main interface.
void BuildFaceCleaningPanels(engine::SceneObject& canvas, UIManager& ui);
