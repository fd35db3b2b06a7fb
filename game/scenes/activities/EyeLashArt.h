#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

// The eyelashes' pictures: the styles offered, in the order of the panel's buttons, and
// the rough lashes the cat starts its level with.
namespace eyelash_art {

const std::vector<std::shared_ptr<engine::Texture>>& LashStyles();
std::shared_ptr<engine::Texture> RoughLashes();

}  // namespace eyelash_art
