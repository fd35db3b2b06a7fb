/*
 * Keeps a label's font size within the limits of Font, both in units and in pixels.
 */
#include "engine/ui_text.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/ui_rect.h"

namespace engine {

void TextLabel::SetFontSize(int size) {
  const int clamped = std::clamp(size, 1, Font::kMaxPixelSize);
  if (clamped != size)
    DebugLog::Error("TextLabel: font size " + std::to_string(size) + " of '" + Object().Path() + "' clamped to " +
                    std::to_string(clamped));
  fontSize_ = clamped;
}

// At a vertical scale of 1.5, size 32 asks for 48 pixels. The clamp keeps at least 1 pixel however
// small the scale.
int TextLabel::DrawPixelSize() const {
  const float scaled = static_cast<float>(fontSize_) * PlacementOf(Object()).unitScale.y;
  return static_cast<int>(std::lround(std::clamp(scaled, 1.0f, static_cast<float>(Font::kMaxPixelSize))));
}

}  // namespace engine
