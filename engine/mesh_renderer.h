#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/mesh.h"

namespace engine {

// What draws a mesh on its object: the mesh and one material slot per sub-mesh. Slots
// beyond the last sub-mesh draw the last sub-mesh again, as a layer over it (a rough-hair
// overlay on a base hair plane).
//
// A slot holds a shared material until this renderer asks for its own copy of it: the
// first MaterialInstance(slot) copies the shared material, and from then on that copy is
// what the slot holds and draws. Giving the slot another material ends the copy.
class SurfaceRenderer : public Component {
 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  virtual void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  int MaterialCount() const { return static_cast<int>(slots_.size()); }
  // nullptr and an error line when the slot is out of range.
  std::shared_ptr<Material> SharedMaterial(int slot = 0) const;
  // The first slot, made when the renderer has none yet.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // An out-of-range slot logs an error and changes nothing.
  void SetSharedMaterial(int slot, std::shared_ptr<Material> material);
  std::vector<std::shared_ptr<Material>> SharedMaterials() const;
  // A slot that gets back the very copy it already owns keeps owning it, so a list read
  // with MaterialInstances, changed and given back stays this renderer's own.
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // This renderer's own copy of the slot's material, made on the first call. nullptr and
  // an error line when the slot is out of range or holds no material.
  std::shared_ptr<Material> MaterialInstance(int slot = 0);
  std::vector<std::shared_ptr<Material>> MaterialInstances();
  bool OwnsMaterial(int slot) const;

  // The vertices as they are drawn this frame, in the mesh's space.
  virtual const std::vector<Vec3>& DrawnPositions() const;
  virtual const std::vector<Vec3>& DrawnNormals() const;

 private:
  struct Slot {
    std::shared_ptr<Material> material;
    bool owned = false;
  };
  bool CheckSlot(int slot, const char* operation) const;

  std::shared_ptr<Mesh> mesh_;
  std::vector<Slot> slots_;
};

class MeshRenderer final : public SurfaceRenderer {};

// A renderer whose mesh is bent by blend-shape weights, 0 (untouched) to 100 (the whole
// shape). Weights outside that range are clamped; an index the mesh has no shape for logs
// an error and reads 0, so a scene that names a missing shape still plays.
class SkinnedMeshRenderer final : public SurfaceRenderer {
 public:
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) override;

  int BlendShapeCount() const;
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

  const std::vector<Vec3>& DrawnPositions() const override;
  const std::vector<Vec3>& DrawnNormals() const override;

 private:
  bool CheckShape(int index, const char* operation) const;
  void Refresh() const;

  std::vector<float> weights_;
  // Deformed vertices, worked out when drawn after a weight or the mesh changed.
  mutable std::vector<Vec3> positions_;
  mutable std::vector<Vec3> normals_;
  mutable const Mesh* deformedMesh_ = nullptr;
  mutable uint64_t deformedRevision_ = 0;
  mutable bool stale_ = true;
};

}  // namespace engine
