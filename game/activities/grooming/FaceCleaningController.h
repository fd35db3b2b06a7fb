#pragma once

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/core/IPetLevelState.h"
#include "kits/tween/motion.h"

// The names of the face wash's phases, in their order; its player's table uses them too.
namespace face_wash_phases {
inline constexpr const char* kSpray = "Spray";
inline constexpr const char* kPop = "Pop";
}  // namespace face_wash_phases

// The face wash on the 3D cat in the salon. The cat's face starts dirty with its eyes
// closed; a spray bottle foams fifteen spots of it clean, then a remover pops the bubbles
// until only 150 are left and Done is offered. The face was made dirty before the level
// began, through `SetPetInitialState`.
class FaceCleaningController : public PhasedActivity, public IPetLevelState {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using EffectRef = engine::Ref<engine::ParticleEffect>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static engine::Ref<FaceCleaningController> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;
  // The spots a wash sprays before the remover comes.
  static constexpr int kSpotsToSpray = 15;
  // Done comes when this many bubbles are still on the face.
  static constexpr int kBubblesLeftAtDone = 150;

  ObjectRef spraybottle;
  EffectRef BubbleParticles;
  ObjectRef MainRemover;
  int _sprayCount = 0;
  bool _sprayActive = false;
  std::vector<ObjectRef> Bubbles;
  int popCounter = 0;
  bool removeractive = false;
  EffectRef PopParticles;
  ObjectRef Spraybottle;
  ObjectRef Mainremover;
  TexturePtr DirtyFace;
  TexturePtr CleanFace;
  float FillbarAmount = 0.0f;
  engine::Ref<engine::AudioSource> ShowerSound;
  bool _checkSoundPref = false;
  ObjectRef sprayCollider;
  ObjectRef bubbleRemoverCollider;
  engine::Ref<engine::AudioSource> audioSource;
  bool _callOnlyOneTime = false;
  // Where the tools go back to between touches, in their stage's units; the template lays
  // them out beside the face.
  engine::Vec3 bottleRest{0.0f};
  engine::Vec3 removerRest{0.0f};

  void OnTriggerEvent(engine::Collider& hit);
  // A bubble swept by the remover; shows Done at the first pop that leaves at most 150.
  void OnBubblePopped(engine::Collider& bubble);
  void FaceWashingDone();
  void SetPetInitialState() override;
  void Done();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  void TouchBegan();
  void TouchHeld(const engine::InputState& input);
  void TouchEnded();
  void AimCamera(float seconds);

  engine::Routine EnterSpray();
  engine::Routine Delayer();
  engine::Routine FinishCleaning();

  engine::Ref<tween::Motion> cameraAim_;
};
