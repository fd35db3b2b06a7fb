#pragma once

#include "game/activities/grooming/ToolDragCycle.h"

// Drags the ointment tube of the paw activity.
class TubeCleaningController : public ToolDragCycle {
 protected:
  const char* PickedTag() const override { return "Tube"; }
};
