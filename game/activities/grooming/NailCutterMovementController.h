#pragma once

#include "game/activities/grooming/ToolDragCycle.h"

// Drags the nail cutter of the pedicure.
class NailCutterMovementController : public ToolDragCycle {
 protected:
  const char* PickedTag() const override { return "NailCutter"; }
  bool GatedByTouchInput() const override { return true; }
};
