#pragma once

#include <functional>

#include "engine/world.h"

class PimpleRemovingController;

// The template "PimpleRemovingController": the controller with its opening sound and the
// soothing face mask that slides over the face once the pimples are popped. The pimples
// themselves belong to the cat (`AddPimples`).
void RegisterPimpleRemovingTemplate(engine::World& world, std::function<void(PimpleRemovingController&)> adjust = {});
