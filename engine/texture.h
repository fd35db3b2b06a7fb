#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/color.h"

namespace engine {

enum class FilterMode { Nearest, Bilinear };

// A CPU image of straight-alpha RGBA8 pixels. Row 0 is the top row, as in an image file,
// and texture coordinates follow the pixels: u grows to the right and v downwards, so
// Sample(u, v) reads near pixel (u * width, v * height). Pixel (x, y) has its centre at
// ((x + 0.5) / width, (y + 0.5) / height).
//
// Code passes textures around as std::shared_ptr<Texture> (materials, sprites and the
// frame hold them); a texture is never copied by accident, only through Copy or CopyFrom,
// and never moved, so no texture is ever left without pixels.
class Texture {
 public:
  static constexpr int kMaxSize = 4096;

  // Sizes outside 1..kMaxSize are clamped into it with an error line.
  explicit Texture(int width, int height, std::string name = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  static std::shared_ptr<Texture> Solid(int width, int height, const Color& color, std::string name = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Outside the image a read gives clear black and a write does nothing: brushes and
  // stamps that hang over an edge just lose the part that does not fit.
  Rgba8 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba8 pixel);
  Color GetPixelColor(int x, int y) const { return Color::FromRgba8(GetPixel(x, y)); }
  void SetPixel(int x, int y, const Color& color) { SetPixel(x, y, color.ToRgba8()); }

  // Coordinates outside 0..1 clamp to the edge pixels. Bilinear filtering weighs colour by
  // alpha, so clear neighbours do not darken the edge of a cut-out.
  Color Sample(float u, float v, FilterMode filter = FilterMode::Bilinear) const;

  void Fill(Rgba8 pixel);
  void Fill(const Color& color) { Fill(color.ToRgba8()); }

  std::shared_ptr<Texture> Copy() const;
  // Takes the other texture's size and pixels; keeps this texture's name.
  void CopyFrom(const Texture& other);
  // Changes the size, keeping the pixels that still fit; new pixels are clear.
  void Resize(int width, int height);
  // A resampled copy. Each new pixel averages bilinear samples spread over the part of this
  // image it covers, so an icon stays smooth both shrunk and enlarged.
  std::shared_ptr<Texture> Scaled(int width, int height) const;

  std::span<Rgba8> Data() { return pixels_; }
  std::span<const Rgba8> Data() const { return pixels_; }
  Rgba8* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Rgba8* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_ = 1;
  int height_ = 1;
  std::string name_;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
