/*
 * Tests list indexes, logging the ones it refuses, and plays a clip of the sound manager inside an
 * Attempt.
 */
#include "game/activities/framework/HandlerChecks.h"

#include "game/core/Attempt.h"

namespace handler_checks {

bool InList(std::string_view who, int index, size_t count, std::string_view list) {
  // Valid indexes run from 0 to count - 1, so an empty list refuses them all.
  if (index >= 0 && static_cast<size_t>(index) < count) return true;
  engine::DebugLog::Error(std::string(who) + ": " + std::to_string(index) + " is not an index of " + std::string(list) +
                          " (" + std::to_string(count) + " entries)");
  return false;
}

void PlayClip(SoundManager::Clip SoundManager::*clip) {
  Attempt("A button sound", [&] {
    SoundManager& sound = *SoundManager::instance;
    sound.PlaySingle(sound.*clip);
  });
}

}  // namespace handler_checks
