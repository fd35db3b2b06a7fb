#pragma once

#include "engine/scene_object.h"

class UIManager;

// What the tooth cleaning finds on the main interface: the rub hint and the swipe-up hint
// it hides at its end, made here when no other activity made them first.
void BuildToothCleaningPanels(engine::SceneObject& canvas, UIManager& ui);
