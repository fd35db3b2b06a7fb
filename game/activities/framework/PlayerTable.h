#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"

// What a phase asks of the player's finger.
enum class Gesture { Tap, Drag, Rub, Swipe };

// One finger of a scripted player, as an activity's table sees it. The autoplay feeds
// it into the world's input like a player's; the tables never touch the game's handlers.
class PlayerHand {
 public:
  virtual ~PlayerHand() = default;

  virtual engine::World& World() = 0;
  virtual void Down(engine::Vec2 screen) = 0;
  virtual void MoveTo(engine::Vec2 screen) = 0;
  virtual void Up() = 0;
  virtual engine::Vec2 Position() const = 0;
  // A tap on the middle of the active object of that name; false when none is on screen.
  virtual bool Press(std::string_view button) = 0;
  virtual void Frames(int count) = 0;
  virtual void Seconds(double seconds) = 0;
  // Frames until the condition holds; false once the game time ran out.
  virtual bool WaitFor(const std::function<bool()>& condition, double seconds) = 0;
  // A choice among `count` things (0 to count - 1) that follows the run's seed.
  virtual int Choose(int count) = 0;
};

// How a scripted player plays one phase: it returns once it has done what the phase
// asks (the phase may still end a moment later); false, with a line in the log, when it
// could not.
struct PhaseGesture {
  std::string phase;
  std::function<bool(PlayerHand&)> play;
};

// The player of one activity: a gesture per phase, found by the phase's name.
struct PlayerTable {
  std::vector<PhaseGesture> gestures;

  bool empty() const { return gestures.empty(); }
  const PhaseGesture* For(std::string_view phase) const {
    for (const PhaseGesture& gesture : gestures)
      if (gesture.phase == phase) return &gesture;
    return nullptr;
  }
};
