#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ui_text.h"
#include "game/services/InGameAdPlacements.h"

// The countdown panel before an in-game interstitial: it counts down once it is shown,
// asks the facade for the interstitial at 0 (ready or not) and hides itself.
class InGameAdCaller : public engine::Component {
 public:
  static engine::Ref<InGameAdCaller> instance;

  engine::Ref<engine::TextLabel> Count;
  int Counter = 0;
  engine::Ref<engine::SceneObject> panel;
  // Scene data: where the count starts and how long each number stays (3 and 1000 ms
  // when unset).
  std::shared_ptr<const InGameAdPlacements> placements;

 protected:
  void Wake() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Routine CountDown();
  void ShowCount(int value);

  engine::RoutineId countdown_ = 0;
};
