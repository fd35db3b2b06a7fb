#pragma once

#include <string>
#include <string_view>

#include "engine/font.h"

namespace engine {

struct FittedText {
  std::string text;  // with '\n' where lines were broken
  int pixelSize = 0;
};

// Makes text fit a box: as it is when it fits; otherwise broken into lines at spaces; if
// that is still too big, at smaller sizes (down to kSmallest) until it fits. A word wider
// than the box at the smallest size stays whole and is cut off where the box ends.
FittedText FitText(const Font& font, std::string_view text, int pixelSize, int width, int height);

inline constexpr int kSmallestFittedSize = 8;

}  // namespace engine
