/*
 * Copies a part by running its stored builder on a fresh child, then carrying over what the
 * builder does not know.
 */
#include "game/core/PartCopy.h"

#include "engine/mesh_renderer.h"

engine::SceneObject& CopyPart(const engine::SceneObject& part, engine::SceneObject& parent, bool active) {
  const auto* copyable = part.GetComponent<CopyablePart>();
  // Checked before the child is created, so a refused copy leaves no empty object under the
  // parent.
  if (!copyable || !copyable->build) throw engine::MissingObject(part.Name() + " cannot be copied: it has no builder");
  engine::SceneObject& copy = parent.CreateChild(part.Name() + "(Clone)");
  // Built while inactive, so that nothing of it wakes half made.
  copy.SetActive(false);
  copy.SetTag(part.Tag());
  copy.SetLayer(part.Layer());
  copy.transform.SetLocalPosition(part.transform.LocalPosition());
  copy.transform.SetLocalRotation(part.transform.LocalRotation());
  copy.transform.SetLocalScale(part.transform.LocalScale());
  copyable->build(copy);
  // The copy keeps the builder too, so it can be copied in turn.
  copy.AddComponent<CopyablePart>().build = copyable->build;
  const auto* from = part.GetComponent<engine::SurfaceRenderer>();
  // Must follow the build, since only the builder can have given the copy a renderer.
  if (auto* to = copy.GetComponent<engine::SurfaceRenderer>(); from && to) to->SetSharedMaterials(from->SharedMaterials());
  copy.SetActive(active);
  return copy;
}
