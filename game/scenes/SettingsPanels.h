#pragma once

#include "engine/scene.h"
#include "engine/scene_object.h"

// The title screen's settings panel (with its links) and the in-game one.
void BuildTitleSettings(engine::SceneObject& titlePanel);
void BuildInGameSettings(engine::Scene& scene, engine::SceneObject& gameplayPanel);
