#include "game/activities/makeover/EyePaintingLayerBase.h"

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "game/activities/makeover/FaceCloseUp.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "kits/paint/change_counter.h"
#include "kits/paint/paintable.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/value_tweens.h"

namespace {

using engine::Vec3;
using ObjectRef = EyePaintingLayerBase::ObjectRef;
using scene_parts::FirstChild;
using scene_parts::Needed;

// While the finger rubs, the camera drifts a little against the stroke.
const Vec3 kDriftWhenLeft{-1.62f, 25.77f, 58.45f};
const Vec3 kDriftWhenRight{-2.65f, 25.77f, 58.45f};
const Vec3 kPainterRest{-2.8125f, 0.072f, 2.87f};
const Vec3 kBristlesRest{-0.00216f, 0.0445f, -0.06f};
constexpr float kPainterGone = -13.3f;
// Large enough to cover the whole face once the player is done.
constexpr float kFinishingRadius = 5.0f;

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }

void Show(const ObjectRef& object, bool shown) { object->SetActive(shown); }

engine::SkinnedMeshRenderer& Bristles(const ObjectRef& painter) {
  auto* skinned = FirstChild(painter).GetComponent<engine::SkinnedMeshRenderer>();
  if (!skinned) throw engine::MissingObject(painter->Name() + "'s brush has no skinned mesh");
  return *skinned;
}

void Follow(const ObjectRef& painter, bool following) {
  Needed<touch::FingerUpdater>(painter, "finger updater").SetEnabled(following);
}

}  // namespace

void EyePaintingLayerBase::Wake() {
  if (!ClaimInstance()) return;
  OnVariableChange.Add([this](float newValue) { OnOnVariableChange(newValue); });
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> EyePaintingLayerBase::PhaseTable() {
  using namespace eye_painting_phases;
  return {
      {kPick, "Pick a pattern for the eyes", Gesture::Tap, PhaseStep(this, &EyePaintingLayerBase::sceneDelayer), {},
       PhaseEnd::Signal(), {}},
      {kPaint, "Rub the pattern around the eyes", Gesture::Rub, PhaseStep(this, &EyePaintingLayerBase::BringOutTheBrush), {},
       PhaseEnd::Done([this] { return MemberNextButton(); }, 2.0), PhaseStep(this, &EyePaintingLayerBase::NextButtonRoutine)},
      {kComplete, "All done? Finish the look", Gesture::Tap, PhaseStep(this, &EyePaintingLayerBase::OfferComplete), {},
       PhaseEnd::Done([] { return Ui().StencilActivityComplete; }, 0.0), {}},
  };
}

void EyePaintingLayerBase::ValueChangeVariable(float value) {
  if (value == valueChangeVariable) return;
  valueChangeVariable = value;
  OnVariableChange.Invoke(value);
}

// The count is announced for whoever wants it; the painting itself asks nothing of it.
void EyePaintingLayerBase::OnOnVariableChange(float) {}

ObjectRef EyePaintingLayerBase::MemberPanel() const { return Ui().*(Parts().panel); }
ObjectRef EyePaintingLayerBase::MemberNextButton() const { return Ui().*(Parts().nextButton); }

void EyePaintingLayerBase::Start() { BeginPhases(); }

engine::Routine EyePaintingLayerBase::sceneDelayer() {
  Attempt("The member's first step", [&] { ExtraStartStep(); });
  Attempt("Letting the face be painted", [&] { Needed<paint::Paintable>(Game().FACE, "paintable").SetEnabled(true); });
  CloseUpOnTheFace();
  co_await engine::Seconds(2.0);
  Attempt("Swapping in the paintable face", [&] {
    Show(Game().FACE2, false);
    Show(Game().FACE, true);
  });
  Attempt("Showing the patterns", [&] { Show(MemberPanel(), true); });
}

void EyePaintingLayerBase::Arm(const TexturePtr& pattern) {
  if (!pattern) {
    engine::DebugLog::Error(Describe() + ": the chosen pattern has no picture; nothing is armed");
    return;
  }
  blendMode = {paint::BlendKind::ReplaceCustom, engine::Color::White, pattern, engine::Vec4(1.0f)};
  Attempt("Arming the brush", [&] { Needed<paint::SphereBrush>(PAINT, "sphere brush").blendMode = blendMode; });
  // The face keeps painting over what it shows; the counter follows how much of it still
  // differs from the pattern.
  Attempt("The face's counter", [&] { Needed<paint::ChangeCounter>(Game().FACE, "counter").SetReference(pattern); });
  if (!EndPhase(eye_painting_phases::kPick))
    engine::DebugLog::Warning(Describe() + ": a pattern was picked after the pick; only the brush changes");
}

// Next is offered 2 s after the pick, whatever has been painted.
engine::Routine EyePaintingLayerBase::BringOutTheBrush() {
  Attempt("Bringing out the brush", [&] {
    Show(Painter, true);
    Show(MemberPanel(), false);
  });
  paintdone = false;
  Attempt("The rubbing hint", [&] { Show(Ui().InfinityIndication, true); });
  co_return;
}

// A touch that goes down on the interface (Next, the home button) is a press, not a stroke:
// it neither paints nor carries the brush, and Next's own sound is not drowned out.
void EyePaintingLayerBase::StepPhase() {
  if (paintdone) return;
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerDown()) {
    stroking_ = !input.PointerOverUI();
    if (stroking_) TouchBegan();
  }
  if (!stroking_) return;
  if (input.PointerHeld()) TouchHeld();
  if (input.PointerUp()) {
    stroking_ = false;
    TouchEnded();
  }
}

void EyePaintingLayerBase::TouchBegan() {
  Follow(Painter, true);
  Show(Ui().InfinityIndication, false);
  Trailparticle->Play();
  Sound().PlayMulti(Sound().Eyepaint);
}

void EyePaintingLayerBase::TouchHeld() {
  ValueChangeVariable(static_cast<float>(Needed<paint::ChangeCounter>(Game().FACE, "counter").Count()));
  BendTowards(100.0f);
  const float moved = GetWorld().Input().Axis("Mouse X");
  if (moved == 0.0f) return;
  if (tween::Motion* drifting = drift_.Get()) drifting->Kill();
  drift_ = &tween::MoveLocal(Game().maincamera->transform, moved < 0.0f ? kDriftWhenLeft : kDriftWhenRight, 2.0f);
}

void EyePaintingLayerBase::TouchEnded() {
  Show(Ui().InfinityIndication, true);
  Follow(Painter, false);
  tween::MoveLocal(Painter->transform, kPainterRest, 0.0f);
  Sound().StopPlaySingle();
  Trailparticle->Stop();
  tween::MoveLocal(FirstChild(Painter).transform, kBristlesRest, 0.5f);
  BendTowards(0.0f);
}

void EyePaintingLayerBase::BendTowards(float target) {
  blendInComValue = target;
  blendShapeWeight = Bristles(Painter).GetBlendShapeWeight(0);
  // A new bend replaces the one under way, which would only be overwritten.
  if (tween::Motion* bending = bend_.Get()) bending->Kill();
  bend_ = &tween::Value(
               tween::Binding(*this), [this] { return blendShapeWeight; },
               [this](const float& weight) { blendShapeWeight = weight; }, target, blendInSpeed)
               .Curve(ease)
               .EachStep([this] { onupdate(); });
}

void EyePaintingLayerBase::onupdate() { Bristles(Painter).SetBlendShapeWeight(0, blendShapeWeight); }

void EyePaintingLayerBase::NextButton() { PressDone("NextButton"); }

// Owned by the activity, so a load that destroys it stops the routine with it; the waits
// are on the real clock. A step that cannot be carried out is logged and the rest goes on,
// so the complete button always comes.
engine::Routine EyePaintingLayerBase::NextButtonRoutine() {
  paintdone = true;
  Attempt("Putting Next away", [&] {
    Sound().StopPlaySingle();
    Show(MemberNextButton(), false);
    Show(Ui().InfinityIndication, false);
  });
  // A second finger may press Next while the first still rubs.
  Attempt("Stopping the trail", [&] { Trailparticle->Stop(); });
  Attempt("Widening the brush", [&] { Needed<paint::SphereBrush>(PAINT, "sphere brush").radius = kFinishingRadius; });
  co_await engine::RealSeconds(1.0);

  // Without a pattern to show the painted face stays up: hiding it first would leave the
  // cat with no face at all.
  Attempt("The whole pattern on the face", [&] {
    const TexturePtr shown = EndTexture();
    if (!shown) throw engine::MissingObject("no pattern was chosen to show on the face");
    Needed<engine::SkinnedMeshRenderer>(Game().FACE2, "skinned mesh").MaterialInstance(0)->SetMainTexture(shown);
    Show(Game().FACE, false);
    Show(Game().FACE2, true);
  });
  Attempt("Sending the brush away", [&] {
    Follow(Painter, false);
    Needed<touch::ManualTranslator>(Painter, "manual translator").SetEnabled(false);
    tween::MoveLocal(Painter->transform, tween::Axis::X, kPainterGone, 2.0f);
  });
  co_await engine::RealSeconds(2.0);
}

engine::Routine EyePaintingLayerBase::OfferComplete() {
  paintdone = true;
  StartRoutine(delayer());
  Attempt("Offering the complete button", [&] { Show(Ui().StencilActivityComplete, true); });
  co_return;
}

engine::Routine EyePaintingLayerBase::delayer() {
  SetEnabled(false);
  co_await engine::Seconds(2.0);
  Attempt("Putting the brush away", [&] { Show(Painter, false); });
}
