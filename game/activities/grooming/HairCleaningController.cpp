/*
 * Runs the hair wash as a table of eight phases, whose steps bring each tool in, hand it over and
 * put it away. The steps switch the flags SprayActive, removeractive, HairDrying,
 * HairStraightening and HairPainting, and the touch handling reads them every frame to know which
 * tool a press, drag or lift belongs to. Signals and Done presses arrive through the public
 * methods, which ask the phase framework whether they fit the running phase. RandomStyle is drawn
 * when the styling starts and used again for the styled hair and the paint, so the style has to be
 * drawn before a colour is picked.
 */
#include "game/activities/grooming/HairCleaningController.h"

#include <stdexcept>
#include <string>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_canvas.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/OwnAudio.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolManager.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/selectable.h"
#include "kits/tween/colour_tweens.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"

engine::Ref<HairCleaningController> HairCleaningController::instance;

namespace {

using ObjectRef = HairCleaningController::ObjectRef;
using engine::Vec3;

// The count given to the spray phase's end condition. Each spot adds one, because its collider is
// switched off after the first touch.
constexpr int kSpotsToSpray = 18;
// From a colour pick to the paint's Done button: the can's 2 s on its way, then 5 s of painting.
constexpr double kSprayDoneDelay = 7.0;
// Local positions the tools glide back to when the finger lifts. kRemoverStart is the exception:
// the remover slides there once, before its first use.
const Vec3 kBottleRest{-9.1f, -3.6f, -2.256f};
const Vec3 kRemoverStart{-7.0f, -2.91f, -3.66f};
const Vec3 kRemoverRest{-6.77f, -2.31f, -3.66f};
const Vec3 kDryerRest{-8.0f, -4.0f, -1.110001f};
const Vec3 kBrushRest{-8.4f, -4.0f, -4.227798f};
const Vec3 kSprayRest{-6.607f, -4.0f, -4.227798f};

// A part of a tool found by its place among the tool's children, as the scene lays it out.
engine::SceneObject& Part(engine::SceneObject& object, int index) {
  // Throws instead of returning null, so calls can be nested: Part(Part(*Dryer, 0), 0) is the
  // first child of the dryer's first child.
  if (index >= 0 && index < object.ChildCount()) return *object.Children()[static_cast<size_t>(index)];
  throw engine::MissingObject(object.Name() + " has no child " + std::to_string(index));
}

using scene_parts::Needed;

std::shared_ptr<engine::Material> Slot(const ObjectRef& panel, int slot) {
  auto& renderer = Needed<engine::SurfaceRenderer>(panel, "renderer");
  // An empty slot is refused like one past the end, so callers can use the returned material
  // without a test.
  if (slot >= renderer.MaterialCount() || !renderer.SharedMaterial(slot))
    throw engine::MissingObject(panel->Name() + " has no material " + std::to_string(slot));
  return renderer.SharedMaterial(slot);
}

// Reads the main colour back and replaces only its alpha, so a tint on the material survives.
void SetAlpha(const ObjectRef& panel, int slot, float alpha) {
  const auto material = Slot(panel, slot);
  material->SetMainColor(material->MainColor().WithAlpha(alpha));
}

// Brushes only reach a panel while both of its painting components are on.
void SwitchPainting(const ObjectRef& panel, bool on) {
  Needed<paint::Paintable>(panel, "paintable").SetEnabled(on);
  for (paint::PaintableTexture* texture : panel->GetComponents<paint::PaintableTexture>()) texture->SetEnabled(on);
}

// Takes a pointer because some callers pass a Ref's Get(). A null carrier and a carrier without a
// brush both throw, so the returned reference can be used at once.
paint::SphereBrush& BrushOn(engine::SceneObject* carrier) {
  if (!carrier) throw engine::MissingObject("a brush carrier is missing");
  if (auto* brush = carrier->GetComponent<paint::SphereBrush>()) return *brush;
  throw engine::MissingObject(carrier->Name() + " carries no sphere brush");
}

// A touch-kit tool taken for its phase follows whatever finger is down and keeps to its
// box; let go, it is free to be tweened away.
void Take(const ObjectRef& tool) {
  Needed<touch::Selectable>(tool, "selectable").Select();
  Needed<touch::LocalPositionConstraint>(tool, "local-position constraint").SetEnabled(true);
}

void LetGo(const ObjectRef& tool) {
  Needed<touch::Selectable>(tool, "selectable").Deselect();
  Needed<touch::LocalPositionConstraint>(tool, "local-position constraint").SetEnabled(false);
}

// Checked lookup for the lists filled by the scene; the name serves only the error text. With 3
// entries the indices 0 to 2 pass, and an empty list refuses even 0.
template <class List>
const typename List::value_type& Entry(const List& list, int index, const char* name) {
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw std::out_of_range(std::string(name) + " has no entry " + std::to_string(index));
  return list[static_cast<size_t>(index)];
}

SoundManager& Sound() { return *SoundManager::instance; }
UIManager& Ui() { return *UIManager::instance; }

// The stored value runs the other way round: 0 means the effects are on, any other number means
// off.
bool SoundEffectsOn(engine::World& world) { return world.Settings().GetInt("Sound") == 0; }

}  // namespace

// Built once, on the first call, and chained to the component's own table. Senders go by these
// exact strings, so renaming a method must leave its string alone.
const engine::MessageTable& HairCleaningController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("Done", &HairCleaningController::Done),
      engine::Message("CapApplying", &HairCleaningController::CapApplying),
      engine::Message("DryhairApply", &HairCleaningController::DryhairApply),
      engine::Message("dryerEnd", &HairCleaningController::dryerEnd),
      engine::Message("HairBrushSelection", &HairCleaningController::HairBrushSelection),
      engine::Message("StyleRandomizer", &HairCleaningController::StyleRandomizer),
      engine::Message("StylingDOne", &HairCleaningController::StylingDOne),
      engine::Message("HairPaintSelect", &HairCleaningController::HairPaintSelect),
      engine::Message("SprayActivator", &HairCleaningController::SprayActivator),
      engine::Message("SprayDone", &HairCleaningController::SprayDone),
  });
  return table;
}

void HairCleaningController::Wake() {
  // A controller that does not get the singleton stops here and never receives a phase table.
  if (!engine::ClaimSingleton(instance, *this)) return;
  endSparkle = sparkle;
  SetPhases(PhaseTable(), kEnding);
}

// The rows are in playing order. Spray ends on its count; Rinse, Cap, BrushPick and ColourPick
// wait for a signal given through EndPhase; Dry, Style and Paint wait for their Done buttons.
// Paint alone uses the armed clock, so its delay runs from ArmDone in SprayButtonDelayer and not
// from the start of the phase.
std::vector<Phase> HairCleaningController::PhaseTable() {
  using namespace hair_wash_phases;
  // Captures which UIManager field is meant, not the button itself, so the button is looked up
  // when the phase asks for it. Wake builds this table, and reading the button there would need
  // the UIManager to be ready that early.
  auto button = [](ObjectRef UIManager::*field) { return [field] { return (*UIManager::instance).*field; }; };
  return {
      {kSpray, "Rub the foam spray over the fur", Gesture::Rub, PhaseStep(this, &HairCleaningController::EnterSpray), {},
       PhaseEnd::Counter(kSpotsToSpray), PhaseStep(this, &HairCleaningController::Delayer)},
      {kRinse, "Rinse the bubbles away", Gesture::Rub, PhaseStep(this, &HairCleaningController::BringRemover), {},
       PhaseEnd::Signal(), PhaseStep(this, &HairCleaningController::FinishCleaning)},
      {kCap, "Wait while the cap works", Gesture::Tap, PhaseStep(this, &HairCleaningController::OnCapApplied), {},
       PhaseEnd::Signal(), {}},
      {kDry, "Blow the fur dry", Gesture::Rub, PhaseStep(this, &HairCleaningController::OnDryHairApplied),
       PhaseStep(this, &HairCleaningController::TakeDryer), PhaseEnd::Done(button(&UIManager::DryerDone), 4.5),
       PhaseStep(this, &HairCleaningController::OnDryerEnd)},
      {kBrushPick, "Pick a brush", Gesture::Tap, PhaseStep(this, &HairCleaningController::OfferBrushes), {}, PhaseEnd::Signal(),
       {}},
      {kStyle, "Brush a new style into the fur", Gesture::Rub, PhaseStep(this, &HairCleaningController::HairDelayer), {},
       PhaseEnd::Done(button(&UIManager::StylingDone), 5.0), PhaseStep(this, &HairCleaningController::OnStylingDone)},
      {kColourPick, "Pick a colour", Gesture::Tap, PhaseStep(this, &HairCleaningController::OfferColours), {},
       PhaseEnd::Signal(), {}},
      {kPaint, "Spray the colour on", Gesture::Rub, PhaseStep(this, &HairCleaningController::SprayButtonDelayer), {},
       PhaseEnd::Done(button(&UIManager::SprayDone), kSprayDoneDelay, PhaseEnd::Clock::Armed),
       PhaseStep(this, &HairCleaningController::KeepPaintedHair)},
  };
}

// Relies on the table that Wake has set.
void HairCleaningController::Start() { BeginPhases(); }

engine::Routine HairCleaningController::EnterSpray() {
  Attempt("Clearing the last front hair", [&] {
    engine::SceneObject& front = *GameController::instance->FrontHairSprite;
    front.SetActive(false);
    // The child can be the painted panel that KeepPaintedHair hung here at the end of an earlier
    // wash. Without a child there is nothing to clear.
    if (front.ChildCount() > 0) GetWorld().Destroy(Part(front, 0));
  });
  Attempt("Dirty hair", [&] {
    // Slot 0 opaque and slot 1 clear is the resting state of the panel; Crossfade starts from it
    // and returns to it.
    SetAlpha(SpritePanel, 0, 1.0f);
    SetAlpha(SpritePanel, 1, 0.0f);
    const int drawn = GetWorld().Rng().Range(0, static_cast<int>(Hairs.size()));
    // With an empty Hairs list Entry throws instead of reading past the end.
    Slot(SpritePanel, 0)->SetMainTexture(Entry(Hairs, drawn, "Hairs"));
  });
  Attempt("Close-up camera", [&] {
    GameController& game = *GameController::instance;
    game.CuttingChair->SetActive(true);
    game.MainCamera3D->SetActive(false);
    game.MainCamera2D->SetActive(true);
    Needed<engine::Camera>(game.MainCamera2D, "camera").SetFieldOfView(50.0f);
    game.ActiveHairs->SetActive(false);
  });
  Attempt("Spray bottle", [&] {
    spraybottle->SetActive(true);
    hairSprayIndication->SetActive(true);
  });
  // From here until Delayer clears the flag, presses, drags and lifts belong to the bottle.
  SprayActive = true;
  Attempt("Activity voice line", [] { Sound().PlayVoiceline(Sound().HairCleaningActivity); });
  PlayOwnAudio(*this);
  co_return;
}

// Being static, it asks the current world and not the component's own. Whatever UI element lies
// under the pointer counts as a hit.
bool HairCleaningController::IsPointerOverUIObject() {
  engine::World& world = engine::World::Current();
  return world.Module<engine::UiModule>().HitTest(world.Input().PointerPosition()) != nullptr;
}

// The order matters on the frame of a press: TouchBegan first stops the tween that carries the
// bottle or the remover home, then TouchHeld selects the tool for the finger.
void HairCleaningController::StepPhase() {
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerDown()) Attempt("Hair wash touch", [&] { TouchBegan(); });
  if (input.PointerHeld())
    Attempt("Hair wash drag", [&] {
      // Only the drag depends on the touch area being active. A lift is handled regardless, so a
      // tool still goes home if the area was switched off during the drag.
      if (Ui().TouchInput->ActiveInHierarchy()) TouchHeld(input);
    });
  if (input.PointerUp()) Attempt("Hair wash lift", [&] { TouchEnded(); });
}

void HairCleaningController::TouchBegan() {
  if (SprayActive) {
    BubbleParticles->Play();
    // The glide home from the last lift may still be running and would pull the bottle against the
    // finger.
    tween::KillTweensOf(*spraybottle);
  }
  if (removeractive) {
    Needed<touch::Selectable>(MainRemover, "selectable").Select();
    // The shower plays from its own audio source and not through the SoundManager, so the player's
    // sound setting is checked here.
    if (SoundEffectsOn(GetWorld())) ShowerSound->Play();
    PopParticles->Play();
    tween::KillTweensOf(*MainRemover);
  }
  // Any press hides the hint, whichever tool is in play.
  Ui().InfinityIndication->SetActive(false);
}

void HairCleaningController::DriftCamera(Vec3 to, float seconds) {
  // Re-aimed every frame of the drag: the newest aim is the only one that matters.
  if (cameraDrift_) cameraDrift_->Kill();
  cameraDrift_ = &tween::MoveLocal(GameController::instance->maincamera->transform, to, seconds);
}

void HairCleaningController::TouchHeld(const engine::InputState& input) {
  const float moveX = input.Axis("Mouse X");
  const float moveY = input.Axis("Mouse Y");
  const bool began = input.PointerDown();
  if (SprayActive) {
    // The direction of the drag picks the aim: a moveX of -0.2 sends the camera towards x -1, a
    // moveX of 0.2 towards x -2, and a frame without sideways movement leaves the last aim
    // running.
    if (moveX < 0.0f) DriftCamera({-1.0f, 28.79f, 17.2f}, 1.0f);
    else if (moveX > 0.0f) DriftCamera({-2.0f, 28.79f, 17.2f}, 1.0f);
    Needed<touch::Selectable>(spraybottle, "selectable").Select();
  } else if (removeractive) {
    // Here the remover's place steers the camera, not the finger's movement. At x -4 the aim is
    // -1.5, at x -10 it is 1.5, and from -9 to -5, both included, the camera returns near the
    // middle in one second instead of two.
    const float x = MainRemover->transform.LocalPosition().x;
    if (x > -5.0f) DriftCamera({-1.5f, 26.14f, 66.31f}, 2.0f);
    else if (x < -9.0f) DriftCamera({1.5f, 26.14f, 66.31f}, 2.0f);
    else DriftCamera({-0.03f, 26.14f, 66.31f}, 1.0f);
    Needed<touch::Selectable>(MainRemover, "selectable").Select();
  }
  // Runs on the frame of the press only, so the effect and the sound are not restarted on every
  // frame of the drag.
  if (HairDrying && began) {
    tween::KillTweensOf(*Dryer);
    Needed<engine::ParticleEffect>(&Part(Part(*Dryer, 0), 0), "hot-air effect").Play();
    Sound().PlayMulti(Sound().HairDrying);
  }
  if (HairStraightening) {
    if (began) tween::KillTweensOf(*StylingBrush);
    // Both axes must have moved in the same frame: a moveX of 0.3 with a moveY of 0 asks for no
    // comb sound.
    if (moveX != 0.0f && moveY != 0.0f) Sound().PlayMusicInDrag(Sound().HairComb);
  }
  if (HairPainting) {
    if (began) {
      tween::KillTweensOf(*HairSprayPainter);
      hairSprayparticles->Play();
    }
    // The colour panel stays up during the painting, so a finger moving over it must not sound
    // like spraying.
    if (!IsPointerOverUIObject() && moveX != 0.0f && moveY != 0.0f) Sound().PlayMusicInDrag(Sound().HairPainting);
  }
}

// The chain picks a single tool for each lift, in the order of the phases, and sends it to its
// rest in a tenth of a second.
void HairCleaningController::TouchEnded() {
  if (SprayActive) {
    Needed<touch::Selectable>(spraybottle, "selectable").Deselect();
    tween::MoveLocal(spraybottle->transform, kBottleRest, 0.1f);
    BubbleParticles->Stop();
  } else if (removeractive) {
    ShowerSound->Stop();
    PopParticles->Stop();
    Needed<touch::Selectable>(MainRemover, "selectable").Deselect();
    tween::MoveLocal(Mainremover->transform, kRemoverRest, 0.1f);
  } else if (HairDrying) {
    tween::MoveLocal(Dryer->transform, kDryerRest, 0.1f);
    Needed<engine::ParticleEffect>(&Part(Part(*Dryer, 0), 0), "hot-air effect").Stop();
  } else if (HairStraightening) {
    tween::MoveLocal(StylingBrush->transform, kBrushRest, 0.1f);
  } else if (HairPainting) {
    tween::MoveLocal(HairSpray->transform, kSprayRest, 0.1f);
    hairSprayparticles->Stop();
  } else {
    // With no tool in play the lift leaves before StopPlaySingle, so a stray tap during the cap
    // phase does not ask for the cap's sound to stop.
    return;
  }
  Sound().StopPlaySingle();
}

void HairCleaningController::OnTriggerHairForm(engine::Collider& other) {
  // Delayer sets this flag once the count is reached. The bottle may still brush against spots on
  // its way out, and those must neither foam nor count.
  if (_onHairSprayDone) return;
  Attempt("Spray feedback", [] {
    Sound().PlayMusicInDrag(Sound().Eyespray);
    VibrationManager::instance->Vibrate();
  });
  Attempt("Spray foam", [&] {
    // The spot's first child holds its foam, and that child's own children are the bubbles scaled
    // below.
    engine::SceneObject& foam = Part(other.Object(), 0);
    foam.SetActive(true);
    Needed<engine::Animator>(&Part(*spraybottle, 0), "animator").Play("soapBottle", 0.0f);
    tween::Tweens(GetWorld()).Reserve(500 + 50);
    // Each bubble gets a tween of its own, which shrinks it almost to nothing within 0.7 seconds.
    for (const auto& bubble : foam.Children()) tween::Scale(bubble->transform, 0.001f, 0.7f);
  });
  // A disabled collider cannot trigger again, so a spot counts once however often the nozzle
  // crosses it.
  other.SetEnabled(false);
  ++SprayCount;
  // Moves the phase's counter on; the eighteenth spot completes Spray, and Delayer follows as its
  // closing step.
  Count();
}

engine::Routine HairCleaningController::Delayer() {
  // Both flags change before the wait below, so contacts are refused and touches no longer select
  // the bottle while it slides away.
  _onHairSprayDone = true;
  SprayActive = false;
  Attempt("Sending the bottle away", [&] {
    Ui().InfinityIndication->SetActive(false);
    // Must come before the slide: a tool that is still selected and held to its box would work
    // against the tween.
    LetGo(spraybottle);
    BubbleParticles->Stop();
    tween::MoveLocal(spraybottle->transform, tween::Axis::X, 5.5f, 1.0f);
  });
  Attempt("Stopping the spray sound", [] { Sound().StopPlaySingle(); });
  // Lasts as long as the slide, because BringRemover switches the bottle off right at its start.
  co_await engine::Seconds(1.0);
}

engine::Routine HairCleaningController::BringRemover() {
  Attempt("Bringing the remover", [&] {
    sparkle->Play();
    spraybottle->SetActive(false);
    MainRemover->SetActive(true);
    hairSprayIndication->SetActive(true);
    tween::MoveLocal(Mainremover->transform, kRemoverStart, 1.0f);
  });
  co_await engine::Seconds(1.0);
  Attempt("Starting the rinse", [&] {
    PopParticles->Play();
    SwitchPainting(SpritePanel, true);
  });
  // Set only after the one-second slide-in, so a touch cannot select the remover while the tween
  // is still moving it.
  removeractive = true;
  Attempt("Rinse hint", [] { Ui().InfinityIndication->SetActive(true); });
}

// Signals the end of the rinse. EndPhase accepts the name only for the running phase, so a late or
// repeated call cannot skip a later one.
void HairCleaningController::Done() {
  if (!EndPhase(hair_wash_phases::kRinse))
    engine::DebugLog::Warning("Done: the rinse is not running; the call is ignored");
}

engine::Routine HairCleaningController::FinishCleaning() {
  // Cleared first, so touches during the wait below no longer start the shower or select the
  // remover.
  removeractive = false;
  Attempt("Rinse sounds", [&] {
    Sound().StopPlaySingle();
    ShowerSound->Stop();
    Sound().RandomizeSfx(Sound().ShortActivityEnd);
  });
  Attempt("Washed hair", [&] {
    Ui().InfinityIndication->SetActive(false);
    // Painting goes off before the swap, so no further stroke lands on the washed hair. The whole
    // texture is replaced, which gives the same result however thoroughly the player rinsed.
    SwitchPainting(SpritePanel, false);
    Slot(SpritePanel, 0)->SetMainTexture(WashedHairs);
  });
  for (const ObjectRef& bubble : Bubbles) Attempt("Hiding a bubble", [&] { bubble->SetActive(false); });
  co_await engine::Seconds(1.5);
  Attempt("Putting the remover away", [&] {
    MainRemover->SetActive(false);
    sparkle->Play();
  });
}

// Runs the cap step as a separate routine on request; the phase table starts the same step by
// itself when Cap begins.
void HairCleaningController::CapApplying() { StartRoutine(OnCapApplied()); }

// Puts the new texture on slot 1, fades slot 0 out and slot 1 in over the same second, then moves
// the texture to slot 0 and clears slot 1. Ending in the state it started from lets the calls
// follow one another, HairsCap first and DryHairs next. The texture is taken by value, so the
// coroutine keeps its own share of it across the wait.
engine::Routine HairCleaningController::Crossfade(TexturePtr texture) {
  Attempt("Crossfade", [&] {
    Slot(SpritePanel, 1)->SetMainTexture(texture);
    tween::Fade(*SpritePanel, Slot(SpritePanel, 0), 0.0f, 1.0f);
    tween::Fade(*SpritePanel, Slot(SpritePanel, 1), 1.0f, 1.0f);
  });
  co_await engine::Seconds(1.0);
  Attempt("Crossfade end", [&] {
    // The fades may still owe their last frame; they must not write over the swap.
    tween::KillTweensOf(*SpritePanel);
    Slot(SpritePanel, 0)->SetMainTexture(texture);
    SetAlpha(SpritePanel, 0, 1.0f);
    SetAlpha(SpritePanel, 1, 0.0f);
  });
}

engine::Routine HairCleaningController::OnCapApplied() {
  Attempt("Cap sound", [] { Sound().PlaySingle(Sound().HairCap); });
  co_await Crossfade(HairsCap);
  co_await engine::Seconds(2.0);
  Attempt("Clock hint", [] {
    // Comes about three seconds into the phase: one for the crossfade and two for the wait. The
    // phase itself goes on until DryhairApply signals its end.
    Ui().ClockIndication->SetActive(true);
    Sound().PlayMulti(Sound().ClockTicking);
  });
}

// Gives the signal that Cap waits for, which lets Dry begin.
void HairCleaningController::DryhairApply() {
  if (!EndPhase(hair_wash_phases::kCap))
    engine::DebugLog::Warning("DryhairApply: the cap is not on; the call is ignored");
}

engine::Routine HairCleaningController::OnDryHairApplied() {
  Attempt("Dry hair jingle", [] { Sound().RandomizeSfx(Sound().ShortActivityEnd); });
  co_await Crossfade(DryHairs);
  Attempt("Bringing the dryer", [&] {
    // The work moves from SpritePanel to StyleSpritePanel here; the dryer and the styling brush
    // both work on the second one.
    SpritePanel->SetActive(false);
    StyleSpritePanel->SetActive(true);
    sparkle->Play();
    hairSprayIndication->SetActive(true);
    Dryer->SetActive(true);
    tween::MoveLocal(Dryer->transform, kDryerRest, 2.0f);
    SwitchPainting(StyleSpritePanel, true);
  });
}

engine::Routine HairCleaningController::TakeDryer() {
  // As long as the slide that OnDryHairApplied gives the dryer. Taking it sooner would set the
  // finger against that tween.
  co_await engine::Seconds(2.0);
  Attempt("Taking the dryer", [&] { Take(Dryer); });
  HairDrying = true;
}

void HairCleaningController::dryerEnd() {
  // The button stays up for a second after the press; a second press must not dry twice.
  if (!PressDone("dryerEnd")) return;
  // Only the sparkle belongs to the press; the phase's closing step, OnDryerEnd, does the rest.
  Attempt("Dryer sparkle", [&] { sparkle->Play(); });
}

engine::Routine HairCleaningController::OnDryerEnd() {
  Attempt("Dryer jingle", [] { Sound().RandomizeSfx(Sound().ShortActivityEnd); });
  HairDrying = false;
  Attempt("Putting the dryer down", [&] {
    LetGo(Dryer);
    // Painting stays on for one more second with this radius, and then the panel gets the whole
    // HairSpikes texture, so missed patches do not remain.
    BrushOn(&Part(*Dryer, 1)).radius = 5.0f;
  });
  co_await engine::Seconds(1.0);
  Attempt("Spiky hair", [&] {
    Dryer->SetActive(false);
    Ui().DryerDone->SetActive(false);
    SwitchPainting(StyleSpritePanel, false);
    Slot(StyleSpritePanel, 0)->SetMainTexture(HairSpikes);
  });
}

// Only opens the panel; the phase then waits until HairBrushSelection signals a pick.
engine::Routine HairCleaningController::OfferBrushes() {
  Attempt("Brush panel", [] { Ui().hairBrushToolSelectionPanel_styling->SetActive(true); });
  co_return;
}

void HairCleaningController::HairBrushSelection(int index) {
  Attempt("Brush model", [&] { ToolManager::instance->UpdateHairBrushTool(&Part(*StylingBrush, 0), index); });
  Attempt("Brush panel", [] { Ui().hairBrushToolSelectionPanel_styling->SetActive(false); });
  // The skin shows on the brush whenever it is picked; the styling starts only once.
  if (!EndPhase(hair_wash_phases::kBrushPick))
    engine::DebugLog::Warning("HairBrushSelection: no brush is wanted now; only its look changes");
}

engine::Routine HairCleaningController::HairDelayer() {
  Attempt("Styling brush", [&] { StylingBrush->SetActive(true); });
  HairStraightening = true;
  // Drawn before the brush is taken, so the first stroke already paints the chosen style.
  StyleRandomizer();
  co_await engine::Seconds(1.0);
  Attempt("Taking the brush", [&] { Take(StylingBrush); });
}

// Can also be called by message, in which case it draws again and gives the brush the new style.
void HairCleaningController::StyleRandomizer() {
  if (HairStyles.empty()) {
    engine::DebugLog::Error("StyleRandomizer: there are no hair styles to draw from");
    return;
  }
  // The upper end is not drawn: 3 styles give 0, 1 or 2. The number is kept because
  // HairPaintSelect uses it on HairPaintStyles, so both lists must follow the same order.
  RandomStyle = GetWorld().Rng().Range(0, static_cast<int>(HairStyles.size()));
  // HairPaintSelect later fills the same blend with the picked colour in place of white.
  blendMode = {paint::BlendKind::ReplaceCustom, engine::Color::White, HairStyles[static_cast<size_t>(RandomStyle)],
               engine::Vec4(1.0f)};
  Attempt("Style brush", [&] {
    BrushOn(StylePainter.Get()).blendMode = blendMode;
    SwitchPainting(StyleSpritePanel, true);
  });
  // The braid activity later in the level shows the braid that goes with the first style.
  GetWorld().Settings().SetInt("BraidStyle", RandomStyle == 0 ? 1 : 0);
}

void HairCleaningController::StylingDOne() {
  // A press that PressDone refuses is dropped whole, the sparkle included.
  if (!PressDone("StylingDOne")) return;
  Attempt("Styling sparkle", [&] { sparkle->Play(); });
}

engine::Routine HairCleaningController::OnStylingDone() {
  Attempt("Styling jingle", [] { Sound().RandomizeSfx(Sound().ShortActivityEnd); });
  HairStraightening = false;
  Attempt("Finishing the style", [&] {
    Ui().StylingDone->SetActive(false);
    BrushOn(StylePainter.Get()).radius = 5.0f;
  });
  co_await engine::Seconds(1.0);
  Attempt("Styled hair", [&] {
    // Looked up before either panel is touched, so an index outside the list throws while both are
    // still unchanged.
    const TexturePtr& style = Entry(HairStyles, RandomStyle, "HairStyles");
    SwitchPainting(StyleSpritePanel, false);
    Slot(StyleSpritePanel, 0)->SetMainTexture(style);
    LetGo(StylingBrush);
    tween::MoveLocal(StylingBrush->transform, kBrushRest, 0.1f);
    // Slot 0 carries the finished style over to the paint panel. Slot 1 starts with the
    // Transparent texture at 0.7 alpha, so the style still shows through whatever that layer
    // holds.
    Slot(PaintSpritePanel, 0)->SetMainTexture(style);
    Slot(PaintSpritePanel, 1)->SetMainTexture(Transparent);
    SetAlpha(PaintSpritePanel, 1, 0.7f);
    StylingBrush->SetActive(false);
  });
  // Keeps the finished style in view before the colours are offered; with the second above, this
  // closing step takes three seconds.
  co_await engine::Seconds(2.0);
}

engine::Routine HairCleaningController::OfferColours() {
  Attempt("Paint panel", [&] {
    // The paint panel already has the style from OnStylingDone, so the hair keeps its look when
    // the panels change places. That step must have run first.
    StyleSpritePanel->SetActive(false);
    PaintSpritePanel->SetActive(true);
    Ui().HairPaintPanel->SetActive(true);
  });
  co_return;
}

// The index has to fit both lists: with 8 colours and 6 spray sprites, index 6 is refused.
void HairCleaningController::HairPaintSelect(int index) {
  // A colour the panel has no label or colour for changes nothing.
  if (index < 0 || index >= static_cast<int>(HairColors.size()) || index >= static_cast<int>(HairSprays.size())) {
    engine::DebugLog::Error("HairPaintSelect: there is no colour " + std::to_string(index));
    return;
  }
  engine::DebugLog::Info(" function called ");
  Attempt("Colour pick sound", [] { Sound().PlaySingle(Sound().IngameSelectionSound); });
  const engine::Color colour = HairColors[static_cast<size_t>(index)];
  Attempt("Hair paint colour", [&] {
    // The pattern is looked up by the drawn style and not by the picked colour, so the paint
    // follows the hair the player has just brushed.
    blendMode = {paint::BlendKind::ReplaceCustom, colour, Entry(HairPaintStyles, RandomStyle, "HairPaintStyles"),
                 engine::Vec4(1.0f)};
    hairSprayparticles->startColor = colour;
    BrushOn(HairSprayPainter.Get()).blendMode = blendMode;
    SwitchPainting(PaintSpritePanel, true);
    Needed<engine::SpriteRenderer>(&Part(*HairSpray, 0), "label").SetSprite(HairSprays[static_cast<size_t>(index)]);
  });
  // The first pick starts the painting; each later one brings the can again and
  // restarts the Done button's delay.
  if (EndPhase(hair_wash_phases::kColourPick)) return;
  SprayActivator();
}

void HairCleaningController::SprayActivator() {
  // Paint is the last row of the table, so the name alone is not relied on; Ended is asked as
  // well.
  if (PhaseName() != hair_wash_phases::kPaint || Ended()) {
    engine::DebugLog::Warning("SprayActivator: the hair paint is not under way; the spray stays away");
    return;
  }
  StartRoutine(SprayButtonDelayer());
}

engine::Routine HairCleaningController::SprayButtonDelayer() {
  // The Done button comes a fixed time after the latest pick, whenever the can is taken.
  ArmDone();
  Attempt("Bringing the spray", [&] {
    HairSpray->SetActive(true);
    // When the player already holds the can, a new pick only changes its colour; a tween would
    // pull it out of the hand.
    if (!HairPainting) tween::MoveLocal(HairSpray->transform, tween::Axis::X, kSprayRest.x, 1.0f);
  });
  co_await engine::Seconds(2.0);
  // The activity may end during the wait. Without this test the can would be taken again and
  // HairPainting set after KeepPaintedHair had cleared it. Quick picks can leave several of these
  // routines waiting, and each one makes the test for itself.
  if (Ended()) co_return;
  Attempt("Taking the spray", [&] { Take(HairSpray); });
  HairPainting = true;
}

// The answer of PressDone is not needed here, because all the work of ending is in
// KeepPaintedHair.
void HairCleaningController::SprayDone() { PressDone("SprayDone"); }

engine::Routine HairCleaningController::KeepPaintedHair() {
  HairPainting = false;
  Attempt("Hiding the paint panel", [] {
    Ui().HairPaintPanel->SetActive(false);
    Ui().SprayDone->SetActive(false);
  });
  Attempt("Putting the spray away", [&] { HairSpray->SetActive(false); });
  Attempt("Keeping the painted hair", [&] {
    engine::SceneObject& front = *GameController::instance->FrontHairSprite;
    engine::Transform& panel = PaintSpritePanel->transform;
    // The painted panel itself moves under the front-hair object, not a copy. Its local position,
    // rotation and scale are then reset, so it sits exactly where that object is. EnterSpray
    // clears the first child there when the next wash begins.
    PaintSpritePanel->SetParent(&front, false);
    panel.SetLocalPosition(Vec3(0.0f));
    panel.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    panel.SetLocalScale(Vec3(1.0f));
    // EnterSpray switched the front hair off; it comes back only once the panel is in place.
    front.SetActive(true);
  });
  co_return;
}
