#pragma once

#include <optional>
#include <string>

#include "engine/animator.h"
#include "engine/physics.h"
#include "game/activities/grooming/ToolDragCycle.h"
#include "game/medical/UIManangerMedicine.h"

// Which way a tool's tip looks for the part of the cat it treats.
enum class AimAxis { Backward, Downward, Forward, Upward, CameraRay };

// What tells one treatment tool from another: what it reports and how long the cat's
// treatment takes, its hints, its pose, how it aims and what completes it.
struct TreatmentProfile {
  const char* reports;
  float wait;
  // The hint the tool shows a second after the visit starts, and the name that shows it.
  std::optional<MedicineHint> ownHint;
  const char* ownHintOperation;
  MedicineHint hiddenWhenPicked;
  std::optional<float> scaleAtStart;
  MedicineHint dragHint;
  AimAxis aim;
  const char* targetTag;
  bool completesOnRelease;
  const char* catState;
  bool thermometerReading;
  // Written when a tool that aims with its tip completes; empty for none.
  const char* completionLine;
};

// A tool of the visit. It waits on its board until the player picks it, flies to its
// working pose in front of the cat while the camera moves in, and is then dragged onto
// the cat: a release-type tool opens the cat's mouth while it aims there and completes
// when let go over it; a touch-type tool completes the moment it touches its part. It
// reports its treatment to the scene's controller and is gone.
class TreatmentToolController : public ToolDragCycle {
 public:
  engine::Vec3 initialPos{0.0f};
  engine::Vec3 initialRot{0.0f};
  engine::Vec3 cameraPos{0.0f};
  engine::Vec3 cameraRot{0.0f};
  bool isActive = false;
  engine::Ref<engine::Animator> catAnimator;
  engine::Ref<engine::SceneObject> rayObject;

  // Bound to the tool's touch-selection component.
  void ActivityStart();
  // The pick ray from the touch, nearest hit first; nothing when it meets nothing.
  std::optional<engine::RaycastHit> CastRay() const;

  const TreatmentProfile& Profile() const { return profile_; }

  const engine::MessageTable& Messages() const override;

 protected:
  explicit TreatmentToolController(const TreatmentProfile& profile);

  void Start() override;
  const char* PickedTag() const override { return "Medicine"; }
  bool NearestHitOnly() const override { return true; }
  bool Frozen() override;
  void OnPicked(engine::SceneObject& tool) override;
  void AfterReturn(engine::SceneObject& tool) override;

  // The tool is in place and takes the finger.
  void BecomeReady();
  void ShowOwnHint();
  // The flight has landed; the spoon pours first.
  virtual void Landed() { BecomeReady(); }
  virtual void ShowDragHint() { ShowMedicineHint(profile_.dragHint, true); }

 private:
  std::optional<engine::RaycastHit> Aim() const;
  void Complete();

  const TreatmentProfile& profile_;
};
