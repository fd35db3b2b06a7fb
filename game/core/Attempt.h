#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/debug_log.h"

// Runs one step of a longer sequence; a fault in it (a missing object, an index out of
// range) is written to the log and the sequence goes on with its next step.
template <class Step>
bool Attempt(std::string_view what, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    engine::DebugLog::Error(std::string(what) + ": " + error.what());
    return false;
  }
}
