/*
 * Paints, once a frame, every paintable on the chosen layers whose world box the ball touches. The
 * stroke runs from the last contact to the current position, so consecutive frames join up. A
 * frame that reaches nothing or cannot paint breaks that chain.
 */
#include "kits/paint/sphere_brush.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/world.h"
#include "kits/paint/paint_module.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/stroke.h"

namespace paint {

namespace {

// Clamping gives the box point nearest the centre, or the centre itself when inside. Squared
// lengths avoid a root: an offset of 2 with radius 2 still touches.
bool BallMeetsBox(const engine::Vec3& centre, float radius, const engine::Bounds& box) {
  const engine::Vec3 nearest = glm::clamp(centre, box.min, box.max);
  const engine::Vec3 offset = centre - nearest;
  return glm::dot(offset, offset) <= radius * radius;
}

}  // namespace

void SphereBrush::OnEnabled() { GetWorld().Module<PaintModule>().Add(*this); }

void SphereBrush::OnDisabled() {
  GetWorld().Module<PaintModule>().Remove(*this);
  lastContact_.reset();
}

float SphereBrush::WorldRadius() const {
  const engine::Vec3 scale = glm::abs(GetTransform().LossyScale());
  // The largest absolute axis scale keeps the brush a ball under uneven or mirrored scaling:
  // radius 0.5 with scale (1, -2, 0.5) gives 1.
  return radius * std::max({scale.x, scale.y, scale.z});
}

void SphereBrush::PaintsNothing(Silence reason, const char* why) {
  // Cleared even when the warning is skipped; each reason has its own bit and is logged once per
  // brush.
  lastContact_.reset();
  if (said_ & reason) return;
  said_ |= reason;
  engine::DebugLog::Warning(Describe() + " paints nothing: " + why);
}

void SphereBrush::PaintFrame(PaintModule& module) {
  const float reach = WorldRadius();
  // Written as a negation so that NaN is caught too.
  if (!(reach > 0.0f) || !std::isfinite(reach)) return PaintsNothing(kNoRadius, "its radius is 0");
  if (blendMode.NeedsCustomTexture() && !blendMode.customTexture)
    return PaintsNothing(kNoCustomTexture, "its blend mode has no custom texture");
  const engine::Vec3 here = GetTransform().Position();
  // Without an earlier contact both ends are the same point, giving a single dab.
  const Stroke stroke(lastContact_.value_or(here), here, reach);
  const BrushTip tip{blendMode, opacity, hardness};
  bool reached = false;
  for (Paintable* paintable : module.Paintables()) {
    if (!(engine::LayerBit(paintable->Object().Layer()) & layers)) continue;
    const auto bounds = paintable->WorldBounds();
    if (!bounds || !BallMeetsBox(here, reach, *bounds)) continue;
    reached = true;
    for (PaintableTexture* texture : paintable->Object().GetComponents<PaintableTexture>())
      if (texture->IsActiveAndEnabled()) texture->Paint(stroke, tip, *paintable);
  }
  if (!reached) return PaintsNothing(kNothingInReach, "no paintable surface is in its reach");
  lastContact_ = here;
}

}  // namespace paint
