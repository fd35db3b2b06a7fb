/*
 * Stores RGBA8 images and resamples them. The pixel vector holds exactly width times height
 * pixels, row after row, and each method that changes the size replaces the vector along with it.
 * Sample clamps its coordinates and can then index rows directly, without the bounds test that
 * GetPixel and SetPixel make. Scaled is built on Sample, and both average through
 * PremultipliedSum.
 */
#include "engine/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"

namespace engine {

namespace {

int ClampSize(int size) { return std::clamp(size, 1, Texture::kMaxSize); }

// A bad size is the caller's fault: logged and clamped, so a zero-sized target is noticed
// without taking the game down.
void CheckSize(int width, int height, const std::string& name) {
  if (width == ClampSize(width) && height == ClampSize(height)) return;
  DebugLog::Error("Texture \"" + name + "\": size " + std::to_string(width) + "x" + std::to_string(height) +
                  " is outside 1.." + std::to_string(Texture::kMaxSize) + "; using " +
                  std::to_string(ClampSize(width)) + "x" + std::to_string(ClampSize(height)));
}

// NaN coordinates (a degenerate UV from a zero-area hit) read the first pixel.
float ClampUnit(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

// Alpha-weighted accumulation of texels, so that clear texels lend no colour.
struct PremultipliedSum {
  // r, g and b hold colour times alpha times weight, a holds alpha times weight, and weight holds
  // the plain total.
  float r = 0, g = 0, b = 0, a = 0, weight = 0;

  void Add(const Color& c, float w) {
    const float wa = w * c.a;
    r += c.r * wa;
    g += c.g * wa;
    b += c.b * wa;
    a += wa;
    weight += w;
  }
  void Add(Rgba8 p, float w) { Add(Color::FromRgba8(p), w); }

  // Colour is divided by the summed alpha, but alpha by the summed weight. Opaque red and a clear
  // texel at weight 0.5 each give r = 0.5, a = 0.5, weight = 1, so full red at alpha 0.5.
  Color Result() const {
    if (a <= 0.0f || weight <= 0.0f) return Color::Clear;
    return {r / a, g / a, b / a, a / weight};
  }
};

}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(ClampSize(width)), height_(ClampSize(height)), name_(std::move(name)) {
  // Takes the sizes as passed, because the members are already clamped, and `name_`, because the
  // parameter has been moved from.
  CheckSize(width, height, name_);
  pixels_.assign(static_cast<size_t>(width_) * height_, Rgba8{});
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& color, std::string name) {
  auto texture = Create(width, height, std::move(name));
  texture->Fill(color);
  return texture;
}

Rgba8 Texture::GetPixel(int x, int y) const { return Inside(x, y) ? Row(y)[x] : Rgba8{}; }

void Texture::SetPixel(int x, int y, Rgba8 pixel) {
  if (Inside(x, y)) Row(y)[x] = pixel;
}

Color Texture::Sample(float u, float v, FilterMode filter) const {
  u = ClampUnit(u);
  v = ClampUnit(v);
  if (filter == FilterMode::Nearest) {
    // A coordinate of exactly 1 would index one past the end; the minimum brings it back to the
    // last pixel.
    const int x = std::min(static_cast<int>(u * width_), width_ - 1);
    const int y = std::min(static_cast<int>(v * height_), height_ - 1);
    return Color::FromRgba8(Row(y)[x]);
  }
  // The half-pixel shift puts whole numbers on pixel centres: at width 4, u = 0.5 gives 1.5, so
  // pixels 1 and 2 weigh half each.
  const float fx = u * width_ - 0.5f;
  const float fy = v * height_ - 0.5f;
  const float floorX = std::floor(fx);
  const float floorY = std::floor(fy);
  const float tx = fx - floorX;
  const float ty = fy - floorY;
  // u and v are in 0..1 here, so the floors are never below -1.
  const int x0 = std::max(static_cast<int>(floorX), 0);
  const int y0 = std::max(static_cast<int>(floorY), 0);
  // Counts from the floor, not from the clamped x0. At u = 0 the floor is -1, so both columns are
  // 0 and the edge pixel is read unmixed.
  const int x1 = std::min(static_cast<int>(floorX) + 1, width_ - 1);
  const int y1 = std::min(static_cast<int>(floorY) + 1, height_ - 1);
  PremultipliedSum sum;
  sum.Add(Row(y0)[x0], (1 - tx) * (1 - ty));
  sum.Add(Row(y0)[x1], tx * (1 - ty));
  sum.Add(Row(y1)[x0], (1 - tx) * ty);
  sum.Add(Row(y1)[x1], tx * ty);
  return sum.Result();
}

void Texture::Fill(Rgba8 pixel) { std::fill(pixels_.begin(), pixels_.end(), pixel); }

std::shared_ptr<Texture> Texture::Copy() const {
  auto copy = Create(width_, height_, name_);
  copy->pixels_ = pixels_;
  return copy;
}

void Texture::CopyFrom(const Texture& other) {
  if (&other == this) return;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
}

void Texture::Resize(int width, int height) {
  CheckSize(width, height, name_);
  width = ClampSize(width);
  height = ClampSize(height);
  std::vector<Rgba8> resized(static_cast<size_t>(width) * height, Rgba8{});
  const int keepWidth = std::min(width, width_);
  // Rows are copied one at a time because the old and new widths differ. Row still uses the old
  // width here, so the members change only after the loop.
  for (int y = 0; y < std::min(height, height_); ++y) {
    std::copy_n(Row(y), keepWidth, resized.data() + static_cast<size_t>(y) * width);
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(resized);
}

std::shared_ptr<Texture> Texture::Scaled(int width, int height) const {
  auto scaled = Create(width, height, name_);
  // Read back from the new texture, which may have clamped the size asked for.
  const int w = scaled->width_;
  const int h = scaled->height_;
  // The size ratio rounded up: shrinking 100 pixels to 30 takes 4 samples per pixel along that
  // axis, enlarging takes 1.
  const int stepsX = std::max(1, (width_ + w - 1) / w);
  const int stepsY = std::max(1, (height_ + h - 1) / h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      PremultipliedSum sum;
      for (int sy = 0; sy < stepsY; ++sy) {
        // Samples sit at the centres of equal slices of the new pixel: with h = 2 and 2 steps, row
        // 0 reads v = 0.125 and 0.375.
        const float v = (y + (sy + 0.5f) / stepsY) / h;
        for (int sx = 0; sx < stepsX; ++sx) {
          sum.Add(Sample((x + (sx + 0.5f) / stepsX) / w, v), 1.0f);
        }
      }
      scaled->Row(y)[x] = sum.Result().ToRgba8();
    }
  }
  return scaled;
}

}  // namespace engine
