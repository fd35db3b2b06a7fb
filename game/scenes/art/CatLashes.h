#pragma once

#include <memory>
#include <string_view>

#include "engine/mesh.h"
#include "engine/texture.h"

// The cat's lashes: a strip that springs from the lid line of each eye, so its roots hide
// behind the open eye and its tips show above it, and on a shut eye it fans up from the
// drawn lid. Its picture has the roots along the bottom and the eye's outer end at the
// right; the left eye's strip reads it mirrored.
namespace art {

inline constexpr float kLashWidth = 1.15f;
inline constexpr float kLashHeight = 0.85f;

// `side` -1 for the left eye, 1 for the right.
std::shared_ptr<engine::Mesh> LashStrip(float side);
// A lash picture from svg/cat/: "natural" (the cat's own), "rough", "curled", "bold", "candy".
std::shared_ptr<engine::Texture> LashPicture(std::string_view style);

}  // namespace art
