#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

// The pictures of the blush: patterns that are the cat's face with its cheeks blushed
// (rosy discs, hearts, shy stripes, a peach glow with a sparkle), the outline that rings
// both cheeks, and the three brushes in the order of the tool manager's models.
namespace blush_art {

// Where the cheeks are on the face picture, in texture coordinates (v downwards).
inline constexpr float kCheekU[] = {0.194f, 0.806f};
inline constexpr float kCheekV = 0.653f;

// The patterns on the given face, in the order of the panel's buttons; made once per face.
const std::vector<std::shared_ptr<engine::Texture>>& BlushPatterns(const std::shared_ptr<engine::Texture>& face);
// A clear picture of the face's size with a dashed ring round each cheek.
std::shared_ptr<engine::Texture> CheekOutline();
const std::vector<std::shared_ptr<engine::Texture>>& BrushPictures();

}  // namespace blush_art
