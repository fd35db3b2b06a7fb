#pragma once

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/particles.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"
#include "game/core/IPetLevelState.h"

// The phases of the eyelashes; its player's table uses the names too.
namespace eyelash_phases {
inline constexpr const char* kStyle = "Style";
inline constexpr const char* kPluck = "Pluck";
inline constexpr const char* kPlace = "Place";
inline constexpr const char* kDone = "Done";
}  // namespace eyelash_phases

// The eyelashes. The cat starts its level with rough lashes. The camera flies to the face,
// a panel offers lash styles, and after a pick the tweezers take the left lash off, the
// lashes change to the chosen style and the tweezers wait with the new lash until the
// player touches the screen; then they put it on and Done is offered. The tweezers'
// clips drive the steps through their events.
class EyeLashController : public PhasedActivity, public IPetLevelState {
 public:
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;
  // The plucker's speeds: plucking, held waiting for the touch, placing.
  static constexpr float kPluckingSpeed = 0.5f;
  static constexpr float kPlacingSpeed = 1.7f;

  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static engine::Ref<EyeLashController> instance;
  ObjectRef eyeLashLeft, eyeLashRight;
  std::vector<TexturePtr> EyelasheTextures;
  engine::Ref<engine::Animator> PluckerAnim;
  ObjectRef PLucker;
  int ActiveLashIndex = 0;
  bool Drag = false;
  engine::Ref<engine::ParticleEffect> particleSystem;
  TexturePtr roughEyeLash;

  // Whether `index` names one of the styles; a line in the log when it does not.
  bool OffersStyle(int index) const;
  void EyelashSelection(int index);
  void LashSceneEnd();
  void SetPetInitialState() override;

  // Called by the plucker's clips.
  void Plucking();
  void EyelashParent();
  void LashSwitcher();
  void PLuckerDrag();
  void LashPlaced();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  void TakeLashes();
  engine::Routine Intro();
  engine::Routine Finish();
  void Sparkle();

  SceneFinger finger_;
};
