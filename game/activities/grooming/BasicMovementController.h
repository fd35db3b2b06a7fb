#pragma once

#include <cstdint>
#include <string>

#include "game/activities/grooming/SoapBathLinks.h"
#include "game/activities/grooming/ToolDragCycle.h"

// Drags the soaps of the cleaning scene. A soap waiting for a rewarded ad asks for one
// instead of being picked; a held soap shrinks a little and tells the bath which soap it
// is; a soap let go without having moved fills the tub with its bubbles.
class BasicMovementController : public ToolDragCycle {
 public:
  float movementDelayer = 0.2f;  // seconds an unrestricted drag waits before following
  engine::Ref<SoapInformationLink> _soap;  // the locked soap an ad was asked for

  void OnRewardAd(const std::string& callback);

 protected:
  void Start() override;
  const char* PickedTag() const override { return "Player"; }
  bool NearestHitOnly() const override { return true; }
  bool Frozen() override;
  bool MayTake(engine::SceneObject& hit) override;
  void OnPicked(engine::SceneObject& soap) override;
  void FollowFreely(engine::Transform& soap, engine::Vec3 target) override;
  void OnLifted() override;
  void BeforeReturn(engine::SceneObject& soap) override;
  void AfterReturn(engine::SceneObject& soap) override;

 private:
  SoapBathLink* Bath() const { return GetComponent<SoapBathLink>(); }

  uint64_t adTouch_ = 0;  // the touch that last asked for an ad
};
