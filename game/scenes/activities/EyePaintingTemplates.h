#pragma once

#include "engine/world.h"

// The three eye-painting activities, spawned as the templates "SimpleEyePaintingLayer",
// "EyePaintingLayer1" and "EyePaintingLayer2": the activity with its brush, which rests
// just below the cat's face in the close-up, its bending bristles and its trail.
void RegisterEyePaintingTemplates(engine::World& world);
