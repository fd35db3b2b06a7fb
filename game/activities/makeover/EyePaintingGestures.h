#pragma once

#include "game/activities/framework/PlayerTable.h"

class EyePaintingLayerBase;

// Carries the brush of an eye-painting activity across the eyes of the cat's face: the
// finger goes down on the brush and sweeps it along rows over both eyes and back.
void RubAcrossTheEyes(PlayerHand& hand, const EyePaintingLayerBase& activity);
