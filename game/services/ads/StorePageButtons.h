#pragma once

#include "engine/component.h"

// A button that opens the game's own page in the store, to update it.
class GameUpdate : public engine::Component {
 public:
  void OnUpdateButtonPressed();
  const engine::MessageTable& Messages() const override;
};

// A button that opens the privacy policy of the ads.
class Privacy : public engine::Component {
 public:
  void Pri();
  const engine::MessageTable& Messages() const override;
};

// The hook for the tracking prompt of one mobile platform; there is none to show here.
class ATTConsent : public engine::Component {
 public:
  void ShowIOSNativeConsent() {}
};
