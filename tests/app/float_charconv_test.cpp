// The browser's floating-point number text (cmake/web/compat) against the desktop's
// library: recordings move between the two, so every character must agree.
#include "cmake/web/compat/float_charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The template serves both float and double, and the name of the type reaches the library only
// through value, so no conversion happens on the way.
template <class T>
std::string Native(T value) {
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is cut at the returned end. A failure
  // becomes the text "<error>", which differs from a number written by the other side.
  return error == std::errc() ? std::string(buffer, end) : "<error>";
}

template <class T>
std::string Compat(T value) {
  char buffer[400];
  const auto [end, error] = catsalon_compat::ShortestToChars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "<error>";
}

// Bits must be as wide as T or bit_cast does not compile. Drawing bit patterns rather than values
// spreads the samples over the whole exponent range, subnormals, infinities and NaNs included.
template <class T, class Bits>
void ExpectSameTextForRandomBitPatterns(int count) {
  // The fixed seed gives the same patterns in each run, so a mismatch can be reproduced.
  std::mt19937_64 random(7);
  int mismatches = 0;
  // Five mismatches end the loop, so a broken conversion does not fill the log with thousands of
  // failures.
  for (int i = 0; i < count && mismatches < 5; ++i) {
    // The cast keeps the low bits of the 64-bit draw: 32 of them for a float, the whole draw for a
    // double.
    const T value = std::bit_cast<T>(static_cast<Bits>(random()));
    if (Native(value) != Compat(value)) {
      ++mismatches;
      ADD_FAILURE() << "bits " << std::bit_cast<Bits>(value) << ": native " << Native(value) << ", compat " << Compat(value);
    }
  }
}

TEST(FloatCharconv, ShortestTextMatchesTheNativeLibrary) {
  // Without a format the shorter of fixed and scientific text wins: 100000 becomes 1e+05, five
  // characters against six, while 1200 stays 1200. The list also holds both zeros, the smallest
  // subnormal (1e-45f) and the smallest normal float.
  const float floats[] = {0.1f, 0.0001f, 1e-5f, 100000.0f, 123456.0f, 1.00000008e8f, 16777216.0f, 33554436.0f, 1e10f,
                          1200.0f, 0.016666668f, 540.5f, -3.25f, 0.0f, -0.0f, 1.0f, 2.0f, 1e-45f, 1.17549435e-38f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN()};
  for (const float value : floats) EXPECT_EQ(Compat(value), Native(value)) << Native(value);
  // Every power of two, where the gap below a number is half the gap above it.
  for (int exponent = -149; exponent <= 127; ++exponent) {
    // The loop runs from the smallest subnormal, 2^-149, to the largest float power, 2^127, and
    // ldexp is exact for each of them.
    const float value = std::ldexp(1.0f, exponent);
    EXPECT_EQ(Compat(value), Native(value)) << exponent;
  }
  // The last literal is 2^53 + 1, which no double can hold; it rounds to 9007199254740992.
  const double doubles[] = {0.1, 1e23, 5e-324, 1e300, 123456789012345.0, 0.3, 1.0 / 3.0, 9007199254740993.0};
  for (const double value : doubles) EXPECT_EQ(Compat(value), Native(value)) << Native(value);
  ExpectSameTextForRandomBitPatterns<float, uint32_t>(40000);
  ExpectSameTextForRandomBitPatterns<double, uint64_t>(10000);
}

TEST(FloatCharconv, ATooSmallBufferIsRefused) {
  // The text 0.125 takes five characters and there is room for three.
  char buffer[3];
  EXPECT_EQ(catsalon_compat::ShortestToChars(buffer, buffer + sizeof buffer, 0.125f).ec, std::errc::value_too_large);
}

TEST(FloatCharconv, ReadingMatchesTheNativeLibrary) {
  // Partly valid texts test where reading stops: "1e+" reads as 1 and ends before the e, "0x1p3"
  // reads as 0 and ends before the x, "infinit" ends after inf. A leading plus or space is no
  // number at all.
  const char* texts[] = {"0.1", "-2.5", "16.666666", "1e-04", "1E5", "1e", "1e+", "1e-x", ".5", "5.", ".", "-", "+1",
                         " 1", "12abc", "", "abc", "inf", "-INF", "infinity", "infinit", "nan", "NaN(123)", "nan(",
                         "1e39", "-1e39", "1e-50", "1e-45", "0e-999", "0x1p3", "00012.50", "1.17549435e-38"};
  for (const char* text : texts) {
    const std::string input = text;
    // A failed read leaves its target untouched, so both start at 42 and must still agree after an
    // error.
    float native = 42.0f, compat = 42.0f;
    const auto want = std::from_chars(input.data(), input.data() + input.size(), native);
    const auto got = catsalon_compat::FromChars(input.data(), input.data() + input.size(), compat);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - input.data(), want.ptr - input.data()) << '"' << text << '"';
    // Compared as text, since NaN never equals itself and 0 would equal -0.
    EXPECT_EQ(Native(compat), Native(native)) << '"' << text << '"';
  }
}

TEST(FloatCharconv, EveryShortestTextReadsBackAsItsValue) {
  std::mt19937 random(11);
  for (int i = 0; i < 5000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // A NaN would fail the equality check below even when it is read back correctly.
    if (std::isnan(value)) continue;
    const std::string text = Compat(value);
    float read = 0.0f;
    const auto result = catsalon_compat::FromChars(text.data(), text.data() + text.size(), read);
    ASSERT_EQ(result.ec, std::errc()) << text;
    ASSERT_EQ(read, value) << text;
  }
}

}  // namespace
