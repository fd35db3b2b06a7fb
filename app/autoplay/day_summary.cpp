/*
 * Notes the day, the coins and the game time when a level's first activity begins, and turns them
 * into one line of text at its end. started_ pairs the two calls: further starts are ignored until
 * LevelEnded clears it.
 */
#include "app/autoplay/day_summary.h"

#include <cstdio>

#include "engine/settings_store.h"
#include "game/core/LevelManager.h"

void DaySummary::LevelStarts() {
  if (started_) return;
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  started_ = true;
  titleDay_ = world_.Settings().GetInt("titleday") + 1;
  coins_ = world_.Settings().GetInt("coins");
  startedAt_ = world_.Time().time;
  activities_.clear();
  const size_t day = static_cast<size_t>(levels->CurrentDay), level = static_cast<size_t>(levels->CurrentLevel);
  // A day or level outside the plan still counts as started; its line just names no activities.
  if (day >= levels->DAY.size() || level >= levels->DAY[day].Level.size()) return;
  for (const engine::Template& activity : levels->DAY[day].Level[level].Activities)
    activities_ += (activities_.empty() ? "" : ", ") + activity.Name();
}

std::string DaySummary::LevelEnded() {
  if (!started_) return {};
  started_ = false;
  const int coins = world_.Settings().GetInt("coins");
  char line[96];
  // With 100 coins at the start and 150 now, this reads "coins 150 (+50)".
  std::snprintf(line, sizeof line, "; coins %d (%+d); %.1f s", coins, coins - coins_, world_.Time().time - startedAt_);
  return "day " + std::to_string(titleDay_) + " done: " + activities_ + line;
}
