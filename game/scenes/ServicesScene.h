#pragma once

#include "engine/component.h"
#include "engine/world.h"

namespace scene_index {
inline constexpr int kServicesScene = 0;
}

// The first scene of the game: it holds the service modules, which survive every load.
inline constexpr const char* kServicesSceneName = "ServicesScene";

// Hands over to the next scene on the first frame, once the services have woken and
// started. The ad facade takes this over with its own timed switch.
class ServicesSceneSwitch : public engine::Component {
 public:
  int nextSceneIndex = -1;

 protected:
  void Start() override;
};

void RegisterServicesScene(engine::World& world, int buildIndex, int nextSceneIndex);
