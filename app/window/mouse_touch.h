#pragma once

#include <vector>

#include "engine/input.h"

// The mouse as the player's one finger: the left button presses it, moving with the button
// held drags it, releasing lifts it. Whatever a test or a scripted player feeds through the
// world's script is passed on too, so both can drive the game in a window.
class MouseTouch : public engine::InputSource {
 public:
  static constexpr int kFinger = 0;

  explicit MouseTouch(engine::ScriptedInput* alsoFrom = nullptr) : alsoFrom_(alsoFrom) {}
  void AlsoFrom(engine::ScriptedInput* script) { alsoFrom_ = script; }

  void Press(engine::Vec2 screen);
  // Only a held button drags; hovering moves nothing in a touch game.
  void MoveTo(engine::Vec2 screen);
  void Release(engine::Vec2 screen);
  // The window lost the mouse with the button still down (focus went elsewhere).
  void Cancel();
  bool Held() const { return held_; }

  std::vector<engine::FingerEvent> Collect() override;

 private:
  engine::ScriptedInput* alsoFrom_;
  std::vector<engine::FingerEvent> pending_;
  bool held_ = false;
};
