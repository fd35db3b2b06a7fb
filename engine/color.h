#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One pixel as textures store it: straight (not premultiplied) alpha, 8 bits a channel.
struct Rgba8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Rgba8&) const = default;
};
static_assert(sizeof(Rgba8) == 4, "pixel rows are handed to the image library as packed bytes");

// A colour as game code writes it: each channel in 0..1, straight alpha.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

  static const Color White;
  static const Color Black;
  static const Color Clear;
  static const Color Red;
  static const Color Green;
  static const Color Blue;
  static const Color Yellow;
  static const Color Cyan;
  static const Color Magenta;
  static const Color Gray;

  // t is clamped to 0..1, so an overshooting tween never leaves the two colours.
  static Color Lerp(const Color& from, const Color& to, float t);

  // Channels outside 0..1 are clamped; rounding is to the nearest step.
  Rgba8 ToRgba8() const;
  static Color FromRgba8(Rgba8 pixel);

  // "#RRGGBB" or "#RRGGBBAA". Anything else logs an error and reads as white, so a typo in
  // a colour table shows up in the log rather than as an invisible sprite.
  static Color FromHex(std::string_view hex);
  std::string ToHex() const;  // "#RRGGBBAA"

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Colours that went through 8 bits differ by up to half a step; the default tolerance
  // accepts that.
  bool NearlyEquals(const Color& other, float tolerance = 1.0f / 255.0f) const;

  bool operator==(const Color&) const = default;
};

// Channel-wise product: how tints are applied.
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};

// round(x / 255) for x in 0..255*255, without a division: the blend loops run it per pixel.
constexpr uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Channel-wise product of two 8-bit pixels (a tint applied to a texel).
constexpr Rgba8 Modulate(Rgba8 x, Rgba8 y) {
  return {static_cast<uint8_t>(Div255(uint32_t{x.r} * y.r)), static_cast<uint8_t>(Div255(uint32_t{x.g} * y.g)),
          static_cast<uint8_t>(Div255(uint32_t{x.b} * y.b)), static_cast<uint8_t>(Div255(uint32_t{x.a} * y.a))};
}

// Straight-alpha "source over destination". The opaque-destination case (every frame the
// renderer draws) is a lerp; a translucent destination (a label texture) needs the full
// formula so that text drawn onto clear pixels keeps its own colour.
constexpr Rgba8 BlendOver(Rgba8 dst, Rgba8 src) {
  const uint32_t sa = src.a;
  if (sa == 255 || dst.a == 0) return src;
  if (sa == 0) return dst;
  if (dst.a == 255) {
    const uint32_t keep = 255 - sa;
    return {static_cast<uint8_t>(Div255(src.r * sa + dst.r * keep)),
            static_cast<uint8_t>(Div255(src.g * sa + dst.g * keep)),
            static_cast<uint8_t>(Div255(src.b * sa + dst.b * keep)), 255};
  }
  const uint32_t srcWeight = sa * 255;
  const uint32_t dstWeight = uint32_t{dst.a} * (255 - sa);
  const uint32_t total = srcWeight + dstWeight;
  const auto mix = [&](uint32_t s, uint32_t d) {
    return static_cast<uint8_t>((s * srcWeight + d * dstWeight + total / 2) / total);
  };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(Div255(total))};
}

}  // namespace engine
