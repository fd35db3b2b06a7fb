#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/world.h"

// What an autoplay run prints as it goes, each line stamped with the game time: scenes
// loaded, activities spawned and ended, the analytics events the game reports, the coins
// and the saved progress whenever they change, the ads that come up, and what the player
// does.
class Timeline {
 public:
  explicit Timeline(engine::World& world, std::FILE* out = stdout);
  ~Timeline();
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  void Note(const std::string& what);
  // How many ads of each full-screen format came up in the run.
  void NoteAdsShown();

 private:
  struct Watch;
  std::shared_ptr<Watch> watch_;
};
