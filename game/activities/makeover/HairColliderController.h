#pragma once

#include "engine/colliders.h"
#include "engine/component.h"
#include "kits/tween/ease.h"

// On the 3D brush's collider: each tagged lock of the cat's hair the brush meets lays
// that side flatter. A side's locks are counted once each; its first hit brings the side
// to `leftBlend`/`rightBlend` (100, as frizzy as it starts), and each later one a step of
// 100 / `totalColliderEachSide` flatter.
class HairColliderController : public engine::Component {
 public:
  // Blend shapes of the skinned mesh under the cat's hair.
  static constexpr int kRightShape = 0;
  static constexpr int kLeftShape = 1;

  float leftBlend = 100.0f;
  float rightBlend = 100.0f;
  int totalColliderEachSide = 0;
  float blendShapeWeight = 0.0f;
  float blendInSpeed = 0.5f;
  tween::Ease ease = tween::Ease::OutQuad;

  void LeftHairs();
  void RightHairs();
  void buttonEnabler();

  const engine::MessageTable& Messages() const override;

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Tweens one side's shape to its target and steps the target down; a count that is not
  // positive leaves the hair alone.
  void LayFlat(int shape, float& target);
};
