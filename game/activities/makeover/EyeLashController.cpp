/*
 * Runs the lash change as four phases: the style pick ends the first, PLuckerDrag the second,
 * LashPlaced the third, and the Done button closes the last. Between those points the tweezers'
 * animation is in charge, its clip events arriving by name through the message table.
 * ActiveLashIndex carries the pick to LashSwitcher, and Drag marks the stretch in which a touch
 * counts. Most scene steps sit in their own Attempt, so one that fails does not hold up the steps
 * after it.
 */
#include "game/activities/makeover/EyeLashController.h"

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
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<EyeLashController> EyeLashController::instance;

namespace {

using engine::Vec3;
using ObjectRef = EyeLashController::ObjectRef;
using scene_parts::Needed;

// Where the tweezers leave to once the lash is on.
const Vec3 kPluckerGone{-6.24f, 20.088f, 63.49f};

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }

void Show(const ObjectRef& object, bool shown) { object->SetActive(shown); }

// Returns a reference, so callers have no null to test; they call it inside an Attempt.
engine::SkinnedMeshRenderer& LashMesh(const ObjectRef& lash) { return Needed<engine::SkinnedMeshRenderer>(lash, "lash mesh"); }

}  // namespace

const engine::MessageTable& EyeLashController::Messages() const {
  // Built once, on the first call, and shared by all copies. The quoted names are what senders
  // use, so changing one cuts off its clip event even though the method still compiles.
  static const engine::MessageTable table(&Component::Messages(),
                                          {
                                              engine::Message("Plucking", &EyeLashController::Plucking),
                                              engine::Message("EyelashParent", &EyeLashController::EyelashParent),
                                              engine::Message("LashSwitcher", &EyeLashController::LashSwitcher),
                                              engine::Message("PLuckerDrag", &EyeLashController::PLuckerDrag),
                                              engine::Message("LashPlaced", &EyeLashController::LashPlaced),
                                              engine::Message("SetPetInitialState", &EyeLashController::SetPetInitialState),
                                          });
  return table;
}

void EyeLashController::Wake() {
  // A copy that does not get the instance slot leaves here, before any phases are set.
  if (!engine::ClaimSingleton(instance, *this)) return;
  endReportsCompletion = true;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> EyeLashController::PhaseTable() {
  using namespace eyelash_phases;
  // A Signal phase lasts until EndPhase is called with its name. The last one waits for its button
  // instead, with no delay before it is offered (0.0), and then runs Finish.
  return {
      {kStyle, "Pick new lashes", Gesture::Tap, PhaseStep(this, &EyeLashController::Intro), {}, PhaseEnd::Signal(), {}},
      // The tweezers work alone: no line, and no hand asking for a touch.
      {kPluck, "", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}},
      {kPlace, "Tap to put the new lashes on", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}},
      {kDone, "Lovely lashes!", Gesture::Tap, {}, {}, PhaseEnd::Done([] { return Ui().EyelashDone; }, 0.0),
       PhaseStep(this, &EyeLashController::Finish)},
  };
}

void EyeLashController::Start() { BeginPhases(); }

// Before the level's first activity, on the template's own copy: the cat starts rough.
void EyeLashController::SetPetInitialState() {
  // This runs ahead of Intro, so the lash fields have to be filled here first.
  TakeLashes();
  // One Attempt per lash: if the left mesh is missing, the right lash still turns rough.
  for (const ObjectRef& lash : {eyeLashLeft, eyeLashRight})
    Attempt("The rough lashes", [&] { LashMesh(lash).MaterialInstance(0)->SetMainTexture(roughEyeLash); });
}

// Without a game controller the two fields keep whatever they held.
void EyeLashController::TakeLashes() {
  if (GameController* game = GameController::instance.Get()) {
    eyeLashLeft = game->extendedLashLeft;
    eyeLashRight = game->extendedLashRight;
  } else {
    engine::DebugLog::Error(Describe() + ": there is no game controller with the cat's lashes");
  }
}

engine::Routine EyeLashController::Intro() {
  PlayOwnAudio(*this);
  // Fetched before the panel can offer a pick, because the clip events that follow a pick work on
  // these fields.
  TakeLashes();
  CloseUpOnTheFace();
  co_await engine::Seconds(2.0);
  Attempt("Showing the lash styles", [] { Show(Ui().EyelashesSelectionPanel, true); });
}

// Valid picks run from 0 to the list's size less one: with 5 textures, 4 passes and 5 is refused.
bool EyeLashController::OffersStyle(int index) const {
  return handler_checks::InList(Describe(), index, EyelasheTextures.size(), "EyelasheTextures");
}

void EyeLashController::EyelashSelection(int index) {
  if (!OffersStyle(index)) return;
  // The first pick ends this phase, so a second tap on a style lands here and the first choice
  // stands.
  if (!Running(eyelash_phases::kStyle)) {
    engine::DebugLog::Warning(Describe() + ": a lash style was picked while none was asked for");
    return;
  }
  // Stored before the clip starts, since LashSwitcher reads it from a clip event.
  ActiveLashIndex = index;
  Attempt("Putting the styles away", [] { Show(Ui().EyelashesSelectionPanel, false); });
  Attempt("The tweezers set off", [&] {
    PluckerAnim->SetSpeed(kPluckingSpeed);
    PluckerAnim->Play("PluckerAnimation");
  });
  EndPhase(eyelash_phases::kStyle);
}

void EyeLashController::Plucking() {
  Attempt("The pluck", [] { Sound().PlaySingle(Sound().EyePluck); });
}

// Only the left lash rides the tweezers; the right one stays on the cat.
void EyeLashController::EyelashParent() {
  // From here the lash moves with the tweezers, until LashPlaced hands it back to the cat.
  Attempt("Lifting the lash", [&] { eyeLashLeft->transform.SetParent(&PLucker->transform); });
}

// The tweezers turn back whatever else fails here, so the lash always comes to be placed.
void EyeLashController::LashSwitcher() {
  Attempt("The sparkle", [&] { Sparkle(); });
  Attempt("The new lashes", [&] {
    // Looked up before any material is touched: an index outside the list throws here and both
    // lashes keep their look. A negative one becomes a huge size_t and is caught as well.
    const TexturePtr& style = EyelasheTextures.at(static_cast<size_t>(ActiveLashIndex));
    LashMesh(eyeLashLeft).SharedMaterial(0)->SetMainTexture(style);
    for (const ObjectRef& lash : {eyeLashLeft, eyeLashRight}) LashMesh(lash).MaterialInstance(0)->SetMainTexture(style);
  });
  // The way back still runs at the 0.5 set by the pick.
  Attempt("The tweezers turn back", [&] { PluckerAnim->Play("PluckerReturn"); });
}

void EyeLashController::PLuckerDrag() {
  Attempt("The touch hint", [] { Show(Ui().SwipeUpIndication, true); });
  // Speed 0 holds the clip where it is instead of ending it, so StepPhase can carry on from the
  // same place just by raising the speed.
  Attempt("The tweezers wait", [&] { PluckerAnim->SetSpeed(0.0f); });
  Drag = true;
  EndPhase(eyelash_phases::kPluck);
}

void EyeLashController::LashPlaced() {
  Attempt("The sparkle", [&] { Sparkle(); });
  Attempt("The lash is on", [] { Sound().PlaySingle(Sound().ActivityDone); });
  Attempt("Hiding the touch hint", [] { Show(Ui().SwipeUpIndication, false); });
  Drag = false;
  // Must come before the tweezers are hidden below: the lash is still their child, and would
  // disappear with them.
  Attempt("The lash back on the cat", [&] { eyeLashLeft->transform.SetParent(&Game().Cat->transform); });
  Attempt("The tweezers leave", [&] {
    PluckerAnim->SetEnabled(false);
    tween::MoveLocal(PLucker->transform, kPluckerGone, 2.0f);
    Show(PLucker, false);
  });
  EndPhase(eyelash_phases::kPlace);
}

// Used at the change of lashes and again when the lash is on. The object is made active before
// Play and is left active afterwards.
void EyeLashController::Sparkle() {
  particleSystem->Object().SetActive(true);
  particleSystem->Play();
}

// A touch while the tweezers wait sends them on; one that goes down on the interface is a
// press, not that touch.
void EyeLashController::StepPhase() {
  // Read before Drag is tested, so the finger tracker gets the input of every step and not just of
  // those spent waiting.
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (!Drag || !touch.began) return;
  Attempt("The touch's pulse", [] { VibrationManager::instance->Vibrate(); });
  // Drag stays set until LashPlaced, so another touch before then pulses again and sets the same
  // speed of 1.7.
  Attempt("The tweezers go on", [&] { PluckerAnim->SetSpeed(kPlacingSpeed); });
}

// The string is the name under which the Done handler is registered, so the two have to change
// together.
void EyeLashController::LashSceneEnd() { PressDone("eyelashdonepressed"); }

// With the remote switch "adBreak" on, the lashes end without an ad break.
engine::Routine EyeLashController::Finish() {
  Attempt("The ad break switch", [&] { endAdBreak = !Game().adBreakCheck; });
  // With nothing to await, this statement is what makes the function a coroutine.
  co_return;
}
