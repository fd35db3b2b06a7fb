#include "game/scenes/art/CatFaceLayout.h"

#include <algorithm>
#include <cmath>

#include "game/scenes/art/Palette.h"

namespace art::face {

namespace {

// Full inside `half` of a line's width, fading over one texel of a 256 texture outside it.
float Stroke(float distance, float half) { return std::clamp((half - distance) * 256.0f + 0.5f, 0.0f, 1.0f); }

}  // namespace

engine::Color ClosedLid(float du, float dv) {
  float cover = 0.0f;
  if (std::fabs(du) < 0.09f) cover = Stroke(std::fabs(dv - 0.9f * du * du), 0.008f);
  // Two lashes flick out from the outer end of the arc.
  for (const float lift : {0.0f, 0.035f}) {
    const float along = (du - 0.085f) / 0.035f;
    if (along >= 0.0f && along <= 1.0f)
      cover = std::max(cover, Stroke(std::fabs(dv - (0.9f * 0.085f * 0.085f - lift * along - 0.01f * along)), 0.005f));
  }
  return palette::EyeDark.WithAlpha(cover);
}

}  // namespace art::face
