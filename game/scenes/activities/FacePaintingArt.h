#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

// The face textures the face painting offers, in the order of its panel's buttons: the face
// of a skin tone with a pattern over the fur (stripes, rainbow, dots, zigzag), eyes and
// muzzle left showing, fading out before the rim of the face so the head shows no edge.
// Made once for each tone and shared; tones out of range read as the first.
const std::vector<std::shared_ptr<engine::Texture>>& FacePaintPictures(int tone);
