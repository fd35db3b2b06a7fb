#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

// The face textures the face painting offers, in the order of its panel's buttons: the
// cat's face with a pattern over the fur (stripes, rainbow, dots, zigzag), eyes and
// muzzle left showing. Made once and shared.
const std::vector<std::shared_ptr<engine::Texture>>& FacePaintPictures();
