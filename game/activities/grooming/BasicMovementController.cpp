#include "game/activities/grooming/BasicMovementController.h"

#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/services/ads/AdsManager.h"
#include "kits/touch/fingers.h"
#include "kits/tween/transform_tweens.h"

namespace {

constexpr float kDelay = 0.2f;
// Closer than this, two positions are the same one.
constexpr float kSamePlace = 9.99999944e-11f;

// The touch of the primary pointer: the oldest finger still on the screen.
uint64_t PrimaryTouch(engine::World& world) {
  for (const touch::Finger& finger : touch::Fingers::Of(world).All())
    if (!finger.up) return finger.serial;
  return 0;
}

}  // namespace

void BasicMovementController::Start() {
  ToolDragCycle::Start();
  // The touches are followed from now on, so that each one is told apart from the next.
  touch::Fingers::Of(GetWorld());
}

bool BasicMovementController::Frozen() {
  const SoapBathLink* bath = Bath();
  return ToolDragCycle::Frozen() || (bath && bath->isShowerActive);
}

bool BasicMovementController::MayTake(engine::SceneObject& hit) {
  SoapInformationLink* soap = hit.GetComponent<SoapInformationLink>();
  if (!soap || soap->isUnlocked) return true;
  _soap = soap;
  // A finger resting on a locked soap asks once; the next request waits for a new touch.
  const uint64_t touch = PrimaryTouch(GetWorld());
  if (touch == adTouch_) return false;
  adTouch_ = touch;
  const engine::Ref<BasicMovementController> self(this);
  AdsManager::Instance->ShowRewardAd([self](const std::string& result) {
    if (self) self->OnRewardAd(result);
  });
  return false;
}

void BasicMovementController::OnRewardAd(const std::string& /*callback*/) {
  Attempt("Soap unlock", [&] {
    _soap->adIcon->SetActive(false);
    _soap->isUnlocked = true;
  });
}

void BasicMovementController::OnPicked(engine::SceneObject& soap) {
  if (CleaningUiLink* ui = CleaningUiLink::live.Get()) ui->infinityIndicator->SetActive(true);
  tween::Scale(soap.transform, 0.7f, kDelay).Curve(tween::Ease::OutBack);
  SoapBathLink* bath = Bath();
  if (!bath) return;
  const SoapInformationLink* information = soap.GetComponent<SoapInformationLink>();
  if (!information) throw engine::MissingObject("the soap '" + soap.Name() + "' carries no soap information");
  bath->SoapChange(information->index);
  bath->isSoapActive = true;
}

void BasicMovementController::FollowFreely(engine::Transform& soap, engine::Vec3 target) {
  if (movementDelayer > 0.0f) movementDelayer -= GetWorld().Time().deltaTime;
  else soap.SetPosition(target);
}

void BasicMovementController::OnLifted() { movementDelayer = kDelay; }

void BasicMovementController::BeforeReturn(engine::SceneObject& soap) {
  SoapBathLink* bath = Bath();
  const engine::Vec3 moved = soap.transform.LocalPosition() - initialPosition;
  if (bath && glm::dot(moved, moved) < kSamePlace) bath->ChangeBathTubeParticles();
}

void BasicMovementController::AfterReturn(engine::SceneObject& soap) {
  tween::Scale(soap.transform, 1.0f, kDelay).Curve(tween::Ease::OutBack);
  if (SoapBathLink* bath = Bath()) bath->isSoapActive = false;
}
