#pragma once

#include <string>

#include "engine/ref.h"
#include "engine/scene_object.h"

// Parts of the scene that a step cannot do without. A missing one throws
// engine::MissingObject, so the step is skipped and the log says what was missing.
namespace scene_parts {

template <class T>
T& Needed(const engine::Ref<engine::SceneObject>& object, const char* what) {
  if (T* found = object->GetComponent<T>()) return *found;
  throw engine::MissingObject(object->Name() + " carries no " + what);
}

inline engine::SceneObject& FirstChild(const engine::Ref<engine::SceneObject>& object) {
  if (object->ChildCount() == 0) throw engine::MissingObject(object->Name() + " has no child");
  return *object->Children().front();
}

}  // namespace scene_parts
