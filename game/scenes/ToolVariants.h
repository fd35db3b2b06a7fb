#pragma once

#include "engine/scene.h"

class GameController;

// The tool manager and the models it gives to the tools of the activities that let the
// player choose one; each model's handle wears the tool's shared skin material.
void BuildToolVariants(engine::Scene& scene, const GameController& game);
