#pragma once

#include "game/core/GameController.h"

// The dress-up's items on the cat, all hidden until picked, and the three bursts: the
// costumes, shoes, glasses, neck bands, hairs, crowns, headbands and hats, each where its
// category's close-up frames it. Needs the cat and its dress materials on `game`.
void BuildWardrobe(GameController& game);
