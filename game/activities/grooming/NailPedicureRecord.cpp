/*
 * Registers the foot bath with the activity catalogue and supplies a scripted player that can work
 * through it. The player's table pairs a phase name with a function driving a PlayerHand. The four
 * tool phases go through WorkOver, which waits for the tool and then carries it over the remaining
 * targets until the controller reports the phase over; the last one presses the shared complete
 * button. The activity is reached through static instances, so those must be set before a table
 * entry runs.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/ClothCollisionDetection.h"
#include "game/activities/grooming/NailPedicureController.h"
#include "game/activities/grooming/ShowerCollisionDetection.h"
#include "game/activities/grooming/ToolDragCycle.h"
#include "game/activities/grooming/soapCollisionDetection.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/NailPedicureTemplate.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// How many times the player goes over what is left before giving up.
constexpr int kPasses = 6;

NailPedicureController& Pedicure() { return *NailPedicureController::instance; }

bool Fail(const std::string& why) { return gestures::GiveUp("NailPedicureController", why); }

const engine::Camera& View() {
  const auto* view = GameController::instance->MainCamera2DActivity->GetComponent<engine::Camera>();
  if (!view) throw engine::MissingObject("the pedicure has no camera to aim the tools through");
  return *view;
}

// A null tool or one without the drag component gives false, so WorkOver goes on waiting until its
// time is up.
bool InHand(const engine::Ref<SceneObject>& tool) {
  const auto* drag = tool ? tool->GetComponent<ToolDragCycle>() : nullptr;
  return drag && drag->Enabled() && drag->CanMove;
}

// The children of `holder` that are shown and whose colliders still answer.
std::vector<Vec3> Left(const engine::Ref<SceneObject>& holder) {
  std::vector<Vec3> points;
  if (!holder) return points;
  // Either test can drop a target: a collider switched off while the object still shows, or an
  // object that is hidden.
  for (const auto& child : holder->Children())
    if (const auto* collider = child->GetComponent<engine::Collider>();
        collider && collider->Enabled() && child->ActiveInHierarchy())
      points.push_back(child->transform.Position());
  return points;
}

// Takes the tool where it waits and carries its working end over what is left of the
// targets, pass after pass, until the phase moves on.
bool WorkOver(PlayerHand& hand, const engine::Ref<SceneObject>& tool, const char* tipName,
              const std::function<engine::Ref<SceneObject>()>& targets, const char* phase) {
  if (!hand.WaitFor([&] { return InHand(tool); }, 15.0)) return Fail(tool->Name() + " never came to hand");
  // Without a tip name the tool itself is the working end; the clipper is the one that names a
  // child.
  const SceneObject* tip = tipName ? tool->FindChild(tipName) : tool.Get();
  if (!tip) return Fail(tool->Name() + " has no working end");
  auto running = [&] { return Pedicure().Running(phase); };
  for (int pass = 0; pass < kPasses && running(); ++pass) {
    // The tool's place is read again for this pass, as it may have moved since the last release.
    hand.Down(Vec2(View().WorldToScreenPoint(tool->transform.Position())));
    // The list is a snapshot for this pass. A target cleared midway is still visited, and whatever
    // is left is found again by the next pass.
    for (const Vec3& point : Left(targets())) {
      if (!running()) break;
      // The target's depth gives way to the tip's own: a target at (1, 2, 5) with the tip at z = 3
      // is approached at (1, 2, 3).
      gestures::CarryTo(hand, View(), *tool, *tip, {point.x, point.y, tip->transform.Position().z});
      hand.Frames(1);
    }
    hand.Frames(2);
    hand.Up();
    hand.Frames(1);
  }
  // Success means the phase has ended, not that the targets ran out. If it still runs after
  // kPasses rounds, the player gives up.
  return !running() || Fail(std::string(phase) + " did not end");
}

// What a tool's bubble counter counts.
template <class Counter>
std::function<engine::Ref<SceneObject>()> CountedBy(engine::Ref<SceneObject> NailPedicureController::*tool) {
  // The counter is looked up at the time of the call, so a pass sees its current Bubbles. A
  // missing counter gives an empty reference, which Left turns into an empty list.
  return [tool] {
    const auto* counter = (Pedicure().*tool)->GetComponent<Counter>();
    return counter ? counter->Bubbles : engine::Ref<SceneObject>();
  };
}

PlayerTable PedicurePlayer() {
  using namespace pedicure_phases;
  return {{
      {kSoap,
       [](PlayerHand& hand) {
         return WorkOver(hand, Pedicure().soap, nullptr,
                         CountedBy<soapCollisionDetection>(&NailPedicureController::soap), kSoap);
       }},
      {kShower,
       [](PlayerHand& hand) {
         return WorkOver(hand, Pedicure().shower, nullptr,
                         CountedBy<ShowerCollisionDetection>(&NailPedicureController::shower), kShower);
       }},
      {kDry,
       [](PlayerHand& hand) {
         return WorkOver(hand, Pedicure().cloth, nullptr,
                         CountedBy<ClothCollisionDetection>(&NailPedicureController::cloth), kDry);
       }},
      {kCut,
       [](PlayerHand& hand) {
         // The nails hang under one holder, so their list needs no counter component.
         return WorkOver(hand, Pedicure().nailCutter, "Blade", [] { return Pedicure().nails; }, kCut);
       }},
      {kComplete,
       [](PlayerHand& hand) {
         return gestures::PressWhenShown(hand, UIManager::instance->StencilActivityComplete, 5.0) ||
                Fail("the complete button never came");
       }},
  }};
}

ActivityRecord PedicureRecord() {
  ActivityRecord record;
  record.name = "NailPedicureController";
  record.registerTemplate = RegisterNailPedicureTemplate;
  record.player = PedicurePlayer();
  record.ending = NailPedicureController::kEnding;
  return record;
}

// Built during static initialisation, so the table may hold functions but must not touch the
// controller until they are called.
const ActivityRegistration registration{PedicureRecord()};

}  // namespace
