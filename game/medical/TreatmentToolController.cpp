/*
 * Takes a picked tool through its flight, its aiming and the finished treatment, steered by
 * profile_. ActivityStart sends the tool and the camera into place and calls Landed when the turn
 * ends; BecomeReady opens the tool to dragging. Frozen does more than say whether the tool is held
 * still: it also aims and, on a hit on the target tag, calls Complete. Complete plays the cat's
 * animation, reports to MedicineSceneController and destroys the tool, so the wait that follows
 * runs on the visit.
 */
#include "game/medical/TreatmentToolController.h"

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/physics.h"
#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/medical/MedicineSceneController.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"

namespace {

constexpr float kFlight = 1.0f;
constexpr double kOwnHintDelay = 1.0;

void SetColliderEnabled(engine::SceneObject& tool, bool enabled) {
  if (auto* collider = tool.GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

}  // namespace

const engine::MessageTable& TreatmentToolController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("ActivityStart", &TreatmentToolController::ActivityStart)});
  return table;
}

TreatmentToolController::TreatmentToolController(const TreatmentProfile& profile) : profile_(profile) {
  // The tool cannot be moved or picked until BecomeReady.
  CanMove = false;
  CanPick = false;
  canRestrict = false;
}

void TreatmentToolController::Start() {
  mainCamera = engine::Camera::Main(GetWorld());
  if (profile_.ownHint) CallLater(profile_.ownHintOperation, kOwnHintDelay);
}

void TreatmentToolController::ShowOwnHint() { ShowMedicineHint(*profile_.ownHint, true); }

void TreatmentToolController::ActivityStart() {
  // Its own hint may still be on its way; the tool is in the player's hand now.
  if (profile_.ownHint) CancelCall(profile_.ownHintOperation);
  Attempt("Hiding the tool's hint", [&] { ShowMedicineHint(profile_.hiddenWhenPicked, false); });
  Attempt("Taking the cat's animator",
          [&] { catAnimator = MedicineSceneController::instance->cat->GetComponent<engine::Animator>(); });
  engine::Transform& tool = GetTransform();
  // Without a parent, local and world coordinates are the same, so initialPos and initialRot below
  // are places in the scene.
  Object().SetParent(nullptr, true);
  tween::MoveLocal(tool, initialPos, kFlight);
  if (profile_.scaleAtStart) tween::Scale(tool, *profile_.scaleAtStart, kFlight);
  // The move, scale and turn share one duration, so the end of the turn stands for the end of the
  // whole flight.
  tween::TurnLocal(tool, initialRot, kFlight).WhenComplete([this] { Landed(); });
  Attempt("Moving the camera in", [&] {
    if (engine::Camera* view = mainCamera.Get()) MoveCamera(&view->Object(), cameraPos, cameraRot, kFlight);
  });
  // Keeps the tool from being selected a second time.
  if (auto* selectable = GetComponent<touch::Selectable>()) selectable->SetEnabled(false);
  Attempt("Showing how to drag it", [&] { ShowDragHint(); });
}

void TreatmentToolController::BecomeReady() {
  isActive = true;
  CanMove = true;
  CanPick = true;
}

// Joins the pointer's points on the near and far planes, which gives the right line for
// perspective and orthographic cameras alike.
std::optional<engine::RaycastHit> TreatmentToolController::CastRay() const {
  const engine::Camera& camera = *mainCamera;
  const engine::Vec2 point = GetWorld().Input().PointerPosition();
  const engine::Vec3 origin = camera.ScreenToWorldPoint(engine::Vec3(point, camera.NearClip()));
  const engine::Vec3 far = camera.ScreenToWorldPoint(engine::Vec3(point, camera.FarClip()));
  return GetWorld().Module<engine::Physics>().Raycast({origin, far - origin});
}

std::optional<engine::RaycastHit> TreatmentToolController::Aim() const {
  engine::SceneObject* tip = rayObject.Get();
  // Without a tip to aim from, the pointer's own ray is used whatever axis the profile names.
  if (!tip || profile_.aim == AimAxis::CameraRay) {
    return GetWorld().Module<engine::Physics>().Raycast(
        mainCamera->ScreenPointToRay(GetWorld().Input().PointerPosition()));
  }
  const engine::Transform& from = tip->transform;
  engine::Vec3 heading = from.Forward();
  switch (profile_.aim) {
    case AimAxis::Backward:
      heading = -from.Forward();
      break;
    case AimAxis::Downward:
      heading = -from.Up();
      break;
    case AimAxis::Upward:
      heading = from.Up();
      break;
    case AimAxis::Forward:
    case AimAxis::CameraRay:
      break;
  }
  return GetWorld().Module<engine::Physics>().Raycast({from.Position(), heading});
}

// Returns true while the tool must stay put. Most profiles complete as soon as a held tool aims at
// the target; with completesOnRelease, holding only opens or closes the mouth and letting go over
// the target completes.
bool TreatmentToolController::Frozen() {
  if (!isActive) return true;
  const engine::InputState& input = GetWorld().Input();
  if (input.PointerHeld()) {
    ShowMedicineHint(profile_.dragHint, false);
    const auto hit = Aim();
    if (profile_.completesOnRelease) {
      if (hit && catAnimator)
        catAnimator->Play(hit->collider->Object().CompareTag("Mouth") ? "MouthOpen" : "MouthClose");
    } else if (hit && hit->collider->Object().CompareTag(profile_.targetTag)) {
      Complete();
    }
  }
  if (profile_.completesOnRelease && CanMove && input.PointerUp()) {
    const auto hit = Aim();
    if (hit && hit->collider->Object().CompareTag(profile_.targetTag)) Complete();
  }
  // Read after the checks above, so the step that completes the treatment already reports the tool
  // as frozen.
  return !CanMove;
}

void TreatmentToolController::Complete() {
  // Cleared first, so a release later in the same step cannot complete the treatment again.
  CanMove = false;
  if (!profile_.completesOnRelease) isActive = false;
  Attempt("Playing the cat's treatment", [&] { catAnimator->Play(profile_.catState); });
  MedicineSceneController& visit = *MedicineSceneController::instance;
  if (profile_.thermometerReading) Attempt("Reading the temperature", [&] { visit.EnableThermometer(); });
  // Reported before the tool is destroyed. The visit owns the waiting routine and has its own copy
  // of the name, so both outlast the tool.
  visit.ActivityCompleted(profile_.wait, profile_.reports);
  if (rayObject && profile_.completionLine[0] != '\0') engine::DebugLog::Info(profile_.completionLine);
  GetWorld().Destroy(Object());
}

void TreatmentToolController::OnPicked(engine::SceneObject& tool) {
  initialPosition = initialPos;
  // With its collider off, the held tool does not block the aiming ray; AfterReturn turns it on
  // again so the tool can be pressed.
  SetColliderEnabled(tool, false);
}

void TreatmentToolController::AfterReturn(engine::SceneObject& tool) { SetColliderEnabled(tool, true); }
