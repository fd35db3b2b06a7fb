/*
 * Drives the braiding of the back hair through four phases: swipes step through a list of braid
 * pictures, a colour pick brings in a spray can, the can is rubbed over a paint layer, and the
 * result goes onto the cat's back-hair holder. The phase table ties the routines to their phases,
 * while ChangeBraidSprite and HairPaintSelect are called from outside and turn away calls that
 * come in the wrong phase. SpritePlane and BraidHairPlane each use layer 0 as the lower picture
 * and layer 1 as the upper one. CurrentTextureIndex counts the swipes, and CurrentColorIndex
 * carries the picked colour to KeepBraid.
 */
#include "game/activities/makeover/BackHairBraidController.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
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
#include "game/core/UIManager.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/selectable.h"
#include "kits/tween/colour_tweens.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"

engine::Ref<BackHairBraidController> BackHairBraidController::instance;

namespace {

using scene_parts::Needed;

// The can is taken 2 s after it is brought, and Done comes 2 s after that.
constexpr double kTakeCanAfter = 2.0;
// Counted from ArmDone, which SprayActivator calls as the phase opens and HairPaintSelect calls
// again on a later pick.
constexpr double kSprayDoneAfter = 4.0;
constexpr double kKeptDoneAfter = 2.0;
constexpr float kCanIn = -3.607f;
// Both the length of the fade and the wait before the lower layer changes; with a shorter wait the
// new picture would jump in underneath before the fade was over.
constexpr float kPictureFade = 0.5f;
constexpr float kPaintAlpha = 0.7f;

UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }
GameController& Game() { return *GameController::instance; }

// Replaces the alpha alone, so a tint already on the layer keeps its red, green and blue.
void SetAlpha(const std::shared_ptr<engine::Material>& layer, float alpha) {
  layer->SetMainColor(layer->MainColor().WithAlpha(alpha));
}

// Hands back a usable picture or throws: a negative index, one past the end and an empty slot are
// treated alike. An empty BraidSprites makes FinishBraid ask for index -1, which ends here too.
const BackHairBraidController::TexturePtr& Entry(const std::vector<BackHairBraidController::TexturePtr>& list, int index,
                                                 const char* name) {
  // The size is cast to int so that -1 compares as less than zero; the cast of the index to size_t
  // is made only once it is known to be in range.
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)])
    throw engine::MissingObject(std::string(name) + " has no picture " + std::to_string(index));
  return list[static_cast<size_t>(index)];
}

// Switches the selection and the three touch components together, so the can either follows the
// finger or stays put. The scripted player takes the enabled finger updater as the sign that the
// can is in hand.
void SetFollowing(const engine::Ref<engine::SceneObject>& can, bool on) {
  auto& selectable = Needed<touch::Selectable>(can, "selectable");
  if (on) selectable.Select();
  else selectable.Deselect();
  Needed<touch::FingerUpdater>(can, "finger updater").SetEnabled(on);
  Needed<touch::ManualTranslator>(can, "manual translator").SetEnabled(on);
  Needed<touch::LocalPositionConstraint>(can, "local-position constraint").SetEnabled(on);
}

}  // namespace

// The table is built on the first call and chains to the base class's table, so inherited messages
// still resolve. The string is what callers by name use and must stay as it is if the method is
// renamed.
const engine::MessageTable& BackHairBraidController::Messages() const {
  static const engine::MessageTable table(&PhasedActivity::Messages(), {
      engine::Message("ChangeBraidSprite", &BackHairBraidController::ChangeBraidSprite),
  });
  return table;
}

// When another instance already holds the singleton, this one returns before any phases are set on
// it.
void BackHairBraidController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  // Only the ad break: the braid sends no completion event and ends without the jingle.
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

// Braid and ColourPick end by signal, that is by EndPhase in ChangeBraidSprite and
// HairPaintSelect. Spray and Keep end with a Done button; Spray's delay runs from ArmDone, so it
// can be started afresh.
std::vector<Phase> BackHairBraidController::PhaseTable() {
  using namespace braid_phases;
  // Takes a pointer to the member and looks the button up only when asked, so the table can be
  // built in Wake without UIManager being there yet.
  auto button = [](ObjectRef UIManager::*field) { return [field] { return (*UIManager::instance).*field; }; };
  return {
      {kBraid, "Swipe the way the hand points to braid the hair", Gesture::Swipe,
       PhaseStep(this, &BackHairBraidController::Opening), {}, PhaseEnd::Signal(),
       PhaseStep(this, &BackHairBraidController::FinishBraid)},
      {kColourPick, "Pick a colour", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}},
      {kSpray, "Spray the colour on", Gesture::Rub, PhaseStep(this, &BackHairBraidController::SprayActivator),
       PhaseStep(this, &BackHairBraidController::TakeCan),
       PhaseEnd::Done(button(&UIManager::BraidSprayDone), kSprayDoneAfter, PhaseEnd::Clock::Armed),
       PhaseStep(this, &BackHairBraidController::KeepBraid)},
      {kKeep, "Admire the braid", Gesture::Tap, {}, {}, PhaseEnd::Done(button(&UIManager::HairBraidColorDone), kKeptDoneAfter),
       {}},
  };
}

void BackHairBraidController::Start() { BeginPhases(); }

bool BackHairBraidController::IsPointerOverUIObject() { return engine::World::Current().Input().PointerOverUI(); }

engine::Routine BackHairBraidController::Opening() {
  PlayOwnAudio(*this);
  Attempt("Hiding the salon hair", [] { front_hair::HideSalonHair(); });
  Attempt("The close-up camera", [] { front_hair::UseCloseUp(); });
  Attempt("Hiding the kept back hair", [] {
    engine::SceneObject& holder = *Game().BackHairSprite;
    if (holder.ActiveInHierarchy()) holder.SetActive(false);
  });
  Attempt("The plain back hair", [&] { front_hair::Layer(SpritePlane, 0)->SetMainTexture(BackHairs); });
  Attempt("The first braid picture", [&] {
    // Both slots start with picture 0: the first swipe clears the upper one, and the lower one
    // must already show the same picture or the hair would blink.
    for (int slot : {0, 1}) front_hair::Layer(BraidHairPlane, slot)->SetMainTexture(Entry(BraidSprites, 0, "BraidSprites"));
  });
  Attempt("Nothing over the plain hair yet", [&] { SetAlpha(front_hair::Layer(SpritePlane, 1), 0.0f); });
  Attempt("The swipe hint", [] { Ui().SwipeLeftIndication->SetActive(true); });
  co_return;
}

void BackHairBraidController::ChangeBraidSprite() {
  // Swipes after the last one are dropped without a warning, since a finger may well still be
  // swiping as the phase closes.
  if (BraidDone) return;
  engine::DebugLog::Info(" i am called ");
  if (!Running(braid_phases::kBraid)) {
    engine::DebugLog::Warning(Describe() + ": a braiding swipe came while no braiding was asked for");
    return;
  }
  // With five pictures the index starts at 0, four swipes take it to 4, and the fifth finds 4 >= 4
  // and finishes the plait. So a list takes as many swipes as it has pictures, and an empty one is
  // finished by the first swipe.
  if (CurrentTextureIndex >= static_cast<int>(BraidSprites.size()) - 1) {
    BraidDone = true;
    EndPhase(braid_phases::kBraid);
    return;
  }
  Attempt("The comb sound", [] { Sound().PlaySingle(Sound().HairComb); });
  ++CurrentTextureIndex;
  // The fade runs beside this call. The picture is passed by value, so a later swipe that moves
  // the index on does not change what this fade shows.
  StartRoutine(ShowNextPicture(BraidSprites[static_cast<size_t>(CurrentTextureIndex)]));
  Attempt("Swapping the swipe hints", [] {
    engine::SceneObject& left = *Ui().SwipeLeftIndication;
    engine::SceneObject& right = *Ui().SwipeRightIndication;
    // Read once before either hint changes. The right hint takes the left one's old state, so
    // exactly one shows afterwards, even if both or neither did before.
    const bool leftShown = left.ActiveSelf();
    engine::DebugLog::Info(std::string(" left Indication  ") + (leftShown ? "True" : "False"));
    left.SetActive(!leftShown);
    right.SetActive(leftShown);
  });
}

// The new picture fades in over the old one, which then takes it on underneath.
engine::Routine BackHairBraidController::ShowNextPicture(TexturePtr picture) {
  Attempt("Fading the new picture in", [&] {
    const auto over = front_hair::Layer(BraidHairPlane, 1);
    // The upper slot is still opaque from the last swipe; clearing it leaves the old picture
    // showing from the lower slot while the new one fades in.
    SetAlpha(over, 0.0f);
    over->SetMainTexture(picture);
    tween::Fade(BraidHairPlane, over, 1.0f, kPictureFade);
  });
  co_await engine::Seconds(kPictureFade);
  Attempt("The new picture underneath", [&] {
    const auto under = front_hair::Layer(BraidHairPlane, 0);
    under->SetMainTexture(picture);
    SetAlpha(under, 1.0f);
  });
}

// Moves the finished plait to the upper layer of SpritePlane, over the plain hair, so that the
// plane used for the fades can be hidden.
engine::Routine BackHairBraidController::FinishBraid() {
  Attempt("Hiding the swipe hints", [] {
    Ui().SwipeLeftIndication->SetActive(false);
    Ui().SwipeRightIndication->SetActive(false);
  });
  Attempt("The finished plait", [&] {
    const auto plait = front_hair::Layer(SpritePlane, 1);
    // Taken from the end of the list, so it does not depend on a fade that may still be running.
    plait->SetMainTexture(Entry(BraidSprites, static_cast<int>(BraidSprites.size()) - 1, "BraidSprites"));
    SetAlpha(plait, 1.0f);
    BraidHairPlane->SetActive(false);
  });
  Attempt("The layer to colour", [&] {
    const auto paint = front_hair::Layer(PaintSpritePanel, 0);
    paint->SetMainTexture(Transparent);
    SetAlpha(paint, kPaintAlpha);
    PaintSpritePanel->SetActive(true);
  });
  Attempt("The end sound", [] { Sound().RandomizeSfx(Sound().ShortActivityEnd); });
  // The panel stays up until KeepBraid hides it, which is why a colour can still be changed during
  // Spray.
  Attempt("Showing the colours", [] { Ui().BraidPaintPanel->SetActive(true); });
  co_return;
}

void BackHairBraidController::HairPaintSelect(int index) {
  // The index picks both a colour and a can label, so it must fit both lists: with eight colours
  // and six labels, index 7 is refused before anything changes.
  if (!handler_checks::InList("HairPaintSelect", index, HairColors.size(), "HairColors") ||
      !handler_checks::InList("HairPaintSelect", index, HairSprays.size(), "HairSprays"))
    return;
  if (!Running(braid_phases::kColourPick) && !Running(braid_phases::kSpray)) {
    engine::DebugLog::Warning(Describe() + ": a colour was picked while none was asked for");
    return;
  }
  Attempt("Hiding the swipe hints", [] {
    Ui().SwipeLeftIndication->SetActive(false);
    Ui().SwipeRightIndication->SetActive(false);
  });
  handler_checks::PlayClip(&SoundManager::IngameSelectionSound);
  const engine::Color colour = HairColors[static_cast<size_t>(index)];
  blendMode = {paint::BlendKind::ReplaceCustom, colour, PaintMask, engine::Vec4(1.0f)};
  // A missing painter, brush or particle effect is passed over without a log line; blendMode still
  // holds the choice.
  if (HairSprayPainter)
    if (auto* brush = HairSprayPainter->GetComponent<paint::SphereBrush>()) brush->blendMode = blendMode;
  if (haircolorparticles) haircolorparticles->startColor = colour;
  Attempt("Letting the braid be sprayed", [&] { front_hair::SwitchPainting(PaintSpritePanel, true); });
  Attempt("The can's label", [&] {
    Needed<engine::SpriteRenderer>(&scene_parts::FirstChild(HairSpray), "label")
        .SetSprite(HairSprays[static_cast<size_t>(index)]);
  });
  // Stored before the phase can end, because KeepBraid looks the colour up by this index.
  CurrentColorIndex = index;
  // The first pick brings the can; a later one only recolours and restarts Done's delay.
  if (EndPhase(braid_phases::kColourPick)) return;
  ArmDone();
}

// Done is armed before the can is touched, so its delay runs even when the can cannot be brought.
engine::Routine BackHairBraidController::SprayActivator() {
  ArmDone();
  Attempt("Bringing the spray", [&] {
    PaintSpritePanel->SetActive(true);
    HairSpray->SetActive(true);
    // The slide lasts 2 s, the same as kTakeCanAfter; change one and the other must follow, or the
    // finger could take the can in mid-slide.
    if (!canBrought_) tween::MoveLocal(HairSpray->transform, tween::Axis::X, kCanIn, 2.0f);
    canBrought_ = true;
  });
  // StepPhase passes over touches until this is set, and KeepBraid clears it.
  HairPainting = true;
  co_return;
}

// The can is not to be dragged while it comes in.
engine::Routine BackHairBraidController::TakeCan() {
  co_await engine::Seconds(kTakeCanAfter);
  Attempt("Taking the spray", [&] { SetFollowing(HairSpray, true); });
}

void BackHairBraidController::StepPhase() {
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (!HairPainting) return;
  if (touch.held && touch.movedX != 0.0f && touch.movedY != 0.0f)
    Attempt("Spraying", [&] {
      // A finger over a button, or a touch while TouchInput is inactive, starts neither particles
      // nor sound, so picking another colour does not spray.
      if (IsPointerOverUIObject() || !Ui().TouchInput->ActiveInHierarchy()) return;
      engine::DebugLog::Info(" starta here ");
      haircolorparticles->Play();
      tween::KillTweensOf(HairSprayPainter);
      Sound().PlayMusicInDrag(Sound().HairPainting);
    });
  // Lifting is not held to the interface test: a stroke that ends over a button must still stop
  // the particles and the sound.
  if (touch.ended)
    Attempt("Lifting the spray", [&] {
      engine::DebugLog::Info(" End here ");
      haircolorparticles->Stop();
      Sound().StopPlaySingle();
    });
}

void BackHairBraidController::SprayDone() { PressDone("BraidPaintDonePressed"); }

// Each step on its own: a missing part is a line in the log and the rest goes on, so the
// braid's Done always comes.
engine::Routine BackHairBraidController::KeepBraid() {
  // Cleared before anything else, so StepPhase cannot start the spray sound again during the wait
  // below.
  HairPainting = false;
  Attempt("Stopping the spray", [] { Sound().StopPlaySingle(); });
  Attempt("Putting the spray away", [&] {
    SetFollowing(HairSpray, false);
    HairSpray->SetActive(false);
  });
  Attempt("Hiding the colours", [] {
    Ui().BraidPaintPanel->SetActive(false);
    Ui().BraidSprayDone->SetActive(false);
  });
  engine::DebugLog::Error("SprayDone");
  // Leaves the coloured plait on view for a second with the can and buttons gone. No wait follows,
  // so the planes go and the holder appears in one step.
  co_await engine::Seconds(1.0);
  Attempt("Turning the cat back", [] { Game().Cat->transform.SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)); });
  Attempt("Putting the close-up planes away", [&] {
    PaintSpritePanel->SetActive(false);
    BraidHairPlane->SetActive(false);
  });
  Attempt("Dressing the holder in the braid", [&] {
    // A stored 0 gives index 1 and any other value gives index 0. The same index reads Braids and
    // BraidsMask, so the two lists must keep the same order.
    const int style = GetWorld().Settings().GetInt("BraidStyle") != 0 ? 0 : 1;
    auto& worn = Needed<engine::SurfaceRenderer>(Game().BackHairSprite, "renderer");
    // Checked before either layer is written, so a holder with too few materials is left as it
    // was.
    if (worn.MaterialCount() < 2) throw engine::MissingObject("BackHairSprite has no braid and colour layers");
    worn.SharedMaterial(0)->SetMainTexture(Entry(Braids, style, "Braids"));
    const auto colour = worn.SharedMaterial(1);
    colour->SetMainTexture(Entry(BraidsMask, style, "BraidsMask"));
    SetAlpha(colour, kPaintAlpha);
    colour->SetMainColor(HairColors.at(static_cast<size_t>(CurrentColorIndex)));
  });
  Attempt("Taking off the kept back hair", [&] {
    engine::SceneObject& holder = *Game().BackHairSprite;
    // Removes the first child only; the count is tested first because front() on an empty list is
    // undefined.
    if (holder.ChildCount() > 0) GetWorld().Destroy(*holder.Children().front());
  });
  Attempt("Showing the braid", [&] {
    Needed<engine::SurfaceRenderer>(Game().BackHairSprite, "renderer").SetEnabled(true);
    SpritePlane->SetActive(false);
    // Shown last, when the braid and its colour are already on it.
    Game().BackHairSprite->SetActive(true);
  });
}
