/*
 * Checks text and emoji drawing by looking at the pixels it leaves. Text goes onto white paper,
 * InkBox finds the rectangle that is no longer white, and that box is compared with what
 * MeasureText promised or with a second drawing. Emoji are drawn into textures of their own and
 * judged by colour, position and whether they look like the grey placeholder. Both fixtures clear
 * the log before each test, since many tests count its lines. Tests that provoke errors state them
 * through ExpectErrorLines, as an unstated one would fail them.
 */
#include "engine/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/debug_log.h"
#include "tests/support/expected_errors.h"

namespace engine {
namespace {

// The box of pixels that differ from the background, if any.
struct Box {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
};

// Scans the whole texture and grows the box around each pixel that differs from the background in
// any channel, alpha included. A texture with no such pixel gives an empty optional, which the
// tests use as the sign that nothing was drawn.
std::optional<Box> InkBox(const Texture& texture, Rgba8 background) {
  std::optional<Box> box;
  for (int y = 0; y < texture.Height(); ++y) {
    for (int x = 0; x < texture.Width(); ++x) {
      if (texture.GetPixel(x, y) == background) continue;
      // The first ink pixel opens a box one pixel wide and high. If it lies at (3, 4) the box is
      // {3, 4, 4, 5}; another at (7, 4) then moves x1 to 8, for a width of 5.
      if (!box) box = Box{x, y, x + 1, y + 1};
      box->x0 = std::min(box->x0, x);
      box->y0 = std::min(box->y0, y);
      box->x1 = std::max(box->x1, x + 1);
      box->y1 = std::max(box->y1, y + 1);
    }
  }
  return box;
}

// Must be the same value that Color::White takes in a texture, since Paper fills with one and
// InkBox compares with the other. A mismatch would make the whole sheet count as ink.
constexpr Rgba8 kPaper{255, 255, 255, 255};

std::shared_ptr<Texture> Paper(int width, int height) { return Texture::Solid(width, height, Color::White); }

// Holds the regular font for the tests. A fatal failure in SetUp keeps the test body from running,
// so the bodies use the font without checking that it loaded.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugLog::Clear();
    font = Font::Regular();
    ASSERT_TRUE(font->IsLoaded()) << "the DejaVu fonts are a build dependency";
  }

  std::shared_ptr<Font> font;
};

// Each malformed sequence becomes one U+FFFD, not one for each of its bytes: E2 82 at the end
// gives a single mark, and E2 82 followed by A gives the mark and keeps the A. Some literals are
// split in two because a hex escape swallows every hex digit after it; unsplit, the b or A would
// become part of the escape.
TEST(Utf8, DecodesAndReplacesEachMalformedSequence) {
  struct Case {
    const char* text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Cat", U"Cat"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x90\xB1", U"\U0001F431"},
      {"\x80", U"\uFFFD"},                      // continuation byte with no lead
      {"a\xFF" "b", U"a\uFFFDb"},               // byte that never appears in UTF-8
      {"\xE2\x82", U"\uFFFD"},                  // cut off at the end
      {"\xE2\x82" "A", U"\uFFFDA"},             // cut off before a new character
      {"\xC0\xAF", U"\uFFFD"},                  // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD"},              // surrogate half
      {"\xF4\x90\x80\x80", U"\uFFFD"},          // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(FontTest, FontsAreSharedPerFile) {
  EXPECT_EQ(Font::Get(kRegularFontFile), font);
  // The same file by a roundabout path must give the same object, so fonts cannot be told apart by
  // the path text alone.
  EXPECT_EQ(Font::Get("/usr/share/fonts/truetype/dejavu/../dejavu/DejaVuSans.ttf"), font);
  EXPECT_NE(Font::Bold(), font);
  EXPECT_TRUE(Font::Bold()->IsLoaded());
}

TEST_F(FontTest, MeasureCountsLinesAndTheWidestLine) {
  const int lineHeight = font->LineHeight(20);
  EXPECT_GE(lineHeight, 20);
  // Empty text has no lines at all and measures zero both ways, whereas a trailing newline below
  // does open a second, empty line.
  EXPECT_EQ(font->MeasureText("", 20), TextExtent{});

  const TextExtent cat = font->MeasureText("Cat", 20);
  EXPECT_GT(cat.width, 20);
  EXPECT_EQ(cat.height, lineHeight);
  // The width is that of the widest line, here the middle one, and not of the first or last. The
  // height counts three full lines.
  EXPECT_EQ(font->MeasureText("C\nCat\nCa", 20), (TextExtent{cat.width, 3 * lineHeight}));
  EXPECT_EQ(font->MeasureText("Cat\n", 20).height, 2 * lineHeight);

  const TextExtent big = font->MeasureText("Cat", 40);
  // Twice the pixel size gives about twice the width; the margin leaves room for rounding at each
  // size.
  EXPECT_NEAR(big.width, 2 * cat.width, 3);
  EXPECT_GT(Font::Bold()->MeasureText("Cat", 20).width, cat.width);
}

TEST_F(FontTest, DrawnInkStaysInsideTheMeasuredBox) {
  auto paper = Paper(120, 60);
  font->DrawText(*paper, "Hello\nkitty", 10, 5, 18, Color::Black);
  const auto ink = InkBox(*paper, kPaper);
  ASSERT_TRUE(ink);
  const TextExtent extent = font->MeasureText("Hello\nkitty", 18);
  EXPECT_GE(ink->x0, 10);
  // The right edge gets one pixel of slack beyond the measured width. The other three edges get
  // none, which also shows that the y passed in is the top of the first line and not its baseline.
  EXPECT_LE(ink->x1, 10 + extent.width + 1);
  EXPECT_GE(ink->y0, 5);
  EXPECT_LE(ink->y1, 5 + extent.height);
  // The second line really is a line lower: ink rows below the first line's height.
  EXPECT_GT(ink->y1, 5 + font->LineHeight(18));
  // Blending black onto opaque paper must leave the paper opaque, at the soft edges of the letters
  // too.
  EXPECT_TRUE(std::all_of(paper->Data().begin(), paper->Data().end(), [](Rgba8 p) { return p.a == 255; }));
}

// The anchor x is the left end, the middle or the right end of a line, depending on the alignment.
// The three drawings use the same word, so the gap between the anchor and the first ink is the
// same in each and cancels out when their boxes are subtracted.
TEST_F(FontTest, AlignmentShiftsEachLineByItsOwnWidth) {
  const int width = font->MeasureText("Meow", 16).width;
  std::optional<Box> boxes[3];
  const std::pair<TextAlign, int> anchors[] = {{TextAlign::Left, 10}, {TextAlign::Center, 50}, {TextAlign::Right, 90}};
  for (int i = 0; i < 3; ++i) {
    auto paper = Paper(100, 30);
    font->DrawText(*paper, "Meow", anchors[i].second, 2, 16, Color::Black, anchors[i].first);
    boxes[i] = InkBox(*paper, kPaper);
    ASSERT_TRUE(boxes[i]);
  }
  // The left text starts at 10 and the centred one at 50 - width / 2, halved as an integer. With a
  // width of 45 that is 50 - 22 = 28, which is 18 further right, as is 40 - 22. The right-aligned
  // text starts at 90 - 45 = 45, which is 35 further, as is 80 - 45.
  EXPECT_EQ(boxes[1]->x0 - boxes[0]->x0, 40 - width / 2);
  EXPECT_EQ(boxes[2]->x0 - boxes[0]->x0, 80 - width);
  EXPECT_EQ(boxes[1]->y0, boxes[0]->y0);

  // Lines of different widths centre on the same x.
  auto paper = Paper(100, 60);
  font->DrawText(*paper, "iiiiii\nWWWWWW", 50, 2, 16, Color::Black, TextAlign::Center);
  const auto ink = InkBox(*paper, kPaper);
  ASSERT_TRUE(ink);
  EXPECT_NEAR((ink->x0 + ink->x1) / 2.0, 50.0, 2.0);
}

TEST_F(FontTest, TextOverTheEdgesIsCutOff) {
  auto reference = Paper(40, 20);
  font->DrawText(*reference, "Purr", 0, 0, 24, Color::Black);
  // The positions run from partly over an edge to far outside on either axis. Text that misses the
  // paper leaves no ink, so an empty box is accepted below.
  for (auto [x, y] : {std::pair{-15, -10}, {30, 10}, {-1000, 0}, {1000, 1000}, {5, -1000000}}) {
    auto paper = Paper(40, 20);
    font->DrawText(*paper, "Purr", x, y, 24, Color::Black);
    const auto ink = InkBox(*paper, kPaper);
    if (ink) {
      EXPECT_GE(ink->x0, 0);
      EXPECT_LE(ink->x1, 40);
    }
  }
  // Moving the text by (-8, -6) puts reference pixel (x + 8, y + 6) at (x, y). The loops stop at
  // 40 - 8 = 32 columns and 20 - 6 = 14 rows, because beyond those the reference has no pixel to
  // compare.
  auto shifted = Paper(40, 20);
  font->DrawText(*shifted, "Purr", -8, -6, 24, Color::Black);
  // The visible part is the same picture, moved.
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(shifted->GetPixel(x, y), reference->GetPixel(x + 8, y + 6)) << x << "," << y;
  }
}

// On a transparent label the glyph's coverage goes into alpha alone while the colour stays full
// red, even at the soft edges. Were the colour scaled by coverage as well, those edges would
// darken when the label is blended later.
TEST_F(FontTest, CoverageBlendsInTheTextColour) {
  auto label = Texture::Create(60, 30);
  font->DrawText(*label, "Fish", 2, 2, 20, Color::Red);
  bool partial = false;
  for (const Rgba8 p : label->Data()) {
    if (p.a == 0) continue;
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    partial |= p.a < 255;
  }
  EXPECT_TRUE(partial) << "edges should be antialiased";

  auto faint = Texture::Create(60, 30);
  font->DrawText(*faint, "Fish", 2, 2, 20, Color::Red.WithAlpha(0.5f));
  const auto maxAlpha = std::max_element(faint->Data().begin(), faint->Data().end(),
                                         [](Rgba8 x, Rgba8 y) { return x.a < y.a; })->a;
  // Where a letter covers a pixel fully, alpha is that of the text colour: half of 255 is 127.5,
  // stored as 128.
  EXPECT_EQ(maxAlpha, 128);

  auto unchanged = Paper(20, 20);
  font->DrawText(*unchanged, "Fish", 0, 0, 20, Color::Clear);
  EXPECT_FALSE(InkBox(*unchanged, kPaper));
}

TEST_F(FontTest, NonAsciiTextIsDecodedNotDrawnByteByByte) {
  // Read as two Latin-1 bytes, "é" would be the much wider "Ã©".
  EXPECT_EQ(font->MeasureText("\xC3\xA9", 30).width, font->MeasureText("e", 30).width);
  auto plain = Paper(40, 50);
  auto accented = Paper(40, 50);
  font->DrawText(*plain, "e", 5, 5, 30, Color::Black);
  font->DrawText(*accented, "\xC3\xA9", 5, 5, 30, Color::Black);
  const auto e = InkBox(*plain, kPaper);
  const auto eAcute = InkBox(*accented, kPaper);
  ASSERT_TRUE(e && eAcute);
  // Both letters stand on the same baseline, so their lowest ink agrees; the accent shows as ink
  // more than three pixels higher.
  EXPECT_EQ(eAcute->y1, e->y1);
  EXPECT_LT(eAcute->y0, e->y0 - 3);
}

TEST_F(FontTest, MissingFontFileLogsOnceAndStaysBlank) {
  testing_support::ExpectErrorLines({
      "Font: cannot open \"/no/such/folder/Whiskers.ttf\" (FreeType error 1); it will draw blank",
  });
  const std::filesystem::path file = "/no/such/folder/Whiskers.ttf";
  auto missing = Font::Get(file);
  // The failed font is kept and shared like a loaded one. That is why the second request logs
  // nothing and the count below stays at one.
  EXPECT_EQ(Font::Get(file), missing);
  EXPECT_FALSE(missing->IsLoaded());
  EXPECT_EQ(missing->File(), file);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Whiskers.ttf"));

  EXPECT_EQ(missing->MeasureText("Cat", 20), TextExtent{});
  EXPECT_EQ(missing->LineHeight(20), 0);
  auto paper = Paper(20, 20);
  missing->DrawText(*paper, "Cat", 0, 0, 20, Color::Black);
  EXPECT_FALSE(InkBox(*paper, kPaper));
  // Measuring and drawing with a font that did not load give empty results quietly; the one error
  // came from opening it.
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
}

TEST_F(FontTest, PixelSizesOutOfRangeAreErrorsAndDrawNothing) {
  // One fragment covers the lines for all three sizes. Clearing the log inside the loop does not
  // lift the need to state them, as error lines are counted apart from the log.
  testing_support::ExpectErrorLines({"Font: pixel size"});
  for (int size : {0, -4, Font::kMaxPixelSize + 1}) {
    // Cleared for each size, so that the error found below belongs to this size and not to an
    // earlier one.
    DebugLog::Clear();
    EXPECT_EQ(font->MeasureText("Cat", size), TextExtent{}) << size;
    auto paper = Paper(20, 20);
    font->DrawText(*paper, "Cat", 0, 0, size, Color::Black);
    EXPECT_FALSE(InkBox(*paper, kPaper)) << size;
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, std::to_string(size))) << size;
  }
}

// ---- Emoji ------------------------------------------------------------------------------

class EmojiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugLog::Clear();
    ASSERT_TRUE(EmojiFont::Default()->IsLoaded()) << "install fonts-noto-color-emoji";
  }
};

// Tells the placeholder by a transparent corner and an opaque centre whose red, green and blue are
// equal. It is a test of looks, so it suits pictures that have colour in the middle.
bool IsPlaceholder(const Texture& texture) {
  const Rgba8 centre = texture.GetPixel(texture.Width() / 2, texture.Height() / 2);
  return texture.GetPixel(0, 0).a == 0 && centre.a == 255 && centre.r == centre.g && centre.g == centre.b;
}

TEST_F(EmojiTest, RendersAColourPictureCentredInASquare) {
  auto cat = RenderEmoji("\xF0\x9F\x90\xB1", 64);  // cat face
  ASSERT_EQ(cat->Width(), 64);
  ASSERT_EQ(cat->Height(), 64);
  EXPECT_EQ(cat->Name(), "\xF0\x9F\x90\xB1");
  EXPECT_EQ(cat->GetPixel(0, 0).a, 0);
  EXPECT_EQ(cat->GetPixel(63, 63).a, 0);
  // A pixel counts as colourful when it is opaque and its strongest and weakest channels lie more
  // than 80 apart, which leaves out greys and black outlines. More than 64 * 64 / 8 = 512 of them
  // are needed, so a grey placeholder cannot pass.
  const auto colourful = std::count_if(cat->Data().begin(), cat->Data().end(), [](Rgba8 p) {
    return p.a == 255 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80;
  });
  EXPECT_GT(colourful, 64 * 64 / 8);
  // The background here is a fully zero pixel, as the picture lies on transparency and not on
  // paper.
  const auto ink = InkBox(*cat, Rgba8{});
  ASSERT_TRUE(ink);
  EXPECT_NEAR((ink->x0 + ink->x1) / 2.0, 32.0, 3.0);
  EXPECT_NEAR((ink->y0 + ink->y1) / 2.0, 32.0, 3.0);
  EXPECT_EQ(DebugLog::Count(LogLevel::Warning) + DebugLog::Count(LogLevel::Error), 0u);
}

TEST_F(EmojiTest, EachRenderIsAFreshTexture) {
  auto first = RenderEmoji("\xF0\x9F\x90\x9F", 32);  // fish
  const auto before = first->Copy();
  // Painting over the first picture would show in the second if both shared pixels with something
  // the font keeps.
  first->Fill(Color::Black);
  auto second = RenderEmoji("\xF0\x9F\x90\x9F", 32);
  EXPECT_TRUE(std::equal(second->Data().begin(), second->Data().end(), before->Data().begin()));
}

TEST_F(EmojiTest, VariationSelectorsAreSkipped) {
  auto heart = RenderEmoji("\xE2\x9D\xA4", 40);
  // The three extra bytes are U+FE0F, the selector that asks for the emoji form. It changes no
  // pixel but stays in the texture's name.
  auto heartEmoji = RenderEmoji("\xE2\x9D\xA4\xEF\xB8\x8F", 40);
  EXPECT_TRUE(std::equal(heart->Data().begin(), heart->Data().end(), heartEmoji->Data().begin()));
  EXPECT_FALSE(IsPlaceholder(*heart));
  EXPECT_EQ(heartEmoji->Name(), "\xE2\x9D\xA4\xEF\xB8\x8F") << "the same picture, named as it was asked for";
}

TEST_F(EmojiTest, WhatCannotBeDrawnBecomesAPlaceholder) {
  // A private-use character no font ships, an empty text, and a text of selectors only.
  for (const char* text : {"\xEE\x80\x80", "", "\xEF\xB8\x8F"}) {
    DebugLog::Clear();
    auto icon = RenderEmoji(text, 24);
    EXPECT_EQ(icon->Width(), 24) << text;
    EXPECT_TRUE(IsPlaceholder(*icon)) << text;
    // For the private-use character this count relies on nothing earlier in the same process
    // having asked for it, as its warning comes once.
    EXPECT_EQ(DebugLog::Count(LogLevel::Warning), 1u) << text;
  }
  // Clearing the log does not make the font forget what it has reported, so the repeated request
  // stays silent.
  DebugLog::Clear();
  RenderEmoji("\xEE\x80\x80", 24);
  EXPECT_EQ(DebugLog::Count(LogLevel::Warning), 0u) << "a missing picture is reported once";
}

TEST_F(EmojiTest, MissingEmojiFontLogsOnceAndDrawsPlaceholders) {
  testing_support::ExpectErrorLines({
      "EmojiFont: cannot open \"/no/such/folder/Paws.ttf\" (FreeType error 1); it will draw blank",
  });
  auto missing = EmojiFont::Get("/no/such/folder/Paws.ttf");
  EXPECT_FALSE(missing->IsLoaded());
  auto first = missing->Render("\xF0\x9F\x90\xB1", 30);
  // Asking for the font again and rendering again must not add a second error; the placeholder
  // still comes in the size asked for.
  auto second = EmojiFont::Get("/no/such/folder/Paws.ttf")->Render("\xF0\x9F\x90\xB1", 30);
  EXPECT_TRUE(IsPlaceholder(*first));
  EXPECT_TRUE(IsPlaceholder(*second));
  EXPECT_EQ(first->Width(), 30);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Paws.ttf"));
}

// Unlike text, which draws nothing at a size out of range, an emoji is still returned at the
// nearest allowed size: 0 becomes 1, and twice the maximum becomes the maximum. Each call logs its
// own error.
TEST_F(EmojiTest, PixelSizesAreClampedWithAnError) {
  testing_support::ExpectErrorLines({"EmojiFont: pixel size"});
  EXPECT_EQ(RenderEmoji("\xF0\x9F\x90\xB1", 0)->Width(), 1);
  EXPECT_EQ(RenderEmoji("\xF0\x9F\x90\xB1", Font::kMaxPixelSize * 2)->Width(), Font::kMaxPixelSize);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine
