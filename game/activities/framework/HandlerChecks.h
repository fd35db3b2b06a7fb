#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/debug_log.h"
#include "game/core/SoundManager.h"

// What the interface's handlers check before they change anything, and the sound a
// press makes. A press that cannot be carried out is one error line and changes nothing.
namespace handler_checks {

// The live activity the handler reaches through its singleton field; empty, with a line
// in the log, when there is none.
template <class Activity>
Activity* Live(std::string_view handler, std::string_view what) {
  Activity* live = Activity::instance.Get();
  if (!live) engine::DebugLog::Error(std::string(handler) + ": there is no " + std::string(what) + " to take it");
  return live;
}

// Whether `index` names an entry of a list of `count`; a line naming `who` and the list
// when it does not.
bool InList(std::string_view who, int index, size_t count, std::string_view list);

// A button's sound through the sound manager, when there is one.
void PlayClip(SoundManager::Clip SoundManager::*clip);

}  // namespace handler_checks
