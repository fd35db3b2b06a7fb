#pragma once

#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/activities/framework/PlayerTable.h"

class EyePaintingLayerBase;

// Carries the brush of an eye-painting activity across the eyes of the cat's face: the
// finger goes down on the brush and sweeps it along rows over both eyes and back.
void RubAcrossTheEyes(PlayerHand& hand, const EyePaintingLayerBase& activity);

// Where a point of the face's picture, at texture coordinates (u, v) with v downwards, is
// in the world, on the flat of the face's patch.
engine::Vec3 PointOnFace(const engine::SceneObject& face, float u, float v);
