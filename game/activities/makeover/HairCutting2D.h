#pragma once

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"

// The names of the hair cut's phases; its player's table uses them too.
namespace hair_cutting_phases {
inline constexpr const char* kPick = "Pick";
inline constexpr const char* kCut = "Cut";
}  // namespace hair_cutting_phases

// The front hair cut on the close-up: a flat plane of shaggy hair hangs over the face,
// the player picks a cutter from a panel and moves it with the finger; the cutter's
// brush takes the shaggy strands away while the finger is down. Done comes 5 s after the
// pick whatever was cut, puts straight hair on and leaves the plane on the cat.
class HairCutting2D : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;
  static engine::Ref<HairCutting2D> instance;

  ObjectRef SpritePlane;
  TexturePtr NormalHair;
  TexturePtr RoughHairs;
  TexturePtr StraightHairs;
  ObjectRef HairBrush;
  engine::Ref<engine::Animator> Scissor;
  engine::Ref<engine::ParticleEffect> Hairparticles;
  bool isCuttingDone = false;
  int scissorSelectedIndex = 0;
  std::vector<engine::AudioClipPtr> scissorSounds;
  ObjectRef painter;

  // Whether the template has a cutter and a sound for `index`; a line in the log when not.
  bool OffersCutter(int index) const;
  void HairCutterSelection(int index);
  void HairCuttingDone();

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Opening();
  engine::Routine SlideIn();
  engine::Routine ScissorDelayer();
  engine::Routine Finish();
  void SetFollowing(bool on);

  SceneFinger finger_;
};
