#pragma once

#include <string>

class ScriptedFinger;

// A scripted player of one activity: it knows when its activity is the one on screen and
// plays it to its end through a finger, as a person would.
class ActivityPlayer {
 public:
  virtual ~ActivityPlayer() = default;

  virtual std::string Name() const = 0;
  virtual bool IsOnScreen() const = 0;
  // Plays the activity until it has ended; false, with a line in the log, when it could not.
  virtual bool Play(ScriptedFinger& finger) = 0;
};
