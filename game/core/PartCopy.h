#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/scene_object.h"

// A part of the scene that the game copies while it plays (a layer over the face, a sheet
// to paint). Objects cannot be copied as they stand, so the part keeps the builder that
// made its children and components, and a copy is built afresh by it.
class CopyablePart : public engine::Component {
 public:
  std::function<void(engine::SceneObject&)> build;
};

// A copy of the part, named "<name>(Clone)", built under `parent` by the part's builder
// and given the part's local pose, tag, layer and materials; inactive when `active` is
// false. A part without a builder throws engine::MissingObject.
engine::SceneObject& CopyPart(const engine::SceneObject& part, engine::SceneObject& parent, bool active);
