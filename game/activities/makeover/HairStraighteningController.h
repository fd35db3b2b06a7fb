#pragma once

#include <vector>

#include "engine/animator.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/HairStraighteningController2D.h"

// The front hair straightened on the cat itself, in the salon: a brush flies in, and once
// its intro ends the player drags it through the frizzy locks, each side laying flatter
// with every lock it meets (`HairColliderController`). Done comes 5 s in.
class HairStraighteningController : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;
  static engine::Ref<HairStraighteningController> instance;

  engine::Ref<engine::Animator> hairAnimator;
  ObjectRef hairBrush;
  ObjectRef haircollider;

  // The end of the brush's intro: the brush follows the finger from now on.
  void HairBrushControl();
  void HairStrightDone();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Intro();
  engine::Routine Finish();
  void SetBrushing(bool on);
};
