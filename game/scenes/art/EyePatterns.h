#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "game/core/PatternLayers.h"

namespace art {

// The eye-painting patterns. Each is a whole face: the cat's first skin tone with a design
// around its closed eyes, so that a brush that reveals the pattern paints the design on.
struct EyePatternSet {
  // Patterns of the one-layer painting.
  std::vector<std::shared_ptr<engine::Texture>> simple;
  // First-layer patterns, each with its second layers: the first design with one more on top.
  std::vector<patterns::Layer1> layers;
  // The second designs on their own, as the second panel shows them: the same three follow
  // every first layer, so one row of buttons serves them all.
  std::vector<std::shared_ptr<engine::Texture>> secondDesigns;
  std::vector<std::string> simpleNames, firstNames, secondNames;
};

// Drawn once, when first asked for, and shared: nothing ever paints on these.
const EyePatternSet& EyePatterns();

}  // namespace art
