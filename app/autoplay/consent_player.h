#pragma once

#include <string>

class ScriptedFinger;

// The player's answer to the ad facade's consent dialog: the age on its slider, then
// the consent button, both by touch.
class ConsentPlayer {
 public:
  explicit ConsentPlayer(int age) : age_(age) {}

  bool IsAsked() const;
  // The age given; nothing was given (-1) when the dialog could not be answered.
  int Answer(ScriptedFinger& finger) const;

 private:
  int age_;
};
