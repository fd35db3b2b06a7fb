#pragma once

#include "engine/animator.h"
#include "game/activities/makeover/SceneFinger.h"

// Peeling a sticker sheet off the face: a finger going down hides the swipe hint, and
// while it is held the peel animation runs at `speed` with its tearing sound and a pulse
// every frame. Let go, the sound stops and the animation keeps the speed it was given,
// so a peel once started runs on to its end.
void PeelStep(const SceneTouch& touch, engine::Animator& sheet, float speed);
