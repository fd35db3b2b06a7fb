/*
 * Plays the back-hair makeover from a table of phases. In the three working phases an opening
 * routine readies the plane and the tool and raises a flag, and a closing routine lowers it and
 * puts the tool away. StepPhase reads the finger and lets those flags decide which tool answers
 * with motion, particles and sound. The hair passes over three planes in turn, SpritePlane,
 * CuttingSpritePlane and PaintSpritePanel, and the last one ends up on the cat. Most steps run in
 * an Attempt of their own, so one missing object costs that step and not the phase.
 */
#include "game/activities/makeover/BacKHairsActivityController.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/singleton.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/makeover/FrontHairPlane.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/OwnAudio.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolManager.h"
#include "game/core/UIManager.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<BacKHairsActivityController> BacKHairsActivityController::instance;

namespace {

using scene_parts::Needed;

constexpr double kStraighteningDoneAfter = 13.0;
constexpr double kSprayDoneAfter = 2.0;
// After the sprayed hair is kept: 1 s to put it on the cat, then 2 s before Done.
constexpr double kKeptDoneAfter = 2.0;
// Local X positions: the In values are where each tool stops after sliding in, and kToolOut is
// where it is sent when put away.
constexpr float kBrushIn = -2.19f;
constexpr float kScissorsIn = -2.07f;
constexpr float kCanIn = -3.0f;
constexpr float kCanInSeconds = 2.0f;
constexpr float kToolOut = -12.0f;
// Full local position to which the brush returns when the finger lifts.
const engine::Vec3 kBrushRest{-2.0f, -5.0f, 5.000004f};
constexpr float kCuttingSpeed = 0.5f;
constexpr float kSprayAlpha = 0.7f;

// These three dereference their singleton without a check, so call them inside an Attempt, as the
// code below does.
UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }
GameController& Game() { return *GameController::instance; }

engine::Animator& ScissorsClip(const engine::Ref<engine::SceneObject>& scissors) {
  return Needed<engine::Animator>(scissors, "animator");
}

// Keeps selection and position constraint in step: a held tool has both on, a released one both
// off.
void Hold(const engine::Ref<engine::SceneObject>& tool, bool taken) {
  auto& selectable = Needed<touch::Selectable>(tool, "selectable");
  if (taken) selectable.Select();
  else selectable.Deselect();
  Needed<touch::LocalPositionConstraint>(tool, "local-position constraint").SetEnabled(taken);
}

}  // namespace

void BacKHairsActivityController::Wake() {
  // A duplicate leaves before it gets any phases.
  if (!engine::ClaimSingleton(instance, *this)) return;
  // Only the ad break: the back hair sends no completion event and ends without the jingle.
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

// Each row gives name, hint, gesture, opening routine, how the phase ends and closing routine. Cut
// and Spray use the Armed clock, so their delay runs from ArmDone: the scissors' clip arms the cut
// with 0 s, and the spray is armed with 2 s when it opens and again at each new colour. ColourPick
// has no button; HairPaintSelect ends it.
std::vector<Phase> BacKHairsActivityController::PhaseTable() {
  using namespace back_hair_phases;
  // Returns a getter and not the button, so UIManager is read when the button is needed; the table
  // is built in Wake, when UIManager may not have woken yet.
  auto button = [](ObjectRef UIManager::*field) { return [field] { return (*UIManager::instance).*field; }; };
  return {
      {kBrush, "Pick a brush and comb the tangles out", Gesture::Rub, PhaseStep(this, &BacKHairsActivityController::Opening),
       {}, PhaseEnd::Done(button(&UIManager::BackHairStraighteningDone), kStraighteningDoneAfter),
       PhaseStep(this, &BacKHairsActivityController::PutBrushAway)},
      {kCut, "Hold and swipe left to cut the ends", Gesture::Swipe,
       PhaseStep(this, &BacKHairsActivityController::CuttingStart), {},
       PhaseEnd::Done(button(&UIManager::BackCuttingDone), 0.0, PhaseEnd::Clock::Armed),
       PhaseStep(this, &BacKHairsActivityController::PutScissorsAway)},
      {kColourPick, "Pick a colour", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}},
      {kSpray, "Spray the colour on", Gesture::Rub, PhaseStep(this, &BacKHairsActivityController::SprayActivator), {},
       PhaseEnd::Done(button(&UIManager::BackSprayDone), kSprayDoneAfter, PhaseEnd::Clock::Armed),
       PhaseStep(this, &BacKHairsActivityController::KeepPaintedHair)},
      {kKeep, "Admire the new back hair", Gesture::Tap, {}, {},
       PhaseEnd::Done(button(&UIManager::HairBraidColorDone), kKeptDoneAfter), {}},
  };
}

void BacKHairsActivityController::Start() { BeginPhases(); }

bool BacKHairsActivityController::IsPointerOverUIObject() { return engine::World::Current().Input().PointerOverUI(); }

// Sets everything up without waiting; the co_return at the end is what makes it a coroutine.
engine::Routine BacKHairsActivityController::Opening() {
  PlayOwnAudio(*this);
  // The holder stays hidden until KeepPaintedHair has put the new hair under it.
  Attempt("Hiding the kept back hair", [] { Game().BackHairSprite->SetActive(false); });
  Attempt("The close-up camera", [] { front_hair::UseCloseUp(); });
  Attempt("Tangled hair", [&] { front_hair::ShowRough(SpritePlane, NormalHair, RoughHairs); });
  Attempt("Showing the brushes", [] { Ui().hairBrushToolSelectionPanel_back->SetActive(true); });
  Attempt("Hiding the salon hair", [] { front_hair::HideSalonHair(); });
  Attempt("Letting the hair be brushed", [&] { front_hair::SwitchPainting(SpritePlane, true); });
  co_return;
}

// Accepts one brush. brushPicked_ is not cleared again, so a second pick is logged and dropped
// even while the brushing still runs.
void BacKHairsActivityController::HairBrushSelection(int index) {
  if (!Running(back_hair_phases::kBrush) || brushPicked_) {
    engine::DebugLog::Warning(Describe() + ": a brush was picked while none was asked for");
    return;
  }
  brushPicked_ = true;
  Attempt("Putting the brushes away", [] { Ui().hairBrushToolSelectionPanel_back->SetActive(false); });
  Attempt("The brush's model",
          [&] { ToolManager::instance->UpdateHairBrushTool(&scene_parts::FirstChild(HairBrush), index); });
  // Taken at once, so the player may already drag it while it slides in.
  Attempt("Taking the brush", [&] {
    HairBrush->SetActive(true);
    Hold(HairBrush, true);
  });
  // From here on StepPhase answers the finger with the combing sound and brings the brush back on
  // release.
  HairStraightening = true;
  Attempt("Bringing the brush", [&] { tween::MoveLocal(HairBrush->transform, tween::Axis::X, kBrushIn, 3.0f); });
}

// The three Done handlers only pass the press to the base class; the tidying up is in the closing
// routine that the table names for the phase.
void BacKHairsActivityController::HairStraighteningDone() { PressDone("BackHairstraighteningDonePressed"); }

// Done may come before any brush was picked: the brushes go away with it either way.
engine::Routine BacKHairsActivityController::PutBrushAway() {
  Attempt("The end sound", [] { Sound().RandomizeSfx(Sound().ShortActivityEnd); });
  // Lowered before the brush leaves, or a finger lifted during the slide would make StepPhase pull
  // the brush back to kBrushRest.
  HairStraightening = false;
  Attempt("Putting the brushes away", [] { Ui().hairBrushToolSelectionPanel_back->SetActive(false); });
  // Let go before the slide, which switches the position constraint off and leaves the tween alone
  // with the brush.
  Attempt("Letting go of the brush", [&] { Hold(HairBrush, false); });
  Attempt("No more brushing", [&] { front_hair::SwitchPainting(SpritePlane, false); });
  Attempt("Straight hair", [&] { front_hair::ShowFinished(SpritePlane, StraightHairs); });
  Attempt("Sending the brush away", [&] { tween::MoveLocal(HairBrush->transform, tween::Axis::X, kToolOut, 2.0f); });
  // As long as the slide out, so the brush is hidden only once it has gone.
  co_await engine::Seconds(2.0);
  Attempt("Hiding the brush", [&] { HairBrush->SetActive(false); });
}

engine::Routine BacKHairsActivityController::CuttingStart() {
  // The cut has a plane and textures of its own; the brushed plane is hidden, not reused.
  Attempt("The hair to cut", [&] {
    SpritePlane->SetActive(false);
    CuttingSpritePlane->SetActive(true);
    front_hair::ShowRough(CuttingSpritePlane, CuttingNormalHair, CuttingRoughHairs);
  });
  Attempt("Bringing the scissors", [&] {
    CuttingScissor->SetActive(true);
    Hold(CuttingScissor, true);
    tween::MoveLocal(CuttingScissor->transform, tween::Axis::X, kScissorsIn, 2.0f);
  });
  Attempt("The swipe hint", [] { Ui().SwipeLeftIndication->SetActive(true); });
  // The clip measures the cut's progress, so it starts frozen. Cut runs it at kCuttingSpeed while
  // the finger holds and freezes it on release; at 0.5 a clip of 4 s would need 8 s of holding
  // before its end offers Done.
  Attempt("Holding the scissors' clip", [&] {
    engine::Animator& clip = ScissorsClip(CuttingScissor);
    clip.Play("SCissor");
    clip.SetSpeed(0.0f);
  });
  HairCutting = true;
  Attempt("Letting the hair be cut", [&] { front_hair::SwitchPainting(CuttingSpritePlane, true); });
  Attempt("The cutting hint", [] { Ui().HairCutBackIndication->SetActive(true); });
  // Scissor is a separate reference that may be unset, so it is tested at each use.
  if (Scissor) Scissor->SetSpeed(0.0f);
  co_return;
}

// Arming offers Done at once, since the cut's delay is 0 s. The check drops a call that arrives
// when the phase is no longer running.
void BacKHairsActivityController::CuttingDoneButtonDelayer() {
  if (!Running(back_hair_phases::kCut)) {
    engine::DebugLog::Warning(Describe() + ": the scissors finished while no cut was under way");
    return;
  }
  ArmDone();
}

void BacKHairsActivityController::HairCuttingDone() { PressDone("BackCuttingDonePressed"); }

engine::Routine BacKHairsActivityController::PutScissorsAway() {
  Attempt("The end sound", [] { Sound().RandomizeSfx(Sound().ShortActivityEnd); });
  Attempt("Hiding the cutting hints", [] {
    Ui().HairCutBackIndication->SetActive(false);
    Ui().SwipeLeftIndication->SetActive(false);
  });
  // Lowered before the sound and particles are stopped, so that the next StepPhase does not start
  // them again.
  HairCutting = false;
  Attempt("Stopping the cut", [&] {
    if (Scissor) Scissor->SetSpeed(0.0f);
    CuttingHairparticles->Stop();
    Sound().StopPlaySingle();
  });
  // Both layers are set for the whole plane, so the hair looks the same however far the strokes
  // reached.
  Attempt("Cut hair", [&] {
    front_hair::Layer(CuttingSpritePlane, 0)->SetMainTexture(CuttingStraightHairs);
    front_hair::Layer(CuttingSpritePlane, 1)->SetMainTexture(Transparent);
  });
  Attempt("No more cutting", [&] { front_hair::SwitchPainting(CuttingSpritePlane, false); });
  Attempt("Sending the scissors away", [&] {
    Hold(CuttingScissor, false);
    tween::MoveLocal(CuttingScissor->transform, tween::Axis::X, kToolOut, 2.0f);
    CuttingScissor->SetActive(false);
  });
  Attempt("Showing the colours", [] { Ui().BackHairPaintPanel->SetActive(true); });
  // The paint plane starts with the same cut hair as its base, so changing planes does not change
  // the hair. Colour goes on layer 1, whose alpha of 0.7 lets the hair beneath show through.
  Attempt("The hair to colour", [&] {
    front_hair::Layer(PaintSpritePanel, 0)->SetMainTexture(CuttingStraightHairs);
    const auto colourLayer = front_hair::Layer(PaintSpritePanel, 1);
    colourLayer->SetMainTexture(Transparent);
    colourLayer->SetMainColor(colourLayer->MainColor().WithAlpha(kSprayAlpha));
    CuttingSpritePlane->SetActive(false);
    PaintSpritePanel->SetActive(true);
  });
  co_return;
}

// Works both for the first pick and for a change of colour while spraying. The index is used in
// two lists and must fit both: with six colours and five sprays, index 5 is refused.
void BacKHairsActivityController::HairPaintSelect(int index) {
  if (!handler_checks::InList("HairPaintSelect", index, HairColors.size(), "HairColors") ||
      !handler_checks::InList("HairPaintSelect", index, HairSprays.size(), "HairSprays"))
    return;
  if (!Running(back_hair_phases::kColourPick) && !Running(back_hair_phases::kSpray)) {
    engine::DebugLog::Warning(Describe() + ": a colour was picked while none was asked for");
    return;
  }
  handler_checks::PlayClip(&SoundManager::IngameSelectionSound);
  const engine::Color colour = HairColors[static_cast<size_t>(index)];
  blendMode = {paint::BlendKind::ReplaceCustom, colour, PaintMask, engine::Vec4(1.0f)};
  Attempt("The spray's colour", [&] {
    if (!HairSprayPainter) throw engine::MissingObject("HairSprayPainter is missing");
    // The brush gets a copy of the mode built above, so each pick has to hand it over again.
    Needed<paint::SphereBrush>(HairSprayPainter, "sphere brush").blendMode = blendMode;
    haircolorParticles->startColor = colour;
  });
  Attempt("Letting the hair be sprayed", [&] { front_hair::SwitchPainting(PaintSpritePanel, true); });
  Attempt("The can's label", [&] {
    Needed<engine::SpriteRenderer>(&scene_parts::FirstChild(HairSpray), "label")
        .SetSprite(HairSprays[static_cast<size_t>(index)]);
  });
  // The first pick brings the can and starts the spraying; a later one changes the colour
  // and restarts Done's delay, so only the latest pick offers it.
  if (EndPhase(back_hair_phases::kColourPick)) return;
  // A colour changed 1.5 s into the spraying moves Done from 2 s to 3.5 s.
  ArmDone();
}

engine::Routine BacKHairsActivityController::SprayActivator() {
  // The pick that opened this phase returned before its own ArmDone, so the delay is started here.
  ArmDone();
  // PutScissorsAway has already swapped these planes; repeating it gives the spray its plane even
  // if that step stopped halfway.
  Attempt("The hair to colour", [&] {
    CuttingSpritePlane->SetActive(false);
    PaintSpritePanel->SetActive(true);
  });
  Attempt("Bringing the spray", [&] {
    HairSpray->SetActive(true);
    // The slide is started once, while showing and taking the can may be repeated.
    if (!canBrought_) tween::MoveLocal(HairSpray->transform, tween::Axis::X, kCanIn, kCanInSeconds);
    canBrought_ = true;
  });
  HairPainting = true;
  Attempt("Taking the spray", [&] { Hold(HairSpray, true); });
  co_return;
}

void BacKHairsActivityController::SprayDone() { PressDone("BackHairPaintDonePressed"); }

// Each step on its own: whatever is missing, the hair stays as far as it got and Done comes.
engine::Routine BacKHairsActivityController::KeepPaintedHair() {
  Attempt("The end sound", [] { Sound().RandomizeSfx(Sound().ShortActivityEnd); });
  // Lowered first, so a finger still moving cannot restart the particles and the sound stopped
  // below.
  HairPainting = false;
  Attempt("Stopping the spray", [&] {
    haircolorParticles->Stop();
    Sound().StopPlaySingle();
  });
  Attempt("Putting the spray away", [&] {
    Hold(HairSpray, false);
    HairSpray->SetActive(false);
  });
  Attempt("Hiding the colours", [] {
    Ui().BackHairPaintPanel->SetActive(false);
    Ui().BackSprayDone->SetActive(false);
  });
  co_await engine::Seconds(1.0);
  Attempt("Turning the cat back", [] { Game().Cat->transform.SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)); });
  // The plane gives up its place in the close-up: parented without keeping its world position and
  // with its local transform reset, it sits exactly on the holder. The holder, hidden since
  // Opening, is shown last, when the new hair is already in place.
  Attempt("Keeping the coloured hair on the cat", [&] {
    engine::SceneObject& holder = *Game().BackHairSprite;
    engine::Transform& kept = PaintSpritePanel->transform;
    PaintSpritePanel->SetParent(&holder, false);
    kept.SetLocalPosition(engine::Vec3(0.0f));
    kept.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    kept.SetLocalScale(engine::Vec3(1.0f));
    holder.SetActive(true);
  });
}

// Goes by the flags and not by the phase, because a phase may run before its tool is there:
// brushing has begun while the player is still choosing a brush. The finger is read once, and Cut
// and Spray get that same reading.
void BacKHairsActivityController::StepPhase() {
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (HairCutting) Cut(touch);
  if (touch.ended && HairStraightening)
    Attempt("Putting the brush back", [&] {
      tween::MoveLocal(HairBrush->transform, kBrushRest, 0.1f);
      Sound().StopPlaySingle();
    });
  if (touch.began && HairStraightening)
    Attempt("Combing", [] {
      if (Ui().TouchInput->ActiveInHierarchy()) Sound().PlayMulti(Sound().HairComb);
    });
  if (HairPainting) Spray(touch);
}

// Holding runs the scissors' clip whichever way the finger goes; only strokes to the
// left drop hair and make the cutting sound.
void BacKHairsActivityController::Cut(const SceneTouch& touch) {
  if (touch.ended)
    Attempt("Lifting the scissors", [&] {
      ScissorsClip(CuttingScissor).SetSpeed(0.0f);
      if (Scissor) Scissor->SetSpeed(0.0f);
      CuttingHairparticles->Stop();
      Sound().StopPlaySingle();
    });
  if (touch.held)
    Attempt("Cutting", [&] {
      Ui().SwipeLeftIndication->SetActive(false);
      if (!Ui().TouchInput->ActiveInHierarchy()) return;
      ScissorsClip(CuttingScissor).SetSpeed(kCuttingSpeed);
      // A finger held still has movedX 0 and counts with strokes to the right: sound and falling
      // hair stop, while the clip runs on.
      if (touch.movedX < 0.0f) {
        Sound().PlayMusicInDrag(Sound().HairCutting);
        CuttingHairparticles->Play();
      } else {
        Sound().StopPlaySingle();
        CuttingHairparticles->Stop();
      }
    });
  if (touch.began && Scissor) Scissor->SetSpeed(1.0f);
}

// Movement starts the spray, but only lifting the finger stops it here; a finger that comes to
// rest keeps spraying.
void BacKHairsActivityController::Spray(const SceneTouch& touch) {
  if (touch.ended)
    Attempt("Lifting the spray", [&] {
      haircolorParticles->Stop();
      Sound().StopPlaySingle();
    });
  if (touch.held && (touch.movedX != 0.0f || touch.movedY != 0.0f))
    Attempt("Spraying", [&] {
      // Keeps a finger on the colour panel from starting the spray.
      if (IsPointerOverUIObject() || !Ui().TouchInput->ActiveInHierarchy()) return;
      engine::DebugLog::Info(" start here ");
      haircolorParticles->Play();
      Sound().PlayMusicInDrag(Sound().HairPainting);
    });
}
