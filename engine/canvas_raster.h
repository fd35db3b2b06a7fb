#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/texture.h"

namespace engine {

// A rectangle in pixels of the target: x to the right, y downwards from the top row.
struct RasterRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

struct RasterVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color = Color::White;
};

// A vertex already projected by the 3D renderer.
struct MeshVertex {
  glm::vec2 position{0.0f};  // pixels
  float depth = 0.0f;        // smaller is nearer
  // 1/w of the clip-space position. Texture coordinates and colours are interpolated
  // through it, so they stay put on surfaces seen at a slant; 1 everywhere is affine.
  float invW = 1.0f;
  glm::vec2 uv{0.0f};
  Color color = Color::White;
};

// A pixel of a mesh triangle that blends (neither clear nor opaque), kept back to be
// blended once whatever lies behind it has been drawn.
struct HeldPixel {
  uint32_t index;  // in the target, row by row
  float depth;
  Rgba8 color;
};

class DepthBuffer {
 public:
  static constexpr float kFar = std::numeric_limits<float>::infinity();

  // Sizes are clamped like a texture's.
  DepthBuffer(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void Clear(float depth = kFar);
  // Outside the buffer reads as far.
  float At(int x, int y) const;
  float* Row(int y) { return depths_.data() + static_cast<size_t>(y) * width_; }

 private:
  int width_;
  int height_;
  std::vector<float> depths_;
};

// Draws shapes, sprites and mesh triangles into a texture, on the CPU.
//
// Coverage: pixel (x, y) is covered when its centre (x + 0.5, y + 0.5) lies inside the
// shape, with left and top edges inside and right and bottom edges outside. So a rectangle
// from (0, 0) of size 2x2 covers exactly pixels 0..1 in each direction, and two triangles
// sharing an edge never both draw (or both miss) a pixel on it.
//
// Everything is blended over the target with straight alpha; opaque pixels simply replace.
// Texture reads here are nearest-texel. Shapes with non-finite coordinates, empty sizes or
// too few points draw nothing. All drawing is limited to the clip rectangle.
class CanvasRaster {
 public:
  explicit CanvasRaster(Texture& target);

  Texture& Target() const { return *target_; }

  // Intersected with the target; an empty intersection stops all drawing until reset.
  void SetClip(int x, int y, int width, int height);
  void ResetClip();

  // Replaces (does not blend) every pixel in the clip rectangle.
  void Clear(const Color& color);

  void FillRect(const RasterRect& rect, const Color& color);
  // The radius is limited to half the shorter side.
  void FillRoundedRect(const RasterRect& rect, float radius, const Color& color);
  void FillEllipse(glm::vec2 centre, glm::vec2 radii, const Color& color);
  void FillCircle(glm::vec2 centre, float radius, const Color& color) { FillEllipse(centre, {radius, radius}, color); }

  // Points in order around a convex outline, either winding. Given a concave outline, each
  // row is filled between its outermost crossings.
  void FillPolygon(std::span<const glm::vec2> points, const Color& color);
  // Vertex colours (and, with a texture, texels times vertex colours) are interpolated
  // across the shape. A polygon is drawn as a fan from its first vertex.
  void FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                    const Texture* texture = nullptr);
  void FillPolygon(std::span<const RasterVertex> vertices, const Texture* texture = nullptr);

  // The source rectangle is in texture coordinates (a sprite's part of an atlas; a negative
  // width mirrors it). Positive rotation turns the sprite anticlockwise as seen on screen,
  // about the centre of the destination.
  void DrawSprite(const Texture& sprite, const RasterRect& destination, const Color& tint = Color::White,
                  float rotationDegrees = 0.0f, const RasterRect& source = {0.0f, 0.0f, 1.0f, 1.0f});

  // A band of the given thickness centred on the segment, ending flat at its two points.
  void DrawLine(glm::vec2 from, glm::vec2 to, const Color& color, float thickness = 1.0f);

  // Draws the pixels nearer than the depth buffer holds and records their depth. Texels of
  // zero alpha (after the vertex colour) are cut out: neither colour nor depth is written.
  // The buffer must be the size of the target, or nothing is drawn and an error is logged.
  // Texture coordinates and colours follow perspective; where 1/w hardly changes over a
  // triangle they are interpolated straight across the screen instead, which moves them by
  // at most a quarter of a colour step and an eighth of a texel.
  // Given `heldBack`, the pixels that would blend are not drawn but added to it, as
  // BlendHeldBack later draws them.
  void DrawMeshTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, DepthBuffer& depth,
                        const Texture* texture = nullptr, std::vector<HeldPixel>* heldBack = nullptr);
  // Blends held pixels, in order, where they are still nearer than the depth buffer holds,
  // as the triangles they came from would have blended them.
  void BlendHeldBack(std::span<const HeldPixel> pixels, DepthBuffer& depth);

 private:
  struct Clip {
    int x0, y0, x1, y1;
  };
  // The clip rectangle within the target as it is now: the target may have been resized
  // since the clip was set.
  Clip Bounds() const;
  // Draws a textured polygon in one scan where that gives what its triangles would;
  // false, having drawn nothing, where it does not.
  bool FillMappedPolygon(std::span<const RasterVertex> vertices, const Texture& texture);

  Texture* target_;
  Clip clip_;  // as set, possibly reaching past the target
  std::vector<int> columns_;  // kept between sprites so that drawing does not allocate
};

}  // namespace engine
