#pragma once

#include <memory>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "kits/paint/change_counter.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "tests/support/test_world.h"

namespace paint_rig {

using engine::Rgba8;
using engine::Vec3;

// One paintable surface (by default a 1 x 1 square in the XY plane at the origin) with a
// texture of a known colour, and one brush that starts far away from it.
class PaintRig {
 public:
  explicit PaintRig(int width = 8, int height = 8, std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Quad(1, 1),
                    Rgba8 fill = {200, 100, 50, 255})
      : surface(game.World().CreateObject("Canvas")),
        renderer(surface.AddComponent<engine::MeshRenderer>()),
        paintable(surface.AddComponent<paint::Paintable>()),
        texture(surface.AddComponent<paint::PaintableTexture>()),
        counter(surface.AddComponent<paint::ChangeCounter>()),
        brushObject(game.World().CreateObject("Brush")),
        brush(brushObject.AddComponent<paint::SphereBrush>()),
        base(engine::Texture::Create(width, height, "Base")),
        material(engine::Material::Create(engine::Material::kUnlit, "Canvas")) {
    base->Fill(fill);
    material->SetMainTexture(base);
    renderer.SetSharedMesh(std::move(mesh));
    renderer.SetSharedMaterial(material);
    BrushAt(kAway);
  }

  static constexpr Vec3 kAway{100.0f, 100.0f, 100.0f};

  testing_support::TestWorld game;
  engine::SceneObject& surface;
  engine::MeshRenderer& renderer;
  paint::Paintable& paintable;
  paint::PaintableTexture& texture;
  paint::ChangeCounter& counter;
  engine::SceneObject& brushObject;
  paint::SphereBrush& brush;
  std::shared_ptr<engine::Texture> base;
  std::shared_ptr<engine::Material> material;

  // Where the centre of texel (x, y) lies on the square, in the world.
  Vec3 TexelPoint(int x, int y) const {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(base->Width());
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(base->Height());
    return surface.transform.TransformPoint({u - 0.5f, 0.5f - v, 0.0f});
  }
  void BrushAt(Vec3 position) { brushObject.transform.SetPosition(position); }
  // Puts the brush there and lets it paint for one frame.
  void StampAt(Vec3 position) {
    BrushAt(position);
    game.Frames(1);
  }
  const engine::Texture& Working() { return *texture.Working(); }
  Rgba8 TexelAt(int x, int y) { return Working().GetPixel(x, y); }
};

}  // namespace paint_rig
