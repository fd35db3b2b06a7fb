#pragma once

#include <string>

#include "engine/component.h"
#include "game/activities/framework/PhasedActivity.h"

// What the plucker and the magnifier reach in the leech activity, which is built on its
// own: LeechesActivtyController derives from LeechesToolsLink and publishes itself in
// `live` as it wakes (beside its own `instance`); LeechesCollisionDetection derives from
// LeechPickLink. While a link finds nothing, the step that uses it does nothing. The
// tools' link is a phased activity, so that the controller is one component.

class LeechesToolsLink : public PhasedActivity {
 public:
  static inline engine::Ref<LeechesToolsLink> live;
  engine::Ref<engine::SceneObject> plucker;
  engine::Ref<engine::SceneObject> magnifier;
};

// On each leech: whether it may be plucked now.
class LeechPickLink : public engine::Component {
 public:
  bool canPick = false;
};

// The drag controller on one of the live leech activity's tools; nullptr while no leech
// activity is live. A tool without that controller is a fault of the scene.
template <class Controller>
Controller* LeechToolController(engine::Ref<engine::SceneObject> LeechesToolsLink::*tool) {
  LeechesToolsLink* leeches = LeechesToolsLink::live.Get();
  if (!leeches) return nullptr;
  engine::SceneObject& object = *(leeches->*tool);
  if (auto* controller = object.GetComponent<Controller>()) return controller;
  throw engine::MissingObject("the leech tool '" + object.Name() + "' carries no drag controller");
}
