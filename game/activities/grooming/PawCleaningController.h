#pragma once

#include <memory>
#include <vector>

#include "engine/particles.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "game/activities/framework/PhasedActivity.h"

// The names of the paw care's phases, in their order; its player's table uses them too.
namespace paw_phases {
inline constexpr const char* kPull = "PullThorns";
inline constexpr const char* kDress = "Dress";
inline constexpr const char* kComplete = "Complete";
}  // namespace paw_phases

// Paw care on a close-up of the sore paw, seen through the activity camera. A red alert
// marks it; the plucker pulls each thorn out (the view jolts) and drops it on the tray;
// with the last one on the tray, plucker and tray leave and an ointment tube comes to
// dress five wounds; the wounds fade and the complete button ends the activity.
class PawCleaningController : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  static engine::Ref<PawCleaningController> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  ObjectRef canvas;
  ObjectRef plucker;
  ObjectRef tray;
  ObjectRef tube;
  ObjectRef nails;  // its children are the thorns to pull
  int nailsCount = 0;
  ObjectRef wounds;
  ObjectRef redAlert;
  engine::Ref<engine::SpriteRenderer> cat;
  std::vector<std::shared_ptr<engine::Sprite>> skinTone;
  engine::Ref<engine::ParticleEffect> sparkle;

  void ShowRedAlert();
  void CheckNails();
  void ActivityEnd();

 protected:
  void Wake() override;
  void Start() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine AlertLater();
  engine::Routine SendPluckerAway();
  engine::Routine FadeWounds();
};
