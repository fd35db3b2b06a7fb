#pragma once

#include "game/activities/grooming/ToolDragCycle.h"

// Drags the magnifying glass of the leech activity; a leech under the glass may be
// plucked. While the glass is held the plucker stays where it is. It sits on the glass
// itself, whose trigger finds the leeches.
class MagnifierGlassController : public ToolDragCycle {
 public:
  engine::Ref<engine::SceneObject> indication;         // the hint pointing at the glass
  engine::Ref<engine::SceneObject> pluckerIndication;  // the hint pointing at the plucker
  bool firstTime = false;

 protected:
  const char* PickedTag() const override { return "Magnifier"; }
  void OnPicked(engine::SceneObject& tool) override;
  void AfterReturn(engine::SceneObject& tool) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
