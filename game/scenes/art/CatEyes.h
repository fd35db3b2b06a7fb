#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

// Opens and closes the cat's drawn eyes with its moves: closed while the eyes are held
// shut for makeup, shut for the middle of a blink, and a short blink now and then while
// it idles. Under the open eyes the face picture has closed lids, so hiding them is all
// closing takes. Idle blinks follow game time, not the random numbers, so a seeded run
// stays the same run.
class CatEyes : public engine::Component {
 public:
  static constexpr double kIdleBlinkEvery = 3.7;
  static constexpr double kIdleBlinkLength = 0.14;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> left;
  engine::Ref<engine::SceneObject> right;

  bool Closed() const;

 protected:
  void LateStep() override;
};
