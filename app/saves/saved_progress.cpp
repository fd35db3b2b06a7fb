#include "app/saves/saved_progress.h"

SavedProgress ProgressIn(const engine::SettingsStore& settings) {
  // The store counts days and levels from 0; the title shows them from 1.
  return {settings.GetInt("titleday") + 1LL, settings.GetInt("Level") + 1LL, settings.GetInt("coins")};
}
