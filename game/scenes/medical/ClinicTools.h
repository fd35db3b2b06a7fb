#pragma once

#include "engine/scene_object.h"
#include "game/medical/TreatmentTools.h"

// The two racks beside the cat and the seven tools on them.
namespace clinic {

struct ClinicTools {
  engine::SceneObject* rightBoard = nullptr;
  engine::SceneObject* leftBoard = nullptr;
  ThermometerTreatmentController* thermometer = nullptr;
  SethoscopeTreatmentController* stethoscope = nullptr;
  BandageTreatmentController* wetCloth = nullptr;
  TabletTreatmentController* capsule = nullptr;
  GlassTreatmentController* glass = nullptr;
  SpoonTreatmentController* spoon = nullptr;
  EyeDropTreatmentController* eyeDropper = nullptr;
};

// `clinic` is the scene's root, whose local space the camera poses are given in.
ClinicTools BuildTools(engine::SceneObject& clinic);

}  // namespace clinic
