/*
 * Runs the hand care as five phases handed to the phase framework. In the first three a start
 * routine dresses a panel in two textures, gives a painter the finished look and brings in a tool;
 * the touch kit then carries the tool, and the end routine puts it away. Three flags set and
 * cleared by these routines choose which tool's touch handling StepPhase runs. The cut paw and the
 * table of new nails are moved onto the cat before OnEnding hides the stage, so they outlast it.
 */
#include "game/activities/grooming/NailsCuttingController.h"

#include <string>

#include "engine/audio.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "engine/camera.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_down_spawner.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"

engine::Ref<NailsCuttingController> NailsCuttingController::instance;

namespace {

using engine::Vec3;
using scene_parts::Needed;
using tween::Axis;

constexpr float kToolAwayX = -20.0f;

SoundManager& Sound() { return *SoundManager::instance; }
UIManager& Ui() { return *UIManager::instance; }
GameController& Game() { return *GameController::instance; }

// A panel's two looks: the finished one in slot 0, the one the tool paints away in slot 1.
void Dress(const engine::Ref<engine::SceneObject>& plane, const NailsCuttingController::TexturePtr& finished,
           const NailsCuttingController::TexturePtr& overlay) {
  auto& renderer = Needed<engine::SurfaceRenderer>(plane, "renderer");
  renderer.MaterialInstance(0)->SetMainTexture(finished);
  renderer.MaterialInstance(1)->SetMainTexture(overlay);
}

// The start routines call this after Dress, so the panel already wears its textures when painting
// is switched on.
void PaintingOn(const engine::Ref<engine::SceneObject>& plane) {
  Needed<paint::Paintable>(plane, "paintable").SetEnabled(true);
  Needed<paint::PaintableTexture>(plane, "paintable texture").SetEnabled(true);
}

// The brush paints with the finished texture itself, which makes a stroke look as if the overlay
// were being removed.
void Reveal(const engine::Ref<engine::SceneObject>& painter, const NailsCuttingController::TexturePtr& look) {
  Needed<paint::SphereBrush>(painter, "sphere brush").blendMode.customTexture = look;
}

// The touch kit carries the tool with the finger, inside its box, from now on.
void TakeInHand(const engine::Ref<engine::SceneObject>& tool) {
  Needed<touch::Selectable>(tool, "selectable").Select();
  Needed<touch::LocalPositionConstraint>(tool, "constraint").SetEnabled(true);
}

// Undoes both halves of TakeInHand, so the finger no longer carries the tool while it slides away.
void LetGo(const engine::Ref<engine::SceneObject>& tool) {
  Needed<touch::Selectable>(tool, "selectable").Deselect();
  Needed<touch::LocalPositionConstraint>(tool, "constraint").SetEnabled(false);
}

// Its exit tween runs on while it is already gone from view.
void PutAway(const engine::Ref<engine::SceneObject>& tool, float seconds) {
  tween::MoveLocal(tool->transform, Axis::X, kToolAwayX, seconds);
}

void StepDoneSounds() {
  Sound().StopPlaySingle();
  Sound().RandomizeSfx(Sound().ShortActivityEnd);
}

// Gates presses and holds but not releases, so a tool still goes back and its sound stops if the
// touch layer is hidden in the middle of a stroke.
bool TouchInputShown() { return Ui().TouchInput->ActiveInHierarchy(); }

}  // namespace

// Lets these handlers be reached by name. The table is built once, on the first call, and links to
// the base component's table.
const engine::MessageTable& NailsCuttingController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("HandCleaningDone", &NailsCuttingController::HandCleaningDone),
      engine::Message("HandHairsDone", &NailsCuttingController::HandHairsDone),
      engine::Message("NailsCuttingDone", &NailsCuttingController::NailsCuttingDone),
      engine::Message("NailActivityDone", &NailsCuttingController::NailActivityDone),
      engine::Message("IndicationActivator", &NailsCuttingController::IndicationActivator),
      engine::Message("NailPuttingSwipeUpIndicatior", &NailsCuttingController::NailPuttingSwipeUpIndicatior),
  });
  return table;
}

void NailsCuttingController::Wake() {
  // A copy that cannot claim the instance leaves here without a phase table.
  if (!engine::ClaimSingleton(instance, *this)) return;
  // The final Done's handler asks for the ad break and sends no completion event.
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> NailsCuttingController::PhaseTable() {
  using namespace nails_cutting_phases;
  using Clock = PhaseEnd::Clock;
  auto step = [this](engine::Routine (NailsCuttingController::*routine)()) { return PhaseStep(this, routine); };
  // Keeps a pointer to the UIManager field rather than the button, so the button is looked up when
  // the phase asks for it and not while Wake builds the table.
  auto button = [](engine::Ref<engine::SceneObject> UIManager::*field) {
    return [field] { return (*UIManager::instance).*field; };
  };
  // The cleaning's Done runs on the Armed clock with no delay, so it depends on ArmDone being
  // called. Combing and cutting give delays of 7 and 5 instead. The design waits for a signal,
  // which NailActivityDone sends.
  return {
      {kClean, "Wipe the dirt off the paw", Gesture::Rub, step(&NailsCuttingController::StartCleaning),
       step(&NailsCuttingController::CleaningTimer), PhaseEnd::Done(button(&UIManager::HandCleaningDone), 0.0, Clock::Armed),
       step(&NailsCuttingController::EndCleaning)},
      {kStraighten, "Comb the fur smooth", Gesture::Rub, step(&NailsCuttingController::StartStraightening),
       step(&NailsCuttingController::StraighteningTimer), PhaseEnd::Done(button(&UIManager::HandHairsDone), 7.0),
       step(&NailsCuttingController::EndStraightening)},
      {kCut, "Clip the long nails", Gesture::Swipe, step(&NailsCuttingController::StartCutting), {},
       PhaseEnd::Done(button(&UIManager::NailCuttingDOne), 5.0), step(&NailsCuttingController::EndCutting)},
      {kDesign, "Drag a pretty nail onto every nail", Gesture::Drag, step(&NailsCuttingController::StartDesign), {},
       PhaseEnd::Signal(), step(&NailsCuttingController::EndDesign)},
      {kFinish, "Tap Done", Gesture::Tap, {}, {}, PhaseEnd::Done(button(&UIManager::HairBraidColorDone), 0.0), {}},
  };
}

void NailsCuttingController::Start() { BeginPhases(); }

// Without a game controller the first tone is used.
int NailsCuttingController::Tone() const { return GameController::instance ? Game().skinToneIndex : 0; }

const NailsCuttingController::TexturePtr& NailsCuttingController::ForTone(const Textures& textures) const {
  // The checked access throws when a texture list has no entry for the tone, instead of reading
  // past its end. The lists must therefore be as long as the range of tones and in the same order.
  return textures.at(static_cast<size_t>(Tone()));
}

engine::Routine NailsCuttingController::StartCleaning() {
  Attempt("The hand care's voice and camera", [] {
    Sound().PlayVoiceline(Sound().NailActivity);
    // The later routines here do not switch cameras again, and StartDesign takes its view from
    // this 2D camera.
    Game().MainCamera3D->SetActive(false);
    Game().MainCamera2D->SetActive(true);
  });
  Attempt("The dirty paw", [&] {
    // The dirt is drawn at random and does not depend on the skin tone, unlike the clean look
    // beneath it.
    const int dirt = GetWorld().Rng().Range(0, static_cast<int>(DirtNails.size()));
    Dress(HandCleanPlane, ForTone(CleanNails), DirtNails.at(static_cast<size_t>(dirt)));
    // The cloth reveals the clean paw wherever it wipes.
    Reveal(HandCleanPainter, ForTone(CleanNails));
  });
  Attempt("The cloth comes in", [&] {
    CleaningCloth->SetActive(true);
    tween::MoveLocal(CleaningCloth->transform, Axis::X, 0.0f, 1.0f);
    Game().ActiveHairs->SetActive(false);
    PaintingOn(HandCleanPlane);
    // From here StepPhase runs CleaningFrame, even before CleaningTimer puts the cloth in hand.
    HandCleaning = true;
    Ui().InfinityIndication->SetActive(true);
  });
  co_return;
}

engine::Routine NailsCuttingController::CleaningTimer() {
  // The cloth's slide takes 1 second, so it has arrived by the time the finger takes it over.
  co_await engine::Seconds(2.0);
  Attempt("The cleaning's own sound", [&] {
    auto* own = GetComponent<engine::AudioSource>();
    // A stored value of 0 lets the sound play; any other value keeps it silent.
    if (own && GetWorld().Settings().GetInt("Sound") == 0) own->Play();
  });
  Attempt("The cloth in hand", [&] { TakeInHand(CleaningCloth); });
  // The two waits give 5 + 3.5 = 8.5 seconds of wiping before Done is armed, 10.5 from the start
  // of this routine.
  co_await engine::Seconds(5.0);
  co_await engine::Seconds(3.5);
  IndicationActivator();
}

void NailsCuttingController::IndicationActivator() { ArmDone(); }

// Reports the press under the handler's own name. Clearing the flag and putting the tool away is
// left to the phase's end routine.
void NailsCuttingController::HandCleaningDone() { PressDone("HandCleaningDone"); }

engine::Routine NailsCuttingController::EndCleaning() {
  // Cleared first, so StepPhase no longer moves the cloth or starts its sound while it is being
  // put away.
  HandCleaning = false;
  Attempt("The cleaning's end sounds", StepDoneSounds);
  Attempt("Hiding the cleaning's Done", [] { Ui().HandCleaningDone->SetActive(false); });
  Attempt("The cloth goes", [&] {
    LetGo(CleaningCloth);
    PutAway(CleaningCloth, 1.0f);
    CleaningCloth->SetActive(false);
    HandCleanPlane->SetActive(false);
  });
  co_return;
}

engine::Routine NailsCuttingController::StartStraightening() {
  Attempt("The rough fur", [&] {
    HairStraightPlane->SetActive(true);
    Dress(HairStraightPlane, ForTone(straightHairs), ForTone(roughHairs));
    Reveal(HairBrushPainter, ForTone(straightHairs));
  });
  Attempt("The comb comes in", [&] {
    HairBrush->SetActive(true);
    // The comb rests at its own x, not at 0. StraighteningFrame sends it back to the same x, so
    // the two must stay in step.
    tween::MoveLocal(HairBrush->transform, Axis::X, kBrushX, 1.0f);
    Game().ActiveHairs->SetActive(false);
    PaintingOn(HairStraightPlane);
  });
  co_return;
}

engine::Routine NailsCuttingController::StraighteningTimer() {
  co_await engine::Seconds(2.0);
  // StraighteningFrame starts to run only now, after the 1 second slide in, so a release during
  // the slide cannot start a second tween against it.
  HandHairStraightening = true;
  Attempt("The comb in hand", [&] {
    Ui().InfinityIndication->SetActive(true);
    TakeInHand(HairBrush);
  });
}

void NailsCuttingController::HandHairsDone() { PressDone("HandHairsDone"); }

engine::Routine NailsCuttingController::EndStraightening() {
  HandHairStraightening = false;
  Attempt("The straightening's end sounds", StepDoneSounds);
  Attempt("Hiding the straightening's Done", [] { Ui().HandHairsDone->SetActive(false); });
  Attempt("The comb goes", [&] {
    LetGo(HairBrush);
    PutAway(HairBrush, 2.0f);
  });
  // Waits as long as the comb's slide out, which stays visible because StartCutting is what hides
  // the comb and its panel.
  co_await engine::Seconds(2.0);
}

engine::Routine NailsCuttingController::StartCutting() {
  Attempt("The long nails", [&] {
    HairBrush->SetActive(false);
    HairStraightPlane->SetActive(false);
    NailCuttingPlane->SetActive(true);
    Dress(NailCuttingPlane, ForTone(CuttedNails), ForTone(LongNails));
    Reveal(cuttedNailsPainter, ForTone(CuttedNails));
  });
  Attempt("The clipper comes in", [&] {
    // Holds the clipper's animation still. CutterFrame sets the speed to 1 on a press and back to
    // 0 on a release.
    NailCutterAnim->SetSpeed(0.0f);
    NailCutter->SetActive(true);
    // The clipper is put straight at its rest, so there is no slide to wait for before it is
    // handed over 0.1 seconds later.
    NailCutter->transform.SetLocalPosition(kToolRest);
    Game().ActiveHairs->SetActive(false);
    PaintingOn(NailCuttingPlane);
  });
  co_await engine::Seconds(0.1);
  Attempt("The clipper in hand", [&] {
    TakeInHand(NailCutter);
    NailPuttingSwipeUpIndicatior();
  });
  // Set after the clipper is in hand; the scripted player waits for this flag as well as
  // StepPhase.
  NailCutteractive = true;
}

void NailsCuttingController::NailPuttingSwipeUpIndicatior() { Ui().SwipeUpIndication->SetActive(true); }

void NailsCuttingController::NailsCuttingDone() { PressDone("NailsCuttingDone"); }

engine::Routine NailsCuttingController::EndCutting() {
  NailCutteractive = false;
  Attempt("The cutting's end sounds", StepDoneSounds);
  Attempt("Hiding the cutting's Done", [] { Ui().NailCuttingDOne->SetActive(false); });
  Attempt("The clipper goes", [&] {
    LetGo(NailCutter);
    PutAway(NailCutter, 2.0f);
    NailCutter->SetActive(false);
    NailCutterPartcles->Stop();
  });
  Attempt("The cut nails stay on the cat", [&] {
    // Moved off the stage because OnEnding hides the stage with everything still under it.
    NailCuttingPlane->transform.SetParent(&Game().Cat->transform, true);
    auto& renderer = Needed<engine::SurfaceRenderer>(NailCuttingPlane, "renderer");
    // Both slots get the cut look at full alpha, so long nails the player left unclipped no longer
    // show.
    for (int slot = 0; slot < 2; ++slot) {
      const auto material = renderer.MaterialInstance(slot);
      material->SetMainTexture(ForTone(CuttedNails));
      material->SetMainColor(material->MainColor().WithAlpha(1.0f));
    }
  });
  co_return;
}

engine::Routine NailsCuttingController::StartDesign() {
  Attempt("The pieces go onto this paw", [&] {
    engine::Camera* view = Game().MainCamera2D->GetComponent<engine::Camera>();
    for (touch::FingerDownSpawner* spawner : GetWorld().FindAll<touch::FingerDownSpawner>()) {
      // Pieces are spawned under Nailtable, so EndDesign can bring them to the cat by moving that
      // one object.
      spawner->parent = Nailtable;
      spawner->camera = view;
    }
  });
  Attempt("The nail pieces", [] {
    Ui().NailSelectionPanel->SetActive(true);
    Sound().PlayVoiceline(Sound().NailDesigning);
  });
  co_await engine::Seconds(1.5);
  Attempt("The swipe hint", [&] { NailPuttingSwipeUpIndicatior(); });
}

// The design has no Done button of its own; this call is the signal its table entry waits for.
void NailsCuttingController::NailActivityDone() { EndPhase(nails_cutting_phases::kDesign); }

engine::Routine NailsCuttingController::EndDesign() {
  engine::DebugLog::Info(" Naicontroller done ");
  Attempt("The new nails stay on the cat", [&] {
    Nailtable->transform.SetParent(&Game().Cat->transform, true);
    Ui().NailSelectionPanel->SetActive(false);
  });
  co_return;
}

void NailsCuttingController::OnEnding() {
  // The close-up's set goes with the hand care; the paw and its new nails, which moved
  // onto the cat, stay for the finish, even when no activity comes after to clear it.
  Attempt("Putting the close-up's set away", [&] {
    // The stage is found as the parent of HandCleanPlane, so that panel must stay on it. Moving it
    // onto the cat, as is done with NailCuttingPlane, would make this hide the wrong object.
    engine::Transform* stage = HandCleanPlane->transform.Parent();
    if (!stage) throw engine::MissingObject("the hand care's panels stand on no stage");
    stage->Object().SetActive(false);
  });
}

void NailsCuttingController::StepPhase() {
  Attempt("Hand care touch", [&] {
    // The flags decide here, not the phase name, because a tool answers only from partway through
    // its phase until the end routine begins.
    if (NailCutteractive) CutterFrame();
    if (HandCleaning) CleaningFrame();
    if (HandHairStraightening) StraighteningFrame();
  });
}

void NailsCuttingController::CutterFrame() {
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerUp()) {
    NailCutterAnim->SetSpeed(0.0f);
    tween::MoveLocal(NailCutter->transform, kToolRest, 0.2f);
    NailCutterPartcles->Stop();
    Sound().StopPlaySingle();
  }
  if (input.PointerHeld() && TouchInputShown()) {
    const float y = NailCutter->transform.LocalPosition().y;
    // No sideways movement in this frame, even if the clipper moves up or down, stops the
    // particles and the sound.
    if (input.Axis("Mouse X") == 0.0f) {
      NailCutterPartcles->Stop();
      Sound().StopPlaySingle();
    } else if (y >= kClipLow && y <= kClipHigh) {
      NailCutterPartcles->Play();
      Sound().PlayMusicInDrag(Sound().Nailcutting);
    }
  }
  if (input.PointerDown() && TouchInputShown()) NailCutterAnim->SetSpeed(1.0f);
}

// Reacts to the press and the release alone; the movement between them belongs to the touch kit.
// The sound is therefore started once a press, and the cloth returns to its rest in 0.2 seconds.
void NailsCuttingController::CleaningFrame() {
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerUp()) {
    tween::MoveLocal(CleaningCloth->transform, kToolRest, 0.2f);
    Sound().StopPlaySingle();
  }
  if (input.PointerDown() && TouchInputShown()) Sound().PlayMulti(Sound().ClothCleaning);
}

void NailsCuttingController::StraighteningFrame() {
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerUp()) {
    // Takes y and z from the common rest but keeps the comb's own x, matching where
    // StartStraightening brought it.
    tween::MoveLocal(HairBrush->transform, {kBrushX, kToolRest.y, kToolRest.z}, 0.2f);
    Sound().StopPlaySingle();
  }
  if (input.PointerDown() && TouchInputShown()) Sound().PlayMulti(Sound().HairComb);
}
