#pragma once

#include <string>

#include "engine/scene_object.h"

// One soap of the bath: the template of the bubble blob it leaves on a spot, and the
// object whose children carry the effects it plays when the bath is done.
struct Soap {
  std::string name;
  std::string soapBubble;
  engine::Ref<engine::SceneObject> particleSystem;
};
