#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/scene_object.h"

// The game's face on the way in: the cat's drawn head and the game's name on the loading
// pink, filling the screen. The first scene shows it from its first frame, the entrance
// while its bar fills, the loading screen while the salon is on its way.
engine::SceneObject& TitleCard(engine::SceneObject& canvas, const std::string& name, bool active = true);

// A screen-wide canvas in the first scene that holds the title card under whatever the
// services put over it (the consent dialog, the first ad), so the game never opens black.
void BuildSplash(engine::Scene& scene);
