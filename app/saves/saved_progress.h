#pragma once

#include "engine/settings_store.h"

// What a player would read off the title screen: the day, the level and the coins.
struct SavedProgress {
  long long day = 1;
  long long level = 1;
  int coins = 0;
};

SavedProgress ProgressIn(const engine::SettingsStore& settings);
