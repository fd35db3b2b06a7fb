#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "game/core/UIManager.h"
#include "kits/tween/motion.h"

// The finish panel's unlock animation, on the track itself: a moment after the panel
// opens (the interface has prepared the track by then) the bar fills to the level's share
// of the next item, reporting each step and its end to the interface by name; a track the
// interface hides stops with it.
class UnlockTrackFill : public engine::Component {
 public:
  engine::Ref<UIManager> ui;
  float delay = 0.5f;
  float fillSeconds = 1.5f;

 protected:
  void OnEnabled() override;

 private:
  engine::Routine Fill();

  engine::Ref<tween::Motion> fill_;
};
