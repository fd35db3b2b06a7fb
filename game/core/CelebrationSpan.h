#pragma once

#include "engine/component.h"

// The salon's end-of-activity stars celebrate what has just ended; once the next activity
// is spawned they would only fall in front of its close-up, so they are put away then,
// and burst afresh the next time they are switched on.
class CelebrationSpan : public engine::Component {
 protected:
  void OnEnabled() override;
  void LateStep() override;

 private:
  int spawn_ = 0;  // the activity spawn that was running when the stars came on
};
