#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/material.h"
#include "engine/texture.h"

// The ripple look of a surface whose material is a ripple material: the renderer draws
// only a main texture, so this paints that texture from the material's ripple properties.
// "_RippleColor" shows inside a disc that grows from the world point "_RippleCenter" as
// game time passes "_RippleStartTime", "_BaseColor" everywhere else, until the disc
// covers the whole surface. The disc is measured on the surface itself (through its
// mesh), so a ripple started on a curved face spreads over it evenly.
class RippleSurface : public engine::Component {
 public:
  static constexpr std::string_view kShader = "Ripple";
  static constexpr std::string_view kBaseColor = "_BaseColor";
  static constexpr std::string_view kRippleColor = "_RippleColor";
  static constexpr std::string_view kRippleCenter = "_RippleCenter";
  static constexpr std::string_view kRippleStartTime = "_RippleStartTime";
  // How fast the disc's edge runs over the surface, in world units a second.
  static constexpr float kSpreadSpeed = 2.5f;

  static std::shared_ptr<engine::Material> MakeMaterial(std::string name);
  // Starts a ripple of `to` over `from` on the material, centred on the world point, now.
  static void Begin(engine::Material& material, engine::Vec3 centre, double now, std::shared_ptr<engine::Texture> from,
                    std::shared_ptr<engine::Texture> to);

  // The material slot of the renderer on this object that carries the ripple material.
  int slot = 0;

  // The disc's radius now; 0 before the ripple starts.
  float Radius() const;

 protected:
  void LateStep() override;

 private:
  struct Look {
    std::shared_ptr<engine::Texture> base, ripple;
    engine::Vec4 centre{0.0f};
    float start = 0.0f;
    float radius = 0.0f;
  };
  void Compose(engine::Material& material, const Look& look, const engine::Mat4& toWorld);
  // Grows the ripple drawn last to the look's larger radius, texel by texel.
  void Spread(const Look& look);
  void MapSurface(int width, int height);

  std::shared_ptr<engine::Texture> shown_;
  std::shared_ptr<engine::Mesh> mappedMesh_;
  // Where each texel lies on the mesh, in the mesh's own space; covered tells which do.
  std::vector<engine::Vec3> texelPlaces_;
  std::vector<bool> covered_;
  // The last picture had the ripple over every texel of the surface.
  bool covering_ = false;
  // For the ripple drawn last: how far each texel lies from its centre in the world, the
  // texels on the surface nearest first, and how many of those the picture shows inside.
  // A growing disc only turns the next few texels of the list, so a frame redraws those.
  std::vector<float> reach_;
  std::vector<size_t> nearestFirst_;
  size_t inside_ = 0;
  engine::Mat4 placedAt_{1.0f};
  Look drawn_;
  bool drawnOnce_ = false;
};
