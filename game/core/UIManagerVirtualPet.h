#pragma once

#include "engine/component.h"
#include "engine/ui_text.h"

// The pet room's small interface: its coin label, the overlay over its entry and the way
// back to the salon.
class UIManagerVirtualPet : public engine::Component {
 public:
  static engine::Ref<UIManagerVirtualPet> instance;
  engine::Ref<engine::SceneObject> InGameLoading;
  engine::Ref<engine::TextLabel> coinsText;

  void UpdateCoins();
  void HomeButton();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
};
