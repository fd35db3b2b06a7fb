#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "game/activities/framework/PlayerTable.h"

// Moves a hint's picture through the gesture it asks for, for as long as the hint is
// shown; each showing starts the gesture again. On a canvas it moves in canvas units,
// elsewhere in its parent's units.
class HintMotion : public engine::Component {
 public:
  Gesture gesture = Gesture::Tap;
  float reach = 80.0f;
  // Where the gesture's "up" points: a swipe to the right is along (1, 0).
  engine::Vec2 along{0.0f, 1.0f};

 protected:
  void Wake() override;
  void OnEnabled() override;
  void Step() override;

 private:
  engine::Vec3 restPosition_{0.0f};
  engine::Vec2 restAnchored_{0.0f};
  engine::Vec3 restScale_{1.0f};
  double since_ = 0.0;
};

// Turns its object about the view axis, one full turn in `secondsPerTurn`, from upright
// each time it is shown: the clock's hand while the hair dries.
class TurnWhileShown : public engine::Component {
 public:
  float secondsPerTurn = 4.0f;

 protected:
  void OnEnabled() override;
  void Step() override;

 private:
  double since_ = 0.0;
};
