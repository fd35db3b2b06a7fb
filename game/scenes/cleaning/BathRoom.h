#pragma once

#include "engine/scene.h"
#include "game/activities/grooming/SoapController.h"

// The bathroom: the camera and light, tiled walls, the cat, the three tubs the bath draws
// from, and the foam spots on the cat and in each tub, handed to the bath.
void BuildBathRoom(engine::Scene& scene, SoapController& bath);
