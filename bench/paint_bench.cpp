/*
 * Times a brush stamp on a large picture against two yardsticks, a plain copy of about as many
 * bytes and a scan that tests every texel, then a change counter that follows strokes against one
 * given its reference anew each time. The painting benchmarks each build a fresh Canvas outside
 * the timed loop. Stamp, copy and scan report the same bytes per iteration, so their rates can be
 * compared directly.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "kits/paint/change_counter.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace {

constexpr int kSize = 2048;
// A brush whose ball covers one hundredth of the square's texels.
const float kRadius = std::sqrt(0.01f / std::numbers::pi_v<float>);

// Only red depends on the seed, and it wraps at 256: at x = 255 seed 0 gives 255 and seed 7 gives
// 6. Pictures with seeds 0 and 7 therefore differ in every texel.
std::shared_ptr<engine::Texture> Picture(int seed) {
  auto picture = engine::Texture::Create(kSize, kSize, "Picture");
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      picture->SetPixel(x, y, engine::Rgba8{static_cast<uint8_t>(x + seed), static_cast<uint8_t>(y), 90, 255});
  return picture;
}

// A 1 x 1 square showing a 2048 x 2048 picture, painted over with another picture as the
// eye painting does, and a counter of the texels still unlike it.
struct Canvas {
  Canvas()
      : world({}),
        surface(world.CreateObject("Canvas")),
        renderer(surface.AddComponent<engine::MeshRenderer>()),
        paintable(surface.AddComponent<paint::Paintable>()),
        texture(surface.AddComponent<paint::PaintableTexture>()),
        pattern(Picture(7)),
        mode{paint::BlendKind::ReplaceCustom, engine::Color::White, pattern, engine::Vec4(1)} {
    auto material = engine::Material::Create(engine::Material::kUnlit, "Canvas");
    material->SetMainTexture(Picture(0));
    renderer.SetSharedMesh(engine::Mesh::Quad(1, 1));
    renderer.SetSharedMaterial(material);
    // Called once here so that whatever the first call has to set up is not charged to the first
    // timed stamp.
    texture.Working();
  }

  // The stroke starts and ends at the same point, which makes it a single dab of the ball.
  bool Stamp(engine::Vec3 at) {
    return texture.Paint(paint::Stroke(at, at, kRadius), paint::BrushTip{mode, 1.0f, 1.0f}, paintable);
  }

  // Members are initialised in this order, so world must stay first: the references below are to
  // things made in it. Likewise pattern must come before mode, which is built from it.
  engine::World world;
  engine::SceneObject& surface;
  engine::MeshRenderer& renderer;
  paint::Paintable& paintable;
  paint::PaintableTexture& texture;
  std::shared_ptr<engine::Texture> pattern;
  paint::BlendMode mode;
};

// A nominal figure: one hundredth of 4,194,304 texels is 41,943 after truncation, or 167,772
// bytes. The texels really painted are not counted.
const size_t kStampBytes = static_cast<size_t>(0.01 * kSize * kSize) * sizeof(engine::Rgba8);

void StampCoveringOnePercent(benchmark::State& state) {
  Canvas canvas;
  // The spot is the same each time, so from the second iteration on the ball covers texels already
  // stamped.
  for (auto _ : state) benchmark::DoNotOptimize(canvas.Stamp({0.1f, -0.05f, 0.0f}));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStampBytes));
}
BENCHMARK(StampCoveringOnePercent)->Unit(benchmark::kMicrosecond);

void MemcpyOfTheSameBytes(benchmark::State& state) {
  std::vector<engine::Rgba8> from(kStampBytes / sizeof(engine::Rgba8), engine::Rgba8{1, 2, 3, 4});
  std::vector<engine::Rgba8> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kStampBytes);
    // Makes the compiler assume the copied bytes are read, so that it cannot drop the copy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStampBytes));
}
BENCHMARK(MemcpyOfTheSameBytes)->Unit(benchmark::kMicrosecond);

// The stamp the slow way: every texel's place on the square tested against the ball.
void StampByScanningEveryTexel(benchmark::State& state) {
  Canvas canvas;
  engine::Texture& working = *canvas.texture.Working();
  const engine::Vec3 centre{0.1f, -0.05f, 0.0f};
  for (auto _ : state) {
    for (int y = 0; y < kSize; ++y) {
      engine::Rgba8* row = working.Row(y);
      const engine::Rgba8* picture = canvas.pattern->Row(y);
      for (int x = 0; x < kSize; ++x) {
        // Texel centres on a square that runs from -0.5 to 0.5, with row 0 at the top: y = 0 gives
        // about 0.4998.
        const engine::Vec3 point{(x + 0.5f) / kSize - 0.5f, 0.5f - (y + 0.5f) / kSize, 0.0f};
        // Squared lengths are compared, which spares a square root for each texel.
        if (glm::dot(point - centre, point - centre) <= kRadius * kRadius) row[x] = picture[x];
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStampBytes));
}
BENCHMARK(StampByScanningEveryTexel)->Unit(benchmark::kMicrosecond);

// A counter that follows every stroke, against counting the whole picture again.
void StampWithACounterFollowing(benchmark::State& state) {
  Canvas canvas;
  auto& counter = canvas.surface.AddComponent<paint::ChangeCounter>();
  counter.SetReference(canvas.pattern);
  // Counted once before the loop, so the first count against the new reference is not timed.
  benchmark::DoNotOptimize(counter.Count());
  float x = -0.3f;
  for (auto _ : state) {
    canvas.Stamp({x, 0.0f, 0.0f});
    benchmark::DoNotOptimize(counter.Count());
    // Steps of 0.01 are far smaller than the radius of about 0.056, so neighbouring stamps
    // overlap. Once past 0.3 the brush starts again at the left, over its old trail.
    x = x > 0.3f ? -0.3f : x + 0.01f;
  }
}
BENCHMARK(StampWithACounterFollowing)->Unit(benchmark::kMicrosecond);

void RecountOfTheWholePicture(benchmark::State& state) {
  Canvas canvas;
  auto& counter = canvas.surface.AddComponent<paint::ChangeCounter>();
  for (auto _ : state) {
    // Set again inside the loop, so the time covers this call as well as the count.
    counter.SetReference(canvas.pattern);
    benchmark::DoNotOptimize(counter.Count());
  }
}
BENCHMARK(RecountOfTheWholePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
