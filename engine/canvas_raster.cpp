#include "engine/canvas_raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/debug_log.h"

namespace engine {

namespace {

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// value limited to 0..high, with NaN (from coordinates so wild that their arithmetic
// overflowed) reading as 0, so that no float-to-int conversion below can go out of range.
float Saturate(float value, float high) { return std::min(std::max(0.0f, value), high); }

// The first pixel index whose centre lies at or beyond `edge`, kept within lo..hi.
int FirstCentreFrom(float edge, int lo, int hi) {
  const float index = std::ceil(edge - 0.5f);
  if (!(index > static_cast<float>(lo))) return lo;
  return index < static_cast<float>(hi) ? static_cast<int>(index) : hi;
}

uint8_t ToChannel(float value) { return static_cast<uint8_t>(Saturate(value, 255.0f) + 0.5f); }

// Nearest texel index for a coordinate; outside 0..1 clamps to the edge texel.
int TexelIndex(float t, int size) { return std::min(static_cast<int>(Saturate(t, 1.0f) * size), size - 1); }

// Four pixels at a time, as eight 16-bit lanes: each lane holds two channels of a pixel,
// red|green<<8 or blue|alpha<<8. The compiler maps these vectors onto the machine's SIMD
// registers; blending is most of a frame's work.
using Lanes = uint16_t __attribute__((vector_size(16)));
using WideLanes = uint32_t __attribute__((vector_size(16)));

Lanes LoadFour(const Rgba8* pixels) {
  Lanes lanes;
  std::memcpy(&lanes, reinterpret_cast<const unsigned char*>(pixels), sizeof lanes);
  return lanes;
}

void StoreFour(Rgba8* pixels, Lanes lanes) {
  std::memcpy(reinterpret_cast<unsigned char*>(pixels), &lanes, sizeof lanes);
}

Lanes Div255Lanes(Lanes x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The low bytes (red, blue) and the high bytes (green, alpha) of the lanes, each in a lane
// of its own with room for a product. Splitting by shifts and masks needs no byte
// shuffles, which the baseline instruction set lacks.
struct SplitLanes {
  Lanes redBlue;
  Lanes greenAlpha;

  explicit SplitLanes(Lanes lanes) : redBlue(lanes & 0xFF), greenAlpha(lanes >> 8) {}
  SplitLanes(Lanes low, Lanes high) : redBlue(low), greenAlpha(high) {}
};

// Source over an opaque destination is a lerp by the source alpha; the bits are the same
// as BlendOver gives there.
Lanes OverOpaque(Lanes destination, const SplitLanes& source) {
  const WideLanes greenAlpha = std::bit_cast<WideLanes>(source.greenAlpha);
  const Lanes alpha = std::bit_cast<Lanes>((greenAlpha >> 16) | (greenAlpha & 0xFFFF0000u));
  const Lanes keep = 255 - alpha;
  // With the source's alpha lanes read as 255 the result stays opaque.
  const Lanes opaque = std::bit_cast<Lanes>(WideLanes{0x00FF0000u, 0x00FF0000u, 0x00FF0000u, 0x00FF0000u});
  const SplitLanes dst(destination);
  const Lanes redBlue = Div255Lanes(source.redBlue * alpha + dst.redBlue * keep);
  const Lanes greenOpaque = Div255Lanes((source.greenAlpha | opaque) * alpha + dst.greenAlpha * keep);
  return redBlue | (greenOpaque << 8);
}

bool AllOpaque(Lanes pixels) {
  const WideLanes words = std::bit_cast<WideLanes>(pixels);
  return (words[0] & words[1] & words[2] & words[3]) >> 24 == 255;
}

uint32_t Word(Rgba8 pixel) { return std::bit_cast<uint32_t>(pixel); }

// Blends source(i) times the tint over destination[i] for i in 0..count; source is called
// once per pixel, in order. Almost everything is drawn onto the frame, which is cleared
// opaque, so that case runs four pixels at a time; the rest goes through BlendOver.
template <class Source>
void BlendRow(Rgba8* destination, int count, Rgba8 tint, Source&& source) {
  const bool tinted = tint != Rgba8{255, 255, 255, 255};
  const Lanes tintRedBlue{tint.r, tint.b, tint.r, tint.b, tint.r, tint.b, tint.r, tint.b};
  const Lanes tintGreenAlpha{tint.g, tint.a, tint.g, tint.a, tint.g, tint.a, tint.g, tint.a};
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const Lanes dst = LoadFour(destination + i);
    if (!AllOpaque(dst)) break;
    const WideLanes words{Word(source(i)), Word(source(i + 1)), Word(source(i + 2)), Word(source(i + 3))};
    // Sprites are mostly wholly clear or wholly opaque texels: those need no arithmetic.
    const uint32_t anyAlpha = (words[0] | words[1] | words[2] | words[3]) >> 24;
    const uint32_t allAlpha = (words[0] & words[1] & words[2] & words[3]) >> 24;
    if (anyAlpha == 0) continue;
    if (allAlpha == 255 && !tinted) {
      StoreFour(destination + i, std::bit_cast<Lanes>(words));
      continue;
    }
    SplitLanes src(std::bit_cast<Lanes>(words));
    if (tinted) src = {Div255Lanes(src.redBlue * tintRedBlue), Div255Lanes(src.greenAlpha * tintGreenAlpha)};
    StoreFour(destination + i, OverOpaque(dst, src));
  }
  for (; i < count; ++i) {
    const Rgba8 s = source(i);
    destination[i] = BlendOver(destination[i], tinted ? Modulate(s, tint) : s);
  }
}

void FillSpan(Rgba8* row, int x0, int x1, Rgba8 color) {
  if (color.a == 255) {
    std::fill(row + x0, row + x1, color);
  } else if (color.a != 0) {
    BlendRow(row + x0, x1 - x0, Rgba8{255, 255, 255, 255}, [color](int) { return color; });
  }
}

// Calls span(y, x0, x1) for every row of the polygon, with [x0, x1) the covered pixels of
// that row. Each edge is evaluated top to bottom whichever polygon it belongs to, so two
// shapes sharing an edge compute the same crossing and split its pixels exactly.
template <class SpanFn>
void ScanPolygon(std::span<const glm::vec2> points, int clipX0, int clipY0, int clipX1, int clipY1, SpanFn&& span) {
  float top = points[0].y;
  float bottom = points[0].y;
  for (const glm::vec2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int y0 = FirstCentreFrom(top, clipY0, clipY1);
  const int y1 = FirstCentreFrom(bottom, clipY0, clipY1);
  const size_t n = points.size();
  for (int y = y0; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float left = std::numeric_limits<float>::infinity();
    float right = -left;
    for (size_t i = 0; i < n; ++i) {
      glm::vec2 p = points[i];
      glm::vec2 q = points[(i + 1) % n];
      if ((p.y <= yc) == (q.y <= yc)) continue;
      if (p.y > q.y) std::swap(p, q);
      const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (!(left < right)) continue;
    const int x0 = FirstCentreFrom(left, clipX0, clipX1);
    const int x1 = FirstCentreFrom(right, clipX0, clipX1);
    if (x0 < x1) span(y, x0, x1);
  }
}

// N attributes that vary linearly over a triangle: value = base + dx * x + dy * y.
template <size_t N>
struct Planes {
  using Values = std::array<float, N>;
  Values base{}, dx{}, dy{};

  // False for a triangle with no area, which covers no pixel centre worth shading.
  bool Setup(const std::array<glm::vec2, 3>& p, const std::array<Values, 3>& v) {
    const glm::vec2 e1 = p[1] - p[0];
    const glm::vec2 e2 = p[2] - p[0];
    const float area = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(area) < 1e-8f) return false;
    for (size_t k = 0; k < N; ++k) {
      const float d1 = v[1][k] - v[0][k];
      const float d2 = v[2][k] - v[0][k];
      dx[k] = (d1 * e2.y - d2 * e1.y) / area;
      dy[k] = (d2 * e1.x - d1 * e2.x) / area;
      base[k] = v[0][k] - dx[k] * p[0].x - dy[k] * p[0].y;
    }
    return true;
  }

  Values AtCentre(int x, int y) const {
    const float xc = static_cast<float>(x) + 0.5f;
    const float yc = static_cast<float>(y) + 0.5f;
    Values out;
    for (size_t k = 0; k < N; ++k) out[k] = base[k] + dx[k] * xc + dy[k] * yc;
    return out;
  }

  // The values `steps` pixels to the right of `start`.
  Values Right(const Values& start, int steps) const {
    Values out;
    for (size_t k = 0; k < N; ++k) out[k] = start[k] + dx[k] * static_cast<float>(steps);
    return out;
  }
};

// Nearest-texel reads from a texture whose fields are copied out first: stores into the
// target go through byte pointers, after which the compiler would otherwise reload them.
struct TexelReader {
  const Rgba8* pixels;
  int width;
  int height;

  explicit TexelReader(const Texture& texture)
      : pixels(texture.Data().data()), width(texture.Width()), height(texture.Height()) {}
  // Reads white everywhere: what an untextured surface multiplies its colour by.
  TexelReader() : pixels(&kOpaqueWhite), width(1), height(1) {}

  static constexpr Rgba8 kOpaqueWhite{255, 255, 255, 255};

  Rgba8 operator()(float u, float v) const {
    return pixels[static_cast<size_t>(TexelIndex(v, height)) * width + TexelIndex(u, width)];
  }
};

std::array<float, 4> Scaled255(const Color& c) { return {c.r * 255.0f, c.g * 255.0f, c.b * 255.0f, c.a * 255.0f}; }

}  // namespace

DepthBuffer::DepthBuffer(int width, int height)
    : width_(std::clamp(width, 1, Texture::kMaxSize)), height_(std::clamp(height, 1, Texture::kMaxSize)) {
  if (width != width_ || height != height_) {
    DebugLog::Error("DepthBuffer: size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
                    std::to_string(Texture::kMaxSize));
  }
  depths_.assign(static_cast<size_t>(width_) * height_, kFar);
}

void DepthBuffer::Clear(float depth) { std::fill(depths_.begin(), depths_.end(), depth); }

float DepthBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kFar;
  return depths_[static_cast<size_t>(y) * width_ + x];
}

CanvasRaster::CanvasRaster(Texture& target) : target_(&target) { ResetClip(); }

void CanvasRaster::SetClip(int x, int y, int width, int height) {
  // In 64 bits, so that a huge width or height cannot wrap around.
  const auto span = [](int start, int length) {
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    const int64_t from = std::clamp<int64_t>(start, 0, kMax);
    const int64_t to = std::clamp<int64_t>(int64_t{start} + length, from, kMax);
    return std::pair{static_cast<int>(from), static_cast<int>(to)};
  };
  const auto [x0, x1] = span(x, width);
  const auto [y0, y1] = span(y, height);
  clip_ = {x0, y0, x1, y1};
}

void CanvasRaster::ResetClip() { clip_ = {0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}; }

CanvasRaster::Clip CanvasRaster::Bounds() const {
  const int w = target_->Width();
  const int h = target_->Height();
  return {std::min(clip_.x0, w), std::min(clip_.y0, h), std::min(clip_.x1, w), std::min(clip_.y1, h)};
}

void CanvasRaster::Clear(const Color& color) {
  const Clip clip = Bounds();
  const Rgba8 pixel = color.ToRgba8();
  for (int y = clip.y0; y < clip.y1; ++y) std::fill(target_->Row(y) + clip.x0, target_->Row(y) + clip.x1, pixel);
}

void CanvasRaster::FillRect(const RasterRect& rect, const Color& color) {
  FillRoundedRect(rect, 0.0f, color);
}

void CanvasRaster::FillRoundedRect(const RasterRect& rect, float radius, const Color& color) {
  const Clip clip = Bounds();
  if (!Finite({rect.x, rect.y}) || !Finite({rect.width, rect.height}) || !std::isfinite(radius)) return;
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  const float innerTop = rect.y + r;
  const float innerBottom = rect.y + rect.height - r;
  const Rgba8 pixel = color.ToRgba8();
  const int y0 = FirstCentreFrom(rect.y, clip.y0, clip.y1);
  const int y1 = FirstCentreFrom(rect.y + rect.height, clip.y0, clip.y1);
  for (int y = y0; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float intoCorner = yc < innerTop ? innerTop - yc : (yc > innerBottom ? yc - innerBottom : 0.0f);
    const float inset = r - std::sqrt(std::max(0.0f, r * r - intoCorner * intoCorner));
    const int x0 = FirstCentreFrom(rect.x + inset, clip.x0, clip.x1);
    const int x1 = FirstCentreFrom(rect.x + rect.width - inset, clip.x0, clip.x1);
    if (x0 < x1) FillSpan(target_->Row(y), x0, x1, pixel);
  }
}

void CanvasRaster::FillEllipse(glm::vec2 centre, glm::vec2 radii, const Color& color) {
  const Clip clip = Bounds();
  if (!Finite(centre) || !Finite(radii) || radii.x <= 0.0f || radii.y <= 0.0f) return;
  const Rgba8 pixel = color.ToRgba8();
  const int y0 = FirstCentreFrom(centre.y - radii.y, clip.y0, clip.y1);
  const int y1 = FirstCentreFrom(centre.y + radii.y, clip.y0, clip.y1);
  for (int y = y0; y < y1; ++y) {
    const float dy = (static_cast<float>(y) + 0.5f - centre.y) / radii.y;
    const float halfWidth = radii.x * std::sqrt(std::max(0.0f, 1.0f - dy * dy));
    const int x0 = FirstCentreFrom(centre.x - halfWidth, clip.x0, clip.x1);
    const int x1 = FirstCentreFrom(centre.x + halfWidth, clip.x0, clip.x1);
    if (x0 < x1) FillSpan(target_->Row(y), x0, x1, pixel);
  }
}

void CanvasRaster::FillPolygon(std::span<const glm::vec2> points, const Color& color) {
  const Clip clip = Bounds();
  if (points.size() < 3 || !std::all_of(points.begin(), points.end(), [](glm::vec2 p) { return Finite(p); })) return;
  const Rgba8 pixel = color.ToRgba8();
  ScanPolygon(points, clip.x0, clip.y0, clip.x1, clip.y1,
              [&](int y, int x0, int x1) { FillSpan(target_->Row(y), x0, x1, pixel); });
}

void CanvasRaster::FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                                const Texture* texture) {
  const Clip clip = Bounds();
  const std::array<RasterVertex, 3> v{a, b, c};
  const auto finite = [](const RasterVertex& x) { return Finite(x.position) && Finite(x.uv); };
  if (!std::all_of(v.begin(), v.end(), finite)) return;
  const std::array<glm::vec2, 3> points{a.position, b.position, c.position};
  const bool flatColor = a.color == b.color && b.color == c.color;
  if (!texture && flatColor) {
    FillPolygon(points, a.color);
    return;
  }
  // Attributes: red, green, blue, alpha on the 0..255 scale, then u and v.
  Planes<6> planes;
  std::array<Planes<6>::Values, 3> values;
  for (size_t i = 0; i < 3; ++i) {
    const auto ch = Scaled255(v[i].color);
    values[i] = {ch[0], ch[1], ch[2], ch[3], v[i].uv.x, v[i].uv.y};
  }
  if (!planes.Setup(points, values)) return;
  // A flat colour is applied as the row's tint, so it costs nothing per pixel. Each kind of
  // shading is its own instance of the loop, with no per-pixel decisions in it.
  const Rgba8 tint = flatColor ? a.color.ToRgba8() : Rgba8{255, 255, 255, 255};
  const auto fill = [&](auto shade) {
    ScanPolygon(points, clip.x0, clip.y0, clip.x1, clip.y1, [&](int y, int x0, int x1) {
      const auto start = planes.AtCentre(x0, y);
      BlendRow(target_->Row(y) + x0, x1 - x0, tint, [&](int i) { return shade(planes.Right(start, i)); });
    });
  };
  const auto vertexColor = [](const Planes<6>::Values& at) {
    return Rgba8{ToChannel(at[0]), ToChannel(at[1]), ToChannel(at[2]), ToChannel(at[3])};
  };
  if (!texture) {
    fill(vertexColor);
    return;
  }
  const TexelReader texel(*texture);
  if (flatColor) {
    fill([texel](const Planes<6>::Values& at) { return texel(at[4], at[5]); });
  } else {
    fill([texel, vertexColor](const Planes<6>::Values& at) { return Modulate(texel(at[4], at[5]), vertexColor(at)); });
  }
}

void CanvasRaster::FillPolygon(std::span<const RasterVertex> vertices, const Texture* texture) {
  for (size_t i = 2; i < vertices.size(); ++i) FillTriangle(vertices[0], vertices[i - 1], vertices[i], texture);
}

void CanvasRaster::DrawSprite(const Texture& sprite, const RasterRect& destination, const Color& tint,
                              float rotationDegrees, const RasterRect& source) {
  const Clip clip = Bounds();
  const RasterRect& d = destination;
  const RasterRect& s = source;
  if (!Finite({d.x, d.y}) || !Finite({d.width, d.height}) || !Finite({s.x, s.y}) || !Finite({s.width, s.height}) ||
      !std::isfinite(rotationDegrees)) {
    return;
  }
  if (d.width <= 0.0f || d.height <= 0.0f) return;

  if (std::fmod(rotationDegrees, 360.0f) != 0.0f) {
    const float radians = glm::radians(rotationDegrees);
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    const glm::vec2 centre{d.x + d.width * 0.5f, d.y + d.height * 0.5f};
    // y grows downwards, so turning anticlockwise on screen is the clockwise formula.
    const auto corner = [&](float fx, float fy) {
      const glm::vec2 offset{(fx - 0.5f) * d.width, (fy - 0.5f) * d.height};
      return RasterVertex{centre + glm::vec2{offset.x * cosA + offset.y * sinA, -offset.x * sinA + offset.y * cosA},
                          {s.x + s.width * fx, s.y + s.height * fy}, tint};
    };
    const std::array<RasterVertex, 4> quad{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    FillPolygon(quad, &sprite);
    return;
  }

  const int x0 = FirstCentreFrom(d.x, clip.x0, clip.x1);
  const int x1 = FirstCentreFrom(d.x + d.width, clip.x0, clip.x1);
  const int y0 = FirstCentreFrom(d.y, clip.y0, clip.y1);
  const int y1 = FirstCentreFrom(d.y + d.height, clip.y0, clip.y1);
  if (x0 >= x1 || y0 >= y1) return;
  columns_.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const float u = s.x + s.width * ((static_cast<float>(x) + 0.5f - d.x) / d.width);
    columns_[static_cast<size_t>(x - x0)] = TexelIndex(u, sprite.Width());
  }
  const Rgba8 tint8 = tint.ToRgba8();
  const int* columns = columns_.data();
  const int count = x1 - x0;
  // Drawn at its own size, a sprite's texels are read straight along the row.
  const bool unscaled = columns[count - 1] - columns[0] == count - 1;
  for (int y = y0; y < y1; ++y) {
    const float v = s.y + s.height * ((static_cast<float>(y) + 0.5f - d.y) / d.height);
    const Rgba8* texels = sprite.Row(TexelIndex(v, sprite.Height()));
    Rgba8* row = target_->Row(y) + x0;
    if (unscaled) {
      BlendRow(row, count, tint8, [run = texels + columns[0]](int i) { return run[i]; });
    } else {
      BlendRow(row, count, tint8, [texels, columns](int i) { return texels[columns[i]]; });
    }
  }
}

void CanvasRaster::DrawLine(glm::vec2 from, glm::vec2 to, const Color& color, float thickness) {
  if (!Finite(from) || !Finite(to) || !std::isfinite(thickness) || thickness <= 0.0f) return;
  const glm::vec2 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  if (length <= 0.0f) return;
  const glm::vec2 side = glm::vec2{-along.y, along.x} * (thickness * 0.5f / length);
  const std::array<glm::vec2, 4> band{from + side, to + side, to - side, from - side};
  FillPolygon(band, color);
}

void CanvasRaster::DrawMeshTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                                    DepthBuffer& depth, const Texture* texture) {
  const Clip clip = Bounds();
  if (depth.Width() != target_->Width() || depth.Height() != target_->Height()) {
    DebugLog::Error("CanvasRaster: depth buffer " + std::to_string(depth.Width()) + "x" +
                    std::to_string(depth.Height()) + " does not match target \"" + target_->Name() + "\" " +
                    std::to_string(target_->Width()) + "x" + std::to_string(target_->Height()));
    return;
  }
  const std::array<MeshVertex, 3> v{a, b, c};
  const bool finite = std::all_of(v.begin(), v.end(), [](const MeshVertex& x) {
    return Finite(x.position) && Finite(x.uv) && std::isfinite(x.depth) && std::isfinite(x.invW);
  });
  if (!finite) return;
  const std::array<glm::vec2, 3> points{a.position, b.position, c.position};
  // Attributes: depth and 1/w, then u, v and the colour channels, each divided by w.
  Planes<8> planes;
  std::array<Planes<8>::Values, 3> values;
  for (size_t i = 0; i < 3; ++i) {
    const float iw = v[i].invW;
    const auto ch = Scaled255(v[i].color);
    values[i] = {v[i].depth, iw, v[i].uv.x * iw, v[i].uv.y * iw, ch[0] * iw, ch[1] * iw, ch[2] * iw, ch[3] * iw};
  }
  if (!planes.Setup(points, values)) return;
  const TexelReader texel = texture ? TexelReader(*texture) : TexelReader();
  ScanPolygon(points, clip.x0, clip.y0, clip.x1, clip.y1, [&](int y, int x0, int x1) {
    Rgba8* row = target_->Row(y);
    float* depths = depth.Row(y);
    const auto start = planes.AtCentre(x0, y);
    for (int x = x0; x < x1; ++x) {
      const auto at = planes.Right(start, x - x0);
      // A pixel behind the eye (1/w not positive) means the renderer did not clip: skip it.
      if (!(at[0] < depths[x]) || at[1] <= 0.0f) continue;
      const float w = 1.0f / at[1];
      const Rgba8 shade{ToChannel(at[4] * w), ToChannel(at[5] * w), ToChannel(at[6] * w), ToChannel(at[7] * w)};
      const Rgba8 pixel = Modulate(texel(at[2] * w, at[3] * w), shade);
      if (pixel.a == 0) continue;
      row[x] = BlendOver(row[x], pixel);
      depths[x] = at[0];
    }
  });
}

}  // namespace engine
