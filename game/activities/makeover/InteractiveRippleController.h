#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/texture.h"

// Any object that wears a ripple material: a tap on it spreads its next texture from the
// tapped point. A tap counts only on the object's own collider, which it then switches
// off, so each object ripples once.
class InteractiveRippleController : public engine::Component {
 public:
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Texture> previousColor;
  std::shared_ptr<engine::Texture> rippleColor;

  void StartRipple(engine::Vec3 center);
  void CastClickRay();

 protected:
  void Start() override;
  void Step() override;
};
