#pragma once

#include "engine/scene_object.h"

class UIManager;

// The finish panel's unlock track: a rounded meter that fills towards the next item, whose
// faint picture waits at its end, and the card that shows the item once the track is full.
// The track goes on `finish`, the card on `canvas` above everything else of the panel.
void BuildUnlockTrack(engine::SceneObject& finish, engine::SceneObject& canvas, UIManager& ui);
