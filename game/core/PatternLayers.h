#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

// The two-level pattern lists of the eye painting. A namespace of their own, since
// GameController's field of these records is itself named Layer1.
namespace patterns {

struct Layer3 {
  std::shared_ptr<engine::Texture> layer3;
};

struct Layer2 {
  std::shared_ptr<engine::Texture> layer2;
  std::vector<Layer3> list;
};

struct Layer1 {
  std::shared_ptr<engine::Texture> layer1;
  std::vector<Layer2> list;
};

}  // namespace patterns
