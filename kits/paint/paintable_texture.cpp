/*
 * Gives a material slot its own paintable copy and writes strokes into it. Working settles which
 * picture to continue from, Paint collects the texels a stroke covers and rewrites them, and the
 * revision tells change counters whether their totals still hold.
 */
#include "kits/paint/paintable_texture.h"

#include <algorithm>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "kits/paint/change_counter.h"
#include "kits/paint/paintable.h"

namespace paint {

void PaintableTexture::Complain(const std::string& why) {
  if (!complained_) engine::DebugLog::Error(Describe() + " " + why + "; nothing is painted on it");
  complained_ = true;
}

void PaintableTexture::SetBaseTexture(std::shared_ptr<engine::Texture> base) {
  if (!base) {
    engine::DebugLog::Error(Describe() + " was given no base texture; its working copy stays as it is");
    return;
  }
  // Only stored here; the copy is made at the next Working call, so of several bases set before
  // then the last wins.
  pendingBase_ = std::move(base);
}

engine::Material* PaintableTexture::SlotMaterial() {
  auto* renderer = GetComponent<engine::SurfaceRenderer>();
  if (!renderer) {
    Complain("has no renderer");
    return nullptr;
  }
  if (slot < 0 || slot >= renderer->MaterialCount() || !renderer->SharedMaterial(slot)) {
    Complain("paints material slot " + std::to_string(slot) + ", which its renderer does not have");
    return nullptr;
  }
  return renderer->MaterialInstance(slot).get();
}

engine::Texture* PaintableTexture::Working() {
  engine::Material* material = SlotMaterial();
  if (!material) return nullptr;
  std::shared_ptr<engine::Texture> shown = material->GetTexture(property);
  // The copy is kept only while the material still shows it and no new base waits. Otherwise a
  // pending base takes precedence over the shown picture.
  if (!pendingBase_ && working_ && shown == working_) return working_.get();
  std::shared_ptr<engine::Texture> source = pendingBase_ ? pendingBase_ : shown;
  if (!source) {
    Complain("shows no texture in '" + property + "'");
    return nullptr;
  }
  pendingBase_.reset();
  working_ = source->Copy();
  working_->SetName(source->Name() + " (painted)");
  // Showing the copy is also what lets the next call recognise it and avoid copying again.
  material->SetTexture(property, working_);
  ++revision_;
  return working_.get();
}

bool PaintableTexture::Paint(const Stroke& stroke, const BrushTip& tip, Paintable& paintable) {
  engine::Texture* working = Working();
  const std::shared_ptr<const SurfaceMap> map = paintable.Map();
  if (!working || !map || map->SubMeshCount() == 0) return false;
  // Slots beyond the last submesh paint that last one: slot 3 on a mesh with 2 submeshes uses
  // submesh 1.
  const int subMesh = std::min(slot, map->SubMeshCount() - 1);
  CollectSpans(*map, subMesh, working->Width(), working->Height(), paintable.GetTransform().LocalToWorld(), stroke,
               spans_);
  if (spans_.Empty()) return false;
  // Counters that are up to date are kept so from the texels rewritten; the others count
  // afresh when next asked.
  std::vector<ChangeCounter*> following;
  // Must be asked before writing, as the raised revision below puts every counter out of date
  // until Followed marks those that saw the rewritten texels.
  for (ChangeCounter* counter : Object().GetComponents<ChangeCounter>())
    if (counter->Follows(*this)) following.push_back(counter);
  const std::vector<TexelObserver*> observers(following.begin(), following.end());
  WriteSpans(*working, spans_, stroke, tip, observers);
  ++revision_;
  for (ChangeCounter* counter : following) counter->Followed(*this);
  return true;
}

}  // namespace paint
