#pragma once

#include <memory>

#include "engine/component.h"
#include "game/services/InGameAdPlacements.h"

// A developer's look at the in-game ad placements: every finger that goes down writes
// them to the log as JSON.
class Jasonexample : public engine::Component {
 public:
  std::shared_ptr<const InGameAdPlacements> instance;

 protected:
  void Step() override;
};
