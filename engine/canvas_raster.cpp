#include "engine/canvas_raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include <glm/trigonometric.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/debug_log.h"

namespace engine {

namespace {

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// value limited to 0..high, with NaN (from coordinates so wild that their arithmetic
// overflowed) reading as 0, so that no float-to-int conversion below can go out of range.
float Saturate(float value, float high) { return std::min(std::max(0.0f, value), high); }

// The first pixel index whose centre lies at or beyond `edge`, kept within lo..hi (pixel
// indices of the target, so 0..Texture::kMaxSize). That index is ceil(edge - 0.5); every
// shape edge asks for it, so the two limits are tested on the float first, which leaves
// only positive values small enough to round through an int.
int FirstCentreFrom(float edge, int lo, int hi) {
  const float from = edge - 0.5f;
  if (!(from > static_cast<float>(lo))) return lo;
  if (!(from <= static_cast<float>(hi - 1))) return hi;
  const int below = static_cast<int>(from);
  return below + (static_cast<float>(below) < from);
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
[[gnu::always_inline]] inline Lanes OverOpaque(Lanes destination, const SplitLanes& source) {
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

// One bit per pixel of four, set where its alpha is `alpha`: which of them are clear or
// opaque, in a couple of instructions.
int AlphaIs(WideLanes words, uint32_t alpha) {
  const auto match = (words >> 24) == alpha;
#if defined(__SSE2__)
  return _mm_movemask_ps(std::bit_cast<__m128>(match));
#else
  return (match[0] & 1) | (match[1] & 2) | (match[2] & 4) | (match[3] & 8);
#endif
}

bool AllOpaque(Lanes pixels) { return AlphaIs(std::bit_cast<WideLanes>(pixels), 255) == 0xF; }

uint32_t Word(Rgba8 pixel) { return std::bit_cast<uint32_t>(pixel); }

// Pixels i .. i + 3 of a source, all at once where it can give them so.
template <class Source>
WideLanes FourFrom(Source& source, int i) {
  if constexpr (requires { source.Four(i); }) {
    return source.Four(i);
  } else {
    return WideLanes{Word(source(i)), Word(source(i + 1)), Word(source(i + 2)), Word(source(i + 3))};
  }
}

// Blends source(i) times the tint over destination[i] for i in 0..count; source is called
// once per pixel, in order. Almost everything is drawn onto the frame, which is cleared
// opaque, so that case runs four pixels at a time; the rest goes through BlendOver.
template <class Source>
[[gnu::flatten]] void BlendRow(Rgba8* destination, int count, Rgba8 tint, Source&& source) {
  const bool tinted = tint != Rgba8{255, 255, 255, 255};
  const Lanes tintRedBlue{tint.r, tint.b, tint.r, tint.b, tint.r, tint.b, tint.r, tint.b};
  const Lanes tintGreenAlpha{tint.g, tint.a, tint.g, tint.a, tint.g, tint.a, tint.g, tint.a};
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const WideLanes words = FourFrom(source, i);
    // Sprites are mostly wholly clear or wholly opaque texels: those need no arithmetic, and
    // opaque ones do not even need what lies under them, which is slow to fetch from a
    // frame far bigger than the cache.
    if (!tinted && AlphaIs(words, 255) == 0xF) {
      StoreFour(destination + i, std::bit_cast<Lanes>(words));
      continue;
    }
    const Lanes dst = LoadFour(destination + i);
    if (!AllOpaque(dst)) {
      for (int k = 0; k < 4; ++k) {
        const Rgba8 s = std::bit_cast<Rgba8>(words[k]);
        destination[i + k] = BlendOver(destination[i + k], tinted ? Modulate(s, tint) : s);
      }
      i += 4;
      break;
    }
    if (AlphaIs(words, 0) == 0xF) continue;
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

// ---- Depth-tested triangles ----------------------------------------------------------------
//
// Mesh triangles are small (a few dozen pixels, rows of four or five), so the work per row
// and per triangle counts as much as the work per pixel. Pixels go four at a time through
// the same float operations, in the same order, as a pixel on its own would, so each lane
// gives the bits that pixel would.

using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));

constexpr Floats kLaneSteps{0.0f, 1.0f, 2.0f, 3.0f};
constexpr Ints kLaneIndex{0, 1, 2, 3};
constexpr Floats kOnes{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Floats kHalves{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Floats kFullChannel{255.0f, 255.0f, 255.0f, 255.0f};

Floats Splat(float value) { return Floats{value, value, value, value}; }

// max(value, 0) and min(value, high) as Saturate takes them, NaN reading as 0. The SSE
// instructions return their second operand when the first is NaN or the two are equal,
// which is exactly that.
Floats AtLeastZero(Floats value) {
#if defined(__SSE2__)
  return _mm_max_ps(value, Floats{});
#else
  return Floats{} < value ? value : Floats{};
#endif
}

Floats Most(Floats x, Floats y) {
#if defined(__SSE2__)
  return _mm_max_ps(x, y);
#else
  return x < y ? y : x;
#endif
}

Floats Least(Floats x, Floats y) {
#if defined(__SSE2__)
  return _mm_min_ps(x, y);
#else
  return y < x ? y : x;
#endif
}

// How far straight interpolation may stray before a triangle is shaded in perspective: a
// quarter of a colour step, an eighth of a texel.
constexpr float kColourDrift = 0.25f;
constexpr float kTexelDrift = 0.125f;

bool None(Ints mask) {
#if defined(__SSE2__)
  return _mm_movemask_ps(std::bit_cast<Floats>(mask)) == 0;
#else
  uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1]) == 0;
#endif
}

bool All(Ints mask) {
#if defined(__SSE2__)
  return _mm_movemask_ps(std::bit_cast<Floats>(mask)) == 0xF;
#else
  return mask[0] && mask[1] && mask[2] && mask[3];
#endif
}

bool AllOpaqueWords(WideLanes words) { return AlphaIs(words, 255) == 0xF; }

WideLanes ToChannels(Floats value) {
  const Floats saturated = Least(AtLeastZero(value), kFullChannel);
  return std::bit_cast<WideLanes>(__builtin_convertvector(saturated + kHalves, Ints));
}

// FirstCentreFrom in every lane, lo and hi as there. Only lanes strictly between the two
// limits are rounded through an int, so none can be out of its range.
Ints FirstCentresFrom(Floats edge, int lo, int hi) {
  const Floats from = edge - kHalves;
  const Ints aboveLow = from > static_cast<float>(lo);
  const Ints inside = aboveLow & (from <= static_cast<float>(hi - 1));
  const Floats safe = inside ? from : Floats{};
  const Ints below = __builtin_convertvector(safe, Ints);
  // A true comparison reads -1, so subtracting it rounds up.
  const Ints up = below - (__builtin_convertvector(below, Floats) < safe);
  const Ints low{lo, lo, lo, lo};
  const Ints high{hi, hi, hi, hi};
  return inside ? up : (aboveLow ? high : low);
}

// TexelIndex in every lane. Limiting to the last texel before truncating gives the same
// index as limiting after (truncation never decreases), and makes limiting to 1 first
// unnecessary: anything past 1 ends on the last texel either way.
Ints TexelLanes(Floats t, Floats size, Floats last) {
  return __builtin_convertvector(Least(AtLeastZero(t) * size, last), Ints);
}

// column + line * width in every lane; all three are below 2^15.
Ints TexelOffsets(Ints column, Ints line, Ints width) {
#if defined(__SSE2__)
  return std::bit_cast<Ints>(_mm_madd_epi16(std::bit_cast<__m128i>(column | (line << 16)),
                                             std::bit_cast<__m128i>((width << 16) | 1)));
#else
  return column + line * width;
#endif
}

// Modulate of four pixels.
Lanes ModulateLanes(Lanes x, Lanes y) {
  return Div255Lanes((x & 0xFF) * (y & 0xFF)) | (Div255Lanes((x >> 8) * (y >> 8)) << 8);
}

// A mesh vertex read as three vectors: x, y, depth, 1/w; u, v and two colour channels; the
// colour.
struct VertexLanes {
  Floats shape, mapping, paint;

  explicit VertexLanes(const MeshVertex& m) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&m);
    std::memcpy(&shape, bytes + offsetof(MeshVertex, position), sizeof shape);
    std::memcpy(&mapping, bytes + offsetof(MeshVertex, uv), sizeof mapping);
    std::memcpy(&paint, bytes + offsetof(MeshVertex, color), sizeof paint);
  }
};
static_assert(std::is_standard_layout_v<MeshVertex> && sizeof(MeshVertex) == 10 * sizeof(float));
static_assert(offsetof(MeshVertex, depth) == offsetof(MeshVertex, position) + 2 * sizeof(float) &&
              offsetof(MeshVertex, invW) == offsetof(MeshVertex, depth) + sizeof(float) &&
              offsetof(MeshVertex, color) == offsetof(MeshVertex, uv) + 2 * sizeof(float) &&
              offsetof(MeshVertex, uv) == offsetof(MeshVertex, invW) + sizeof(float));

// How a mesh triangle's colour varies: not at all, in red, green and blue only (a lit
// surface: its alpha is the material's), or in all four channels.
enum class Paint { Even, Shaded, Varied };

// What stays the same over one mesh triangle.
struct MeshShading {
  // The attributes as planes, value = base + dx * x + dy * y, in two vectors: depth, 1/w,
  // u, v, then red, green, blue, alpha on the 0..255 scale. Seen in perspective, all but
  // depth and 1/w are divided by w.
  Floats base[2], dx[2], dy[2];
  Floats step[8];          // dx of each attribute in every lane
  WideLanes flat{};        // the colour of an evenly coloured triangle in every lane
  bool flatWhite = false;  // ... which leaves texels as they are
  WideLanes alpha{};       // the alpha of a shaded one, in place, in every lane
  bool opaque = false;     // every pixel comes out opaque: untextured, with alpha 255
  TexelReader texel;
  Floats texelWidth, texelHeight, lastColumn, lastRow;
  Ints rowLength;
  std::vector<HeldPixel>* heldBack = nullptr;  // where pixels that blend go, if they wait
};

// Shades pixels x0 .. x0 + count of a row, four at a time. The row starts at pixel `start`
// of the target; `room` is how many pixels the target (and the depth buffer, the same
// size) holds from there on: the four lanes that would reach past the end work on a copy.
template <bool kTextured, Paint kPaint, bool kPerspective>
[[gnu::always_inline]] inline void ShadeMeshSpan(const MeshShading& s, Rgba8* row, float* depths, int x0, int count, float yc,
                                                 int start, int room) {
  const float xc = static_cast<float>(x0) + 0.5f;
  const Floats lo = s.base[0] + s.dx[0] * xc + s.dy[0] * yc;
  const Floats hi = s.base[1] + s.dx[1] * xc + s.dy[1] * yc;
  const auto shadeFour = [&](Rgba8* p, float* d, int i) __attribute__((always_inline)) {
    const Floats steps = static_cast<float>(i) + kLaneSteps;
    const auto along = [&](float start, int k) { return Splat(start) + s.step[k] * steps; };
    Floats stored;
    std::memcpy(&stored, d, sizeof stored);
    // Depth first: a hidden pixel costs nothing more.
    const Floats z = along(lo[0], 0);
    Ints live = (kLaneIndex < count - i) & (z < stored);
    Floats w = kOnes;
    if constexpr (kPerspective) {
      // A pixel behind the eye (1/w not positive) means the renderer did not clip: skip it.
      const Floats q = along(lo[1], 1);
      live &= ~(q <= 0.0f);
      if (None(live)) return;
      w = kOnes / q;
    } else {
      if (None(live)) return;
    }
    const auto perspective = [&](Floats value) {
      if constexpr (kPerspective) value *= w;
      return value;
    };
    WideLanes color;
    if constexpr (kPaint == Paint::Even) {
      color = s.flat;
    } else {
      const WideLanes r = ToChannels(perspective(along(hi[0], 4)));
      const WideLanes g = ToChannels(perspective(along(hi[1], 5)));
      const WideLanes b = ToChannels(perspective(along(hi[2], 6)));
      if constexpr (kPaint == Paint::Shaded) {
        color = r | (g << 8) | (b << 16) | s.alpha;
      } else {
        color = r | (g << 8) | (b << 16) | (ToChannels(perspective(along(hi[3], 7))) << 24);
      }
    }
    if constexpr (kTextured) {
      const Ints column = TexelLanes(perspective(along(lo[2], 2)), s.texelWidth, s.lastColumn);
      const Ints line = TexelLanes(perspective(along(lo[3], 3)), s.texelHeight, s.lastRow);
      const Ints offset = TexelOffsets(column, line, s.rowLength);
      const Rgba8* texels = s.texel.pixels;
      const WideLanes read{Word(texels[offset[0]]), Word(texels[offset[1]]), Word(texels[offset[2]]),
                           Word(texels[offset[3]])};
      if (kPaint == Paint::Even && s.flatWhite) {
        color = read;
      } else {
        color = std::bit_cast<WideLanes>(ModulateLanes(std::bit_cast<Lanes>(read), std::bit_cast<Lanes>(color)));
      }
    }
    if constexpr (kTextured || kPaint == Paint::Varied) {
      // Clear texels are cut out of colour and depth alike.
      const Ints alpha = std::bit_cast<Ints>(color >> 24);
      live &= alpha != 0;
      if (s.heldBack) {
        const Ints blending = live & (alpha != 255);
        if (!None(blending)) {
          const auto first = static_cast<uint32_t>(start + x0 + i);
          for (int k = 0; k < 4; ++k)
            if (blending[k]) s.heldBack->push_back({first + static_cast<uint32_t>(k), z[k], std::bit_cast<Rgba8>(color[k])});
          live &= ~blending;
        }
      }
      if (None(live)) return;
    }
    const bool opaque = (!kTextured && kPaint != Paint::Varied && s.opaque) ||
                        AllOpaqueWords(color | std::bit_cast<WideLanes>(~live));
    const Floats nearest = live ? z : stored;
    std::memcpy(d, &nearest, sizeof nearest);
    // Four opaque pixels replace what was there without a look at it: the frame is far
    // bigger than the cache, and fetching it is slow.
    if (opaque && All(live)) {
      StoreFour(p, std::bit_cast<Lanes>(color));
      return;
    }
    const Lanes under = LoadFour(p);
    const WideLanes below = std::bit_cast<WideLanes>(under);
    WideLanes over = below;
    if (opaque) {
      over = color;
    } else if (AllOpaque(under)) {
      over = std::bit_cast<WideLanes>(OverOpaque(under, SplitLanes(std::bit_cast<Lanes>(color))));
    } else {
      for (int k = 0; k < 4; ++k) {
        if (live[k]) over[k] = Word(BlendOver(p[k], std::bit_cast<Rgba8>(color[k])));
      }
    }
    const WideLanes blended = live ? over : below;
    StoreFour(p, std::bit_cast<Lanes>(blended));
  };
  int i = 0;
  for (; i < count && x0 + i + 4 <= room; i += 4) shadeFour(row + x0 + i, depths + x0 + i, i);
  if (i < count) {
    // The last pixels of the buffer.
    const size_t n = static_cast<size_t>(count - i);
    float depthCopy[4] = {};
    Rgba8 pixelCopy[4] = {};
    std::copy_n(depths + x0 + i, n, depthCopy);
    std::copy_n(row + x0 + i, n, pixelCopy);
    shadeFour(pixelCopy, depthCopy, i);
    std::copy_n(depthCopy, n, depths + x0 + i);
    std::copy_n(pixelCopy, n, row + x0 + i);
  }
}

// The edges of a triangle with its corners sorted from the top: the long edge from the top
// corner to the bottom one, and the short edges above and below the middle corner, each in
// every lane. Each is taken from its upper end, as ScanPolygon takes every edge, so a pixel
// on an edge two triangles share is drawn by exactly one of them.
struct TriangleEdges {
  struct Edge {
    Floats fromX, fromY, alongX, alongY;

    Floats CrossingAt(Floats yc) const { return fromX + (yc - fromY) * alongX / alongY; }
  };
  Edge longEdge, upper, lower;
  int top, middle, bottom;  // first rows whose centres lie at or below each corner
};

// Four rows at a time find where they cross the edges and which pixels they cover, each row
// in a lane, then each row's pixels are shaded.
template <bool kTextured, Paint kPaint, bool kPerspective>
void DrawMeshRows(const MeshShading& shading, const TriangleEdges& e, int clipX0, int clipX1, Texture& target,
                  DepthBuffer& depth) {
  // Held here: stores into the target go through byte pointers, after which the compiler
  // would otherwise read the buffers' fields again for every row.
  const int width = target.Width();
  const int pixels = width * target.Height();
  Rgba8* const frame = target.Row(0);
  float* const depths = depth.Row(0);
  for (int y = e.top; y < e.bottom; y += 4) {
    const Floats yc = static_cast<float>(y) + kLaneSteps + kHalves;
    const Ints row = y + kLaneIndex;
    const Floats longSide = e.longEdge.CrossingAt(yc);
    const Floats shortSide = row < e.middle ? e.upper.CrossingAt(yc) : e.lower.CrossingAt(yc);
#if defined(__SSE2__)
    // std::min(longSide, shortSide) and std::max, NaN and all.
    const Floats left = _mm_min_ps(shortSide, longSide);
    const Floats right = _mm_max_ps(shortSide, longSide);
#else
    const Floats left = shortSide < longSide ? shortSide : longSide;
    const Floats right = longSide < shortSide ? shortSide : longSide;
#endif
    const Ints first = FirstCentresFrom(left, clipX0, clipX1);
    const Ints last = left < right ? FirstCentresFrom(right, clipX0, clipX1) : first;
    const int rows = std::min(4, e.bottom - y);
    for (int k = 0; k < rows; ++k) {
      if (first[k] >= last[k]) continue;
      const int start = (y + k) * width;
      ShadeMeshSpan<kTextured, kPaint, kPerspective>(shading, frame + start, depths + start, first[k],
                                                    last[k] - first[k], yc[k], start, pixels - start);
    }
  }
}

using MeshRowsFn = void (*)(const MeshShading&, const TriangleEdges&, int, int, Texture&, DepthBuffer&);

// Indexed by textured, paint, seen in perspective.
constexpr MeshRowsFn kMeshRows[2][3][2] = {
    {{DrawMeshRows<false, Paint::Even, false>, DrawMeshRows<false, Paint::Even, true>},
     {DrawMeshRows<false, Paint::Shaded, false>, DrawMeshRows<false, Paint::Shaded, true>},
     {DrawMeshRows<false, Paint::Varied, false>, DrawMeshRows<false, Paint::Varied, true>}},
    {{DrawMeshRows<true, Paint::Even, false>, DrawMeshRows<true, Paint::Even, true>},
     {DrawMeshRows<true, Paint::Shaded, false>, DrawMeshRows<true, Paint::Shaded, true>},
     {DrawMeshRows<true, Paint::Varied, false>, DrawMeshRows<true, Paint::Varied, true>}},
};

}  // namespace

DepthBuffer::DepthBuffer(int width, int height)
    : width_(std::clamp(width, 1, Texture::kMaxSize)), height_(std::clamp(height, 1, Texture::kMaxSize)) {
  if (width != width_ || height != height_) {
    DebugLog::Error("DepthBuffer: size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
                    std::to_string(Texture::kMaxSize));
  }
  depths_.assign(static_cast<size_t>(width_) * height_, kFar);
}

void DepthBuffer::Clear(float depth) {
  // Four depths to a store: a camera clears the whole buffer every frame.
  using Four = float __attribute__((vector_size(16)));
  const Four four{depth, depth, depth, depth};
  float* at = depths_.data();
  const size_t count = depths_.size();
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    for (size_t k = 0; k < 16; k += 4) std::memcpy(at + i + k, &four, sizeof four);
  }
  for (; i + 4 <= count; i += 4) std::memcpy(at + i, &four, sizeof four);
  for (; i < count; ++i) at[i] = depth;
}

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
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  const Rgba8 pixel = color.ToRgba8();
  const uint32_t word = Word(pixel);
  const WideLanes four{word, word, word, word};
  // Whole rows follow one another in memory: clearing all of the frame is one long run.
  const bool wholeRows = clip.x0 == 0 && clip.x1 == target_->Width();
  const size_t run = static_cast<size_t>(clip.x1 - clip.x0);
  const auto fill = [&](Rgba8* pixels, size_t count) {
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
      for (size_t k = 0; k < 16; k += 4) StoreFour(pixels + i + k, std::bit_cast<Lanes>(four));
    }
    for (; i + 4 <= count; i += 4) StoreFour(pixels + i, std::bit_cast<Lanes>(four));
    for (; i < count; ++i) pixels[i] = pixel;
  };
  if (wholeRows) {
    fill(target_->Row(clip.y0), run * static_cast<size_t>(clip.y1 - clip.y0));
    return;
  }
  for (int y = clip.y0; y < clip.y1; ++y) fill(target_->Row(y) + clip.x0, run);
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

namespace {

// A row of a texture laid flat: texture coordinates step along it by the same amounts from
// pixel to pixel. Four texels at a time read the very ones that one at a time would.
struct MappedRow {
  Planes<2>::Values start, step;
  TexelReader texel;

  Rgba8 operator()(int i) const {
    return texel(start[0] + step[0] * static_cast<float>(i), start[1] + step[1] * static_cast<float>(i));
  }
  WideLanes Four(int i) const {
    const Floats steps = static_cast<float>(i) + kLaneSteps;
    const auto lanes = [&](size_t k, int size) {
      const float last = static_cast<float>(size - 1);
      return TexelLanes(Splat(start[k]) + Splat(step[k]) * steps, Splat(static_cast<float>(size)), Splat(last));
    };
    const Ints offset = TexelOffsets(lanes(0, texel.width), lanes(1, texel.height),
                                     Ints{texel.width, texel.width, texel.width, texel.width});
    return WideLanes{Word(texel.pixels[offset[0]]), Word(texel.pixels[offset[1]]), Word(texel.pixels[offset[2]]),
                     Word(texel.pixels[offset[3]])};
  }
};

}  // namespace

void CanvasRaster::FillPolygon(std::span<const RasterVertex> vertices, const Texture* texture) {
  if (texture && FillMappedPolygon(vertices, *texture)) return;
  for (size_t i = 2; i < vertices.size(); ++i) FillTriangle(vertices[0], vertices[i - 1], vertices[i], texture);
}

bool CanvasRaster::FillMappedPolygon(std::span<const RasterVertex> vertices, const Texture& texture) {
  // A turned sprite: one colour, convex, its picture laid on flat, so that its texture
  // coordinates are one plane over it all. Such a polygon is scanned whole, each row
  // once, instead of triangle by triangle.
  constexpr size_t kMostCorners = 8;
  const size_t n = vertices.size();
  if (n < 4 || n > kMostCorners) return false;
  std::array<glm::vec2, kMostCorners> points;
  float turn = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const RasterVertex& v = vertices[i];
    if (!Finite(v.position) || !Finite(v.uv) || !(v.color == vertices[0].color)) return false;
    points[i] = v.position;
    const glm::vec2 e1 = vertices[(i + 1) % n].position - v.position;
    const glm::vec2 e2 = vertices[(i + 2) % n].position - vertices[(i + 1) % n].position;
    const float cross = e1.x * e2.y - e1.y * e2.x;
    if (cross == 0.0f || (turn != 0.0f && (cross > 0.0f) != (turn > 0.0f))) return false;
    turn = cross;
  }
  Planes<2> planes;
  const auto uv = [&](size_t i) { return Planes<2>::Values{vertices[i].uv.x, vertices[i].uv.y}; };
  if (!planes.Setup({points[0], points[1], points[2]}, {uv(0), uv(1), uv(2)})) return false;
  // Within a hundredth of a texel of the plane at every other corner.
  const float slack = 0.01f / static_cast<float>(std::max(texture.Width(), texture.Height()));
  for (size_t i = 3; i < n; ++i) {
    for (size_t k = 0; k < 2; ++k) {
      const float onPlane = planes.base[k] + planes.dx[k] * points[i].x + planes.dy[k] * points[i].y;
      if (!(std::fabs(onPlane - uv(i)[k]) <= slack)) return false;
    }
  }
  const Clip clip = Bounds();
  const TexelReader texel(texture);
  const Rgba8 tint = vertices[0].color.ToRgba8();
  ScanPolygon(std::span(points.data(), n), clip.x0, clip.y0, clip.x1, clip.y1, [&](int y, int x0, int x1) {
    BlendRow(target_->Row(y) + x0, x1 - x0, tint, MappedRow{planes.AtCentre(x0, y), planes.dx, texel});
  });
  return true;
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
                                    DepthBuffer& depth, const Texture* texture, std::vector<HeldPixel>* heldBack) {
  const Clip clip = Bounds();
  if (depth.Width() != target_->Width() || depth.Height() != target_->Height()) {
    DebugLog::Error("CanvasRaster: depth buffer " + std::to_string(depth.Width()) + "x" +
                    std::to_string(depth.Height()) + " does not match target \"" + target_->Name() + "\" " +
                    std::to_string(target_->Width()) + "x" + std::to_string(target_->Height()));
    return;
  }
  const VertexLanes va(a), vb(b), vc(c);
  // x - x is 0 for every finite x and NaN otherwise. The colour is not asked for: a colour
  // that is not a number shades as black, as it always has.
  const Ints uvLanes{-1, -1, 0, 0};
  const Floats unfinite = (va.shape - va.shape) + (vb.shape - vb.shape) + (vc.shape - vc.shape);
  const Floats unmapped = (va.mapping - va.mapping) + (vb.mapping - vb.mapping) + (vc.mapping - vc.mapping);
  if (!None((unfinite != Floats{}) | ((unmapped != Floats{}) & uvLanes))) return;
  const glm::vec2 e1 = b.position - a.position;
  const glm::vec2 e2 = c.position - a.position;
  const float area = e1.x * e2.y - e1.y * e2.x;
  // No area covers no pixel centre worth shading.
  if (std::fabs(area) < 1e-8f) return;

  const bool flat = a.color == b.color && b.color == c.color;
  const Floats paintA = va.paint * 255.0f, paintB = vb.paint * 255.0f, paintC = vc.paint * 255.0f;
  // Interpolated straight across the screen instead of through 1/w, texture coordinates and
  // colours stray from their true values by at most (the spread of 1/w over its least) / 2
  // times their own spread over the triangle. Where that stays within a small part of a
  // texel and of a colour step, the division per pixel buys nothing that shows; a surface
  // seen at a slant keeps it. Through an orthographic camera 1/w is 1 everywhere and
  // nothing strays at all.
  const float qLeast = std::min(std::min(a.invW, b.invW), c.invW);
  bool perspective = true;
  if (qLeast > 0.0f) {
    const float qMost = std::max(std::max(a.invW, b.invW), c.invW);
    const float drift = (qMost - qLeast) / qLeast * 0.5f;
    const Floats paintSpread = Most(Most(paintA, paintB), paintC) - Least(Least(paintA, paintB), paintC);
    const float colourSpread =
        flat ? 0.0f : std::max(std::max(paintSpread[0], paintSpread[1]), std::max(paintSpread[2], paintSpread[3]));
    const Floats mapSpread = Most(Most(va.mapping, vb.mapping), vc.mapping) - Least(Least(va.mapping, vb.mapping), vc.mapping);
    const float texelSpread = texture ? std::max(mapSpread[0] * static_cast<float>(texture->Width()),
                                                 mapSpread[1] * static_cast<float>(texture->Height()))
                                      : 0.0f;
    perspective = !(drift * colourSpread <= kColourDrift && drift * texelSpread <= kTexelDrift);
  }

  MeshShading s;
  s.heldBack = heldBack;
  // Depth and 1/w, then u and v; and the colour. Seen in perspective, all but the first two
  // are divided by w.
  const auto attributes = [&](const VertexLanes& v, const Floats& painted, int half) {
    const Floats iw = perspective ? Splat(v.shape[3]) : kOnes;
    if (half == 0) return __builtin_shufflevector(v.shape, v.mapping * iw, 2, 3, 4, 5);
    return painted * iw;
  };
  for (int half = 0; half < 2; ++half) {
    const Floats at = attributes(va, paintA, half);
    const Floats d1 = attributes(vb, paintB, half) - at;
    const Floats d2 = attributes(vc, paintC, half) - at;
    s.dx[half] = (d1 * e2.y - d2 * e1.y) / area;
    s.dy[half] = (d2 * e1.x - d1 * e2.x) / area;
    s.base[half] = at - s.dx[half] * a.position.x - s.dy[half] * a.position.y;
  }
  for (int k = 0; k < 8; ++k) s.step[k] = Splat(s.dx[k / 4][k % 4]);

  // A channel that is the same at the three corners is the same everywhere: what the
  // per-pixel division would give back, less its rounding.
  const bool evenAlpha = a.color.a == b.color.a && b.color.a == c.color.a;
  const Paint paint = flat ? Paint::Even : evenAlpha ? Paint::Shaded : Paint::Varied;
  if (paint != Paint::Varied) {
    const Rgba8 shade{ToChannel(paintA[0]), ToChannel(paintA[1]), ToChannel(paintA[2]), ToChannel(paintA[3])};
    if (shade.a == 0) return;
    const uint32_t word = Word(shade);
    s.flat = WideLanes{word, word, word, word};
    s.flatWhite = shade == Rgba8{255, 255, 255, 255};
    const uint32_t alpha = uint32_t{shade.a} << 24;
    s.alpha = WideLanes{alpha, alpha, alpha, alpha};
    s.opaque = !texture && shade.a == 255;
  }
  if (texture) {
    s.texel = TexelReader(*texture);
    s.texelWidth = Splat(static_cast<float>(s.texel.width));
    s.texelHeight = Splat(static_cast<float>(s.texel.height));
    s.lastColumn = Splat(static_cast<float>(s.texel.width - 1));
    s.lastRow = Splat(static_cast<float>(s.texel.height - 1));
    s.rowLength = Ints{s.texel.width, s.texel.width, s.texel.width, s.texel.width};
  }

  std::array<glm::vec2, 3> p{a.position, b.position, c.position};
  if (p[1].y < p[0].y) std::swap(p[0], p[1]);
  if (p[2].y < p[1].y) std::swap(p[1], p[2]);
  if (p[1].y < p[0].y) std::swap(p[0], p[1]);
  const auto edge = [](glm::vec2 from, glm::vec2 to) {
    return TriangleEdges::Edge{Splat(from.x), Splat(from.y), Splat(to.x - from.x), Splat(to.y - from.y)};
  };
  TriangleEdges edges;
  edges.longEdge = edge(p[0], p[2]);
  edges.upper = edge(p[0], p[1]);
  edges.lower = edge(p[1], p[2]);
  edges.top = FirstCentreFrom(p[0].y, clip.y0, clip.y1);
  edges.middle = FirstCentreFrom(p[1].y, clip.y0, clip.y1);
  edges.bottom = FirstCentreFrom(p[2].y, clip.y0, clip.y1);
  kMeshRows[texture != nullptr][static_cast<int>(paint)][perspective](s, edges, clip.x0, clip.x1, *target_, depth);
}

void CanvasRaster::BlendHeldBack(std::span<const HeldPixel> pixels, DepthBuffer& depth) {
  if (depth.Width() != target_->Width() || depth.Height() != target_->Height()) return;
  Rgba8* const frame = target_->Row(0);
  float* const depths = depth.Row(0);
  const size_t size = static_cast<size_t>(target_->Width()) * static_cast<size_t>(target_->Height());
  for (const HeldPixel& pixel : pixels) {
    if (pixel.index >= size || !(pixel.depth < depths[pixel.index])) continue;
    frame[pixel.index] = BlendOver(frame[pixel.index], pixel.color);
    depths[pixel.index] = pixel.depth;
  }
}

}  // namespace engine
