/*
 * Cuts a design out of a stencil sheet by clearing the alpha of matching texels, and words the
 * message for a design or sheet that does not match.
 */
#include "game/activities/makeover/StencilCutOut.h"

namespace stencil_cut_out {

namespace {

constexpr uint8_t kFull = 255;

std::string SizeOf(const engine::Texture& texture) {
  return std::to_string(texture.Width()) + "x" + std::to_string(texture.Height());
}

}  // namespace

TexturePtr Build(const TexturePtr& sheet, const TexturePtr& design, Hole hole) {
  // Works on a copy, so the caller's sheet keeps its pixels. With neither texture the result is a
  // single white texel.
  TexturePtr cut = sheet ? sheet->Copy()
                         : engine::Texture::Solid(design ? design->Width() : 1, design ? design->Height() : 1,
                                                  engine::Color::White);
  cut->SetName("StencilSheet");
  if (!design) return cut;
  const bool sameSize = design->Width() == cut->Width() && design->Height() == cut->Height();
  for (int y = 0; y < cut->Height(); ++y) {
    engine::Rgba8* row = cut->Row(y);
    for (int x = 0; x < cut->Width(); ++x) {
      // The nearest design texel to this sheet texel's centre: itself when the sizes agree.
      const int dx = sameSize ? x : (2 * x + 1) * design->Width() / (2 * cut->Width());
      // Integer form of (y + 0.5) * design height / sheet height. For a design 4 high on a sheet 8
      // high, y = 5 gives 44 / 16 = 2.
      const int dy = sameSize ? y : (2 * y + 1) * design->Height() / (2 * cut->Height());
      // Only alpha 255 cuts; a soft edge at 254 stays part of the sheet.
      if (design->GetPixel(dx, dy).a != kFull) continue;
      if (hole == Hole::ClearWhite) row[x] = {kFull, kFull, kFull, 0};
      else row[x].a = 0;
    }
  }
  return cut;
}

std::optional<std::string> Mismatch(const TexturePtr& sheet, const TexturePtr& design, const std::string& which) {
  if (!design) return which + " has no design texture; its sheet has no cut-out";
  if (!sheet) return which + ": there is no plain sheet texture; the cut-out is made on a white one";
  if (design->Width() == sheet->Width() && design->Height() == sheet->Height()) return std::nullopt;
  return which + "'s design is " + SizeOf(*design) + " and the sheet " + SizeOf(*sheet) +
         "; the design is stretched over the sheet";
}

}  // namespace stencil_cut_out
