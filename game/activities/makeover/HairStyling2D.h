#pragma once

#include <vector>

#include "engine/particles.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"
#include "kits/tween/motion.h"

// The names of the styling's phases; its player's table uses them too.
namespace hair_styling_phases {
inline constexpr const char* kSpray = "Spray";
inline constexpr const char* kRemove = "Remove";
}  // namespace hair_styling_phases

// Hair styling at the salon chair: a spray bottle that follows the finger pops the
// bubbles on the cat's hair with the ray from its nozzle; after 18 the bottle leaves and a
// remover comes in to be rubbed over the hair. The template's own Done button calls `Done`.
class HairStyling2D : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using EffectRef = engine::Ref<engine::ParticleEffect>;

  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;
  static constexpr int kBubblesToPop = 18;
  static engine::Ref<HairStyling2D> instance;

  ObjectRef spraybottle;
  ObjectRef RayObject;
  EffectRef BubbleParticles;
  ObjectRef MainRemover;
  int SprayCount = 0;
  bool SprayActive = false;
  std::vector<ObjectRef> Bubbles;
  bool removeractive = false;
  EffectRef PopParticles;
  ObjectRef Mainremover;  // whose transform comes in at the phase change
  // The template's own Done button, offered 5 s into the remover's phase.
  ObjectRef DoneButton;

  void Done();

  const engine::MessageTable& Messages() const override;
  // After the tools have followed the finger, so the spray leaves the nozzle where it is now.
  int ExecutionOrder() const override { return 110; }

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Opening();
  engine::Routine Delayer();
  engine::Routine BringRemover();
  engine::Routine FinishCleaning();
  void Sway(float movedX);
  void Spray();
  void TouchEnded();

  SceneFinger finger_;
  engine::Ref<tween::Motion> sway_;
};
