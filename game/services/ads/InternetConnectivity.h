#pragma once

#include "engine/component.h"

// On the offline panel: while it is shown, it hides itself as soon as a connection is
// back or no longer required.
class InternetConnectivity : public engine::Component {
 protected:
  void Step() override;
};
