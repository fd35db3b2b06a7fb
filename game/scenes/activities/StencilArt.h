#pragma once

#include <memory>
#include <vector>

#include "engine/mesh.h"
#include "engine/texture.h"
#include "game/activities/makeover/FaceStencilController.h"
#include "game/activities/makeover/StencilsExtendedController.h"

// The pictures of the stencil activities: readable designs (hearts, stars, flowers...) in
// their colours, the frosted sheets they are cut from and the faces they leave.
namespace stencil_art {

using TexturePtr = std::shared_ptr<engine::Texture>;

// Where the eye stencils lie on the face, in the face's texture coordinates (v downwards).
inline constexpr float kEyeBandTop = 0.2f;
inline constexpr float kEyeBandBottom = 0.7f;

// Sets of whole-face designs; each design's texels are either the design, at full alpha,
// or clear. Each set's finished face is the skin (the first fur tone without one) with
// the set's designs laid on.
std::vector<FaceLayer1> FaceSets(const TexturePtr& skin);
// At least nine sets of designs around the eyes, on the eye band only.
std::vector<EyeLayer1> EyeSets(const TexturePtr& skin);
// The plain frosted sheets, the size of the face's and the eye band's designs.
TexturePtr FaceSheet();
TexturePtr EyeSheet();

// A flat rectangle that faces its object's +Z, showing the part [u0, u1] x [v0, v1] of a
// picture the right way round to a viewer in front of it.
std::shared_ptr<engine::Mesh> FacingQuad(float width, float height, float u0, float u1, float v0, float v1);

}  // namespace stencil_art
