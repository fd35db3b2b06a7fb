#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/scenes/art/PanelLook.h"
#include "game/scenes/art/VectorArt.h"

namespace {

// The card as the SVG library draws it with its own blur filter for the shadow: the look
// the cards were designed in, which the card pictures keep.
std::string FilteredCardSvg(int width, int height, bool lip) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float line = std::clamp(std::min(w, h) / 40.0f, 2.0f, 4.0f);
  const float drop = std::clamp(h / 20.0f, 3.0f, 8.0f);
  const float radius = std::min({27.0f, (w - 2 * line) / 2, (h - drop - 2 * line) / 2});
  const float x = line, y = line, cw = w - 2 * line, ch = h - drop - 2 * line;
  auto n = [](float value) { return std::to_string(value); };
  const std::string box = "width=\"" + n(cw) + "\" height=\"" + n(ch) + "\" rx=\"" + n(radius) + "\"";
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + n(w) + " " + n(h) + "\">";
  svg += "<defs><filter id=\"soft\" x=\"-5%\" y=\"-5%\" width=\"110%\" height=\"120%\"><feGaussianBlur stdDeviation=\"" +
         n(drop / 3) + "\"/></filter><clipPath id=\"inside\"><rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" " + box +
         "/></clipPath></defs>";
  svg += "<rect x=\"" + n(x) + "\" y=\"" + n(y + drop) + "\" " + box + " fill=\"#4A2E3A\" opacity=\"0.3\" filter=\"url(#soft)\"/>";
  svg += "<rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" " + box + " fill=\"#FFFFFF\"/>";
  if (lip)
    svg += "<rect x=\"0\" y=\"" + n(y + ch * 0.78f) + "\" width=\"" + n(w) + "\" height=\"" + n(ch) +
           "\" fill=\"#000000\" opacity=\"0.16\" clip-path=\"url(#inside)\"/>";
  svg += "<rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" " + box + " fill=\"none\" stroke=\"#4A2E3A\" stroke-width=\"" +
         n(line) + "\"/></svg>";
  return svg;
}

TEST(CardLookTest, CardsLookAsTheFilteredDrawingDoesAtEverySize) {
  struct Case {
    int width, height;
    bool lip;
  };
  for (const Case& card : {Case{96, 64, true}, Case{360, 152, true}, Case{320, 320, false}, Case{452, 552, false},
                           Case{16, 16, false}, Case{1080, 200, false}}) {
    SCOPED_TRACE(std::to_string(card.width) + "x" + std::to_string(card.height));
    const auto drawn = art::CardTexture(card.width, card.height, card.lip);
    const auto filtered = art::RenderSvg(FilteredCardSvg(card.width, card.height, card.lip), card.width, card.height, "Filtered");
    ASSERT_EQ(drawn->Width(), filtered->Width());
    ASSERT_EQ(drawn->Height(), filtered->Height());
    int worst = 0;
    double total = 0.0;
    for (size_t i = 0; i < drawn->Data().size(); ++i) {
      const engine::Rgba8 a = drawn->Data()[i], b = filtered->Data()[i];
      // Colour matters as far as the pixel shows; alpha everywhere.
      const int colour = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * std::max(a.a, b.a) / 255;
      const int apart = std::max(colour, std::abs(a.a - b.a));
      worst = std::max(worst, apart);
      total += apart;
    }
    // The faint edge of the shadow may differ by a few levels where it rounds a corner;
    // on the whole the pictures are within a level or two.
    EXPECT_LE(worst, 16);
    EXPECT_LT(total / static_cast<double>(drawn->Data().size()), 2.5);
  }
}

}  // namespace
