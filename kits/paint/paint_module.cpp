/*
 * Registers enabled paintables and brushes, and runs the brushes from a system after the late
 * step. The lists hold plain pointers, which the components add and remove themselves. Surface
 * maps are cached by mesh and revision.
 */
#include "kits/paint/paint_module.h"

#include <algorithm>

#include "kits/paint/paintable.h"
#include "kits/paint/sphere_brush.h"

namespace paint {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

PaintModule::PaintModule(engine::World& world) {
  world.AddSystem(engine::FramePhase::AfterLateStep, [this] { PaintFrame(); });
}

void PaintModule::Add(Paintable& paintable) { AddOnce(paintables_, paintable); }
void PaintModule::Remove(Paintable& paintable) { std::erase(paintables_, &paintable); }
void PaintModule::Add(SphereBrush& brush) { AddOnce(brushes_, brush); }
void PaintModule::Remove(SphereBrush& brush) { std::erase(brushes_, &brush); }

std::shared_ptr<const SurfaceMap> PaintModule::MapOf(const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh) return nullptr;
  // The cache holds meshes weakly so it doesn't keep them alive; entries of dead meshes are
  // dropped at each request.
  std::erase_if(maps_, [](const CachedMap& cached) { return cached.mesh.expired(); });
  for (CachedMap& cached : maps_) {
    if (cached.mesh.lock() != mesh) continue;
    if (cached.revision != mesh->Revision()) {
      // A new map replaces the cached pointer, so anyone still holding the old map keeps it
      // intact.
      cached.map = std::make_shared<const SurfaceMap>(*mesh);
      cached.revision = mesh->Revision();
    }
    return cached.map;
  }
  maps_.push_back({mesh, mesh->Revision(), std::make_shared<const SurfaceMap>(*mesh)});
  return maps_.back().map;
}

void PaintModule::PaintFrame() {
  // Brushes paint in the order they were enabled, so a later one works on what earlier ones left.
  for (SphereBrush* brush : brushes_) brush->PaintFrame(*this);
}

}  // namespace paint
