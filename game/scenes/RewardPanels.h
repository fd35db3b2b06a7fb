#pragma once

#include "engine/scene.h"
#include "engine/scene_object.h"

class UIManager;

// The coin rewards of the main scene: the title's free-coins button and its panel of ad
// buttons, the finish panel's double-coins button, the cash effect and the coin pile that
// bursts towards the title's coin counter.
void BuildRewardPanels(engine::Scene& scene, engine::SceneObject& canvas, UIManager& ui);
