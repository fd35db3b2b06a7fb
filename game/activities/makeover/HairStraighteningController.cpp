/*
 * Runs the brushing of the cat's hair as an intro and a brushing phase. Both phases end by signal:
 * HairBrushControl ends the intro and gives the brush to the finger, and HairStrightDone ends the
 * brushing, after which Finish takes the brush away. The flattening itself happens in
 * HairColliderController, which also brings up the Done button that Finish hides.
 */
#include "game/activities/makeover/HairStraighteningController.h"

#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/UIManager.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<HairStraighteningController> HairStraighteningController::instance;

namespace {

using scene_parts::Needed;

const engine::Vec3 kCloseUp{0.13f, 28.9f, 69.23f};
const engine::Vec3 kCloseUpTurn{16.211f, -180.0f, 0.0f};
constexpr float kBrushOut = 15.0f;

UIManager& Ui() { return *UIManager::instance; }

}  // namespace

const engine::MessageTable& HairStraighteningController::Messages() const {
  // Both methods can be reached by these names, so the strings must stay the same as the ones
  // senders use. The table is built once, on the first call, and shared by later ones.
  static const engine::MessageTable table(
      &Component::Messages(), {engine::Message("HairBrushControl", &HairStraighteningController::HairBrushControl),
                               engine::Message("HairStrightDone", &HairStraighteningController::HairStrightDone)});
  return table;
}

void HairStraighteningController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  endAdBreak = false;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> HairStraighteningController::PhaseTable() {
  using namespace hair_straightening_phases;
  // Brush has no opening step of its own, because HairBrushControl switches the brush on right
  // after it ends the intro.
  return {
      {kIntro, "Here comes the brush", Gesture::Tap, PhaseStep(this, &HairStraighteningController::Intro), {},
       PhaseEnd::Signal(), {}},
      {kBrush, "Brush the frizzy locks on both sides", Gesture::Rub, {}, {}, PhaseEnd::Signal(),
       PhaseStep(this, &HairStraighteningController::Finish)},
  };
}

void HairStraighteningController::Start() { BeginPhases(); }

engine::Routine HairStraighteningController::Intro() {
  Attempt("Closing the cat's eyes", [] { GameController::instance->MAINANIM->Play("EyeClose"); });
  Attempt("The close-up camera", [] {
    engine::Transform& camera = GameController::instance->maincamera->transform;
    tween::MoveLocal(camera, kCloseUp, 2.0f);
    tween::TurnLocal(camera, kCloseUpTurn, 2.0f);
  });
  Attempt("The brushing hint", [] { Ui().InfinityIndication->SetActive(true); });
  // The routine returns while the camera is still moving; the phase itself lasts until
  // HairBrushControl signals its end.
  co_return;
}

void HairStraighteningController::SetBrushing(bool on) {
  Needed<touch::FingerUpdater>(hairBrush, "finger updater").SetEnabled(on);
  Needed<touch::ManualTranslator>(hairBrush, "manual translator").SetEnabled(on);
  // The collider goes on and off with the finger control, so locks are met only while the player
  // has the brush.
  Needed<engine::BoxCollider>(haircollider, "box collider").SetEnabled(on);
}

void HairStraighteningController::HairBrushControl() {
  // EndPhase doubles as the check: it gives false when the intro is not the running phase, and
  // then neither the animator nor the brush is touched.
  if (!EndPhase(hair_straightening_phases::kIntro)) {
    engine::DebugLog::Warning(Describe() + ": the brush's intro ended twice; the second end is ignored");
    return;
  }
  // The animator goes off before the finger takes over, so the intro does not play on while the
  // player moves the brush.
  Attempt("Ending the brush's intro", [&] { hairAnimator->SetEnabled(false); });
  Attempt("Taking the brush", [&] { SetBrushing(true); });
}

void HairStraighteningController::HairStrightDone() {
  // A press during the intro or after the brushing has ended changes nothing but the log.
  if (!EndPhase(hair_straightening_phases::kBrush))
    engine::DebugLog::Warning(Describe() + ": Done while the brush is not in use; the press is ignored");
}

engine::Routine HairStraighteningController::Finish() {
  Attempt("Hiding Done", [] { Ui().HairStraighteningDone->SetActive(false); });
  Attempt("Sending the brush away", [&] { tween::MoveLocal(hairBrush->transform, tween::Axis::X, kBrushOut, 2.0f); });
  Attempt("Letting go of the brush", [&] { SetBrushing(false); });
  Attempt("Hiding the brushing hint", [] { Ui().InfinityIndication->SetActive(false); });
  // Holds the end of the phase for the 2 seconds in which the brush slides out.
  co_await engine::Seconds(2.0);
}
