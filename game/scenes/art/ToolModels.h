#pragma once

#include <memory>

#include "engine/mesh.h"

// The models of the tools a player can choose between in the activities that offer a
// choice. Each has two sub-meshes: 0 is the handle, drawn with the tool's skin material
// so the shop's skin shows on it, and 1 the working end, drawn with an accent.
namespace art {

inline constexpr int kToolModelVariants = 3;

// 0 long blades, 1 short blades, 2 thinning blades.
std::shared_ptr<engine::Mesh> ScissorModel(int variant);
// 0 a fan brush, 1 a round puff, 2 a slanted brush. Blend shapes 0 and 1 bend the
// bristles one way and the other, fully at 100.
std::shared_ptr<engine::Mesh> BlushBrushModel(int variant);

}  // namespace art
