#pragma once

#include "game/core/TimedLoadingBar.h"

// A loading bar that only fills: a screen that goes on by other means shows it.
class LoadingScene : public TimedLoadingBar {
 protected:
  void WhenFull() override;
};
