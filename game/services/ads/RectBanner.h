#pragma once

#include "engine/component.h"

// A marker on a screen: while it is shown, so is the rectangular banner.
class RectBanner : public engine::Component {
 public:
  static engine::Ref<RectBanner> Instance;

  void ShowRectBanner();
  void HideRectBanner();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};
