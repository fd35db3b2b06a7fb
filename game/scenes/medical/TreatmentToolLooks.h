#pragma once

#include "engine/math.h"
#include "engine/scene_object.h"

// The looks of the visit's seven tools, each built at its own scale under a tool's object
// so that one glance says what it is.
namespace clinic {

// Where a built tool's working end is and the box a finger can take it by, in the tool's
// own units. The working end sits just beyond the box on the far side, so that a ray cast
// from it into the scene never starts inside the tool itself.
struct ToolLook {
  engine::Vec3 tip{0.0f};
  engine::Vec3 boxCentre{0.0f};
  engine::Vec3 boxSize{1.0f};
};

ToolLook BuildThermometer(engine::SceneObject& tool);
ToolLook BuildStethoscope(engine::SceneObject& tool);
ToolLook BuildWetCloth(engine::SceneObject& tool);
ToolLook BuildCapsule(engine::SceneObject& tool);
ToolLook BuildGlassOfWater(engine::SceneObject& tool);
// The spoon with the syrup bottle that pours into it: the bottle, the stream and the
// syrup in the bowl are the children "SyrupBottle", "SyrupStream" and "Syrup".
ToolLook BuildSpoonAndSyrup(engine::SceneObject& tool);
ToolLook BuildEyeDropper(engine::SceneObject& tool);

}  // namespace clinic
