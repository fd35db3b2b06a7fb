#pragma once

#include <string>

#include "engine/component.h"

// Sits on a lock overlay of the shop and hides it once its lock has been bought.
class ShopVerify : public engine::Component {
 public:
  // The key a lock overlay's purchase is stored under: its name and the printed forms of
  // its parent and grandparent, so the key names the overlay by its place in the shop.
  // Saved purchases depend on this text; it must never change.
  static std::string LockKey(const engine::SceneObject& overlay);

 protected:
  void Start() override;
};
