#pragma once

#include <vector>

#include "engine/input.h"

// The page's pointers as the game's fingers. A browser numbers its pointers as it likes
// (a mouse, then each touch of a phone's screen, a pen); the game wants small finger ids
// that are free again once lifted, so each new pointer takes the lowest id not held.
class PointerFingers : public engine::InputSource {
 public:
  // How many fingers are followed at once; a further pointer is ignored until one lifts.
  static constexpr int kMostFingers = 10;

  // `mouse` is set for a mouse pointer, which hides nothing of what it points at.
  void Down(int pointerId, engine::Vec2 screen, bool mouse);
  void Move(int pointerId, engine::Vec2 screen);
  void Up(int pointerId, engine::Vec2 screen);
  void Cancel(int pointerId);
  // The page lost the pointers (hidden, or focus went elsewhere): every finger is cancelled.
  void CancelAll();
  int Held() const;

  std::vector<engine::FingerEvent> Collect() override;

 private:
  // Which finger a pointer holds, or -1.
  int FingerOf(int pointerId) const;
  void Lift(int pointerId, engine::FingerEvent::Kind kind, engine::Vec2 screen);

  struct Hold {
    int pointerId = 0;
    bool held = false;
  };
  Hold holds_[kMostFingers];
  std::vector<engine::FingerEvent> pending_;
};
