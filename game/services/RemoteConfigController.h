#pragma once

#include <string>

#include "engine/component.h"
#include "engine/world.h"

// Turns one remote switch into a flag of the main scene: whether interstitials are
// offered only from the next buttons. Read once, when it starts.
class RemoteConfigController : public engine::Component {
 public:
  std::string adOnlyOnNextButton;  // scene data: the name of the remote key
  bool adOnNextButton = false;
  static engine::Ref<RemoteConfigController> Instance;

  // The switch as the live controller holds it. The controller lives in the salon, so
  // a scene of its own reads the value it last held: false when none ever started.
  static bool AdOnNextButtonHeld(engine::World& world);

 protected:
  void Wake() override;
  void Start() override;
  void OnDestroyed() override;
};
