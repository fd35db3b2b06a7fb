#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/scene_object.h"

// One line of a disease's list: what the board shows, which is also the name its tool
// reports when the treatment is done, and the tool that does it.
struct Treatments {
  std::string name;
  engine::Ref<engine::SceneObject> treatmentTool;
};

// A disease the visit can treat, with its treatments in the order they are to be done.
struct DiseaseType {
  std::string name;
  std::vector<Treatments> TreatmentsList;
};
