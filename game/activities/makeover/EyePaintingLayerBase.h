#pragma once

#include <memory>

#include "engine/particles.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/VariableChangeEvent.h"
#include "kits/paint/blend_mode.h"
#include "kits/tween/ease.h"
#include "kits/tween/motion.h"

class UIManager;

// The phases every member goes through; its player's table uses the names too.
namespace eye_painting_phases {
inline constexpr const char* kPick = "Pick";
inline constexpr const char* kPaint = "Paint";
inline constexpr const char* kComplete = "Complete";
}  // namespace eye_painting_phases

// What the three eye-painting activities share. The camera flies to the face, the member's
// panel offers patterns, and a pick arms the brush that follows the finger: wherever it
// rubs, the face takes the pattern. Next, offered 2 s after the pick, puts the whole
// pattern on the display face, and then the activity-complete button ends the activity.
// The members differ only in where a pattern comes from, which panel and Next button are
// theirs, one step at start and the picture shown at the end.
class EyePaintingLayerBase : public PhasedActivity {
 public:
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  ObjectRef Painter;
  ObjectRef PAINT;
  float blendShapeWeight = 0.0f;
  float blendInComValue = 0.0f;
  float blendInSpeed = 0.2f;
  tween::Ease ease = tween::Ease::OutQuad;
  paint::BlendMode blendMode;
  bool paintdone = true;
  engine::Ref<engine::ParticleEffect> Trailparticle;
  VariableChangeEvent OnVariableChange;
  float valueChangeVariable = 0.0f;

  float ValueChangeVariable() const { return valueChangeVariable; }
  void ValueChangeVariable(float value);
  void OnOnVariableChange(float newValue);

  void NextButton();
  engine::Routine delayer();
  void onupdate();

 protected:
  // The member's panel and Next button among the interface's objects.
  struct MemberParts {
    ObjectRef UIManager::*panel;
    ObjectRef UIManager::*nextButton;
  };

  // The member publishes itself in its own instance field; false for a second copy.
  virtual bool ClaimInstance() = 0;
  virtual void ExtraStartStep() = 0;
  virtual const MemberParts& Parts() const = 0;
  virtual TexturePtr EndTexture() const = 0;

  // Arms the brush with the chosen pattern: what every member's selecter does with it.
  void Arm(const TexturePtr& pattern);

  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine sceneDelayer();
  engine::Routine BringOutTheBrush();
  engine::Routine NextButtonRoutine();
  engine::Routine OfferComplete();
  void TouchBegan();
  void TouchHeld();
  void TouchEnded();
  void BendTowards(float target);
  ObjectRef MemberPanel() const;
  ObjectRef MemberNextButton() const;

  engine::Ref<tween::Motion> bend_;
  engine::Ref<tween::Motion> drift_;
  bool stroking_ = false;  // the finger went down on the scene, not on the interface
};
