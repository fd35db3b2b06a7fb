/*
 * Registers the hand care with the activity catalogue: its template, its panels, the handlers of
 * its three step buttons, its ending and a scripted player. The button handlers pass a press on to
 * the controller and hide the step's hint. The player rubs the first three tools over the paw and
 * presses their Done, then drags a piece onto every empty nail slot and taps the last Done. It
 * aims through the close-up camera, turning world positions into screen points.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/ui_rect.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/NailCollisionDetector.h"
#include "game/activities/grooming/NailsCuttingController.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/NailsCuttingPanels.h"
#include "game/scenes/activities/NailsCuttingTemplate.h"
#include "kits/touch/finger_down_spawner.h"
#include "kits/touch/selectable.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using gestures::GiveUp;
using gestures::PressWhenShown;

// Frames a piece takes from the panel to its nail.
constexpr int kCarrySteps = 10;

NailsCuttingController& Care() { return *NailsCuttingController::instance; }
UIManager& Ui() { return *UIManager::instance; }

bool Fail(const std::string& why) { return GiveUp("NailsCuttingController", why); }

const engine::Camera& CloseUp() {
  const auto* view = GameController::instance->MainCamera2D->GetComponent<engine::Camera>();
  if (!view) throw engine::MissingObject("the close-up has no camera to aim the tools through");
  return *view;
}

// Takes a pointer to the field, so the hint is looked up inside the Attempt and not before it.
void Hide(engine::Ref<SceneObject> UIManager::*hint) {
  Attempt("Hiding the hint", [&] { (Ui().*hint)->SetActive(false); });
}

// True once the controller's TakeInHand has selected the tool; a null tool or one without the
// component counts as not in hand.
bool InHand(const engine::Ref<SceneObject>& tool) {
  const auto* selectable = tool ? tool->GetComponent<touch::Selectable>() : nullptr;
  return selectable && selectable->IsSelected();
}

// Rubs the tool over the hand, then presses the step's Done once it shows.
bool RubThenDone(PlayerHand& hand, const engine::Ref<SceneObject>& tool, const engine::Ref<SceneObject>& tip,
                 const std::vector<Vec3>& stroke, const engine::Ref<SceneObject>& done) {
  if (!hand.WaitFor([&] { return InHand(tool); }, 5.0)) return Fail(tool->Name() + " never came to hand");
  gestures::Sweep(hand, CloseUp(), *tool, tip.Get(), stroke);
  // The cleaning is the long case: its Done is armed 8.5 seconds after the cloth comes to hand, so
  // 12 covers it even if the sweep took no time.
  return PressWhenShown(hand, done, 12.0) || Fail(done->Name() + " never came");
}

// Back and forth along the row of nails, so the clipper moves sideways over each.
std::vector<Vec3> AlongTheNails() {
  std::vector<Vec3> stroke;
  const auto& slots = Care().Nailtable->Children();
  if (slots.empty()) return stroke;
  // The first and last children serve as the ends of the row, so the order of the slots under
  // Nailtable matters.
  const Vec3 first = slots.front()->transform.Position(), last = slots.back()->transform.Position();
  for (int pass = 0; pass < 2; ++pass)
    for (int step = 0; step <= 12; ++step) {
      // A pass has 13 points, t running from 0 to 1. With the row from x = -1 to x = 1, step 3
      // gives t = 0.25, which is x = -0.5 on the way out and x = 0.5 on the way back.
      const float t = static_cast<float>(step) / 12.0f;
      stroke.push_back(glm::mix(pass == 0 ? first : last, pass == 0 ? last : first, t));
    }
  return stroke;
}

// The element must have a RectBox. A rectangle at x = 100 with width 40 gives a middle of x = 120.
Vec2 Middle(const SceneObject& element) {
  const engine::ScreenRect rect = element.GetComponent<engine::RectBox>()->ScreenRectangle();
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// The panel's items that hand out pieces now.
std::vector<const SceneObject*> FreeItems() {
  std::vector<const SceneObject*> items;
  // A spawner that is disabled or hidden gives no piece, so its item is left out of the choice.
  for (const auto* spawner : Ui().NailSelectionPanel->GetWorld().FindAll<touch::FingerDownSpawner>())
    if (spawner->Enabled() && spawner->Object().ActiveInHierarchy()) items.push_back(&spawner->Object());
  return items;
}

// Drags a piece from a free item onto every empty slot, one after the other.
bool DecorateEveryNail(PlayerHand& hand) {
  for (const auto& slot : Care().Nailtable->Children()) {
    const auto* detector = slot->GetComponent<NailCollisionDetector>();
    // Slots that already hold a nail are skipped, so a half decorated paw can be taken up where it
    // stands.
    if (!detector || detector->Nail) continue;
    // Asked again for this slot, since the items that are free may have changed after the last
    // piece.
    const std::vector<const SceneObject*> items = FreeItems();
    if (items.empty()) return Fail("every nail piece is locked");
    // The choice needs at least one item, which the check above ensures.
    const Vec2 from = Middle(*items[static_cast<size_t>(hand.Choose(static_cast<int>(items.size())))]);
    const Vec2 to(CloseUp().WorldToScreenPoint(slot->transform.Position()));
    hand.Down(from);
    // Starts at 1 because the hand is already at the item: step 5 is halfway and step 10 lands
    // exactly on the slot.
    for (int step = 1; step <= kCarrySteps; ++step)
      hand.MoveTo(glm::mix(from, to, static_cast<float>(step) / kCarrySteps));
    // Holds the piece over the slot for two frames before letting go, giving the contact time to
    // register; NailPrfTriggerCheck destroys a piece released without one.
    hand.Frames(2);
    hand.Up();
    hand.Seconds(0.6);
  }
  // Success is the design phase having ended, not the number of pieces dropped, so a piece that
  // failed to stick shows up as a failure here.
  return hand.WaitFor([] { return !Care().Running(nails_cutting_phases::kDesign); }, 3.0) ||
         Fail("the nails were not all decorated");
}

PlayerTable HandCarePlayer() {
  using namespace nails_cutting_phases;
  return {{
      {kClean,
       [](PlayerHand& hand) {
         return RubThenDone(hand, Care().CleaningCloth, Care().HandCleanPainter,
                            gestures::Zigzag(Care().HandCleanPlane->transform.Position()), Ui().HandCleaningDone);
       }},
      {kStraighten,
       [](PlayerHand& hand) {
         return RubThenDone(hand, Care().HairBrush, Care().HairBrushPainter,
                            gestures::Zigzag(Care().HairStraightPlane->transform.Position()), Ui().HandHairsDone);
       }},
      {kCut,
       [](PlayerHand& hand) {
         // The flag comes on after the clipper is selected, so once this wait succeeds CutterFrame
         // answers the strokes too.
         if (!hand.WaitFor([] { return Care().NailCutteractive; }, 5.0)) return Fail("the clipper never came to hand");
         return RubThenDone(hand, Care().NailCutter, Care().cuttedNailsPainter, AlongTheNails(), Ui().NailCuttingDOne);
       }},
      {kDesign, DecorateEveryNail},
      {kFinish,
       [](PlayerHand& hand) {
         return PressWhenShown(hand, Ui().HairBraidColorDone, 5.0) || Fail("the last Done never came");
       }},
  }};
}

ActivityRecord HandCareRecord() {
  ActivityRecord record;
  record.name = "NailsCuttingController";
  record.registerTemplate = RegisterNailsCuttingTemplate;
  record.buildPanels = [](const PanelSite& site) { BuildNailsCuttingPanels(site.canvas, site.ui); };
  record.uiHandlers = {
      UiHandler("HandCleaningDonePressed",
                [] {
                  // A press with no controller alive is ignored, but the hint is hidden all the
                  // same.
                  if (NailsCuttingController* care = NailsCuttingController::instance.Get()) care->HandCleaningDone();
                  Hide(&UIManager::InfinityIndication);
                }),
      UiHandler("HandsHairDonePressed",
                [] {
                  if (NailsCuttingController* care = NailsCuttingController::instance.Get()) care->HandHairsDone();
                  Hide(&UIManager::InfinityIndication);
                }),
      UiHandler("NailCuttingDonePressed",
                [] {
                  if (NailsCuttingController* care = NailsCuttingController::instance.Get()) care->NailsCuttingDone();
                  Hide(&UIManager::SwipeUpIndication);
                }),
  };
  record.player = HandCarePlayer();
  record.ending = NailsCuttingController::kEnding;
  return record;
}

// Runs during static initialisation, before the controller and managers exist; the functions in
// the record look them up when they are called.
const ActivityRegistration registration{HandCareRecord()};

}  // namespace
