/*
 * Enters the pimple removal into the activity catalogue while statics are initialised, with its
 * template, panels, Done handler, ending and automatic player. The player's table has one step for
 * each phase name, and each step drives a simulated hand while watching the running game for its
 * cue. A step that finds its target missing, or waits too long for its cue, ends through GiveUp
 * with a reason.
 */
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/PimpleRemovingController.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/PimplePanels.h"
#include "game/scenes/activities/PimpleRemovingTemplate.h"

namespace {

// Looks the controller up at each press, because the handler is registered before any controller
// exists. The result of PressedDone is dropped, so a press at the wrong moment gets no message
// here.
void PipmpleRemoveDone() {
  PimpleRemovingController* pimples = PimpleRemovingController::instance.Get();
  if (!pimples) {
    engine::DebugLog::Error("PipmpleRemoveDone: there is no pimple removal to take it");
    return;
  }
  pimples->PressedDone();
}

// The pimples still to pop, as the finger sees them: the enabled colliders under the holder.
std::vector<const engine::SceneObject*> PimplesLeft(const engine::SceneObject& holder) {
  // The pointers are borrowed from the holder's children, so the list is rebuilt for every tap; a
  // pimple whose collider was disabled meanwhile is no longer offered.
  std::vector<const engine::SceneObject*> left;
  for (const auto& child : holder.Children()) {
    const auto* collider = child->GetComponent<engine::SphereCollider>();
    if (child->CompareTag("Pimple") && collider && collider->Enabled()) left.push_back(child.get());
  }
  return left;
}

constexpr float kSwipeStep = 2.0f;

// Once the camera has come to the face, taps on pimples picked by the seed; then a held
// finger swiping right until the mask is off; then Done.
PlayerTable PimplePlayer() {
  using namespace pimple_phases;
  // Captured by value below, since the steps run long after this function has returned.
  const std::string who = "pimple removal";
  return {{
      {kPop,
       [who](PlayerHand& hand) {
         hand.Seconds(2.2);
         const engine::SceneObject* holder = GameController::instance->pimples.Get();
         for (int pop = 0; pop < PimpleRemovingController::kPopsForTheMask; ++pop) {
           const engine::Camera* camera = engine::Camera::Main(hand.World());
           if (!holder || !camera) return gestures::GiveUp(who, "no pimples or no camera to see them through");
           const std::vector<const engine::SceneObject*> left = PimplesLeft(*holder);
           if (left.empty()) return gestures::GiveUp(who, "no pimple left to pop");
           const engine::SceneObject& pimple = *left[static_cast<size_t>(hand.Choose(static_cast<int>(left.size())))];
           hand.Down(engine::Vec2(camera->WorldToScreenPoint(pimple.transform.Position())));
           // Keeps press and release in different frames, so the game can see the finger down
           // before it lifts.
           hand.Frames(1);
           hand.Up();
           hand.Seconds(0.4);
         }
         return true;
       }},
      {kPeel,
       [who](PlayerHand& hand) {
         if (!hand.WaitFor([] { return gestures::Shown(UIManager::instance->SwipeRightIndication); }, 4.0))
           return gestures::GiveUp(who, "the mask never waited to be peeled");
         const engine::Camera* camera = engine::Camera::Main(hand.World());
         if (!camera) return gestures::GiveUp(who, "no camera to see the mask through");
         hand.Down(engine::Vec2(camera->WorldToScreenPoint(GameController::instance->FACE2->transform.Position())));
         PimpleRemovingController* pimples = PimpleRemovingController::instance.Get();
         // Stops as soon as the controller clears stickerblend, or after 180 frames, which is 180
         // * 2 = 360 screen units of travel.
         for (int frame = 0; frame < 180 && pimples && pimples->stickerblend; ++frame) {
           hand.MoveTo(hand.Position() + engine::Vec2(kSwipeStep, 0.0f));
           hand.Frames(1);
         }
         hand.Up();
         return true;
       }},
      {kDone,
       [who](PlayerHand& hand) {
         return gestures::PressWhenShown(hand, UIManager::instance->PipmpleRemovingDone, 5.0) ||
                gestures::GiveUp(who, "Done never came");
       }},
  }};
}

// Building the record only stores closures; the managers they use are not touched until a step or
// handler runs.
const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = "PimpleRemovingController";
  record.registerTemplate = [](engine::World& world) { RegisterPimpleRemovingTemplate(world); };
  record.buildPanels = [](const PanelSite& site) { BuildPimplePanels(site.canvas, site.ui, site.game); };
  record.uiHandlers = {UiHandler("PipmpleRemoveDone", PipmpleRemoveDone)};
  record.player = PimplePlayer();
  record.ending = PimpleRemovingController::kEnding;
  return record;
}()};

}  // namespace
