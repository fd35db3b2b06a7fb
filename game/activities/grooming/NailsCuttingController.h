#pragma once

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"

// The names of the hand care's phases, in their order; its player's table uses them too.
namespace nails_cutting_phases {
inline constexpr const char* kClean = "Clean";
inline constexpr const char* kStraighten = "Straighten";
inline constexpr const char* kCut = "Cut";
inline constexpr const char* kDesign = "Design";
inline constexpr const char* kFinish = "Finish";
}  // namespace nails_cutting_phases

// The hand care on the close-up of the cat's paw: a cloth wipes the dirt off, a comb
// smooths the rough hair, a clipper trims the long nails, each step ended by its own Done;
// then nail pieces from a scrolling panel are dragged onto every nail, and the final Done
// hands back to the level with the new nails on the cat.
class NailsCuttingController : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;
  using Textures = std::vector<TexturePtr>;

  static engine::Ref<NailsCuttingController> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;
  // Where the tools wait and return to between strokes, in the stage's units.
  static constexpr engine::Vec3 kToolRest{0.0f, -2.75f, 0.6822052f};
  static constexpr float kBrushX = -0.04399967f;
  // The cutter clips only with its jaws on the row of nails.
  static constexpr float kClipLow = -3.3f;
  static constexpr float kClipHigh = -2.3f;

  ObjectRef Nailtable;
  ObjectRef HandCleanPlane;
  Textures DirtNails;
  Textures CleanNails;
  ObjectRef CleaningCloth;
  ObjectRef HairStraightPlane;
  Textures roughHairs, straightHairs;
  ObjectRef HairBrush;
  ObjectRef NailCuttingPlane;
  Textures LongNails, CuttedNails;
  ObjectRef NailCutter;
  engine::Ref<engine::Animator> NailCutterAnim;
  engine::Ref<engine::ParticleEffect> NailCutterPartcles;
  bool NailCutteractive = false, HandCleaning = false, HandHairStraightening = false;
  ObjectRef HandCleanPainter, HairBrushPainter, cuttedNailsPainter;

  void HandCleaningDone();
  void HandHairsDone();
  void NailsCuttingDone();
  void NailActivityDone();
  // Timed calls: the first step's Done, and the swipe hint of the cutting and the design.
  void IndicationActivator();
  void NailPuttingSwipeUpIndicatior();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;
  void OnEnding() override;

 private:
  std::vector<Phase> PhaseTable();
  int Tone() const;
  const TexturePtr& ForTone(const Textures& textures) const;

  engine::Routine StartCleaning();
  engine::Routine CleaningTimer();
  engine::Routine EndCleaning();
  engine::Routine StartStraightening();
  engine::Routine StraighteningTimer();
  engine::Routine EndStraightening();
  engine::Routine StartCutting();
  engine::Routine EndCutting();
  engine::Routine StartDesign();
  engine::Routine EndDesign();

  void CutterFrame();
  void CleaningFrame();
  void StraighteningFrame();
};
