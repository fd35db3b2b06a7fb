/*
 * Builds the settings key for a lock's purchase and hides the overlay at start if the value stored
 * there is above zero.
 */
#include "game/core/ShopVerify.h"

#include "engine/settings_store.h"
#include "engine/world.h"

namespace {
// An object that is not there prints as nothing.
std::string Printed(const engine::SceneObject* object) { return object ? object->Describe() : std::string(); }
}  // namespace

std::string ShopVerify::LockKey(const engine::SceneObject& overlay) {
  const engine::SceneObject* parent = overlay.Parent();
  // Without a parent, both printed parts are empty and the key is the overlay's name alone.
  return overlay.Name() + Printed(parent) + Printed(parent ? parent->Parent() : nullptr);
}

void ShopVerify::Start() {
  if (GetWorld().Settings().GetInt(LockKey(Object())) > 0) Object().SetActive(false);
}
