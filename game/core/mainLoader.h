#pragma once

#include "game/core/TimedLoadingBar.h"

// The entrance's loading screen: once its bar is full, the salon is loaded.
class mainLoader : public TimedLoadingBar {
 protected:
  void WhenFull() override;

 private:
  // The bar stays full for as long as the loader lives, and one load is all it asks.
  bool loadAsked_ = false;
};
