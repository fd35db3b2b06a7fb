#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/activities/framework/PlayerTable.h"

// One finger of a scripted player, fed into the world's input like a player's, and the
// frames that go by between its moves. Its choices follow the seed it is given. While an
// ad is up it touches nothing of the game, and closes the ad as a player would.
class ScriptedFinger : public PlayerHand {
 public:
  ScriptedFinger(engine::World& world, engine::Runner& runner, uint64_t seed = 0)
      : world_(world), runner_(runner), chance_(seed) {}

  engine::World& World() override { return world_; }

  void Down(engine::Vec2 screen) override;
  void MoveTo(engine::Vec2 screen) override;
  void Up() override;
  // Down, on to the point in even steps, one frame each.
  void Glide(engine::Vec2 to, int steps);
  bool IsDown() const { return down_; }
  engine::Vec2 Position() const override { return position_; }

  // A tap on the middle of the active object of that name, a button as a player presses
  // it; false when there is none on screen.
  bool Press(std::string_view button) override;

  void Frames(int count) override;
  void Seconds(double seconds) override;
  // Frames until the condition holds; false once the game time ran out.
  bool WaitFor(const std::function<bool()>& condition, double seconds) override;
  int Choose(int count) override { return count > 0 ? chance_.Range(0, count) : 0; }

 private:
  // An ad on screen takes every touch: the finger waits for its close button (for a
  // rewarded video, for the reward too) and presses it, then goes on.
  void WaitOutAds();
  void Frame();

  engine::World& world_;
  engine::Runner& runner_;
  engine::Random chance_;
  engine::Vec2 position_{0.0f};
  bool down_ = false;
};
