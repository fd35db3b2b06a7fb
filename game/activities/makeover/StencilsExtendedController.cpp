/*
 * Runs a set of eye stencils as a chain of phases, two for each stencil and one to finish.
 * CurrentSelectedStencil links them: the sheet, the brush colour and the new layer are read
 * through it, and SheetOff moves it on after a peel. StickerPaint and stickerblend tell StepPhase
 * whether a touch paints or peels. Paint ends through NextBlendButton, and peel through the
 * animation's StickerAutomater and then finisher, so those messages must arrive in that order.
 */
#include "game/activities/makeover/StencilsExtendedController.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/makeover/StencilSteps.h"
#include "game/activities/makeover/StickerPeel.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/OwnAudio.h"
#include "game/core/PartCopy.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"

engine::Ref<StencilsExtendedController> StencilsExtendedController::instance;

namespace {

using engine::Vec3;
using ObjectRef = StencilsExtendedController::ObjectRef;
using scene_parts::FirstChild;
using scene_parts::Needed;
using namespace stencil_steps;

const Vec3 kCloseUp{-2.39f, 25.77f, 58.45f};
const Vec3 kCloseUpTurn{16.211f, -180.0f, 0.0f};
// Both drifts differ from kCloseUp in x alone: a stroke to the left moves the camera by +0.77, one
// to the right by -0.26.
const Vec3 kDriftWhenLeft{-1.62f, 25.77f, 58.45f};
const Vec3 kDriftWhenRight{-2.65f, 25.77f, 58.45f};
const Vec3 kBrushRest{-2.81f, 0.072f, 2.87f};
// The sheet's parent moves on by this much for each stencil and is not moved back, so the third
// sheet lies 0.021 from where the parent began.
constexpr float kSheetStep = 0.007f;
constexpr float kSheetOnFace = -1.082f;
// Local x of the sheet's parent between stencils; the slide runs from here to kSheetOnFace.
constexpr float kSheetWaiting = -10.0f;
constexpr float kLayerStep = 0.005f;
constexpr float kPeelSpeed = 1.5f;
constexpr float kBent = 100.0f;

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }

engine::SkinnedMeshRenderer& Bristles(const ObjectRef& brush) {
  return Needed<engine::SkinnedMeshRenderer>(&FirstChild(brush), "skinned mesh");
}

}  // namespace

// Senders reach these handlers by the quoted names, so a renamed method must keep its string. The
// table is built on the first call and extends the one of Component.
const engine::MessageTable& StencilsExtendedController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("NextBlendButton", &StencilsExtendedController::NextBlendButton),
      engine::Message("StickerAutomater", &StencilsExtendedController::StickerAutomater),
      engine::Message("finisher", &StencilsExtendedController::finisher),
  });
  return table;
}

void StencilsExtendedController::Wake() {
  // An instance that fails to claim the singleton leaves its settings untouched.
  if (!engine::ClaimSingleton(instance, *this)) return;
  endReportsCompletion = true;
  endJingle = false;
}

void StencilsExtendedController::Start() {
  PlayOwnAudio(*this);
  Attempt("Taking the Next button", [&] { nextStencil = Ui().StencilNextButton; });
  // The first child of FACE2 is taken now, before CopyLayer adds copies under the same face; it is
  // the pattern for each of those layers.
  Attempt("Finding the eye patch", [&] { EyePatch = &FirstChild(Game().FACE2); });
  Attempt("Closing the cat's eyes", [] { Game().MAINANIM->Play("EyeClose"); });
  Attempt("The close-up camera", [] {
    engine::Transform& camera = Game().maincamera->transform;
    tween::MoveLocal(camera, kCloseUp, 2.0f);
    tween::TurnLocal(camera, kCloseUpTurn, 2.0f);
  });
  Click();
  ChooseSet();
  // This must be set before BeginPhases, because SheetRoutine looks up its stencil through it.
  CurrentSelectedStencil = 0;
  // The set decides how many stencils there are, so the phases are laid out once it is chosen.
  SetPhases(PhaseTable(), kEnding);
  BeginPhases();
  Attempt("The greeting", [] { Sound().PlayVoiceline(Sound().EyePainting); });
  Attempt("The painting hint", [] { Show(Ui().InfinityIndication, true); });
}

// A paint and a peel for each stencil of the set. A set with nothing to paint goes
// straight to its finished face, so the player is never left waiting for a sheet.
std::vector<Phase> StencilsExtendedController::PhaseTable() {
  using namespace eye_stencil_phases;
  // Turns a member routine into a callable that starts it on this controller. It holds a bare
  // `this`, so the phases must not outlive the controller.
  auto step = [this](engine::Routine (StencilsExtendedController::*routine)()) {
    return [this, routine] { return (this->*routine)(); };
  };
  std::vector<Phase> phases;
  const EyeLayer1* set = CurrentSet();
  const size_t stencils = set ? set->Stencils.size() : 0;
  if (stencils == 0)
    engine::DebugLog::Error(Describe() + ": set " + std::to_string(SelectedStencilIndex) +
                            " has no stencil 0; the face is finished as it is");
  // A set of three stencils gives 3 * 2 + 1 = 7 phases. The pairs are alike and carry no index;
  // which stencil a pair works on depends on CurrentSelectedStencil when its routines run.
  for (size_t i = 0; i < stencils; ++i) {
    phases.push_back({kPaint, "Paint over the stencil", Gesture::Rub, step(&StencilsExtendedController::SheetRoutine),
                      step(&StencilsExtendedController::PaintReady), PhaseEnd::Signal(), {}});
    // Peel has no opening routine, since NextBlendButton has already swapped the sheets and
    // readied the animation.
    phases.push_back({kPeel, "Hold and swipe to peel it off", Gesture::Swipe, {}, {}, PhaseEnd::Signal(),
                      step(&StencilsExtendedController::SheetOff)});
  }
  phases.push_back({kComplete, "All done? Finish the look", Gesture::Tap,
                    step(&StencilsExtendedController::FinishRoutine), {},
                    PhaseEnd::Done([] { return Ui().StencilActivityComplete; }, 0.0), {}});
  return phases;
}

// A newcomer always meets the same set; it is marked at once, so a run left halfway
// does not show it again.
void StencilsExtendedController::ChooseSet() {
  engine::SettingsStore& settings = GetWorld().Settings();
  const int sets = static_cast<int>(Layer1.size());
  // Zero or less counts as a first run.
  if (settings.GetInt("FirstTime") <= 0) {
    settings.SetInt("FirstTime", 1);
    SelectedStencilIndex = kFirstTimeSet;
  } else if (sets > 0) {
    SelectedStencilIndex = GetWorld().Rng().Range(0, sets);
  }
  // The newcomer's index 8 needs at least nine sets: with five, 8 >= 5 and the index falls back to
  // 0. With no sets at all the index stays as it is and CurrentSet answers null.
  if (SelectedStencilIndex >= sets && sets > 0) {
    engine::DebugLog::Error(Describe() + ": there is no stencil set " + std::to_string(SelectedStencilIndex) +
                            " of " + std::to_string(sets) + "; the first is used");
    SelectedStencilIndex = 0;
  }
}

// Gives null for an index outside Layer1, which covers an empty list. The pointer leads into the
// vector, so it does not survive a change to Layer1's size.
const EyeLayer1* StencilsExtendedController::CurrentSet() const {
  if (SelectedStencilIndex < 0 || SelectedStencilIndex >= static_cast<int>(Layer1.size())) return nullptr;
  return &Layer1[static_cast<size_t>(SelectedStencilIndex)];
}

// Null when either the set or the stencil index is out of range; callers must check before using
// it.
const EyeLayer2* StencilsExtendedController::Current() const {
  const EyeLayer1* set = CurrentSet();
  if (!set || CurrentSelectedStencil < 0 || CurrentSelectedStencil >= static_cast<int>(set->Stencils.size()))
    return nullptr;
  return &set->Stencils[static_cast<size_t>(CurrentSelectedStencil)];
}

// The sheet takes the brush once it is nearly over the eyes.
engine::Routine StencilsExtendedController::SheetToPaint() {
  // Half a second into the two-second slide that SheetRoutine starts.
  co_await engine::Seconds(0.5);
  Attempt("The sheet to paint", [&] { Show(ActivePaintablesticker, true); });
}

engine::Routine StencilsExtendedController::SheetRoutine() {
  if (!Current()) co_return;
  // A copy holds its own share of the design texture, so the steps below do not depend on Layer1
  // staying unchanged.
  const EyeLayer2 stencil = *Current();
  const std::string which =
      "Eye stencil " + std::to_string(CurrentSelectedStencil) + " of set " + std::to_string(SelectedStencilIndex);
  Click();
  const auto cut = CutOut(t2, stencil.StencilTexture, stencil_cut_out::Hole::ClearWhite, which, true);
  // PaintableSticker stays an unpainted pattern; painting goes to a new copy, so no stencil starts
  // with the strokes of the one before.
  Attempt("A fresh sheet to paint", [&] {
    engine::SceneObject& original = *PaintableSticker;
    engine::SceneObject* parent = original.Parent();
    if (!parent) throw engine::MissingObject(original.Name() + " has no parent to copy it under");
    engine::SceneObject& copy = CopyPart(original, *parent, false);
    copy.transform.SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    SharedMaterial(&copy).SetMainTexture(cut);
    // Assigned last, so SheetToPaint and NextBlendButton are handed a new sheet only after it has
    // its cut-out texture.
    ActivePaintablesticker = &copy;
  });
  Attempt("The sheet slides in", [&] {
    // The step along z comes before the slide, which changes x alone and so keeps the new depth.
    MoveAlongOwnZ(*stickerparent, kSheetStep);
    tween::MoveLocal(stickerparent->transform, tween::Axis::X, kSheetOnFace, 2.0f);
    Show(stickerparent, true);
  });
  Click();
  Attempt("Bringing the brush", [&] { Show(painter, true); });
  nailactivecolor = stencil.TextureColor;
  Attempt("The brush's colour", [&] {
    Needed<paint::SphereBrush>(paintspherepainter, "sphere brush").blendMode.color = nailactivecolor;
    // This is the sheet that NextBlendButton shows in place of the painted one; it is coloured
    // ahead so that the peeled sheet matches the paint.
    Needed<engine::SurfaceRenderer>(sticker, "renderer").MaterialInstance(0)->SetMainColor(nailactivecolor);
    brushTipMaterial->SetMainColor(nailactivecolor);
  });
  // Started as a routine of its own, so this one ends without waiting for the sheet to appear.
  StartRoutine(SheetToPaint());
}

// Painting is allowed two seconds after the sheet came, and Next four seconds later,
// whatever was painted.
engine::Routine StencilsExtendedController::PaintReady() {
  // The wait matches the two-second slide in SheetRoutine; change them together, or painting opens
  // while the sheet is still moving.
  co_await engine::RealSeconds(2.0);
  Attempt("Readying the brush", [&] { Show(paintspherepainter, true); });
  // From here StepPhase passes touches to the brush.
  StickerPaint = true;
  co_await engine::Seconds(4.0);
  Attempt("Offering Next", [&] { Show(nextStencil, true); });
  // Without this flag NextBlendButton turns the press away, even with the button on screen.
  nextOffered_ = true;
}

void StencilsExtendedController::StepPhase() {
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (StickerPaint) {
    // The end is handled before the beginning: if one step reports both, the brush is put away and
    // then taken up again, and stays ready for the new stroke.
    if (touch.ended) PaintEnded();
    if (touch.began) PaintBegan();
    if (touch.held) PaintHeld(touch);
  }
  if (stickerblend)
    Attempt("Peeling the sheet", [&] { PeelStep(touch, *stickeranim, kPeelSpeed); });
}

void StencilsExtendedController::PaintEnded() {
  Attempt("Lifting the brush", [&] { Show(paintspherepainter, false); });
  Attempt("The brush goes back", [&] { tween::MoveLocal(painter->transform, kBrushRest, 0.5f); });
  Attempt("The brush's sound stops", [] { Sound().StopPlaySingle(); });
  Attempt("The painting hint", [] { Show(Ui().InfinityIndication, false); });
}

void StencilsExtendedController::PaintBegan() {
  Attempt("Setting the brush down", [&] { Show(paintspherepainter, true); });
  Attempt("Taking the brush", [&] {
    // Ends the move back to kBrushRest that PaintEnded started, which would otherwise pull the
    // brush away from the finger.
    tween::KillTweensOf(painter->transform);
    Needed<touch::Selectable>(painter, "selectable").Select();
  });
  Attempt("The painting hint", [] { Show(Ui().InfinityIndication, false); });
  Attempt("The trail", [&] { Trailparticle->Play(); });
}

// The bristles bend away from the stroke, and the camera drifts a little against it.
void StencilsExtendedController::PaintHeld(const SceneTouch& touch) {
  // The sound stops only when the finger is quite still. A purely vertical stroke, such as movedX
  // 0 and movedY 3, bends the bristles but leaves the sound and the camera as they were.
  if (touch.movedX == 0.0f && touch.movedY == 0.0f) Attempt("A still brush", [] { Sound().StopPlaySingle(); });
  Attempt("Bending the bristles", [&] {
    engine::SkinnedMeshRenderer& bristles = Bristles(painter);
    // The opposite shape is cleared first so that the two bends do not add up; with no vertical
    // movement the last bend stays.
    if (touch.movedY > 0.0f) {
      bristles.SetBlendShapeWeight(1, 0.0f);
      bristles.SetBlendShapeWeight(0, kBent);
    } else if (touch.movedY < 0.0f) {
      bristles.SetBlendShapeWeight(0, 0.0f);
      bristles.SetBlendShapeWeight(1, kBent);
    }
  });
  if (touch.movedX == 0.0f) return;
  Attempt("The brush's sound", [] { Sound().PlayMusicInDrag(Sound().Eyepaint); });
  Attempt("The camera drifts", [&] {
    // The earlier drift is ended first, so that two moves do not pull the camera at once.
    if (tween::Motion* drifting = drift_.Get()) drifting->Kill();
    drift_ = &tween::MoveLocal(Game().maincamera->transform, touch.movedX < 0.0f ? kDriftWhenLeft : kDriftWhenRight, 2.0f);
  });
}

void StencilsExtendedController::NextBlendButton() {
  const EyeLayer2* current = Current();
  // Next is offered once per stencil; a second press of it finds nothing to finish.
  if (!nextOffered_ || !current || !Running(eye_stencil_phases::kPaint)) {
    engine::DebugLog::Warning(Describe() + ": Next is not on offer now; the press is ignored");
    return;
  }
  nextOffered_ = false;
  const EyeLayer2 stencil = *current;
  // Painting closes before stickerblend opens the peel below, so one touch does not do both.
  StickerPaint = false;
  Attempt("Hiding the hint", [] { Show(Ui().InfinityIndication, false); });
  Attempt("The camera settles", [] { tween::MoveLocal(Game().maincamera->transform, kCloseUp, 1.0f); });
  CopyLayer(stencil);
  Attempt("The painted sheet", [&] {
    // The same sheet and design are cut again, this time with the ClearOnly hole instead of the
    // ClearWhite one used for painting.
    SharedMaterial(sticker).SetMainTexture(
        CutOut(t2, stencil.StencilTexture, stencil_cut_out::Hole::ClearOnly, "", false));
  });
  Attempt("Swapping the sheets", [&] {
    Show(nextStencil, false);
    Show(ActivePaintablesticker, false);
    Show(sticker, true);
    Show(painter, false);
    Show(paintspherepainter, false);
  });
  stickerblend = true;
  Attempt("Readying the peel", [&] {
    // Restarted at its beginning with speed 0, the animation waits there until PeelStep gives it
    // speed. The reset is needed for each stencil, as StickerAutomater left the speed at 1.
    stickeranim->SetEnabled(true);
    stickeranim->Play("StickerAnimation", 0.0f);
    stickeranim->SetSpeed(0.0f);
  });
  Attempt("The swipe hint", [] { Show(Ui().SwipeRightIndication, true); });
  Click();
  // This comes last because the peel relies on the swapped sheets and the halted animation.
  // CurrentSelectedStencil still names this stencil until SheetOff.
  EndPhase(eye_stencil_phases::kPaint);
}

// Each stencil leaves its design on a layer of its own, a little further out than the last.
void StencilsExtendedController::CopyLayer(const EyeLayer2& stencil) {
  Attempt("The design's layer", [&] {
    engine::SceneObject& face = *Game().FACE2;
    engine::SceneObject& copy = CopyPart(*EyePatch, face, true);
    for (const auto& child : copy.Children()) child->SetActive(false);
    // With the starting value of 0.005 the layers are shifted by 0.005, 0.010 and 0.015, so they
    // do not lie in one plane.
    MoveAlongOwnZ(copy, prevlayerGameobject);
    prevlayerGameobject += kLayerStep;
    auto& renderer = Needed<engine::SurfaceRenderer>(&copy, "renderer");
    renderer.SetSharedMaterial(TransperentMat);
    // The layer gets a material of its own before it is coloured; writing to TransperentMat would
    // recolour the earlier layers too.
    const auto own = renderer.MaterialInstance(0);
    own->SetMainTexture(stencil.StencilTexture);
    own->SetMainColor(stencil.TextureColor);
  });
}

void StencilsExtendedController::StickerAutomater() {
  // Cleared first, or a finger still held would set the speed back to kPeelSpeed on the next step.
  stickerblend = false;
  Attempt("The sheet comes off", [&] { stickeranim->SetSpeed(1.0f); });
}

void StencilsExtendedController::finisher() { EndPhase(eye_stencil_phases::kPeel); }

// The sheet is off; the next stencil's sheet waits off the face until it slides in.
engine::Routine StencilsExtendedController::SheetOff() {
  Attempt("Putting the sheet away", [&] { Show(stickerparent, false); });
  stickerblend = false;
  const EyeLayer1* set = CurrentSet();
  // The index stops at the last stencil: in a set of three it goes 0, 1, 2 and stays at 2, so
  // Current() remains valid.
  if (set && CurrentSelectedStencil < static_cast<int>(set->Stencils.size()) - 1) {
    ++CurrentSelectedStencil;
    Attempt("The next sheet waits", [&] {
      engine::Transform& sheet = stickerparent->transform;
      // Only x is replaced, which keeps the depth gathered from kSheetStep.
      Vec3 at = sheet.LocalPosition();
      at.x = kSheetWaiting;
      sheet.SetLocalPosition(at);
    });
  }
  // Nothing is awaited here; this co_return is what makes the function a routine, as the phase
  // table requires.
  co_return;
}

engine::Routine StencilsExtendedController::FinishRoutine() {
  const EyeLayer1* set = CurrentSet();
  // Without a set a null face is passed, which ShowFinalFace logs while still hiding the layers.
  Attempt("The finished face", [&] { ShowFinalFace(set ? set->FinalStencil : nullptr); });
  co_await engine::Seconds(1.0);
}
