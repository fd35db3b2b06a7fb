/*
 * Times the whole renderer on a made-up scene, drawn into a frame held in memory. Salon builds the
 * camera, shapes and icons; RenderFrame times the drawing for several mixes of the two and lets
 * Report add what was drawn, while CaptureFrame times a capture of the full mix. The world's own
 * frame is never run here, so the figures hold no component steps or physics.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/renderer.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace {

using engine::Color;
using engine::Vec3;

// Serves both as the camera's clear colour and as the colour Report takes for an uncovered pixel,
// so the two uses must stay the same.
constexpr engine::Rgba8 kWall{0xF4, 0xD8, 0xE0, 0xFF};

// A round icon with a clear surround, as the game's tool and reward icons are.
std::shared_ptr<engine::Texture> Icon(const Color& color) {
  constexpr int kSide = 64;
  auto icon = engine::Texture::Create(kSide, kSide, "icon");
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = x + 0.5f - kSide / 2.0f;
      const float dy = y + 0.5f - kSide / 2.0f;
      // Squared distance against the squared radius, 32 * 32 = 1024. Texels outside the circle are
      // not written and stay as Create left them.
      if (dx * dx + dy * dy < kSide * kSide / 4.0f) icon->SetPixel(x, y, color);
    }
  }
  return icon;
}

// The salon seen by a portrait phone: a perspective camera ten units from a wall of
// primitives, with icons strewn over them, about 40 pixels each.
class Salon {
 public:
  Salon(int primitives, int sprites) : world_({}) {
    world_.Platform().SetScreenSize(540, 960);
    engine::SceneObject& eye = world_.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform.SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>().SetClearColor(Color::FromRgba8(kWall));

    // Five meshes are shared by all the primitives, however many are asked for.
    const std::shared_ptr<engine::Mesh> shapes[] = {engine::Mesh::Sphere(0.5f), engine::Mesh::Cube(),
                                                    engine::Mesh::Cylinder(0.4f, 1.0f), engine::Mesh::Capsule(0.3f, 1.0f),
                                                    engine::Mesh::Disc(0.5f)};
    auto fur = engine::Material::Create(engine::Material::kLit, "fur");
    fur->SetMainTexture(Icon(Color::White));
    auto plain = engine::Material::Create(engine::Material::kLit, "plain");
    plain->SetMainColor(Color::FromHex("#8FC1E3"));
    for (int i = 0; i < primitives; ++i) {
      engine::SceneObject& object = world_.CreateObject("shape" + std::to_string(i));
      // Five columns centred on x = 0 and a new row after every fifth shape: 50 of them fill ten
      // rows, from y = -5 to 4.9.
      object.transform.SetPosition({-2.5f + (i % 5) * 1.25f, -5.0f + (i / 5) * 1.1f, 2.0f});
      object.transform.SetEulerAngles({20.0f * i, 35.0f * i, 0});
      auto& surface = object.AddComponent<engine::MeshRenderer>();
      surface.SetSharedMesh(shapes[i % 5]);
      // Odd shapes are textured and even ones plain. With five meshes and two materials, any ten
      // in a row show every pairing once.
      surface.SetSharedMaterial(i % 2 ? fur : plain);
    }

    const auto icon = engine::Sprite::FromTexture(Icon(Color::FromHex("#E36F8F")), {0.5f, 0.5f}, 128.0f);
    for (int i = 0; i < sprites; ++i) {
      engine::SceneObject& object = world_.CreateObject("icon" + std::to_string(i));
      // Ten columns, so 200 icons make twenty rows from y = -5.2 to 5.25. At z = 0 they stand
      // between the camera at -10 and the shapes at 2.
      object.transform.SetPosition({-2.8f + (i % 10) * 0.62f, -5.2f + (i / 10) * 0.55f, 0.0f});
      auto& sprite = object.AddComponent<engine::SpriteRenderer>();
      sprite.SetSprite(icon);
      // The orders 0, 1 and 2 alternate, so the drawing order differs from the order of creation.
      sprite.SetSortingOrder(i % 3);
    }
  }

  engine::Renderer& Renderer() { return world_.Module<engine::Renderer>(); }

 private:
  engine::World world_;
};

// How much was drawn, to tell the cost of a pixel from the cost of a triangle.
void Report(benchmark::State& state, const engine::Renderer& renderer) {
  const auto pixels = renderer.Frame().Data();
  state.counters["triangles"] = renderer.Stats().triangles;
  state.counters["sprites"] = renderer.Stats().sprites;
  // A pixel counts once however often it was painted over, so this measures coverage and not
  // overdraw. A painted pixel that ends up exactly the wall's colour is not counted.
  state.counters["covered_px"] =
      static_cast<double>(std::count_if(pixels.begin(), pixels.end(), [](engine::Rgba8 p) { return p != kWall; }));
}

void RenderFrame(benchmark::State& state) {
  Salon salon(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine::Renderer& renderer = salon.Renderer();
  // One frame before the timing starts, so that work done only on first use is not averaged in.
  renderer.Render();
  for (auto _ : state) {
    renderer.Render();
    benchmark::DoNotOptimize(renderer.Frame().Data().data());
  }
  // Called after the loop, so the pass over all the pixels is not timed; it describes the last
  // frame drawn.
  Report(state, renderer);
}
// The full frame (50 primitives, 200 sprites), then each half alone and the bare clear.
BENCHMARK(RenderFrame)
    ->ArgNames({"primitives", "sprites"})
    ->Args({50, 200})
    ->Args({50, 0})
    ->Args({0, 200})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

void CaptureFrame(benchmark::State& state) {
  Salon salon(50, 200);
  // The renderer is looked up on every pass, so that lookup is part of the time, unlike in
  // RenderFrame.
  for (auto _ : state) benchmark::DoNotOptimize(salon.Renderer().Capture());
}
BENCHMARK(CaptureFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
