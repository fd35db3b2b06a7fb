#pragma once

#include <string>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/activities/framework/PlayerTable.h"
#include "game/medical/TreatmentToolController.h"

// How a player treats the cat: what to touch, and where to hold a tool so that it aims
// at the part of the cat it treats.
namespace visit_gestures {

// The part of the cat with that tag ("Mouth", "Head", "Body", "Eye"); the first when there
// are several. Throws engine::MissingObject when the cat has none.
engine::SceneObject& PartOfTheCat(std::string_view tag);

// Where a thing of the scene is on the screen.
engine::Vec2 OnScreen(const engine::Camera& view, const engine::SceneObject& thing);

// The finger's point that makes the carried tool aim at `target`: its tip's ray runs into
// the scene from where the tip is, and a tool without a tip aims through the finger.
engine::Vec2 AimingPoint(const engine::Camera& view, const TreatmentToolController& tool, engine::Vec3 target);

// Taps the tool, waits for it to be ready in the hand, then drags it onto its part of
// the cat and lets go; true once it has reported its treatment.
bool Treat(PlayerHand& hand, TreatmentToolController& tool);

}  // namespace visit_gestures
