#pragma once

#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

// The sick cat on the examination table: the shared cat, with the parts the visit
// treats (mouth, head, body and eyes, each a collider of that tag), eyes that can follow a
// tool and turn red, and the animator states of its treatments.
namespace clinic {

struct Patient {
  engine::SceneObject* cat = nullptr;  // carries the animator
  std::vector<engine::Ref<engine::SceneObject>> eyes;
  // 0: the normal eye; 1 and 2: what the eye's other slots show while it is red.
  std::vector<std::shared_ptr<engine::Material>> eyeRedMat;
};

Patient BuildPatient(engine::SceneObject& clinic);

}  // namespace clinic
