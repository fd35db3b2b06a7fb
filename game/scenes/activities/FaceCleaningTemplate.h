#pragma once

#include "engine/world.h"

// The face wash's template, "FaceCleaningController": the spray bottle, the remover, the
// foam spots on the cat's face and the bubbles, laid out for the salon camera's close-up
// of the face.
void RegisterFaceCleaningTemplate(engine::World& world);
