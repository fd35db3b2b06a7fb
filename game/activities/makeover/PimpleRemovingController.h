#pragma once

#include "engine/animator.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/PimpleInformationManager.h"
#include "game/activities/makeover/SceneFinger.h"
#include "game/core/IPetLevelState.h"

// The phases of the pimple removal; its player's table uses the names too.
namespace pimple_phases {
inline constexpr const char* kPop = "Pop";
inline constexpr const char* kPeel = "Peel";
inline constexpr const char* kDone = "Done";
}  // namespace pimple_phases

// The pimple removal. The cat comes to the level with pimples on its face; three taps pop
// three of them, a soothing mask slides over the face and a held finger peels it off,
// taking the rest of the pimples with it. Done ends the activity. The mask's animation
// events reach it through the animation receiver on the mask.
class PimpleRemovingController : public PhasedActivity, public IPetLevelState {
 public:
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;
  // The mask comes once this many pimples are popped.
  static constexpr int kPopsForTheMask = 3;
  static constexpr float kPeelSpeed = 1.5f;

  static engine::Ref<PimpleRemovingController> instance;
  engine::Ref<PimpleInformationManager> activePimpleInfo;
  int popCount = 0;
  bool isPopingEnabled = false;
  engine::Ref<engine::SceneObject> faceMask;
  bool stickerblend = false;
  engine::Ref<engine::Animator> stickeranim;

  void SetPetInitialState() override;
  void PimpleCollisionDetected(engine::SceneObject& pimple);
  void EnableFaceMask();
  // The mask has slid in: the pimples go under it and the peel waits for the finger.
  void HoldMaskForPeel();
  void StickerAutomater();
  void finisher();
  bool IsPointerOverUIObject() const;
  // The Done button's press; false when it came at the wrong moment.
  bool PressedDone();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Intro();
  void TryPop();

  SceneFinger finger_;
};
