#pragma once

#include <string>

#include "engine/world.h"

// One line for each level the autoplay finishes: the day shown to the player, the
// activities played, the coins it brought and the game time it took.
class DaySummary {
 public:
  explicit DaySummary(engine::World& world) : world_(world) {}

  // As each activity of a level begins; only the level's first counts.
  void LevelStarts();
  // After its reward is claimed; empty when no level was started.
  std::string LevelEnded();

 private:
  engine::World& world_;
  bool started_ = false;
  int titleDay_ = 0;
  std::string activities_;
  int coins_ = 0;
  double startedAt_ = 0.0;
};
