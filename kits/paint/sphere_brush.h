#pragma once

#include <cstdint>
#include <optional>

#include "engine/colliders.h"
#include "engine/component.h"
#include "engine/math.h"
#include "kits/paint/blend_mode.h"

namespace paint {

class PaintModule;

// A ball around its object's position that paints every paintable surface it meets, once
// a frame while it is enabled on an active object. From one frame to the next it paints
// the whole way it travelled, so a quick stroke leaves no gaps; a brush that arrives from
// nowhere near a surface starts a new stroke where it is.
class SphereBrush : public engine::Component {
 public:
  // In the object's units: the world radius grows with the object's largest scale.
  float radius = 0.5f;
  float opacity = 1.0f;
  // The share of the radius painted at full strength; beyond it the paint fades out.
  float hardness = 1.0f;
  // Only paintables on these layers are painted.
  engine::LayerMask layers = engine::kAllLayers;
  BlendMode blendMode;

  float WorldRadius() const;

  // Internal to the kit: one frame of painting.
  void PaintFrame(PaintModule& module);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  enum Silence : uint8_t { kNoRadius = 1, kNoCustomTexture = 2, kNothingInReach = 4 };
  // Each reason for painting nothing is written to the log once in the brush's life.
  void PaintsNothing(Silence reason, const char* why);

  std::optional<engine::Vec3> lastContact_;
  uint8_t said_ = 0;
};

}  // namespace paint
