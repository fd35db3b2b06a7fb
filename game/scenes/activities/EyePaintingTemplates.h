#pragma once

#include "engine/world.h"

// The three eye-painting activities, spawned as the templates "SimpleEyePaintingLayer",
// "EyePaintingLayer1" and "EyePaintingLayer2": the activity with its brush, which rests
// just below the cat's face in the close-up, its bending bristles and its trail.
void RegisterSimpleEyePaintingTemplate(engine::World& world);
void RegisterEyePaintingLayer1Template(engine::World& world);
void RegisterEyePaintingLayer2Template(engine::World& world);
// The family's three at once.
void RegisterEyePaintingTemplates(engine::World& world);
