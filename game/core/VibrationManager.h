#pragma once

#include "engine/component.h"

// The haptics switch: one medium-impact pulse per Vibrate() while vibration is on.
class VibrationManager : public engine::Component {
 public:
  bool isVibrate = true;
  static engine::Ref<VibrationManager> instance;

  void Vibrate();
  void OnOffVibration(bool value) { isVibrate = value; }

 protected:
  void Wake() override;
};
