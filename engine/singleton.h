#pragma once

#include "engine/component.h"
#include "engine/world.h"

namespace engine {

// The wake step of a component that is the one of its kind: it publishes itself in
// its static field, or, when another live one holds the field, destroys its own object.
// A holder already marked for destruction does not count: it is being replaced (a new
// copy made in the frame the old one was let go), and the new copy takes the field.
// With keepAcrossLoads, the published one survives scene loads. False for a copy.
template <class T>
bool ClaimSingleton(Ref<T>& field, T& self, bool keepAcrossLoads = false) {
  if (field && field.Get() != &self && !field->IsDestroyPending()) {
    self.GetWorld().Destroy(self.Object());
    return false;
  }
  field = &self;
  if (keepAcrossLoads) self.GetWorld().KeepAcrossLoads(self.Object());
  return true;
}

}  // namespace engine
