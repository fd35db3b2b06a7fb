/*
 * Times the software canvas on a phone-sized frame: shapes and sprites, with the sprites upright
 * or turned, and a batch of mesh triangles with a depth buffer. Scene makes up all its random
 * content in advance and DrawFrame only replays it, so the timed loop holds nothing but drawing.
 * An item in the reported rate is a whole frame in the first two benchmarks and one triangle in
 * the last.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/canvas_raster.h"

namespace {

using engine::CanvasRaster;
using engine::Color;
using engine::RasterRect;
using engine::Texture;

constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;

// A round badge with a soft edge and clear corners, like the game's icon sprites: a mix of
// opaque, translucent and clear texels, so every blend path is exercised.
std::shared_ptr<Texture> Badge() {
  auto badge = Texture::Create(64, 64, "badge");
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float distance = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f);
      // Opaque up to 29 texels from the centre and clear from 30 on, with the soft edge between: a
      // distance of 29.4 gives an alpha of 0.6. The corner texels, some 44.5 away, are clear.
      const float alpha = std::clamp(30.0f - distance, 0.0f, 1.0f);
      badge->SetPixel(x, y, Color(x / 64.0f, 0.6f, y / 64.0f, alpha));
    }
  }
  return badge;
}

struct Sprite {
  RasterRect destination;
  Color tint;
  float rotation;
};

struct Primitive {
  int kind;  // 0 rectangle, 1 circle, 2 triangle
  // What the points mean depends on kind. A rectangle has a and b as opposite corners, a circle
  // has its centre at a and half the width from a to b as its radius, and only a triangle uses c.
  glm::vec2 a, b, c;
  Color color;
};

// The same scene every run: positions come from a fixed seed.
struct Scene {
  explicit Scene(float rotatedShare) {
    std::mt19937 random(7);
    // From -32 to 508, so a 64-pixel sprite can hang over either side by up to half its width,
    // which brings clipping into the measurement.
    std::uniform_real_distribution<float> x(-32.0f, kFrameWidth - 32.0f);
    std::uniform_real_distribution<float> y(-32.0f, kFrameHeight - 32.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 200; ++i) {
      const bool tinted = i % 3 == 0;
      // A share of 0 turns no sprite and a share of 1 turns them all. Every value comes from one
      // generator, so adding or removing a draw shifts everything drawn after it.
      const float rotation = unit(random) < rotatedShare ? unit(random) * 360.0f : 0.0f;
      sprites.push_back({{x(random), y(random), 64.0f, 64.0f}, tinted ? Color(1.0f, 0.8f, 0.8f, 1.0f) : Color::White,
                         rotation});
    }
    for (int i = 0; i < 50; ++i) {
      const glm::vec2 origin{x(random), y(random)};
      // Even primitives are translucent and odd ones opaque, so both kinds of fill are timed.
      const Color color(unit(random), unit(random), unit(random), i % 2 ? 1.0f : 0.6f);
      // b lies 20 to 100 pixels beyond a on both axes, so rectangles never have a negative size
      // and circles have a radius of 10 to 50.
      primitives.push_back({i % 3, origin, origin + glm::vec2{20 + 80 * unit(random), 20 + 80 * unit(random)},
                            origin + glm::vec2{-40 * unit(random), 90 * unit(random)}, color});
    }
  }

  std::vector<Sprite> sprites;
  std::vector<Primitive> primitives;
};

void DrawFrame(CanvasRaster& canvas, const Texture& badge, const Scene& scene) {
  canvas.Clear(Color(0.9f, 0.85f, 0.8f, 1.0f));
  for (const Primitive& p : scene.primitives) {
    switch (p.kind) {
      case 0: canvas.FillRect({p.a.x, p.a.y, p.b.x - p.a.x, p.b.y - p.a.y}, p.color); break;
      case 1: canvas.FillCircle(p.a, (p.b.x - p.a.x) * 0.5f, p.color); break;
      default: {
        const std::array<glm::vec2, 3> triangle{p.a, p.b, p.c};
        canvas.FillPolygon(triangle, p.color);
      }
    }
  }
  // Sprites come last so that their soft edges blend with the shapes beneath, not just with the
  // background.
  for (const Sprite& s : scene.sprites) canvas.DrawSprite(badge, s.destination, s.tint, s.rotation);
}

void RunFrames(benchmark::State& state, float rotatedShare) {
  Texture frame(kFrameWidth, kFrameHeight, "frame");
  CanvasRaster canvas(frame);
  const auto badge = Badge();
  const Scene scene(rotatedShare);
  for (auto _ : state) {
    DrawFrame(canvas, *badge, scene);
    // Gives away the address of the pixels; the clobber after it then makes the compiler treat
    // them as read, so no drawing can be dropped.
    benchmark::DoNotOptimize(frame.Data().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// The renderer's budget case: 200 upright sprites and 50 shapes on a phone-sized frame.
void BM_Frame(benchmark::State& state) { RunFrames(state, 0.0f); }
// The same with every sprite turned: the yardstick is the upright frame above.
void BM_FrameRotatedSprites(benchmark::State& state) { RunFrames(state, 1.0f); }

// A mesh's worth of depth-tested, textured, perspective-interpolated triangles.
void BM_MeshTriangles(benchmark::State& state) {
  Texture frame(kFrameWidth, kFrameHeight, "frame");
  engine::DepthBuffer depth(kFrameWidth, kFrameHeight);
  CanvasRaster canvas(frame);
  const auto badge = Badge();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<std::array<engine::MeshVertex, 3>> triangles;
  for (int i = 0; i < 2000; ++i) {
    const glm::vec2 origin{unit(random) * kFrameWidth, unit(random) * kFrameHeight};
    std::array<engine::MeshVertex, 3> t;
    for (auto& v : t) {
      // The corners are placed independently in a 40-pixel box, so triangles come in both windings
      // and some reach past the frame.
      v.position = origin + glm::vec2{unit(random) * 40.0f, unit(random) * 40.0f};
      v.depth = unit(random);
      // Between 0.5 and 1.5, well away from the zero that perspective-correct interpolation could
      // not divide by.
      v.invW = 0.5f + unit(random);
      v.uv = {unit(random), unit(random)};
    }
    triangles.push_back(t);
  }
  for (auto _ : state) {
    canvas.Clear(Color::Black);
    // Has to go with the colour clear: with old depths left in place, later iterations would be
    // tested against the same triangles from the pass before and would do different work.
    depth.Clear();
    for (const auto& t : triangles) canvas.DrawMeshTriangle(t[0], t[1], t[2], depth, badge.get());
    benchmark::DoNotOptimize(frame.Data().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(triangles.size()));
}

}  // namespace

BENCHMARK(BM_Frame);
BENCHMARK(BM_FrameRotatedSprites);
BENCHMARK(BM_MeshTriangles);
