#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ui_rect.h"
#include "game/activities/framework/PlayerTable.h"

// Where a hand showing `gesture` stands `seconds` into it, off its resting place (up is
// +y), and how far it is pressed (1 at rest, smaller while it presses).
struct GesturePose {
  engine::Vec2 offset{0.0f};
  float press = 1.0f;
};
GesturePose PoseInGesture(Gesture gesture, double seconds, float reach);

// The animated hand under a phase's instruction line: it shows the gesture the phase asks
// for (a tap, a drag, a rub, a swipe) from the moment the line changes until the player's
// first touch, and again whenever a new phase begins.
class GestureHand : public engine::Component {
 public:
  // How far the hand travels, in canvas units.
  static constexpr float kReach = 160.0f;

  engine::Vec2 home{0.0f};  // where it stands between moves, on its canvas
  bool Showing() const { return showing_; }

 protected:
  void Start() override;
  void Step() override;

 private:
  void Place(Gesture gesture, double t);

  std::string shownFor_;
  bool showing_ = false;
  double since_ = 0.0;
};
