#pragma once

#include <string>

#include "engine/component.h"

// The reward buttons' router: each button first tells the panel it was pressed, then asks
// for its ad; the button's tag chooses what the completed ad pays.
class RewardPanelController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> buttonPressedGameObject;
  static engine::Ref<RewardPanelController> Instance;
  engine::Ref<engine::SceneObject> rewardButton;

  void OnButtonPressed(engine::Ref<engine::SceneObject> clickedObject);
  void OnRewardButtonPressed();
  void OnRewardADButtonPressed();
  void OnRewardUserForNail(std::string callback);
  void TemporaryRewardUser(std::string s);

  const engine::MessageTable& Messages() const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void RewardUserForNail();
  void SetOpenAnimation(bool playing);
};
