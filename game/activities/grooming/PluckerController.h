#pragma once

#include "game/activities/grooming/ToolDragCycle.h"

// Drags the leech plucker. While it is held the magnifying glass stays where it is.
class PluckerController : public ToolDragCycle {
 protected:
  const char* PickedTag() const override { return "Plucker"; }
  bool GatedByTouchInput() const override { return true; }
  void OnPicked(engine::SceneObject& tool) override;
  void AfterReturn(engine::SceneObject& tool) override;
};
