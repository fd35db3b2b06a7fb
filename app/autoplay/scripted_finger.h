#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/math.h"
#include "engine/runner.h"
#include "engine/world.h"

// One finger of a scripted player, fed into the world's input like a player's, and the
// frames that go by between its moves.
class ScriptedFinger {
 public:
  ScriptedFinger(engine::World& world, engine::Runner& runner) : world_(world), runner_(runner) {}

  engine::World& World() { return world_; }

  void Down(engine::Vec2 screen);
  void MoveTo(engine::Vec2 screen);
  void Up();
  // Down, on to the point in even steps, one frame each.
  void Glide(engine::Vec2 to, int steps);
  bool IsDown() const { return down_; }
  engine::Vec2 Position() const { return position_; }

  // A tap on the middle of the active object of that name, a button as a player presses
  // it; false when there is none on screen.
  bool Press(std::string_view button);

  void Frames(int count) { runner_.RunFrames(count); }
  void Seconds(double seconds) { runner_.RunSeconds(seconds); }
  // Frames until the condition holds; false once the game time ran out.
  bool WaitFor(const std::function<bool()>& condition, double seconds);

 private:
  engine::World& world_;
  engine::Runner& runner_;
  engine::Vec2 position_{0.0f};
  bool down_ = false;
};
