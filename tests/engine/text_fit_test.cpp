/*
 * Checks that FitText makes text fit a box by turning spaces into line breaks, by lowering the
 * pixel size, or both. Each case starts at size 40, and the result is measured again with the same
 * font rather than taken on trust. A final test covers a word that no break can help.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text_fit.h"

namespace {

using engine::FitText;
using engine::Font;

struct FitCase {
  const char* name;
  const char* text;
  int width, height;
  bool wraps, shrinks;
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, TheFittedTextLiesInsideItsBox) {
  const FitCase& c = GetParam();
  const Font& font = *Font::Rounded();
  const auto fitted = FitText(font, c.text, 40, c.width, c.height);
  const auto extent = font.MeasureText(fitted.text, fitted.pixelSize);
  EXPECT_LE(extent.width, c.width);
  EXPECT_LE(extent.height, c.height);
  EXPECT_EQ(fitted.text.find('\n') != std::string::npos, c.wraps) << fitted.text;
  EXPECT_EQ(fitted.pixelSize < 40, c.shrinks);
  // Only spaces turn into breaks: every word is still there, in order.
  std::string joined = fitted.text;
  // Undoing the breaks restores the input only because no sample contains a newline of its own.
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_EQ(joined, std::string(c.text));
}

// The same sentence in a 320-wide box wraps at full size when 200 high, but shrinks on one line
// when only 50 high.
INSTANTIATE_TEST_SUITE_P(Boxes, TextFitTest,
                         ::testing::Values(FitCase{"fitsAsItIs", "Well done", 400, 60, false, false},
                                           FitCase{"wrapsOntoTwoLines", "Rub the shampoo into the fur", 320, 200, true, false},
                                           FitCase{"shrinksWhenLinesRunOut", "Rub the shampoo into the fur", 320, 50, false, true},
                                           FitCase{"wrapsAndShrinks", "Please connect to the internet to watch", 200, 90, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFitTest, AWordWiderThanTheBoxStaysWholeAtTheSmallestSize) {
  // With no space to break at, the size stops at its lower limit, so the width is deliberately not
  // checked.
  const auto fitted = FitText(*Font::Rounded(), "Supercalifragilistic", 40, 20, 200);
  EXPECT_EQ(fitted.text, "Supercalifragilistic");
  EXPECT_EQ(fitted.pixelSize, engine::kSmallestFittedSize);
}

}  // namespace
