#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/world.h"

struct AutoplayOptions {
  int days = 1;
  uint64_t seed = 0;
  std::filesystem::path dataDirectory;  // where the finish screenshots go
  // Also spends: tries to double each reward with an ad, and buys a tool skin in the
  // shop once the coins allow.
  bool spend = false;
  // Also saves a picture of each activity as it is played and a contact-sheet.png of
  // them all in the data directory.
  bool shots = false;
  // Also visits the pet room once, from the title after the first claimed level.
  bool decorate = false;
};

// Plays the game from its first scene as a person would: through the title's play
// button when it is offered, every activity of the planned levels through its scripted
// player, each finish panel's claim button. A timeline of the run goes to standard
// output and each finish screen is saved as a picture in the data directory. Gives 0
// when every planned level was finished, 1 otherwise.
int RunAutoplay(engine::World& world, const AutoplayOptions& options);
