/*
 * Converts colours between float channels, 8-bit pixels and hex text, and blends and compares
 * them. Hex text passes through Rgba8 both ways, so it carries 8 bits a channel.
 */
#include "engine/color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/debug_log.h"

namespace engine {

namespace {

// Halves round up, as lround does, without a library call: every texture drawn in code
// comes through here once per channel.
uint8_t ToByte(float channel) {
  const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
  // A NaN slips through clamp, and converting it to int is undefined.
  if (!(scaled >= 0.0f)) return 0;  // not a number
  const int whole = static_cast<int>(scaled);
  // 0.5 scales to 127.5 and becomes 128; 1.0 gives exactly 255, so the sum cannot wrap.
  return static_cast<uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba8 Color::ToRgba8() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Color Color::FromRgba8(Rgba8 pixel) {
  // The very quotients, worked out once: sampling reads four texels per lookup.
  static const std::array<float, 256> kUnit = [] {
    // Filled on the first call and only read afterwards.
    std::array<float, 256> unit{};
    for (int i = 0; i < 256; ++i) unit[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
    return unit;
  }();
  return {kUnit[pixel.r], kUnit[pixel.g], kUnit[pixel.b], kUnit[pixel.a]};
}

Color Color::FromHex(std::string_view hex) {
  // The length is tested first, so front() is never called on empty text.
  const bool wellFormed = (hex.size() == 7 || hex.size() == 9) && hex.front() == '#' &&
                          std::all_of(hex.begin() + 1, hex.end(), [](char c) { return HexDigit(c) >= 0; });
  if (!wellFormed) {
    DebugLog::Error("Color: cannot read \"" + std::string(hex) + "\" as #RRGGBB or #RRGGBBAA; using white");
    return White;
  }
  // Safe from -1 digits only after the check above; "80" reads as 8 * 16 + 0 = 128.
  const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
  const uint8_t alpha = hex.size() == 9 ? byteAt(7) : 255;
  return FromRgba8({byteAt(1), byteAt(3), byteAt(5), alpha});
}

std::string Color::ToHex() const {
  const Rgba8 p = ToRgba8();
  // Nine characters and the terminator.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", p.r, p.g, p.b, p.a);
  return text;
}

// The tolerance applies to each channel separately, and a NaN channel never matches.
bool Color::NearlyEquals(const Color& other, float tolerance) const {
  return std::fabs(r - other.r) <= tolerance && std::fabs(g - other.g) <= tolerance &&
         std::fabs(b - other.b) <= tolerance && std::fabs(a - other.a) <= tolerance;
}

}  // namespace engine
