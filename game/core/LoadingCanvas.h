#pragma once

#include "engine/component.h"

// The main scene's loading overlay: when it has done, the main camera's intro starts.
class LoadingCanvas : public engine::Component {
 public:
  float loadValue = 0.0f;
  engine::Ref<engine::SceneObject> loadingpanel;
  engine::Ref<engine::SceneObject> fillbar;

  void StartLoading();
  void OnUpdateValue();
  void OnCompletedLoading();

  const engine::MessageTable& Messages() const override;

 protected:
  void OnEnabled() override;
};
