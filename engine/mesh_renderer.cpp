/*
 * Manages the material slots of a renderer and supplies the vertices it draws. A slot pairs a
 * material with a flag telling whether this renderer made it as its own copy; asking for an
 * instance copies a shared material once and then keeps returning that copy. SurfaceRenderer draws
 * the mesh's own arrays, while SkinnedMeshRenderer draws a blended copy, redone on demand when its
 * weights, its mesh or the mesh's revision have changed.
 */
#include "engine/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug_log.h"

namespace engine {

namespace {
// Lets the getters return a reference when there is no mesh.
const std::vector<Vec3> kNoVertices;
}  // namespace

bool SurfaceRenderer::CheckSlot(int slot, const char* operation) const {
  if (slot >= 0 && slot < MaterialCount()) return true;
  DebugLog::Error(Describe() + ": " + operation + " of material slot " + std::to_string(slot) + ", which is outside 0.." +
                  std::to_string(MaterialCount() - 1));
  return false;
}

std::shared_ptr<Material> SurfaceRenderer::SharedMaterial(int slot) const {
  if (!CheckSlot(slot, "read")) return nullptr;
  return slots_[static_cast<size_t>(slot)].material;
}

void SurfaceRenderer::SetSharedMaterial(int slot, std::shared_ptr<Material> material) {
  if (!CheckSlot(slot, "change")) return;
  // Clears the ownership flag even if the material is this slot's own instance, so the next
  // MaterialInstance call copies again.
  slots_[static_cast<size_t>(slot)] = {std::move(material), false};
}

void SurfaceRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (slots_.empty()) slots_.resize(1);
  SetSharedMaterial(0, std::move(material));
}

std::vector<std::shared_ptr<Material>> SurfaceRenderer::SharedMaterials() const {
  std::vector<std::shared_ptr<Material>> materials;
  materials.reserve(slots_.size());
  for (const Slot& slot : slots_) materials.push_back(slot.material);
  return materials;
}

void SurfaceRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  std::vector<Slot> slots(materials.size());
  for (size_t i = 0; i < materials.size(); ++i) {
    // Compared before the move below empties materials[i]. Ownership survives only at the same
    // index: handing back {B, A} for {A, B} leaves both unowned.
    const bool same = i < slots_.size() && slots_[i].material == materials[i];
    slots[i] = {std::move(materials[i]), same && slots_[i].owned};
  }
  slots_ = std::move(slots);
}

std::shared_ptr<Material> SurfaceRenderer::MaterialInstance(int slot) {
  if (!CheckSlot(slot, "copy")) return nullptr;
  Slot& held = slots_[static_cast<size_t>(slot)];
  if (!held.material) {
    DebugLog::Error(Describe() + ": material slot " + std::to_string(slot) + " holds no material to copy");
    return nullptr;
  }
  // Later changes to the shared material no longer reach this slot.
  if (!held.owned) held = {held.material->Instantiate(), true};
  return held.material;
}

std::vector<std::shared_ptr<Material>> SurfaceRenderer::MaterialInstances() {
  std::vector<std::shared_ptr<Material>> materials;
  materials.reserve(slots_.size());
  for (int slot = 0; slot < MaterialCount(); ++slot) {
    // Empty slots are passed over to avoid an error line, but still yield a null entry so that
    // indexes match the slots.
    materials.push_back(slots_[static_cast<size_t>(slot)].material ? MaterialInstance(slot) : nullptr);
  }
  return materials;
}

bool SurfaceRenderer::OwnsMaterial(int slot) const {
  return slot >= 0 && slot < MaterialCount() && slots_[static_cast<size_t>(slot)].owned;
}

const std::vector<Vec3>& SurfaceRenderer::DrawnPositions() const { return mesh_ ? mesh_->Positions() : kNoVertices; }

const std::vector<Vec3>& SurfaceRenderer::DrawnNormals() const { return mesh_ ? mesh_->Normals() : kNoVertices; }

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  SurfaceRenderer::SetSharedMesh(std::move(mesh));
  // The pointer and revision alone could miss a change, since a new mesh may reuse a freed one's
  // address with an equal revision. Weights are kept and apply by index to the new mesh.
  stale_ = true;
}

int SkinnedMeshRenderer::BlendShapeCount() const { return SharedMesh() ? SharedMesh()->BlendShapeCount() : 0; }

bool SkinnedMeshRenderer::CheckShape(int index, const char* operation) const {
  if (index >= 0 && index < BlendShapeCount()) return true;
  DebugLog::Error(Describe() + ": " + operation + " of blend shape " + std::to_string(index) +
                  ", but the mesh has " + std::to_string(BlendShapeCount()));
  return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!CheckShape(index, "read")) return 0.0f;
  // The weight list grows only when a weight is set, so it can be shorter than the shape list.
  return static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!CheckShape(index, "change")) return;
  // NaN must be caught first because clamp would let it through and it would spread to the
  // vertices. Infinities are clamped like other numbers: 150 becomes 100, -5 becomes 0.
  if (std::isnan(weight)) {
    DebugLog::Error(Describe() + ": ignored a weight that is not a number for blend shape " + std::to_string(index));
    return;
  }
  // Shapes may be added to a shared mesh after this renderer got it.
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
  weights_[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, Mesh::kFullWeight);
  stale_ = true;
}

// Needs a mesh, which both callers check first. Positions and normals are rebuilt together, so
// reading one after the other deforms once.
void SkinnedMeshRenderer::Refresh() const {
  const Mesh* mesh = SharedMesh().get();
  // The revision catches edits made to the shared mesh by others, such as an added blend shape.
  if (!stale_ && mesh == deformedMesh_ && mesh->Revision() == deformedRevision_) return;
  mesh->Deform(weights_, positions_, normals_);
  deformedMesh_ = mesh;
  deformedRevision_ = mesh->Revision();
  stale_ = false;
}

const std::vector<Vec3>& SkinnedMeshRenderer::DrawnPositions() const {
  if (!SharedMesh()) return kNoVertices;
  Refresh();
  // The reference is to a cached buffer that a later refresh overwrites.
  return positions_;
}

const std::vector<Vec3>& SkinnedMeshRenderer::DrawnNormals() const {
  if (!SharedMesh()) return kNoVertices;
  Refresh();
  return normals_;
}

}  // namespace engine
