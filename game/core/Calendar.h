#pragma once

#include <string>
#include <vector>

#include "engine/templates.h"

// The calendar records of the main scene's data. They live in a namespace of their
// own because UIManager has fields of the same names (its day labels and markers).
namespace calendar {

struct Levels {
  std::vector<engine::Template> Activities;
  bool is2DActivity = false;
  bool isDressUpEnabled = false;
  bool isHeadBandEnabled = false;
  bool isCrownEnabled = false;
  bool isHatEnabled = false;
  std::string levelDialogue;
};

struct Days {
  std::vector<Levels> Level;
};

}  // namespace calendar
