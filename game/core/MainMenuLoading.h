#pragma once

#include "engine/component.h"

// Moves the entrance on from its intro screen.
class MainMenuLoading : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> mainMenu;
  engine::Ref<engine::SceneObject> introScreen;

  void ActivateMainScreen();

  const engine::MessageTable& Messages() const override;
};
