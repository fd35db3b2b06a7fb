#pragma once

#include <string>

#include "engine/component.h"

// Turns one remote switch into a flag of the main scene: whether interstitials are
// offered only from the next buttons. Read once, when it starts.
class RemoteConfigController : public engine::Component {
 public:
  std::string adOnlyOnNextButton;  // scene data: the name of the remote key
  bool adOnNextButton = false;
  static engine::Ref<RemoteConfigController> Instance;

 protected:
  void Wake() override;
  void Start() override;
};
