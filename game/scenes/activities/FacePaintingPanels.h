#pragma once

#include "engine/scene_object.h"

class GameController;
class UIManager;

// What the face painting needs of the main scene: the panel of face colours, its Done
// button, the tapping-finger hint, and the display face's ripple look and collider (off
// until the activity lets the face be tapped).
void BuildFacePaintingPanels(engine::SceneObject& canvas, UIManager& ui, GameController& game);

// A tapping finger below the face, hidden until shown, for the activities that ask for a tap.
engine::SceneObject& TappingHint(engine::SceneObject& canvas, const char* name);
