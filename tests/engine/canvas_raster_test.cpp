/*
 * Draws shapes, sprites, lines and depth-tested triangles into small in-memory textures and checks
 * the resulting pixels exactly or within a stated tolerance. The fixture owns an 8x8 black frame
 * and a rasteriser bound to it; a test draws, then reads the frame back as a picture, a count or
 * single pixels. Expected results come from hand-worked coverage, from a second way of drawing the
 * same shape, or from a reference formula. Tests that draw several times refill the frame, and
 * those with depth clear or replace the depth buffer, so earlier drawing can't decide a later
 * check.
 */
#include "engine/canvas_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/debug_log.h"
#include "tests/support/expected_errors.h"

namespace engine {
namespace {

// Opaque black is the background that the coverage helpers compare against, so a shape drawn in
// exactly this colour would count as not drawn.
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// An 8x8 black frame and a way to read it as a picture: '#' where something was drawn.
class CanvasRasterTest : public ::testing::Test {
 protected:
  // The log is shared by all tests in the process, so it is emptied first; otherwise a count of
  // errors would include those of an earlier test.
  void SetUp() override { DebugLog::Clear(); }

  // Rows run from top to bottom, each ended by a newline, which lets a test write the expected
  // picture as one string literal per row. The comparison includes alpha.
  std::string Picture() const {
    std::string picture;
    for (int y = 0; y < frame->Height(); ++y) {
      for (int x = 0; x < frame->Width(); ++x) picture += frame->GetPixel(x, y) == kBlack ? '.' : '#';
      picture += '\n';
    }
    return picture;
  }

  // Counts pixels that differ from the black background, so it tells the covered area only when
  // the frame was filled with kBlack before drawing.
  int Covered() const {
    const auto drawn = [](Rgba8 p) { return p != kBlack; };
    return static_cast<int>(std::count_if(frame->Data().begin(), frame->Data().end(), drawn));
  }

  // Compares pixel for pixel over the frame's own length. The other texture must have the frame's
  // dimensions, since neither width nor height is looked at.
  bool SameAs(const Texture& other) const {
    return std::equal(frame->Data().begin(), frame->Data().end(), other.Data().begin());
  }

  // Red, green / blue, white: one colour per quadrant, so a test can see where each went.
  static std::shared_ptr<Texture> Quadrants() {
    auto texture = Texture::Create(2, 2, "quadrants");
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetPixel(0, 1, kBlue);
    texture->SetPixel(1, 1, kWhite);
    return texture;
  }

  // The colours at the middles of the four quadrants of the square block at (x, y).
  std::array<Rgba8, 4> QuadrantsAt(int x, int y, int half) const {
    // The samples sit away from the quadrant borders. With half = 2 the offsets are 1 and 3, so
    // the block at (2, 2) is read at columns and rows 3 and 5.
    const int near = half / 2;
    const int far = half + half / 2;
    return {frame->GetPixel(x + near, y + near), frame->GetPixel(x + far, y + near), frame->GetPixel(x + near, y + far),
            frame->GetPixel(x + far, y + far)};
  }

  // Must be declared before the canvas, because members are initialised in declaration order and
  // the canvas is built from this texture. Assigning another texture here does not redirect the
  // canvas, so tests that replace the frame build their own CanvasRaster.
  std::shared_ptr<Texture> frame = Texture::Solid(8, 8, Color::Black, "frame");
  CanvasRaster canvas{*frame};
};

// A pixel counts as covered when its centre, at (x + 0.5, y + 0.5), lies in the rectangle, with
// left and top edges included and right and bottom ones excluded.
TEST_F(CanvasRasterTest, RectanglesCoverThePixelsWhoseCentresTheyContain) {
  struct Case {
    RasterRect rect;
    int x0, y0, x1, y1;  // expected covered block, exclusive ends
  };
  // For example {0.6, 0.6, 1, 1} spans 0.6 to 1.6: centre 0.5 is out and 1.5 is in, so just pixel
  // 1 is covered. {2, 3, 3.5, 0.5} ends at x = 5.5 and y = 3.5, both on centres, which leaves
  // columns 2 to 4 but no row at all.
  const Case cases[] = {
      {{0, 0, 2, 2}, 0, 0, 2, 2},
      {{0.5f, 0.5f, 1, 1}, 0, 0, 1, 1},     // left and top edges on a centre: inside
      {{0.6f, 0.6f, 1, 1}, 1, 1, 2, 2},
      {{1.4f, 0, 0.2f, 1}, 1, 0, 2, 1},     // a sliver over one centre
      {{1.6f, 0, 0.3f, 1}, 0, 0, 0, 0},     // a sliver between centres
      {{2, 3, 3.5f, 0.5f}, 2, 3, 5, 3},     // bottom edge on a centre: outside
      {{-3, -3, 5, 5}, 0, 0, 2, 2},
      {{6, 6, 10, 10}, 6, 6, 8, 8},
      {{-1e30f, -1e30f, 2e30f, 2e30f}, 0, 0, 8, 8},
      {{3, 3, 0, 2}, 0, 0, 0, 0},
      {{3, 3, -2, 2}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    frame->Fill(kBlack);
    canvas.FillRect(c.rect, Color::White);
    // Zero when either extent is empty, as in (5 - 2) * (3 - 3). The count together with two
    // opposite corners pins down the block, and the corners are skipped when there is no block to
    // have them.
    const int expected = (c.x1 - c.x0) * (c.y1 - c.y0);
    EXPECT_EQ(Covered(), expected) << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    if (expected > 0) {
      EXPECT_EQ(frame->GetPixel(c.x0, c.y0), kWhite);
      EXPECT_EQ(frame->GetPixel(c.x1 - 1, c.y1 - 1), kWhite);
    }
  }
}

TEST_F(CanvasRasterTest, TriangleLeavesPixelsCentredOnItsRightEdgeOut) {
  // The slanted edge is x + y = 8, which passes exactly through the centres of pixels whose column
  // and row add up to 7. They lie on the triangle's right edge and stay black, so the rows hold 7,
  // 6, down to 0 pixels, 28 in all.
  canvas.FillTriangle({{0, 0}}, {{8, 0}}, {{0, 8}});
  EXPECT_EQ(Picture(),
            "#######.\n"
            "######..\n"
            "#####...\n"
            "####....\n"
            "###.....\n"
            "##......\n"
            "#.......\n"
            "........\n");
  canvas.FillTriangle({{8, 0}, {}, Color::Red}, {{8, 8}, {}, Color::Red}, {{0, 8}, {}, Color::Red});
  // The red triangle shares the slanted edge, which is now a left edge, so it takes the 8 pixels
  // left out before. A count of 36 shows that it neither missed one nor painted over a white one.
  EXPECT_EQ(std::count(frame->Data().begin(), frame->Data().end(), kRed), 64 - 28);
}

TEST_F(CanvasRasterTest, CircleIsSymmetricAboutItsCentre) {
  // Row 1 has its centre 2.5 above the middle, where the circle's half width is sqrt(9 - 6.25),
  // about 1.66. That spans 2.34 to 5.66, which contains the centres of columns 2 to 5.
  canvas.FillCircle({4, 4}, 3, Color::White);
  EXPECT_EQ(Picture(),
            "........\n"
            "..####..\n"
            ".######.\n"
            ".######.\n"
            ".######.\n"
            ".######.\n"
            "..####..\n"
            "........\n");
  frame->Fill(kBlack);
  // Row 2's centre lies exactly on the top of the ellipse: on the edge is outside.
  canvas.FillEllipse({4, 4}, {4, 1.5f}, Color::White);
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            "........\n"
            "########\n"
            "########\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST_F(CanvasRasterTest, RoundedRectangleCutsItsCorners) {
  // In row 0 the centre is 1.5 above the corner arc's middle, so the arc begins at 2 - sqrt(4 -
  // 2.25), about 0.68, and column 0 at 0.5 is cut. In row 1 it begins at about 0.06 and column 0
  // is kept.
  canvas.FillRoundedRect({0, 0, 8, 6}, 2, Color::White);
  EXPECT_EQ(Picture(),
            ".######.\n"
            "########\n"
            "########\n"
            "########\n"
            "########\n"
            ".######.\n"
            "........\n"
            "........\n");
  frame->Fill(kBlack);
  canvas.FillRoundedRect({0, 0, 8, 8}, 100, Color::White);  // limited to a circle
  auto circle = Texture::Solid(8, 8, Color::Black);
  CanvasRaster(*circle).FillCircle({4, 4}, 4, Color::White);
  EXPECT_TRUE(SameAs(*circle));
}

TEST_F(CanvasRasterTest, ShapesSharingAnEdgeDrawEachPixelOnce) {
  // Half-transparent white: a pixel drawn twice would come out lighter, one missed black.
  const Color half = Color::White.WithAlpha(0.5f);
  // Fractional corners keep the edges slanted and off the pixel grid, so the shared diagonal runs
  // through pixels at varying places.
  const std::array<glm::vec2, 4> quad{glm::vec2{0.3f, 0.2f}, {7.7f, 1.1f}, {6.9f, 7.6f}, {0.8f, 6.4f}};
  canvas.FillPolygon(quad, half);
  auto reference = frame->Copy();

  frame->Fill(kBlack);
  // Both triangles use the diagonal from corner 0 to corner 2. The polygon drawn in one call is
  // the reference for which pixels belong to the whole.
  canvas.FillTriangle({quad[0], {}, half}, {quad[1], {}, half}, {quad[2], {}, half});
  canvas.FillTriangle({quad[0], {}, half}, {quad[2], {}, half}, {quad[3], {}, half});
  EXPECT_TRUE(SameAs(*reference));
  // One layer of white at alpha 128 over black gives 128; a second layer would give about 192. So
  // each pixel is either untouched or blended exactly once.
  for (const Rgba8 p : frame->Data()) EXPECT_TRUE(p == kBlack || p == (Rgba8{128, 128, 128, 255}));
  // Guards against an empty picture passing the comparisons above. The quad's area is about 43
  // pixels.
  EXPECT_GT(Covered(), 30);
}

// Vertices on pixel centres and pixel corners put many edges exactly through centres: the
// case where two triangles could both claim a pixel, or both leave it.
TEST_F(CanvasRasterTest, EdgesThroughPixelCentresBelongToExactlyOneTriangle) {
  frame = Texture::Solid(24, 24, Color::Black);
  // The fixture's canvas was built for the earlier 8x8 texture, so the larger frame needs a
  // rasteriser of its own.
  CanvasRaster big(*frame);
  const Color half = Color::White.WithAlpha(0.5f);
  const std::array<glm::vec2, 8> outline{glm::vec2{6.5f, 0.5f}, {17.0f, 1.5f}, {23.5f, 8.0f}, {22.5f, 17.5f},
                                         {15.5f, 23.5f}, {5.0f, 22.5f}, {0.5f, 14.5f}, {1.5f, 5.0f}};
  big.FillPolygon(outline, half);
  const auto reference = frame->Copy();
  // The octagon is cut into eight triangles around each of these points, some on pixel centres and
  // some on pixel borders. Wherever the cuts run, the fan must cover exactly the pixels of the
  // whole polygon.
  for (const glm::vec2 centre : {glm::vec2{11.5f, 12.0f}, {8.0f, 7.5f}, {16.5f, 16.5f}}) {
    frame->Fill(kBlack);
    for (size_t i = 0; i < outline.size(); ++i) {
      // The modulo closes the fan, pairing the last corner with the first. Neighbouring triangles
      // meet along the spoke to their shared corner.
      const glm::vec2 next = outline[(i + 1) % outline.size()];
      big.FillTriangle({centre, {}, half}, {outline[i], {}, half}, {next, {}, half});
    }
    EXPECT_TRUE(SameAs(*reference)) << centre.x << "," << centre.y;
  }
  // Computed from its two ends, this edge's crossing of row 14 rounds to either side of
  // pixel 6's centre; each triangle must compute it the same way, or the pixel is lost.
  const glm::vec2 p{0.1f, 1.3f}, q{8.1f, 17.8f}, left{0.0f, 20.0f}, right{20.0f, 5.0f};
  frame->Fill(kBlack);
  // The corners go round the outline so that p to q is the inner diagonal, not a side of the
  // polygon.
  const std::array<glm::vec2, 4> pair{p, right, q, left};
  big.FillPolygon(pair, half);
  const auto pairReference = frame->Copy();
  frame->Fill(kBlack);
  big.FillTriangle({p, {}, half}, {q, {}, half}, {left, {}, half});
  // The shared edge is passed as q to p here and as p to q above, which is what brings out a
  // result that depends on the direction of the edge.
  big.FillTriangle({q, {}, half}, {p, {}, half}, {right, {}, half});
  EXPECT_EQ(frame->GetPixel(6, 14), (Rgba8{128, 128, 128, 255}));
  EXPECT_TRUE(SameAs(*pairReference));

  // Left and top edges through centres are inside, right and bottom ones outside, for
  // polygons just as for rectangles.
  frame->Fill(kBlack);
  // Centres 0.5, 1.5 and 2.5 are inside and 3.5 is on the far edge, so three columns and three
  // rows remain, 9 pixels.
  const std::array<glm::vec2, 4> square{glm::vec2{0.5f, 0.5f}, {3.5f, 0.5f}, {3.5f, 3.5f}, {0.5f, 3.5f}};
  big.FillPolygon(square, Color::White);
  const auto polygon = frame->Copy();
  frame->Fill(kBlack);
  big.FillRect({0.5f, 0.5f, 3, 3}, Color::White);
  EXPECT_TRUE(SameAs(*polygon));
  EXPECT_EQ(Covered(), 9);
  EXPECT_EQ(frame->GetPixel(0, 0), kWhite);
}

// Colours are stored unmultiplied by alpha, so blending onto a translucent pixel has to divide by
// the resulting alpha.
TEST_F(CanvasRasterTest, BlendingFollowsStraightAlphaOver) {
  struct Case {
    Rgba8 destination;
    Color source;
    Rgba8 expected;
  };
  // In the last case the result's alpha is 128 + 128 * 127 / 255, about 191.75, stored as 192.
  // Red's share is 128 / 191.75 of 255, about 170, and the blue beneath keeps the remaining 63.75
  // / 191.75, about 85.
  const Case cases[] = {
      {kBlack, Color::White.WithAlpha(0.5f), {128, 128, 128, 255}},
      {kWhite, Color::Red.WithAlpha(0.25f), {255, 191, 191, 255}},
      {{10, 20, 30, 128}, Color::Green, kGreen},                       // opaque replaces
      {{10, 20, 30, 255}, Color::Green.WithAlpha(0.0f), {10, 20, 30, 255}},
      {{0, 0, 0, 0}, Color::White.WithAlpha(0.5f), {255, 255, 255, 128}},  // clear keeps the colour
      {{0, 0, 255, 128}, Color::Red.WithAlpha(128 / 255.0f), {170, 0, 85, 192}},
  };
  for (const Case& c : cases) {
    frame->Fill(c.destination);
    canvas.FillRect({0, 0, 8, 8}, c.source);
    EXPECT_EQ(frame->GetPixel(3, 3), c.expected) << c.source.ToHex();
  }
}

// The frame is blended four pixels at a time where it is opaque and one by one elsewhere;
// both must give exactly BlendOver's bits, tinted or not, at any width.
TEST_F(CanvasRasterTest, EveryBlendPathMatchesBlendOver) {
  // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(5);
  const auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
  // Fully clear and fully opaque are each picked about a quarter of the time, because plain random
  // bytes would seldom hit these two ends.
  const auto alpha = [&] {
    const uint32_t pick = random() % 4;
    return pick == 0 ? uint8_t{0} : pick == 1 ? uint8_t{255} : byte();
  };
  for (int round = 0; round < 20; ++round) {
    // Widths run from 1 to 13, then start again at 1, so rows end at every remainder by four, and
    // some are shorter than one group.
    const int width = 1 + round % 13;
    Texture destination(width, 3);
    Texture sprite(width, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        // Row 1 is translucent from its middle on, so one row mixes both paths.
        const bool opaque = y != 1 || x < width / 2;
        destination.SetPixel(x, y, Rgba8{byte(), byte(), byte(), opaque ? uint8_t{255} : alpha()});
        sprite.SetPixel(x, y, Rgba8{byte(), byte(), byte(), alpha()});
      }
    }
    // Odd rounds use opaque white, which leaves the texels as they are, and even rounds a random
    // tint, so both the untinted and the tinted case are drawn.
    const Rgba8 tint = round % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{byte(), byte(), byte(), byte()};
    // Alpha lies between 1 and 254, so the fill is never fully clear or fully opaque and has to be
    // mixed with what is beneath.
    const Rgba8 fill{byte(), byte(), byte(), static_cast<uint8_t>(1 + random() % 254)};

    // Drawing goes into copies, so the destination keeps the original pixels that the expected
    // values are worked out from.
    auto sprited = destination.Copy();
    // The sprite is as large as its target, so one texel lands on each pixel and the result can be
    // compared texel by texel.
    CanvasRaster(*sprited).DrawSprite(sprite, {0, 0, static_cast<float>(width), 3}, Color::FromRgba8(tint));
    auto filled = destination.Copy();
    CanvasRaster(*filled).FillRect({0, 0, static_cast<float>(width), 3}, Color::FromRgba8(fill));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        const Rgba8 under = destination.GetPixel(x, y);
        ASSERT_EQ(sprited->GetPixel(x, y), BlendOver(under, Modulate(sprite.GetPixel(x, y), tint)))
            << "round " << round << " at " << x << "," << y;
        ASSERT_EQ(filled->GetPixel(x, y), BlendOver(under, fill)) << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(CanvasRasterTest, VertexColoursInterpolateAtPixelCentres) {
  const std::array<RasterVertex, 4> gradient{RasterVertex{{0, 0}, {}, Color::Black}, {{8, 0}, {}, Color::White},
                                             {{8, 8}, {}, Color::White}, {{0, 8}, {}, Color::Black}};
  canvas.FillPolygon(gradient);
  for (int x = 0; x < 8; ++x) {
    // The gradient runs from 0 at x = 0 to 1 at x = 8 and is read at the pixel's centre: column 0
    // gives 0.5 / 8 * 255, about 16, and column 7 about 239, so neither end is pure black or
    // white.
    const auto expected = static_cast<uint8_t>(std::lround((x + 0.5) / 8 * 255));
    for (int y = 0; y < 8; ++y) EXPECT_EQ(frame->GetPixel(x, y), (Rgba8{expected, expected, expected, 255})) << x;
  }
}

TEST_F(CanvasRasterTest, TexturedPolygonSamplesNearestTexelsTimesVertexColour) {
  auto texture = Quadrants();
  // Halving red alone changes the red and white quadrants but not the green and blue ones, which
  // have no red. That shows the colour is multiplied in channel by channel.
  const Color tint{0.5f, 1.0f, 1.0f, 1.0f};
  const std::array<RasterVertex, 4> quad{RasterVertex{{0, 0}, {0, 0}, tint}, {{8, 0}, {1, 0}, tint},
                                         {{8, 8}, {1, 1}, tint}, {{0, 8}, {0, 1}, tint}};
  canvas.FillPolygon(quad, texture.get());
  const Rgba8 halfRed{128, 0, 0, 255};
  const Rgba8 tintedWhite{128, 255, 255, 255};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Four pixels share a texel: column 3 reads at 3.5 / 8 * 2 = 0.875, still texel 0, and
      // column 4 at 1.125, texel 1.
      const Rgba8 expected = y < 4 ? (x < 4 ? halfRed : kGreen) : (x < 4 ? kBlue : tintedWhite);
      ASSERT_EQ(frame->GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(CanvasRasterTest, SpritesMapSourceToDestination) {
  auto sprite = Quadrants();
  struct Case {
    const char* name;
    RasterRect destination;
    RasterRect source;
    float rotation;
    std::array<Rgba8, 4> expected;  // top-left, top-right, bottom-left, bottom-right of the 4x4 block at (2, 2)
  };
  // Source rectangles are in fractions of the texture, and a negative width reads it from right to
  // left. Positive angles turn anticlockwise as seen on the screen, so after 90 degrees the
  // top-right green is at the top left.
  const Case cases[] = {
      {"plain", {2, 2, 4, 4}, {0, 0, 1, 1}, 0, {kRed, kGreen, kBlue, kWhite}},
      {"mirrored", {2, 2, 4, 4}, {1, 0, -1, 1}, 0, {kGreen, kRed, kWhite, kBlue}},
      {"quarter turn anticlockwise", {2, 2, 4, 4}, {0, 0, 1, 1}, 90, {kGreen, kWhite, kRed, kBlue}},
      {"half turn", {2, 2, 4, 4}, {0, 0, 1, 1}, -180, {kWhite, kBlue, kGreen, kRed}},
      {"full turn", {2, 2, 4, 4}, {0, 0, 1, 1}, 360, {kRed, kGreen, kBlue, kWhite}},
      {"atlas part", {2, 2, 4, 4}, {0.5f, 0, 0.5f, 0.5f}, 0, {kGreen, kGreen, kGreen, kGreen}},
  };
  for (const Case& c : cases) {
    frame->Fill(kBlack);
    canvas.DrawSprite(*sprite, c.destination, Color::White, c.rotation, c.source);
    EXPECT_EQ(QuadrantsAt(2, 2, 2), c.expected) << c.name;
    // A square turned by a multiple of 90 degrees fills the same 4x4 block, so rounding in the
    // sine and cosine must not gain or lose a row or column.
    EXPECT_EQ(Covered(), 16) << c.name;
  }
}

TEST_F(CanvasRasterTest, SpriteHangingOffTheFrameShowsItsVisiblePart) {
  // Each texel is 2 pixels wide here, so the part from -2 to 0 is cut off and just the
  // bottom-right white texel remains. The texture must be cut along with the rectangle, not
  // squeezed into the visible part.
  canvas.DrawSprite(*Quadrants(), {-2, -2, 4, 4});
  EXPECT_EQ(frame->GetPixel(0, 0), kWhite);
  EXPECT_EQ(frame->GetPixel(1, 1), kWhite);
  EXPECT_EQ(Covered(), 4);

  frame->Fill(kBlack);
  canvas.DrawSprite(*Quadrants(), {6, 5, 4, 4});
  EXPECT_EQ(frame->GetPixel(7, 6), kRed);
  EXPECT_EQ(frame->GetPixel(7, 7), kBlue);
  // Columns 6 and 7 and rows 5 to 7 are on the frame, 2 * 3 pixels. Red fills rows 5 and 6, and
  // blue begins at row 7.
  EXPECT_EQ(Covered(), 6);
}

TEST_F(CanvasRasterTest, UnrotatedSpriteMatchesTheSameQuadDrawnAsAPolygon) {
  auto sprite = Texture::Create(3, 3);
  // A different red value for each texel makes a wrongly chosen one visible; the largest, 28 * 8 =
  // 224, still fits a byte.
  for (int i = 0; i < 9; ++i) sprite->SetPixel(i % 3, i / 3, Rgba8{static_cast<uint8_t>(28 * i), 90, 200, 255});
  // The right edge falls at about 1.3 + 5.2 = 6.5, next to the centre of column 6, so both ways of
  // drawing must also agree on how that edge rounds.
  const RasterRect d{1.3f, 0.7f, 5.2f, 6.1f};
  canvas.DrawSprite(*sprite, d);
  auto fast = frame->Copy();

  frame->Fill(kBlack);
  const std::array<RasterVertex, 4> quad{RasterVertex{{d.x, d.y}, {0, 0}}, {{d.x + d.width, d.y}, {1, 0}},
                                         {{d.x + d.width, d.y + d.height}, {1, 1}}, {{d.x, d.y + d.height}, {0, 1}}};
  canvas.FillPolygon(quad, sprite.get());
  EXPECT_TRUE(SameAs(*fast));
}

// A turned sprite is scanned whole: the same pixels as its two triangles drawn one by one,
// with the same texels, soft edges and tint.
TEST_F(CanvasRasterTest, ATurnedSpriteDrawsAsItsTwoTrianglesWould) {
  auto sprite = Texture::Create(5, 4);
  // Every third texel is translucent, so a pixel drawn twice along the shared diagonal would
  // differ from one drawn once.
  for (int i = 0; i < 20; ++i)
    sprite->SetPixel(i % 5, i / 5, Rgba8{static_cast<uint8_t>(12 * i), 90, 200, static_cast<uint8_t>(i % 3 ? 255 : 100)});
  const Color tint(1.0f, 0.8f, 0.6f, 1.0f);
  for (const float degrees : {7.0f, 33.0f, 45.0f, 90.0f, 161.5f, -120.0f}) {
    frame->Fill(kBlack);
    canvas.DrawSprite(*sprite, {1.3f, 0.7f, 5.2f, 6.1f}, tint, degrees);
    const auto whole = frame->Copy();

    frame->Fill(kBlack);
    const float radians = glm::radians(degrees), cosA = std::cos(radians), sinA = std::sin(radians);
    const glm::vec2 centre{1.3f + 2.6f, 0.7f + 3.05f};
    // Takes a corner as fractions of the sprite, turns its offset about the middle and adds the
    // same fractions as texture coordinates. With y pointing down, these signs turn anticlockwise:
    // at 90 degrees the offset (1, 0) becomes (0, -1), which is upwards.
    const auto corner = [&](float fx, float fy) {
      const glm::vec2 offset{(fx - 0.5f) * 5.2f, (fy - 0.5f) * 6.1f};
      return RasterVertex{centre + glm::vec2{offset.x * cosA + offset.y * sinA, -offset.x * sinA + offset.y * cosA},
                          {fx, fy}, tint};
    };
    canvas.FillTriangle(corner(0, 0), corner(1, 0), corner(1, 1), sprite.get());
    canvas.FillTriangle(corner(0, 0), corner(1, 1), corner(0, 1), sprite.get());
    EXPECT_TRUE(SameAs(*whole)) << "turned " << degrees << " degrees";
  }
}

TEST_F(CanvasRasterTest, SpriteTintAndAlphaBlendOverTheFrame) {
  auto white = Texture::Solid(2, 2, Color::White);
  canvas.DrawSprite(*white, {0, 0, 4, 4}, Color::Red);
  EXPECT_EQ(frame->GetPixel(1, 1), kRed);
  canvas.DrawSprite(*Texture::Solid(1, 1, Color::Blue.WithAlpha(0.5f)), {0, 0, 8, 8});
  // Blue at alpha 128 over opaque red leaves 255 - 128 = 127 of the red. Pixel (6, 6) was outside
  // the red sprite and shows the same blue over black.
  EXPECT_EQ(frame->GetPixel(1, 1), (Rgba8{127, 0, 128, 255}));
  EXPECT_EQ(frame->GetPixel(6, 6), (Rgba8{0, 0, 128, 255}));
  // A clear tint brings the alpha to zero, so even an opaque white texture leaves the frame
  // unchanged.
  canvas.DrawSprite(*white, {0, 0, 8, 8}, Color::Clear);
  EXPECT_EQ(frame->GetPixel(6, 6), (Rgba8{0, 0, 128, 255}));
}

TEST_F(CanvasRasterTest, LinesAreBandsAroundTheSegment) {
  // A width of 2 reaches 1 to either side of y = 2, covering rows 1 and 2. The ends are cut at the
  // end points, so columns 1 to 6 are drawn and nothing beyond.
  canvas.DrawLine({1, 2}, {7, 2}, Color::White, 2);
  canvas.DrawLine({3.5f, 4}, {3.5f, 8}, Color::White);
  EXPECT_EQ(Picture(),
            "........\n"
            ".######.\n"
            ".######.\n"
            "........\n"
            "...#....\n"
            "...#....\n"
            "...#....\n"
            "...#....\n");

  frame->Fill(kBlack);
  canvas.DrawLine({0, 0}, {8, 8}, Color::White);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frame->GetPixel(i, i), kWhite) << i;

  frame->Fill(kBlack);
  // A segment without length has no direction to lay a band along, and one of zero width has no
  // area, so both leave the frame black.
  canvas.DrawLine({4, 4}, {4, 4}, Color::White, 3);
  canvas.DrawLine({1, 1}, {6, 6}, Color::White, 0);
  EXPECT_EQ(Covered(), 0);
}

TEST_F(CanvasRasterTest, ClipLimitsEveryKindOfDrawing) {
  // The arguments are left, top, width and height, so columns 2 to 4 and rows 1 and 2 stay open.
  canvas.SetClip(2, 1, 3, 2);
  canvas.FillRect({0, 0, 8, 8}, Color::White);
  canvas.FillCircle({4, 4}, 10, Color::White);
  canvas.DrawSprite(*Quadrants(), {0, 0, 8, 8}, Color::White, 30);
  // Clearing obeys the clip as well, and comes last so that red at (2, 1) shows it replaced what
  // the shapes had drawn there.
  canvas.Clear(Color::Red);
  EXPECT_EQ(Picture(),
            "........\n"
            "..###...\n"
            "..###...\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(frame->GetPixel(2, 1), kRed);

  // An empty clip lets nothing through. Were it taken as no clip, this blue would still show at
  // (3, 0), which the green below does not reach.
  canvas.SetClip(6, 6, 0, 5);
  canvas.Clear(Color::Blue);
  // A new clip replaces the previous one and may reach beyond the frame: -100 + 103 = 3 leaves
  // columns 0 to 2 open, over the full height.
  canvas.SetClip(-100, -100, 103, 1000000);
  canvas.FillRect({0, 0, 8, 8}, Color::Green);
  EXPECT_EQ(frame->GetPixel(2, 7), kGreen);
  EXPECT_EQ(frame->GetPixel(3, 0), kBlack);
  canvas.ResetClip();
  canvas.Clear(Color::Blue);
  EXPECT_EQ(std::count(frame->Data().begin(), frame->Data().end(), kBlue), 64);
}

TEST_F(CanvasRasterTest, TargetResizedAfterwardsIsDrawnAtItsNewSize) {
  // The canvas was built when the frame was 8x8. It has to go by the size at the time of drawing,
  // or it would write outside the 3x2 pixels that are left.
  frame->Resize(3, 2);
  canvas.FillRect({0, 0, 100, 100}, Color::White);
  canvas.DrawSprite(*Quadrants(), {-10, -10, 100, 100}, Color::White, 45);
  EXPECT_EQ(Covered(), 6);

  frame->Resize(12, 10);
  canvas.SetClip(2, 2, 100, 100);
  // The clip set at 12x10 reaches past the smaller frame, so columns and rows 2 to 4 remain, 3 * 3
  // = 9 pixels.
  frame->Resize(5, 5);
  canvas.Clear(Color::Red);
  EXPECT_EQ(std::count(frame->Data().begin(), frame->Data().end(), kRed), 9);
  frame->Resize(12, 10);
  // Resetting opens the clip to the frame's present size, 12 * 10 = 120 pixels, not the size it
  // had when the canvas was made.
  canvas.ResetClip();
  canvas.FillRect({0, 0, 100, 100}, Color::Blue);
  EXPECT_EQ(std::count(frame->Data().begin(), frame->Data().end(), kBlue), 120);
}

TEST_F(CanvasRasterTest, NonFiniteOrDegenerateShapesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Has the frame's size, so the mesh triangles below are turned away for their values and not for
  // a buffer that does not match.
  DepthBuffer depth(8, 8);
  auto sprite = Quadrants();
  canvas.FillRect({nan, 0, 4, 4}, Color::White);
  canvas.FillRect({0, 0, inf, 4}, Color::White);
  canvas.FillCircle({4, nan}, 3, Color::White);
  canvas.FillEllipse({4, 4}, {inf, 2}, Color::White);
  canvas.FillRoundedRect({0, 0, 4, 4}, nan, Color::White);
  const std::array<glm::vec2, 3> badPoints{glm::vec2{0, 0}, {nan, 8}, {8, 8}};
  canvas.FillPolygon(badPoints, Color::White);
  canvas.FillPolygon(std::span<const glm::vec2>(badPoints).first(2), Color::White);
  canvas.FillTriangle({{0, 0}}, {{8, 0}, {nan, 0}}, {{0, 8}}, sprite.get());
  canvas.FillTriangle({{0, 0}}, {{4, 4}}, {{8, 8}});  // no area
  canvas.DrawSprite(*sprite, {0, 0, 8, 8}, Color::White, nan);
  canvas.DrawSprite(*sprite, {0, 0, 8, 8}, Color::White, 0, {0, 0, inf, 1});
  canvas.DrawLine({0, 0}, {inf, 8}, Color::White);
  canvas.DrawMeshTriangle({{0, 0}, nan}, {{8, 0}}, {{0, 8}}, depth);
  canvas.DrawMeshTriangle({{0, 0}}, {{8, 0}, 0, inf}, {{0, 8}}, depth);
  EXPECT_EQ(Covered(), 0);
  // Such shapes are skipped quietly: unlike a mismatched depth buffer, they put no error in the
  // log.
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);

  // Finite but enormous coordinates must still come out as a defined picture.
  canvas.FillTriangle({{-3e38f, -3e38f}}, {{3e38f, -3e38f}}, {{0, 3e38f}});
  canvas.DrawLine({-3e38f, 4}, {3e38f, 4}, Color::White);
  canvas.DrawSprite(*sprite, {-1e30f, -1e30f, 2e30f, 2e30f});
  SUCCEED();
}

// ---- Depth-tested triangles ---------------------------------------------------------------

class MeshTriangleTest : public CanvasRasterTest {
 protected:
  // Depth and 1/w are separate inputs. With the default 1/w of 1 at all corners there is no
  // perspective, and values vary evenly across the triangle.
  static MeshVertex At(float x, float y, float z, Color color = Color::White, glm::vec2 uv = {0, 0}, float invW = 1) {
    return {{x, y}, z, invW, uv, color};
  }

  // Matches the fixture's frame, as drawing requires. Tests that draw to another size bring their
  // own buffer.
  DepthBuffer depth{8, 8};
};

TEST_F(MeshTriangleTest, NearerSurfacesWinWhicheverIsDrawnFirst) {
  for (bool nearFirst : {false, true}) {
    frame->Fill(kBlack);
    // Depths left by the first round would otherwise decide which surfaces win in the second.
    depth.Clear();
    const auto drawFar = [&] {
      canvas.DrawMeshTriangle(At(0, 0, 5, Color::Red), At(8, 0, 5, Color::Red), At(0, 8, 5, Color::Red), depth);
    };
    const auto drawNear = [&] {
      // The nearer surface is in two parts: one half of the frame beside the red triangle, and a
      // small corner on top of it. Pixel (0, 0) is covered by both depths, (5, 0) by the far one
      // alone and (7, 7) by the near one alone.
      canvas.DrawMeshTriangle(At(8, 0, 2, Color::Green), At(8, 8, 2, Color::Green), At(0, 8, 2, Color::Green), depth);
      canvas.DrawMeshTriangle(At(0, 0, 2, Color::Green), At(4, 0, 2, Color::Green), At(0, 4, 2, Color::Green), depth);
    };
    if (nearFirst) {
      drawNear();
      drawFar();
    } else {
      drawFar();
      drawNear();
    }
    EXPECT_EQ(frame->GetPixel(0, 0), kGreen) << nearFirst;
    EXPECT_EQ(frame->GetPixel(5, 0), kRed) << nearFirst;
    EXPECT_EQ(frame->GetPixel(7, 7), kGreen) << nearFirst;
    EXPECT_FLOAT_EQ(depth.At(5, 0), 5.0f);
    EXPECT_FLOAT_EQ(depth.At(0, 0), 2.0f);
    EXPECT_FLOAT_EQ(depth.At(7, 7), 2.0f);
  }
  // Reading outside the buffer gives the far value, the same as a pixel where nothing was drawn.
  EXPECT_EQ(depth.At(-1, 0), DepthBuffer::kFar);
}

TEST_F(MeshTriangleTest, DepthVariesAcrossTheTriangle) {
  // These corners make the depth equal to x, so at a pixel's centre it is the column plus 0.5.
  canvas.DrawMeshTriangle(At(0, 0, 0), At(8, 0, 8), At(0, 8, 0), depth);
  EXPECT_FLOAT_EQ(depth.At(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(depth.At(5, 1), 5.5f);
  EXPECT_EQ(depth.At(7, 7), DepthBuffer::kFar);
}

TEST_F(MeshTriangleTest, ClearTexelsAreCutOutOfColourAndDepth) {
  auto stencil = Texture::Create(2, 1);
  // The second texel is left as the new texture has it, and the test relies on that being clear.
  stencil->SetPixel(0, 0, kBlue);
  canvas.DrawMeshTriangle(At(0, 0, 1, Color::White, {0, 0}), At(8, 0, 1, Color::White, {1, 0}),
                          At(0, 8, 1, Color::White, {0, 1}), depth, stencil.get());
  EXPECT_EQ(frame->GetPixel(1, 1), kBlue);
  EXPECT_FLOAT_EQ(depth.At(1, 1), 1.0f);
  EXPECT_EQ(frame->GetPixel(5, 1), kBlack);
  // A cut-out pixel must not write its depth either, or it would hide a farther surface drawn
  // later through the hole.
  EXPECT_EQ(depth.At(5, 1), DepthBuffer::kFar);
}

TEST_F(MeshTriangleTest, TextureCoordinatesFollowPerspective) {
  // The right edge is four times as far away: the texture's middle lands at 80% of the
  // width (where affine mapping would put it at 50%).
  auto halves = Texture::Create(2, 1);
  halves->SetPixel(0, 0, kRed);
  halves->SetPixel(1, 0, kGreen);
  const MeshVertex nearTop = At(0, 0, 1, Color::White, {0, 0}, 1.0f);
  const MeshVertex farTop = At(8, 0, 1, Color::White, {1, 0}, 0.25f);
  const MeshVertex farBottom = At(8, 8, 1, Color::White, {1, 1}, 0.25f);
  const MeshVertex nearBottom = At(0, 8, 1, Color::White, {0, 1}, 1.0f);
  canvas.DrawMeshTriangle(nearTop, farTop, farBottom, depth, halves.get());
  canvas.DrawMeshTriangle(nearTop, farBottom, nearBottom, depth, halves.get());
  for (int y = 0; y < 8; ++y) {
    // At 80% the border is at x = 6.4: column 5 has its centre at 5.5 and is red, column 6 at 6.5
    // and is green.
    for (int x = 0; x < 8; ++x) ASSERT_EQ(frame->GetPixel(x, y), x < 6 ? kRed : kGreen) << x << "," << y;
  }
}

// Where a corner's 1/w weighs in, values follow perspective: each corner counts by its
// barycentric weight times its 1/w. Worked out in doubles at a pixel centre.
struct Perspective {
  std::array<glm::dvec2, 3> corners;
  std::array<double, 3> invW;

  // The barycentric weights of the centre of pixel (x, y), or nothing if it is not inside.
  std::optional<std::array<double, 3>> Weights(int x, int y) const {
    const glm::dvec2 p{x + 0.5, y + 0.5};
    const auto cross = [](glm::dvec2 u, glm::dvec2 v) { return u.x * v.y - u.y * v.x; };
    // Twice the signed area. Dividing by it makes the weights add up to 1 and come out positive
    // inside, whichever way round the corners are given.
    const double area = cross(corners[1] - corners[0], corners[2] - corners[0]);
    const std::array<double, 3> weights{cross(corners[1] - p, corners[2] - p) / area,
                                        cross(corners[2] - p, corners[0] - p) / area,
                                        cross(corners[0] - p, corners[1] - p) / area};
    // Pixels on an edge belong to one triangle or the other; that is tested elsewhere.
    for (double w : weights) {
      if (w < 1e-3) return std::nullopt;
    }
    return weights;
  }

  // Dividing by the summed weights times 1/w undoes the perspective. Halfway between corners with
  // 1/w of 1 and 0.25 and values 0 and 1, this gives 0.125 / 0.625 = 0.2 and not 0.5. With equal
  // 1/w it is the plain weighted mean.
  double At(const std::array<double, 3>& weights, const std::array<double, 3>& values) const {
    double sum = 0.0, norm = 0.0;
    for (size_t i = 0; i < 3; ++i) {
      sum += weights[i] * invW[i] * values[i];
      norm += weights[i] * invW[i];
    }
    return sum / norm;
  }
};

// Colours may stray from the perspective value by a quarter of a step besides rounding, and
// texture coordinates by an eighth of a texel, whichever way a triangle is interpolated.
TEST_F(MeshTriangleTest, ColoursAndTexelsFollowPerspectiveWithinTheirTolerance) {
  struct Case {
    const char* name;
    std::array<float, 3> invW;
  };
  const Case cases[] = {
      {"orthographic", {1.0f, 1.0f, 1.0f}},
      {"1/w nearly even", {1.0f, 1.001f, 0.9995f}},
      {"1/w nearly even, not 1", {0.5f, 0.5004f, 0.4999f}},
      // Straight across, these would miss by more than the tolerances allow.
      {"1/w changing by a fiftieth", {1.0f, 1.02f, 1.0f}},
      {"1/w changing by a tenth", {1.0f, 1.1f, 0.95f}},
      {"seen at a slant", {1.0f, 0.25f, 0.6f}},
      {"seen at a steep slant", {0.05f, 1.0f, 0.4f}},
  };
  constexpr int kSide = 40;
  constexpr int kTexels = 16;
  // Every texel its own colour, so a pixel tells which texel it shows.
  auto texels = Texture::Create(kTexels, kTexels, "numbered");
  for (int y = 0; y < kTexels; ++y) {
    // Column and row are stored in red and green in steps of 16, up to 240, so dividing by 16 gets
    // them back.
    for (int x = 0; x < kTexels; ++x) texels->SetPixel(x, y, Rgba8{uint8_t(x * 16), uint8_t(y * 16), 128, 255});
  }
  const std::array<glm::vec2, 3> corners{glm::vec2{1.3f, 0.7f}, {39.1f, 6.2f}, {5.6f, 38.9f}};
  const std::array<glm::vec2, 3> uvs{glm::vec2{0.0f, 0.0f}, {1.0f, 0.15f}, {0.1f, 1.0f}};
  const std::array<Color, 3> colors{Color::Red, Color::Green, Color{0.2f, 0.3f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    const Perspective exact{{glm::dvec2(corners[0]), glm::dvec2(corners[1]), glm::dvec2(corners[2])},
                            {c.invW[0], c.invW[1], c.invW[2]}};
    // Starts from a new frame and depth buffer each time, so the second drawing at the same depth
    // can't be affected by the first. Textured triangles get white corners, which leaves the
    // texel's colour unchanged for decoding.
    const auto draw = [&](bool textured) {
      frame = Texture::Solid(kSide, kSide, Color::Black);
      DepthBuffer buffer(kSide, kSide);
      std::array<MeshVertex, 3> v;
      for (size_t i = 0; i < 3; ++i) v[i] = At(corners[i].x, corners[i].y, 1, textured ? Color::White : colors[i], uvs[i], c.invW[i]);
      CanvasRaster(*frame).DrawMeshTriangle(v[0], v[1], v[2], buffer, textured ? texels.get() : nullptr);
    };

    draw(false);
    int checked = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const auto weights = exact.Weights(x, y);
        if (!weights) continue;
        const Rgba8 pixel = frame->GetPixel(x, y);
        const std::array<uint8_t, 3> got{pixel.r, pixel.g, pixel.b};
        for (int k = 0; k < 3; ++k) {
          const auto channel = [&](const Color& color) { return double(k == 0 ? color.r : k == 1 ? color.g : color.b); };
          const double want = 255.0 * exact.At(*weights, {channel(colors[0]), channel(colors[1]), channel(colors[2])});
          // Half a step is for rounding to a byte, a quarter is the allowed drift, and the last
          // term leaves room for floating-point error.
          ASSERT_NEAR(got[k], want, 0.5 + 0.25 + 1e-3) << c.name << ", channel " << k << " at " << x << "," << y;
        }
        ++checked;
      }
    }
    // Makes sure the checks ran on a real area and that the edge rule did not skip nearly all of
    // it; the triangle covers about 710 pixels.
    EXPECT_GT(checked, 400) << c.name;

    draw(true);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const auto weights = exact.Weights(x, y);
        if (!weights) continue;
        const double u = kTexels * exact.At(*weights, {uvs[0].x, uvs[1].x, uvs[2].x});
        const double v = kTexels * exact.At(*weights, {uvs[0].y, uvs[1].y, uvs[2].y});
        // Too near a texel's edge for its side to be certain.
        const auto doubtful = [](double t) { return std::fabs(t - std::round(t)) <= 0.125 + 1e-3; };
        // At u = 3.9 the border at 4 is nearer than the tolerance, so either texel is acceptable
        // and the pixel is skipped; at 3.5 it must be texel 3.
        if (doubtful(u) || doubtful(v)) continue;
        const Rgba8 pixel = frame->GetPixel(x, y);
        const int column = std::clamp(static_cast<int>(u), 0, kTexels - 1);
        const int row = std::clamp(static_cast<int>(v), 0, kTexels - 1);
        ASSERT_EQ(pixel.r / 16, column) << c.name << " at " << x << "," << y;
        ASSERT_EQ(pixel.g / 16, row) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(MeshTriangleTest, EvenlyColouredTrianglesAreExactlyTheirColourInPerspective) {
  // 0.5 of 255 sits on a rounding boundary, where dividing by an interpolated w could land
  // either side of it.
  const Color color{0.5f, 0.3f, 0.9f, 1.0f};
  // The translucent shade also shows whether pixels on the shared diagonal are blended once, since
  // a second layer would be lighter.
  for (const Color& shade : {color, color.WithAlpha(0.5f)}) {
    frame->Fill(kBlack);
    depth.Clear();
    // The two triangles together cover the frame, and their common corners have the same 1/w. With
    // one colour at all corners, perspective must have no effect on the result.
    canvas.DrawMeshTriangle(At(0, 0, 1, shade, {}, 1.0f), At(8, 0, 1, shade, {}, 0.2f), At(0, 8, 1, shade, {}, 0.6f),
                            depth);
    canvas.DrawMeshTriangle(At(8, 0, 1, shade, {}, 0.2f), At(8, 8, 1, shade, {}, 0.9f), At(0, 8, 1, shade, {}, 0.6f),
                            depth);
    const Rgba8 expected = BlendOver(kBlack, shade.ToRgba8());
    for (const Rgba8 p : frame->Data()) ASSERT_EQ(p, expected) << shade.ToHex();
  }
}

// Four pixels are shaded at a time; at the end of the buffer there is no room for all four,
// and what is drawn there must not differ from the same pixels drawn with room to spare.
TEST_F(MeshTriangleTest, TheLastPixelsOfTheBufferAreDrawnLikeAnyOthers) {
  auto checker = Texture::Create(3, 3, "checker");
  // Opaque and translucent texels alternate, so neighbouring pixels in a group need different
  // blending.
  for (int i = 0; i < 9; ++i) checker->SetPixel(i % 3, i / 3, i % 2 ? kRed : Rgba8{40, 200, 90, 160});
  const auto drawInto = [&](Texture& target, DepthBuffer& buffer) {
    CanvasRaster raster(target);
    raster.DrawMeshTriangle(At(3.2f, 2.1f, 0.5f, Color::White, {0, 0}, 1.0f), At(13.5f, 6.4f, 0.2f, Color::Cyan, {1, 0}, 0.5f),
                            At(6.3f, 9.0f, 0.9f, Color::Yellow, {0, 1}, 0.8f), buffer, checker.get());
    // Reaches past the right and bottom edges of the narrow target, so the pixels up to the last
    // one of its buffer are covered.
    raster.DrawMeshTriangle(At(9.7f, 0.0f, 0.1f, Color::Blue), At(17.0f, 9.5f, 0.1f, Color::Blue),
                            At(2.0f, 9.5f, 0.7f, Color::Green), buffer);
  };
  // Widths of every remainder by four, so the last row ends one to three pixels into a group.
  for (const int width : {13, 14, 15, 16}) {
    Texture tight(width, 9, "tight");
    DepthBuffer tightDepth(width, 9);
    // Eight more columns and three more rows mean that the pixels compared below always have more
    // of the buffer after them.
    Texture roomy(width + 8, 12, "roomy");
    DepthBuffer roomyDepth(width + 8, 12);
    drawInto(tight, tightDepth);
    drawInto(roomy, roomyDepth);
    int covered = 0;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(tight.GetPixel(x, y), roomy.GetPixel(x, y)) << width << " wide, at " << x << "," << y;
        ASSERT_EQ(tightDepth.At(x, y), roomyDepth.At(x, y)) << width << " wide, at " << x << "," << y;
        covered += tightDepth.At(x, y) < DepthBuffer::kFar;
      }
    }
    EXPECT_GT(covered, 40);
    // Without this the comparison could pass with the last pixel left empty in both targets, and
    // the case in question would not be tested.
    EXPECT_LT(tightDepth.At(width - 1, 8), DepthBuffer::kFar) << "the very last pixel is drawn";
  }
}

TEST_F(MeshTriangleTest, TranslucentTargetsAreBlendedPixelByPixel) {
  // Alpha changes along every row, so four neighbouring pixels mix opaque and clear ones.
  for (int y = 0; y < 8; ++y) {
    // Columns 0 to 3 have alpha 255, 36, 72 and 255, so the first group of four already mixes
    // opaque and translucent pixels.
    for (int x = 0; x < 8; ++x) frame->SetPixel(x, y, Rgba8{uint8_t(30 * x), 90, uint8_t(20 * y), uint8_t(x % 3 == 0 ? 255 : 36 * x)});
  }
  const auto under = frame->Copy();
  const Color glaze = Color{0.9f, 0.4f, 0.1f, 0.6f};
  canvas.DrawMeshTriangle(At(0, 0, 1, glaze), At(8, 0, 1, glaze), At(0, 8, 1, glaze), depth);
  canvas.DrawMeshTriangle(At(8, 0, 1, glaze), At(8, 8, 1, glaze), At(0, 8, 1, glaze), depth);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The two triangles cover the frame once, so each pixel must equal a single blend over the
      // copy taken before drawing.
      ASSERT_EQ(frame->GetPixel(x, y), BlendOver(under->GetPixel(x, y), glaze.ToRgba8())) << x << "," << y;
    }
  }
}

TEST_F(MeshTriangleTest, MismatchedBufferIsAnErrorAndDrawsNothing) {
  testing_support::ExpectErrorLines({"CanvasRaster: depth buffer 4x8 does not match target \"frame\" 8x8"});
  DepthBuffer small(4, 8);
  canvas.DrawMeshTriangle(At(0, 0, 1), At(8, 0, 1), At(0, 8, 1), small);
  EXPECT_EQ(Covered(), 0);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "depth buffer 4x8"));
  // The call is refused before anything is written, so the depth buffer stays as new, just like
  // the frame.
  EXPECT_EQ(small.At(0, 0), DepthBuffer::kFar);
}

TEST(DepthBufferSize, ClampsLikeATexture) {
  testing_support::ExpectErrorLines({"DepthBuffer: size 0x5000 is outside 1..4096"});
  // This test runs without the fixture, so it has to empty the log itself before looking for its
  // message.
  DebugLog::Clear();
  DepthBuffer buffer(0, 5000);
  // Each side is limited separately: 0 is raised to 1 and 5000 lowered to the texture limit, while
  // the message still reports the size that was asked for.
  EXPECT_EQ(buffer.Width(), 1);
  EXPECT_EQ(buffer.Height(), Texture::kMaxSize);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "0x5000"));
}

}  // namespace
}  // namespace engine
