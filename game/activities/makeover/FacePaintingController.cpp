/*
 * Runs the face painting through three phases: Pick, Tap and Done. Start puts the ripple material
 * on the display face before the phases begin. A pick stores the new texture and sets Active,
 * which lets StepPhase pass taps on to CastClickRay; a hit clears Active, starts the ripple and
 * ends the Tap phase. Once Done is pressed, Finish replaces the ripple material with the ordinary
 * one carrying the chosen texture.
 */
#include "game/activities/makeover/FacePaintingController.h"

#include <string>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/physics.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/makeover/FaceCloseUp.h"
#include "game/activities/makeover/RippleSurface.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/UIManager.h"

engine::Ref<FacePaintingController> FacePaintingController::instance;

namespace {

using engine::Vec3;
using scene_parts::Needed;

const Vec3 kCloseUp{0.13f, 28.9f, 69.23f};
// Done is offered this long after the tap, whatever the ripple has covered by then.
constexpr double kDoneAfter = 2.0;

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) { object->SetActive(shown); }

engine::BoxCollider& FaceCollider() { return Needed<engine::BoxCollider>(Game().FACE2, "box collider"); }
engine::SkinnedMeshRenderer& DisplayMesh() { return Needed<engine::SkinnedMeshRenderer>(Game().FACE2, "skinned mesh"); }

}  // namespace

void FacePaintingController::Wake() {
  engine::DebugLog::Info(Object().Name() + " name of the gameobject ");
  // An instance that fails the claim stops here and gets no phases.
  if (!engine::ClaimSingleton(instance, *this)) return;
  endReportsCompletion = true;
  endAdBreak = false;
  endJingle = false;
  SetPhases(PhaseTable(), kEnding);
}

std::vector<Phase> FacePaintingController::PhaseTable() {
  using namespace face_painting_phases;
  // Pick and Tap end by signal, sent from FacePaintSelector and CastClickRay. The last phase waits
  // in AwaitTap before its button counts, and runs Finish when it ends.
  return {
      {kPick, "Pick a colour for the face", Gesture::Tap, PhaseStep(this, &FacePaintingController::Intro), {},
       PhaseEnd::Signal(), {}},
      {kTap, "Tap the face to paint it", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}},
      {kDone, "Watch the colour spread", Gesture::Tap, PhaseStep(this, &FacePaintingController::AwaitTap), {},
       PhaseEnd::Done([] { return Ui().FacePaintDone; }, 0.0), PhaseStep(this, &FacePaintingController::Finish)},
  };
}

void FacePaintingController::Start() {
  Attempt("The face's first look", [&] {
    // The texture is written and then read back, and the base colour is set only if there is one.
    // The result is also what StartRipple later passes as the old colour.
    material->SetTexture(RippleSurface::kRippleColor, previousColor);
    if (TexturePtr shown = material->GetTexture(RippleSurface::kRippleColor)) {
      previousColor = shown;
      material->SetTexture(RippleSurface::kBaseColor, shown);
    }
  });
  // CastClickRay turns this collider off after a hit, so it has to be turned on again for a new
  // painting.
  Attempt("Letting the face be tapped", [] { FaceCollider().SetEnabled(true); });
  Attempt("Putting the ripple on the face", [&] { DisplayMesh().SetSharedMaterial(0, material); });
  BeginPhases();
}

engine::Routine FacePaintingController::Intro() {
  CloseUpOnTheFace(kCloseUp);
  // CloseUpOnTheFace does not wait for its own 2 s flight, so this pause keeps the panel back
  // until the camera has arrived.
  co_await engine::Seconds(2.0);
  Attempt("Showing the face colours", [] { Show(Ui().FacePaintingPanel, true); });
}

bool FacePaintingController::OffersColour(int index) const {
  return handler_checks::InList(Describe(), index, FacePaintTextures.size(), "FacePaintTextures");
}

void FacePaintingController::FacePaintSelector(int index) {
  if (!OffersColour(index)) return;
  // After a first pick the phase has moved on, so a second press cannot change rippleColor.
  if (!Running(face_painting_phases::kPick)) {
    engine::DebugLog::Warning(Describe() + ": a face colour was picked while none was asked for");
    return;
  }
  rippleColor = FacePaintTextures[static_cast<size_t>(index)];
  Attempt("Putting the colours away", [] { Show(Ui().FacePaintingPanel, false); });
  Active = true;
  Attempt("Showing where to tap", [] { Show(Ui().FacePaintIndication, true); });
  EndPhase(face_painting_phases::kPick);
}

void FacePaintingController::StepPhase() {
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (Active && touch.began) CastClickRay();
}

// Only the face's own collider counts: a tap that meets anything else first is a miss,
// and the face goes on waiting.
void FacePaintingController::CastClickRay() {
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) {
    engine::DebugLog::Error(Describe() + ": no main camera to tap through");
    return;
  }
  const engine::Ray ray = camera->ScreenPointToRay(GetWorld().Input().PointerPosition());
  const auto hit = GetWorld().Module<engine::Physics>().Raycast(ray);
  engine::BoxCollider* face = nullptr;
  // If the lookup fails, the pointer stays null and the test below counts the tap as a miss.
  Attempt("Finding the face's collider", [&] { face = &FaceCollider(); });
  if (!hit || !face || hit->collider != face) return;
  // Cleared before anything else happens, so one hit cannot start two ripples.
  Active = false;
  StartRipple(hit->point);
  engine::DebugLog::Info("hakunamata");
  face->SetEnabled(false);
  Attempt("Hiding the tap hint", [] { Show(Ui().FacePaintIndication, false); });
  EndPhase(face_painting_phases::kTap);
}

void FacePaintingController::StartRipple(Vec3 center) {
  // With no material the ripple is left out, but CastClickRay still ends the Tap phase and Done is
  // still offered.
  if (!material) {
    engine::DebugLog::Error(Describe() + ": no ripple material to start a ripple on");
    return;
  }
  RippleSurface::Begin(*material, center, GetWorld().Time().time, previousColor, rippleColor);
}

// The wait is the activity's own, so an activity taken away meanwhile offers nothing.
engine::Routine FacePaintingController::AwaitTap() { co_await engine::RealSeconds(kDoneAfter); }

void FacePaintingController::NextButton() { PressDone("FacePaintDonePressed"); }

engine::Routine FacePaintingController::Finish() {
  Active = false;
  Attempt("The display face's own look", [&] {
    engine::SkinnedMeshRenderer& display = DisplayMesh();
    // The ordinary material must be back in the slot before its instance is taken, or the texture
    // would be set on the ripple material's instance.
    display.SetSharedMaterial(0, Game().FaceMaterial);
    display.MaterialInstance(0)->SetMainTexture(rippleColor);
  });
  Attempt("The painted face's new texture", [&] {
    // This changes the shared material itself, so the texture also shows wherever else that
    // material is used.
    Needed<engine::SurfaceRenderer>(Game().FACE, "mesh").SharedMaterial(0)->SetMainTexture(rippleColor);
  });
  // Nothing is awaited here; this statement is what makes the function a coroutine and lets it
  // return a Routine.
  co_return;
}
