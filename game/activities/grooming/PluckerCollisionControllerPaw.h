#pragma once

#include "game/activities/grooming/ToolDragCycle.h"

// Drags the paw plucker, and the tools of the tooth activity.
class PluckerCollisionControllerPaw : public ToolDragCycle {
 protected:
  const char* PickedTag() const override { return "Plucker"; }
  bool GatedByTouchInput() const override { return true; }
  void OnPicked(engine::SceneObject& tool) override;
};
