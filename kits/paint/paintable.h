#pragma once

#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "kits/paint/surface_map.h"

namespace paint {

// Lets brushes paint the mesh drawn on its object. While it is enabled on an active object
// brushes find it; what they paint are the object's paintable textures (one per material
// slot painted).
class Paintable : public engine::Component {
 public:
  // The renderer whose mesh is painted: the one on this object.
  engine::SurfaceRenderer* Renderer() const { return GetComponent<engine::SurfaceRenderer>(); }
  // The map of that mesh; null, with one line in the log, when there is no mesh to paint.
  std::shared_ptr<const SurfaceMap> Map();
  // Where the mesh is in the world now; nothing when there is no mesh.
  std::optional<engine::Bounds> WorldBounds() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool reportedNoMesh_ = false;
};

}  // namespace paint
