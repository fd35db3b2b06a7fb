#pragma once

#include "engine/world.h"

// The medical level's activity in the salon, spawned as the template "MedicalScene": its
// card, its Go button and the loader of "Medical scene" that the button calls.
void RegisterMedicalVisitTemplate(engine::World& world);
