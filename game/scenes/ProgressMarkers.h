#pragma once

#include "engine/component.h"
#include "engine/scene_object.h"

// The small slots that show how far the player has come: the activity strip during play
// and the day's markers on the title. A slot is an empty rounded card; the one being
// played is filled in colour, and a done one carries the green tick.

// Lays its children out in a centred row, one slot width apart, as they are added.
// With `markNext`, the first child not yet done (its child 0, the tick, hidden) shows
// its "Current" mark, so the title says which one comes next.
class MarkerRow : public engine::Component {
 public:
  float spacing = 110.0f;
  bool markNext = false;

 protected:
  void LateStep() override;
};

// An item of the activity strip: child 0 the "current" fill, and child 0 of that the tick.
void BuildStripItem(engine::SceneObject& item);
// A marker of the title: child 0 the tick, child 1 the "current" fill.
void BuildDayMarker(engine::SceneObject& marker);
