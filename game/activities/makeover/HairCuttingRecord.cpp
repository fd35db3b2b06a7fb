/*
 * Registers the hair cut with the activity catalogue: its template, panels, button handlers,
 * ending and a player that can work through it. The handlers look up the live HairCutting2D and
 * pass the press on, or log an error when there is none. The player's table has one move per phase
 * and uses the same phase names as the controller.
 */
#include <string>

#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/FrontHairGestures.h"
#include "game/activities/makeover/HairCutting2D.h"
#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/FrontHairPanels.h"
#include "game/scenes/activities/HairCuttingTemplate.h"
#include "kits/touch/finger_updater.h"

namespace {

constexpr const char* kName = "HairCutting2D";

HairCutting2D* Live(const char* handler) {
  HairCutting2D* live = HairCutting2D::instance.Get();
  if (!live) engine::DebugLog::Error(std::string(handler) + ": there is no hair cut to take it");
  return live;
}

void HairCutterSelection(int index) {
  if (HairCutting2D* cut = Live("HairCutterSelection")) cut->HairCutterSelection(index);
}

void CuttingDonePressed() {
  HairCutting2D* cut = Live("CuttingDonePressed");
  if (!cut) return;
  // In its own attempt, so that a missing sound does not stop Done from reaching the activity.
  Attempt("The Done sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->Donebutton); });
  cut->HairCuttingDone();
}

bool CutterTaken() {
  const HairCutting2D& cut = *HairCutting2D::instance;
  // The finger updater serves as the sign that the cutter can be dragged: SetFollowing enables it
  // 2 seconds into the cut, after the slide.
  const auto* follow = cut.HairBrush ? cut.HairBrush->GetComponent<touch::FingerUpdater>() : nullptr;
  return follow && follow->Enabled();
}

// A cutter by the seed; strokes to the left across the fringe once it is in hand; Done.
PlayerTable HairCuttingPlayer() {
  using namespace hair_cutting_phases;
  return {{
      {kPick, [](PlayerHand& hand) { return front_hair_gestures::PickFrom(hand, UIManager::instance->hairCutterSelectionPanel, "HairCutter", kName); }},
      {kCut,
       [](PlayerHand& hand) {
         // Strokes made during the slide would not move the cutter. The limit of 5 seconds leaves
         // room for the 2 seconds the slide takes.
         if (!hand.WaitFor(CutterTaken, 5.0)) return gestures::GiveUp(kName, "the cutter never came to hand");
         const HairCutting2D& cut = *HairCutting2D::instance;
         gestures::Sweep(hand, front_hair_gestures::CloseUp(), *cut.HairBrush, cut.painter.Get(),
                         front_hair_gestures::LeftwardRows(*cut.SpritePlane));
         // Done is offered 5 seconds into the cut, so a wait of up to 8 seconds covers it even if
         // the strokes end early.
         return gestures::PressWhenShown(hand, UIManager::instance->CuttingDone, 8.0) ||
                gestures::GiveUp(kName, "Done never came");
       }},
  }};
}

// The lambda runs while this namespace-scope constant is initialised, so the record is registered
// without a call from elsewhere.
const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = kName;
  record.registerTemplate = RegisterHairCuttingTemplate;
  record.buildPanels = BuildHairCuttingPanels;
  record.uiHandlers = {UiPick("HairCutterSelection", HairCutterSelection), UiHandler("CuttingDonePressed", CuttingDonePressed)};
  record.player = HairCuttingPlayer();
  record.ending = HairCutting2D::kEnding;
  return record;
}()};

}  // namespace
