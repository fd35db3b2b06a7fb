/*
 * Checks colour arithmetic, the texel store and the reading and writing of PNG files against
 * results worked out by hand or by a slower exact formula. Textures hold Rgba8 texels that Color
 * converts to and from, so the rounding checked in the colour cases also decides the bytes
 * expected in the texture cases. The PNG cases run once for each entry of kPngForms and work in a
 * folder that SetUp makes and TearDown removes. The fixtures share the static DebugLog: SetUp
 * empties it, and loops that look for an input's own error clear it again on each pass.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/color.h"
#include "engine/debug_log.h"
#include "engine/png_file.h"
#include "engine/stb_png.h"
#include "tests/support/expected_errors.h"
#include "tests/support/full_disk.h"

namespace engine {
namespace {

// The log is static and outlives a case, so it is emptied before each one. Without that, the cases
// that expect zero errors would count those of an earlier case in the same process.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override { DebugLog::Clear(); }
};

// ---- Color ------------------------------------------------------------------------------

using ColorTest = ImageTest;

// The accepted forms are '#' with exactly six or eight hex digits in either letter case. Eight
// digits carry alpha last, so the final "80" reads as 128 / 255, about 0.502.
TEST_F(ColorTest, HexReadsBothFormsAndLogsBadInputAsWhite) {
  testing_support::ExpectErrorLines({"Color: cannot read \""});
  EXPECT_EQ(Color::FromHex("#FF0000"), Color::Red);
  EXPECT_TRUE(Color::FromHex("#00ff0080").NearlyEquals({0.0f, 1.0f, 0.0f, 128 / 255.0f}, 1e-6f));
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);

  // Between them these cover no text, no digits, no '#', too few digits, a letter that is no hex
  // digit, seven digits, ten digits and a leading space. A parser that stopped at the first good
  // part would accept some of them.
  for (const char* bad : {"", "#", "FF0000", "#FF00", "#GG0000", "#FF0000F", "#FF0000FF00", " #FF0000"}) {
    // White is also a valid colour, so the log is what tells a refused string from a read one; it
    // is cleared to keep the last string's message out of this check.
    DebugLog::Clear();
    EXPECT_EQ(Color::FromHex(bad), Color::White) << bad;
    // The quotes fix both ends of the input: a message about "#FF0000F" would not pass for one
    // about "#FF0000FF00".
    const std::string quoted = std::string(1, '"').append(bad).append(1, '"');
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, quoted)) << bad;
  }
}

TEST_F(ColorTest, EightBitConversionClampsRoundsAndRoundTrips) {
  // 1.5 clamps to 1 and gives 255, -0.2 clamps to 0, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(Color(1.5f, -0.2f, 0.5f, 1.0f).ToRgba8(), (Rgba8{255, 0, 128, 255}));
  // Red rises while green falls and blue stays at 7, so a mix-up among these three shows as well
  // as a lost bit.
  for (int v = 0; v < 256; ++v) {
    const Rgba8 pixel{static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), 7, static_cast<uint8_t>(v)};
    EXPECT_EQ(Color::FromRgba8(pixel).ToRgba8(), pixel);
  }
  const Color odd{0.123f, 0.456f, 0.789f, 0.321f};
  // Rounding to a byte moves a channel by at most half a step. For 0.123 the product is 31.365,
  // stored as 31, which reads back as 0.1216: off by 0.0014, under the limit of 0.00196.
  EXPECT_TRUE(Color::FromRgba8(odd.ToRgba8()).NearlyEquals(odd, 0.5f / 255.0f));
  EXPECT_EQ(Color::FromHex(odd.ToHex()).ToRgba8(), odd.ToRgba8());
  EXPECT_EQ(Color::Red.ToHex(), "#FF0000FF");
}

// Every drawn picture goes through this rounding; the reference pictures depend on it
// matching lround to the last bit, halves and the floats just under them included.
TEST_F(ColorTest, EightBitConversionsMatchTheExactArithmeticForEveryChannelValue) {
  // The reference arithmetic: clamp, scale by 255, then lround, which takes halves away from zero.
  // NaN must not go through here, since clamp passes it on and lround has no defined result for
  // it.
  const auto expected = [](float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  };
  // An ASSERT inside a lambda leaves just the lambda, so the loops below go on after a mismatch.
  // The value is printed in hexadecimal form because neighbouring floats can look the same in
  // decimal.
  const auto check = [&](float channel) {
    ASSERT_EQ(Color(channel, 0, 0, 0).ToRgba8().r, expected(channel)) << std::hexfloat << channel;
  };
  // For positive floats a larger bit pattern means a larger value, and 0x3F800000 is 1.0f.
  // Stepping through patterns instead of values reaches the very small floats too, with about 4.2
  // million checks in all.
  for (uint32_t bits = 0; bits <= 0x3F800000u; bits += 251) check(std::bit_cast<float>(bits));
  // The result changes near (k + 0.5) / 255, so the floats around each such point are tried one by
  // one. Four steps down and then eight checks going up cover the four floats below it, the point
  // itself and three above.
  for (int k = 0; k < 255; ++k) {
    const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
    float near = half;
    for (int ulp = 0; ulp < 4; ++ulp) near = std::nextafter(near, 0.0f);
    for (int ulp = 0; ulp < 8; ++ulp, near = std::nextafter(near, 1.0f)) check(near);
  }
  // Negative zero and infinity have bit patterns outside the range walked above.
  check(-0.0f);
  check(std::numeric_limits<float>::infinity());
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<uint8_t>(v);
    // Exact equality is meant here: the channel must be the same float as the division gives, not
    // merely a near one.
    ASSERT_EQ(Color::FromRgba8({byte, 0, 0, byte}).r, static_cast<float>(v) / 255.0f) << v;
  }
  // NaN has no reference value to compare with, so its result is pinned to 0 directly.
  EXPECT_EQ(Color(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0).ToRgba8().r, 0);
}

TEST_F(ColorTest, LerpClampsItsParameter) {
  EXPECT_TRUE(Color::Lerp(Color::Black, Color::White, 0.25f).NearlyEquals({0.25f, 0.25f, 0.25f, 1.0f}, 1e-6f));
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 2.0f), Color::White);
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, -1.0f), Color::Black);
  // Lerp treats the four channels alike, so red halves along with alpha. Texture sampling differs:
  // there, halfway between red and clear stays full red at half alpha.
  EXPECT_TRUE(Color::Lerp(Color::Clear, Color::Red, 0.5f).NearlyEquals({0.5f, 0.0f, 0.0f, 0.5f}, 1e-6f));
}

TEST_F(ColorTest, NearlyEqualsUsesTheToleranceOnEveryChannel) {
  // With no tolerance given, half of an 8-bit step (about 0.002) must pass and a difference of
  // 0.01 must not. The second check differs in alpha alone, so one channel is enough to fail.
  EXPECT_TRUE(Color::Gray.NearlyEquals({0.5f, 0.5f, 0.5f + 0.5f / 255.0f, 1.0f}));
  EXPECT_FALSE(Color::Gray.NearlyEquals({0.5f, 0.5f, 0.5f, 0.99f}));
  EXPECT_TRUE(Color::Gray.NearlyEquals({0.5f, 0.5f, 0.5f, 0.99f}, 0.02f));
}

// The product of two bytes is at most 255 * 255 = 65025, so the loop tries every input that
// multiplying channels can produce. Halves cannot occur because 255 is odd: 127 gives 0 and 128
// gives 1.
TEST(PixelMath, Div255RoundsExactlyOverTheWholeRange) {
  for (uint32_t x = 0; x <= 255u * 255u; ++x) {
    ASSERT_EQ(Div255(x), static_cast<uint32_t>(std::lround(x / 255.0))) << x;
  }
}

// ---- Texture ----------------------------------------------------------------------------

using TextureTest = ImageTest;

TEST_F(TextureTest, SizesOutsideTheRangeClampWithAnError) {
  testing_support::ExpectErrorLines({"Texture \"probe\": size"});
  struct Case {
    int width, height, expectWidth, expectHeight;
    bool error;
  };
  // Each side is clamped to 1..4096 on its own, so 5000x2 becomes 4096x2 and keeps its good side.
  // The smallest int is there to catch arithmetic that negates or multiplies a size before
  // clamping it.
  const Case cases[] = {
      {1, 1, 1, 1, false},     {4096, 4096, 4096, 4096, false}, {0, 5, 1, 5, true},
      {-3, -3, 1, 1, true},    {5000, 2, 4096, 2, true},        {7, std::numeric_limits<int>::min(), 7, 1, true},
  };
  for (const Case& c : cases) {
    DebugLog::Clear();
    Texture texture(c.width, c.height, "probe");
    EXPECT_EQ(texture.Width(), c.expectWidth) << c.width << "x" << c.height;
    EXPECT_EQ(texture.Height(), c.expectHeight) << c.width << "x" << c.height;
    EXPECT_EQ(texture.Data().size(), static_cast<size_t>(c.expectWidth) * c.expectHeight);
    // The comparison works both ways: sizes at the limits, 1 and 4096, must leave the log without
    // an error.
    EXPECT_EQ(DebugLog::Contains(LogLevel::Error, "\"probe\""), c.error) << c.width << "x" << c.height;
  }
}

// A texel lies at index y * width + x. With a width of 3, (1, 0) is index 1 and (0, 1) is index 3,
// and Row(1) starts at that same index.
TEST_F(TextureTest, PixelsAreRowMajorFromTheTopAndStartClear) {
  Texture texture(3, 2);
  EXPECT_EQ(texture.GetPixel(2, 1), Rgba8{});
  texture.SetPixel(1, 0, Rgba8{1, 2, 3, 4});
  texture.SetPixel(0, 1, Color::Red);
  EXPECT_EQ(texture.Data()[1], (Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(texture.Data()[3], (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(texture.Row(1)[0], texture.Data()[3]);
  EXPECT_EQ(texture.GetPixelColor(0, 1), Color::Red);
}

// The points step just past each edge and then far away. The near ones matter most: on a texture 3
// wide, an unchecked (3, 0) would compute index 3, which is the first texel of the next row, and
// so change a picture without leaving its buffer.
TEST_F(TextureTest, OutOfRangeReadsAreClearAndWritesAreIgnored) {
  auto texture = Texture::Solid(3, 2, Color::Blue);
  // Taken before the writes, so that the final comparison shows whether one of them landed
  // anywhere in the picture.
  const auto before = texture->Copy();
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1000000, 1000000}, {-1000000, 5}}) {
    EXPECT_EQ(texture->GetPixel(x, y), Rgba8{}) << x << "," << y;
    texture->SetPixel(x, y, Color::Red);
  }
  EXPECT_TRUE(std::equal(texture->Data().begin(), texture->Data().end(), before->Data().begin()));
}

// Two texels side by side have their centres at u = 0.25 and u = 0.75. Bilinear sampling blends
// between the centres and holds the end colours beyond them: 0.375 is a quarter of the way across
// and gives 0.25. Nearest takes the texel that contains u, so exactly 0.5 belongs to the second
// one. NaN must end on the first texel, because turning it into an index directly is undefined.
TEST_F(TextureTest, SampleFiltersAndClamps) {
  Texture texture(2, 1);
  texture.SetPixel(0, 0, Color::Black);
  texture.SetPixel(1, 0, Color::White);
  struct Case {
    float u;
    FilterMode filter;
    float expectGray;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.25f, FilterMode::Nearest, 0.0f},  {0.75f, FilterMode::Nearest, 1.0f},  {0.5f, FilterMode::Nearest, 1.0f},
      {1.0f, FilterMode::Nearest, 1.0f},   {0.5f, FilterMode::Bilinear, 0.5f},  {0.25f, FilterMode::Bilinear, 0.0f},
      {0.375f, FilterMode::Bilinear, 0.25f}, {0.0f, FilterMode::Bilinear, 0.0f}, {-5.0f, FilterMode::Bilinear, 0.0f},
      {7.0f, FilterMode::Bilinear, 1.0f},  {nan, FilterMode::Bilinear, 0.0f},   {nan, FilterMode::Nearest, 0.0f},
  };
  for (const Case& c : cases) {
    const Color sample = texture.Sample(c.u, 0.5f, c.filter);
    EXPECT_TRUE(sample.NearlyEquals({c.expectGray, c.expectGray, c.expectGray, 1.0f}, 1e-5f))
        << "u=" << c.u << " filter=" << static_cast<int>(c.filter) << " got " << sample.ToHex();
  }
}

// Colour is weighed by alpha while blending. The clear texel's black has no weight, so halfway
// across the result is full red at alpha 0.5; a plain average would give a dark red of 0.5 and a
// fringe around cut-out pictures.
TEST_F(TextureTest, BilinearSamplingDoesNotDarkenNextToClearPixels) {
  Texture texture(2, 1);
  texture.SetPixel(0, 0, Color::Red);
  texture.SetPixel(1, 0, Rgba8{0, 0, 0, 0});
  EXPECT_TRUE(texture.Sample(0.5f, 0.5f).NearlyEquals({1.0f, 0.0f, 0.0f, 0.5f}, 1e-5f));
  // At this end the clear texel has the whole weight and the total alpha is zero, so dividing the
  // colour by it must be avoided.
  EXPECT_EQ(texture.Sample(1.0f, 0.5f), Color::Clear);
}

TEST_F(TextureTest, CopyIsDeepAndCopyFromTakesSizeAndPixelsButKeepsTheName) {
  auto original = Texture::Solid(2, 2, Color::Green, "grass");
  auto copy = original->Copy();
  EXPECT_EQ(copy->Name(), "grass");
  // Painting the copy and then reading the original shows that the two do not share texels.
  copy->SetPixel(0, 0, Color::Red);
  EXPECT_EQ(original->GetPixelColor(0, 0), Color::Green);

  Texture target(5, 1, "target");
  target.CopyFrom(*copy);
  EXPECT_EQ(target.Width(), 2);
  EXPECT_EQ(target.Height(), 2);
  EXPECT_EQ(target.Name(), "target");
  EXPECT_EQ(target.GetPixelColor(0, 0), Color::Red);
  EXPECT_EQ(target.GetPixelColor(1, 1), Color::Green);
  // Copying a texture onto itself must keep its pixels; an implementation that emptied the target
  // first would lose them.
  target.CopyFrom(target);
  EXPECT_EQ(target.GetPixelColor(0, 0), Color::Red);
}

TEST_F(TextureTest, ResizeKeepsWhatFitsClearsTheRestAndClampsBadSizes) {
  testing_support::ExpectErrorLines({"Texture \"canvas\": size 0x2 is outside 1..4096; using 1x2"});
  Texture texture(2, 2, "canvas");
  texture.SetPixel(0, 0, Color::Red);
  texture.SetPixel(1, 1, Color::Blue);
  // Going from 2x2 to 3x1 keeps row 0 with its red texel, drops row 1 with the blue one and adds a
  // clear texel at the right. The width changes too, so the kept texels have to be placed anew by
  // row and column.
  texture.Resize(3, 1);
  EXPECT_EQ(texture.Width(), 3);
  EXPECT_EQ(texture.Height(), 1);
  EXPECT_EQ(texture.GetPixelColor(0, 0), Color::Red);
  EXPECT_EQ(texture.GetPixel(1, 0), Rgba8{});
  EXPECT_EQ(texture.GetPixel(2, 0), Rgba8{});
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);

  // The zero width is clamped to 1 before resizing, so the corner texel still fits and stays red.
  texture.Resize(0, 2);
  EXPECT_EQ(texture.Width(), 1);
  EXPECT_EQ(texture.Height(), 2);
  EXPECT_EQ(texture.GetPixelColor(0, 0), Color::Red);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "\"canvas\""));
}

TEST_F(TextureTest, ScaledAveragesBlocksAndWeighsColourByAlpha) {
  // Four 2x2 blocks: black, white / white, black.
  Texture checker(4, 4, "checker");
  // x / 2 + y / 2 numbers the 2x2 blocks and odd sums are white: (2, 0) gives 1 and (2, 2) gives
  // 2. Halving the picture then makes one texel of each block, with no mixing across its borders.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) checker.SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color::White : Color::Black);
  }
  auto half = checker.Scaled(2, 2);
  EXPECT_EQ(half->Name(), "checker");
  EXPECT_EQ(half->GetPixelColor(0, 0), Color::Black);
  EXPECT_EQ(half->GetPixelColor(1, 0), Color::White);
  EXPECT_EQ(half->GetPixelColor(0, 1), Color::White);
  EXPECT_EQ(half->GetPixelColor(1, 1), Color::Black);
  // Eight black and eight white texels average to 127.5, which rounds to 128; alpha is 255
  // throughout and stays so.
  EXPECT_EQ(checker.Scaled(1, 1)->GetPixel(0, 0), (Rgba8{128, 128, 128, 255}));

  Texture cutout(2, 1);
  cutout.SetPixel(0, 0, Color::Red);
  // Alpha averages to 127.5 and becomes 128, while red stays at 255 because the clear texel adds
  // no colour.
  EXPECT_EQ(cutout.Scaled(1, 1)->GetPixel(0, 0), (Rgba8{255, 0, 0, 128}));

  // Enlarging one flat colour must give exactly that colour back, up to the edges; filter weights
  // that did not add up to one would show here.
  auto enlarged = Texture::Solid(3, 2, Color::Cyan)->Scaled(30, 20);
  EXPECT_EQ(enlarged->Width(), 30);
  EXPECT_TRUE(std::all_of(enlarged->Data().begin(), enlarged->Data().end(),
                          [](Rgba8 p) { return p == Color::Cyan.ToRgba8(); }));
}

// ---- PNG files --------------------------------------------------------------------------

// The desktop's coder (libpng) and the browser's (stb) keep one contract; every case runs on
// both, and each reads what the other wrote.
struct PngForm {
  // This becomes part of the test's name and of file names, so it has to stay plain letters,
  // digits or underscores, and differ between the entries.
  const char* name;
  // Both calls report failure through their result, false or null, and put the reason in the log;
  // the failure cases below check the two together.
  bool (*write)(const Texture&, const std::filesystem::path&);
  std::shared_ptr<Texture> (*read)(const std::filesystem::path&);
};
const PngForm kPngForms[] = {{"libpng", WritePng, ReadPng}, {"stb", stb_png::Write, stb_png::Read}};

// Each case gets a folder named after itself and its coder, so the two runs of a case cannot read
// each other's files.
class PngTest : public ImageTest, public ::testing::WithParamInterface<PngForm> {
 protected:
  void SetUp() override {
    // This override replaces the base's SetUp, so the log is cleared only if the base is called by
    // name.
    ImageTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("catsalon_png_" + TestName());
    // A run that was cut short may have left its folder behind. Old files would spoil the checks
    // that a file is missing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The case's name and the form's, as a file name: parameterised names carry a '/'.
  static std::string TestName() {
    // A name such as "RoundTrip.../stb" would otherwise make a folder inside a folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }

  void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of
    // the statement, so the file is complete when the function returns.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // These two members hide the free functions of the same names inside the cases, so an
  // unqualified WritePng or ReadPng there means the coder under test.
  bool WritePng(const Texture& texture, const std::filesystem::path& file) { return GetParam().write(texture, file); }
  std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) { return GetParam().read(file); }

  std::filesystem::path folder;
};

INSTANTIATE_TEST_SUITE_P(BothCoders, PngTest, ::testing::ValuesIn(kPngForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PngTest, RoundTripKeepsEveryPixelIncludingAlpha) {
  Texture texture(5, 3, "original");
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      texture.SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 100),
                                   static_cast<uint8_t>(17 * (x + y)), static_cast<uint8_t>(255 - 50 * x)});
    }
  }
  const auto file = folder / "cat_icon.png";
  ASSERT_TRUE(WritePng(texture, file));
  auto read = ReadPng(file);
  // A fatal check, because the lines after it dereference the pointer.
  ASSERT_NE(read, nullptr);
  // The name comes from the file without its extension; "original" is not stored in the picture.
  EXPECT_EQ(read->Name(), "cat_icon");
  ASSERT_EQ(read->Width(), 5);
  ASSERT_EQ(read->Height(), 3);
  // std::equal walks the length of the first range only, so the sizes have to be asserted
  // beforehand.
  EXPECT_TRUE(std::equal(read->Data().begin(), read->Data().end(), texture.Data().begin()));
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

TEST_P(PngTest, ReadsWhatTheOtherCoderWroteAndTheOtherReadsItsFiles) {
  Texture texture(31, 17, "gradient");
  // x * y runs up to 480 and wraps at 256, so alpha takes many values. It is zero in the first
  // column and row, where the colours still have to come back unchanged.
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 31; ++x)
      texture.SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 15), 90, static_cast<uint8_t>(x * y)});
  // The list contains the coder under test as well, so each coder is also paired with itself.
  for (const PngForm& other : kPngForms) {
    const auto theirs = folder / (std::string("from-") + other.name + ".png");
    ASSERT_TRUE(other.write(texture, theirs));
    const auto read = ReadPng(theirs);
    ASSERT_NE(read, nullptr) << other.name;
    EXPECT_TRUE(std::equal(read->Data().begin(), read->Data().end(), texture.Data().begin())) << other.name;

    const auto mine = folder / (std::string("for-") + other.name + ".png");
    ASSERT_TRUE(WritePng(texture, mine));
    const auto back = other.read(mine);
    ASSERT_NE(back, nullptr) << other.name;
    EXPECT_TRUE(std::equal(back->Data().begin(), back->Data().end(), texture.Data().begin())) << other.name;
  }
}

// Tall pictures are compressed in bands of rows that are joined into one stream; each
// height here ends its last band at a different place, one of them on a band's edge.
TEST_P(PngTest, TallPicturesRoundTripWhereverTheirLastBandEnds) {
  for (const int height : {1, 128, 129, 300, 960}) {
    SCOPED_TRACE(height);
    Texture texture(37, height, "tall");
    // Green is the row number modulo 256, so neighbouring rows differ and a band joined one row
    // too early or too late would be noticed.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 37; ++x)
        texture.SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * y), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y),
                                     static_cast<uint8_t>(y % 7 == 0 ? 255 : x * 5)});
    const auto file = folder / ("tall-" + std::to_string(height) + ".png");
    ASSERT_TRUE(WritePng(texture, file));
    // The file is read by both coders, so a stream that only its own writer can read does not
    // pass.
    for (const PngForm& reader : kPngForms) {
      const auto read = reader.read(file);
      ASSERT_NE(read, nullptr) << reader.name;
      ASSERT_EQ(read->Height(), height) << reader.name;
      EXPECT_TRUE(std::equal(read->Data().begin(), read->Data().end(), texture.Data().begin())) << reader.name;
    }
  }
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

TEST_P(PngTest, UnreadableFilesGiveNullAndAnErrorNamingTheFile) {
  // The text holds the folder's path up to the coder's name. Renaming this case, or changing how
  // SetUp builds the folder's name, means changing it too.
  testing_support::ExpectErrorLines({
      "PNG: cannot read \"/tmp/catsalon_png_UnreadableFilesGiveNullAndAnErrorNamingTheFile_",
  });
  WriteBytes(folder / "garbage.png", "this is not an image at all");
  WriteBytes(folder / "empty.png", "");
  ASSERT_TRUE(WritePng(*Texture::Solid(64, 64, Color::Red), folder / "whole.png"));
  std::ifstream whole(folder / "whole.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // Half of a good file still begins like a PNG, so the error has to be found while decoding.
  WriteBytes(folder / "truncated.png", bytes.substr(0, bytes.size() / 2));
  std::string corrupted = bytes;
  // Each byte between the first 40 and the last 12 is changed, which leaves the PNG signature in
  // front whole. A check of the opening bytes alone would accept this file.
  for (size_t i = 40; i < corrupted.size() - 12; ++i) corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);
  WriteBytes(folder / "corrupted.png", corrupted);

  // The first name is not written by this case, which covers a file that does not exist.
  for (const char* name : {"missing.png", "garbage.png", "empty.png", "truncated.png", "corrupted.png"}) {
    DebugLog::Clear();
    EXPECT_EQ(ReadPng(folder / name), nullptr) << name;
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, name)) << name;
  }
}

TEST_P(PngTest, WritingWhereNoFolderExistsFailsWithAnError) {
  testing_support::ExpectErrorLines({
      "/no/such/folder/shot.png\": No such file or directory",
  });
  // Writing must not create the folders on the way; the last check also makes sure that nothing
  // was left at the path.
  const auto file = folder / "no" / "such" / "folder" / "shot.png";
  EXPECT_FALSE(WritePng(*Texture::Solid(2, 2, Color::Red), file));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "shot.png"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A picture that cannot be written whole (a full disk) leaves the one it was to replace.
TEST_P(PngTest, AFailedWriteLeavesThePreviousPictureWhole) {
  const auto file = folder / "finish.png";
  ASSERT_TRUE(WritePng(*Texture::Solid(8, 8, Color::Red), file));
  const auto previous = std::filesystem::file_size(file);
  // The work inside reports through a string instead of an assertion: empty means that the write
  // failed as it had to, and the text is compared after OnAFullDisk has returned.
  const std::string report = testing_support::OnAFullDisk(previous, [this, &file]() -> std::string {
    Texture noise(256, 256, "noise");
    // The pattern varies in every direction and compresses far worse than a flat colour, so the
    // new file needs much more room than the 8x8 picture it is to replace.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        noise.SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * y), static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(x + y), 255});
    return WritePng(noise, file) ? "the failed write was reported as written" : "";
  });
  EXPECT_EQ(report, "");
  auto read = ReadPng(file);
  ASSERT_NE(read, nullptr);
  // The width tells the old picture, 8 wide, from the new one of 256.
  EXPECT_EQ(read->Width(), 8);
  // The operator appends to the whole name, giving "finish.png.partial"; a failed write must not
  // leave such a file beside the picture.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file) += ".partial"));
}

}  // namespace
}  // namespace engine
