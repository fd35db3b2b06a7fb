#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mesh.h"
#include "engine/world.h"
#include "kits/paint/surface_map.h"

namespace paint {

class Paintable;
class SphereBrush;

// The world's painting: which surfaces may be painted and which brushes are out, the
// maps of the meshes being painted, and the pass that lets every brush paint once a frame,
// after the steps, tweens and late steps have moved the brushes for that frame.
class PaintModule : public engine::WorldModule {
 public:
  explicit PaintModule(engine::World& world);

  // Internal to the kit: paintables and brushes are here while enabled on active objects.
  void Add(Paintable& paintable);
  void Remove(Paintable& paintable);
  void Add(SphereBrush& brush);
  void Remove(SphereBrush& brush);
  const std::vector<Paintable*>& Paintables() const { return paintables_; }

  // The mesh's map, made once and shared by every paintable that shows the mesh; made
  // again only once the mesh has changed.
  std::shared_ptr<const SurfaceMap> MapOf(const std::shared_ptr<engine::Mesh>& mesh);

 private:
  struct CachedMap {
    std::weak_ptr<engine::Mesh> mesh;
    uint64_t revision = 0;
    std::shared_ptr<const SurfaceMap> map;
  };

  void PaintFrame();

  std::vector<Paintable*> paintables_;
  std::vector<SphereBrush*> brushes_;
  std::vector<CachedMap> maps_;
};

}  // namespace paint
