#pragma once

#include "engine/scene.h"
#include "game/medical/MedicineSceneController.h"
#include "game/medical/UIManangerMedicine.h"
#include "game/scenes/medical/ClinicTools.h"

// What the visit shows over the clinic: the task board with a row per treatment, the
// hints, the thermometer's reading, the Done and home buttons and the entry's overlay.
namespace clinic {

// `rows` is the length of the longest treatment list.
UIManangerMedicine& BuildInterface(engine::Scene& scene, MedicineSceneController& visit, const ClinicTools& tools,
                                   int rows);

}  // namespace clinic
