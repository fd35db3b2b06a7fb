#pragma once

#include <memory>
#include <vector>

#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "game/activities/grooming/LeechesLinks.h"

// The names of the leech removal's phases, in their order; its player's table uses them too.
namespace leech_phases {
inline constexpr const char* kPluck = "PluckLeeches";
inline constexpr const char* kComplete = "Complete";
}  // namespace leech_phases

// Leech removal on a close-up of the cat's back, seen through the activity camera. A
// leech can be plucked only while the magnifying glass lies over it: the player puts the
// glass on a leech, then takes the plucker (the two never move together) and drops the
// leech on the tray. With no leech left, the complete button ends the activity.
//
// `magnifier` and `plucker` are the link's: the two tools' drag controllers find each
// other through them.
class LeechesActivtyController : public LeechesToolsLink {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  static engine::Ref<LeechesActivtyController> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  ObjectRef canvas;
  ObjectRef leeches;
  int leechesCount = 0;
  engine::Ref<engine::SpriteRenderer> cat, catFur;
  std::vector<std::shared_ptr<engine::Sprite>> skinTone, furSkinTone;

  void CheckLeeches();

 protected:
  void Wake() override;
  void Start() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine HandBack();
};
