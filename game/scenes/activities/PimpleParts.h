#pragma once

#include "engine/scene_object.h"

// The pimples of the cat's face, under its `pimples` holder (which also carries the red
// spots drawn on the skin): round bumps that each pop when tapped, with a burst and a
// ring that marks them until then. There are more than the three a player must pop.
void AddPimples(engine::SceneObject& holder);

// How many `AddPimples` puts on the face.
inline constexpr int kPimplesOnTheFace = 5;
