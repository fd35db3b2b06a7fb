/*
 * Runs the blush in three phases: a pattern is picked, a brush is picked, and the brush is rubbed
 * over the face until Done. The two selection methods end their own phases, and the last one is
 * armed by a delayed message. StepPhase turns touches into strokes, but only while painterenable
 * is set, between PaintEnable and Finish. FACE is the face that takes paint and is on show from
 * sceneDelayer until Finish, which swaps FACE2 back in; activeBlushTexture links the first pick to
 * that last step.
 */
#include "game/activities/makeover/BlushController.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/makeover/FaceCloseUp.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/OwnAudio.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolManager.h"
#include "game/core/UIManager.h"
#include "kits/paint/paintable.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"

engine::Ref<BlushController> BlushController::instance;

namespace {

using engine::Vec3;
using ObjectRef = BlushController::ObjectRef;
using scene_parts::FirstChild;
using scene_parts::Needed;

// Both the length of the slide and the time PaintEnable waits for it, so the brush can paint only
// once it has arrived.
constexpr float kSlideIn = 1.0f;
constexpr float kSnapBack = 0.1f;
// Done comes this long after the brush has arrived: 4 s after the brush was chosen.
constexpr double kDoneAfterArrival = 3.0;
constexpr float kBent = 100.0f;

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }

void Show(const ObjectRef& object, bool shown) { object->SetActive(shown); }

// Looked up afresh on each call from the painter's first child, the same object UpdateBlushTool is
// given, so no reference to an earlier brush is kept.
engine::SkinnedMeshRenderer& Bristles(const ObjectRef& painter) {
  auto* skinned = FirstChild(painter).GetComponent<engine::SkinnedMeshRenderer>();
  if (!skinned) throw engine::MissingObject(painter->Name() + "'s brush has no skinned mesh");
  return *skinned;
}

}  // namespace

// PaintEnable reaches BlushActiver by this name through CallLater, so the two strings must match.
const engine::MessageTable& BlushController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("BlushActiver", &BlushController::BlushActiver)});
  return table;
}

void BlushController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

// The first two phases end by EndPhase from the selection methods. The zero delay on Blush leaves
// the timing of Done to PaintEnable.
std::vector<Phase> BlushController::PhaseTable() {
  using namespace blush_phases;
  return {
      {kPattern, "Pick a blush for the cheeks", Gesture::Tap, PhaseStep(this, &BlushController::sceneDelayer), {},
       PhaseEnd::Signal(), {}},
      {kTool, "Pick a brush", Gesture::Tap, PhaseStep(this, &BlushController::OfferTools), {}, PhaseEnd::Signal(), {}},
      {kBlush, "Rub the blush onto both cheeks", Gesture::Rub, PhaseStep(this, &BlushController::PaintEnable), {},
       PhaseEnd::Done([] { return Ui().blushDone; }, 0.0, PhaseEnd::Clock::Armed),
       PhaseStep(this, &BlushController::Finish)},
  };
}

void BlushController::Start() {
  Attempt("Letting the face be painted", [] { Needed<paint::Paintable>(Game().FACE, "paintable").SetEnabled(true); });
  // The camera is sent off before the phases begin, and the first phase then waits 2 s before it
  // shows anything.
  CloseUpOnTheFace();
  BeginPhases();
}

engine::Routine BlushController::sceneDelayer() {
  co_await engine::Seconds(2.0);
  PlayOwnAudio(*this);
  Attempt("Swapping in the paintable face", [] {
    // Both faces change in one step, so there is no moment with neither or both on view.
    Show(Game().FACE2, false);
    Show(Game().FACE, true);
  });
  Attempt("Showing the blush patterns", [] { Show(Ui().blushSelectionPanel, true); });
}

bool BlushController::OffersPattern(int index) const {
  return handler_checks::InList(Describe(), index, blushTextures.size(), "blushTextures");
}

void BlushController::SelectBlushTexture(int index) {
  if (!OffersPattern(index)) return;
  if (!Running(blush_phases::kPattern)) {
    engine::DebugLog::Warning(Describe() + ": a blush pattern was picked while none was asked for");
    return;
  }
  Attempt("Putting the patterns away", [] { Show(Ui().blushSelectionPanel, false); });
  // Kept beyond this phase: the brush paints with it now and Finish lays it on whole. It stays
  // null until a pattern is picked.
  activeBlushTexture = blushTextures[static_cast<size_t>(index)];
  blendMode = {paint::BlendKind::ReplaceCustom, engine::Color::White, activeBlushTexture, engine::Vec4(1.0f)};
  Attempt("Arming the brush", [&] { Needed<paint::SphereBrush>(PAINT, "sphere brush").blendMode = blendMode; });
  // Comes last, so the next phase opens with the panel away and the brush already loaded.
  EndPhase(blush_phases::kPattern);
}

engine::Routine BlushController::OfferTools() {
  Attempt("Showing the brushes", [] { Show(Ui().blushToolSelectionPanel, true); });
  co_return;
}

// The brush model is the tool manager's to hand out; an index it does not know is its own
// error line, and the brush in hand stays the one it was.
void BlushController::BlusherToolSelection(int index) {
  if (!Running(blush_phases::kTool)) {
    engine::DebugLog::Warning(Describe() + ": a brush was picked while none was asked for");
    return;
  }
  Attempt("Putting the brushes away", [] { Show(Ui().blushToolSelectionPanel, false); });
  Attempt("The chosen brush", [&] { ToolManager::instance->UpdateBlushTool(&FirstChild(Painter), index); });
  // Stands outside the attempts above, so the phase moves on whatever became of the brush model.
  EndPhase(blush_phases::kTool);
}

// The slide takes 1 s and the delayed call 3 s more, so Done is armed 4 s after the phase opens,
// whether or not the face has been rubbed.
engine::Routine BlushController::PaintEnable() {
  Attempt("Bringing in the brush", [&] {
    Show(Painter, true);
    tween::MoveLocal(Painter->transform, kPainterRest, kSlideIn);
    Show(outLine, true);
  });
  co_await engine::Seconds(kSlideIn);
  CallLater("BlushActiver", kDoneAfterArrival);
  painterenabler();
  Attempt("The rubbing hint", [] { Show(Ui().InfinityIndication, true); });
}

void BlushController::painterenabler() {
  painterenable = true;
  // The wait and the slide are equally long, so the tween may have a last step left; ending it
  // keeps it from pulling against the finger.
  Attempt("Stopping the brush where it is", [&] { tween::KillTweensOf(*Painter); });
}

// Done shows at once once armed: the delay is the call's.
void BlushController::BlushActiver() { ArmDone(); }

// A touch that goes down on the interface (Done, the home button) is a press, not a rub;
// so is one that went down before the brush could paint.
void BlushController::StepPhase() {
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (!painterenable) {
    // A finger that went down early and is still down when painting opens does not count as a
    // stroke; it must lift and touch again.
    stroking_ = false;
    return;
  }
  // Began, held and ended are tested in turn and not as alternatives, so a tap that does all three
  // in one step still takes the brush and puts it back.
  if (touch.began) {
    stroking_ = true;
    TouchBegan();
  }
  if (!stroking_) return;
  if (touch.held) TouchHeld(touch);
  if (touch.ended) {
    stroking_ = false;
    TouchEnded();
  }
}

// Everything done here is undone in TouchEnded: the selection, the hint, the trail and the tip. A
// step added to one needs its match in the other.
void BlushController::TouchBegan() {
  Attempt("Taking the brush", [&] { Needed<touch::Selectable>(Painter, "selectable").Select(); });
  Attempt("Hiding the rubbing hint", [] { Show(Ui().InfinityIndication, false); });
  Attempt("The trail", [&] { Trailparticle->Play(); });
  Attempt("The brush's tip", [&] { Show(PAINT, true); });
}

// The bristles trail behind an upward or downward stroke; a sideways one leaves them as
// they were, and a finger held still lets the painting sound stop.
void BlushController::TouchHeld(const SceneTouch& touch) {
  Attempt("Rubbing", [&] {
    if (touch.movedX == 0.0f && touch.movedY == 0.0f) Sound().StopPlaySingle();
    // A move of (0, 2) sets the weights to 0 and 100, and (0, -2) sets 100 and 0. With (5, 0)
    // neither branch runs, and a sound already playing is left alone.
    if (touch.movedY > 0.0f) {
      Sound().PlayMusicInDrag(Sound().Eyepaint);
      Bend(0.0f, kBent);
    } else if (touch.movedY < 0.0f) {
      Sound().PlayMusicInDrag(Sound().Eyepaint);
      Bend(kBent, 0.0f);
    }
  });
}

// The trail goes with the stroke: a brush at rest does not sparkle on.
void BlushController::TouchEnded() {
  Attempt("Showing the rubbing hint", [] { Show(Ui().InfinityIndication, true); });
  Attempt("The trail", [&] { Trailparticle->Stop(); });
  Attempt("Putting the brush back", [&] {
    Needed<touch::Selectable>(Painter, "selectable").Deselect();
    tween::MoveLocal(Painter->transform, kPainterRest, kSnapBack);
    // Weights last until they are set again, so without this the brush would rest with its
    // bristles still bent.
    Bend(0.0f, 0.0f);
    // PAINT carries the sphere brush, so it is put out of use while the brush slides back to its
    // rest.
    Show(PAINT, false);
  });
}

// Writes both shapes on every call, so turning from an upward to a downward stroke gives 100 and
// 0, not 100 and 100.
void BlushController::Bend(float oneWay, float otherWay) {
  engine::SkinnedMeshRenderer& bristles = Bristles(Painter);
  bristles.SetBlendShapeWeight(0, oneWay);
  bristles.SetBlendShapeWeight(1, otherWay);
}

void BlushController::BlushDone() { PressDone("blushDoneButton"); }

// Whatever was rubbed, both faces now wear the whole pattern.
engine::Routine BlushController::Finish() {
  // Both flags go first. With a finger still down, StepPhase then never reaches TouchEnded, which
  // would bring the hint back after it is hidden here.
  painterenable = false;
  stroking_ = false;
  Attempt("Hiding the rubbing hint", [] { Show(Ui().InfinityIndication, false); });
  Attempt("Putting the brush away", [&] { Show(Painter, false); });
  Attempt("The whole pattern on both faces", [&] {
    // Thrown before either face is touched, so without a pattern both keep their textures and FACE
    // stays on show.
    if (!activeBlushTexture) throw engine::MissingObject("no blush pattern was chosen to show on the face");
    Needed<engine::SurfaceRenderer>(Game().FACE, "mesh").MaterialInstance(0)->SetMainTexture(activeBlushTexture);
    Needed<engine::SkinnedMeshRenderer>(Game().FACE2, "skinned mesh").MaterialInstance(0)->SetMainTexture(activeBlushTexture);
    // The faces are swapped only after FACE2 has its pattern, so it never appears bare.
    Show(Game().FACE, false);
    Show(Game().FACE2, true);
  });
  Attempt("Putting the outline away", [&] { Show(outLine, false); });
  co_return;
}
