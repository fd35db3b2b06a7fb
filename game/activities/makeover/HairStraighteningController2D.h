#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"

// The names of the straightening's phases, in both variants; the players use them too.
namespace hair_straightening_phases {
inline constexpr const char* kPick = "Pick";
inline constexpr const char* kBrush = "Brush";
inline constexpr const char* kIntro = "Intro";  // the 3D brush flying in
}  // namespace hair_straightening_phases

// The front hair straightened on the close-up: a hair-brush skin picked from a panel is
// taken half a second later and follows the finger until Done, its brush smoothing the
// shaggy strands away. Done comes 5 s after the pick, puts straight hair on and leaves the
// plane on the cat.
class HairStraighteningController2D : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;
  static engine::Ref<HairStraighteningController2D> instance;

  ObjectRef SpritePlane;
  TexturePtr NormalHair, RoughHairs, StraightHairs;
  ObjectRef HairBrush;
  bool HairStraightening = false;

  void HairBrushSelection(int index);
  void HairStraighteningDone();

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Opening();
  engine::Routine BringBrush();
  engine::Routine TakeBrush();
  engine::Routine Finish();

  SceneFinger finger_;
};
