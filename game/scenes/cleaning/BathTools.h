#pragma once

#include "engine/scene.h"
#include "game/activities/grooming/SoapController.h"

// The bath's tools: four soaps on a shelf (the last two wait for a rewarded ad), each
// with its bubble blob and finishing sparkle, the drag that moves them, and the shower
// head whose water bursts the blobs.
void BuildBathTools(engine::Scene& scene, engine::SceneObject& bath, SoapController& controller);
