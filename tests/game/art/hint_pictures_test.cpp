/*
 * Boots the main scene, switches the salon's hints on and checks what they show and how they move.
 * One test walks each hint's whole tree, counts pictures and words, then compares snapshots of
 * every part taken 0.3 seconds apart. The other follows the turn of the clock's hand through one
 * showing and into the next. Both reach the hints through UIManager::instance, so Boot has to run
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_text.h"
#include "game/core/UIManager.h"
#include "game/scenes/art/PanelLook.h"
#include "tests/support/main_scene_game.h"

// The salon's hints are drawn pictures that act out what they ask for, never a word or
// a symbol the player has to decode.
namespace {

using engine::SceneObject;
using testing_support::MainSceneGame;

void Walk(const SceneObject& object, const std::function<void(const SceneObject&)>& visit) {
  visit(object);
  for (const auto& child : object.Children()) Walk(*child, visit);
}

struct Pose {
  engine::Vec2 anchored;
  engine::Vec3 position;
  engine::Vec3 euler;
  engine::Vec3 scale;
};

// Where every part of the hint stands, so any motion shows as a change.
std::vector<Pose> Poses(const SceneObject& hint) {
  std::vector<Pose> poses;
  Walk(hint, [&](const SceneObject& part) {
    const auto* rect = part.GetComponent<engine::RectBox>();
    poses.push_back({rect ? rect->AnchoredPosition() : engine::Vec2(0.0f), part.transform.Position(), part.transform.EulerAngles(), part.transform.LocalScale()});
  });
  return poses;
}

// Parts are paired by their place in the walk, so both snapshots should come from the same
// unchanged tree. The small thresholds keep rounding noise from passing for motion.
bool Moved(const std::vector<Pose>& before, const std::vector<Pose>& after) {
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (glm::length(before[i].anchored - after[i].anchored) > 1e-2f) return true;
    if (glm::length(before[i].position - after[i].position) > 1e-3f) return true;
    if (glm::length(before[i].euler - after[i].euler) > 1e-2f) return true;
    if (glm::length(before[i].scale - after[i].scale) > 1e-3f) return true;
  }
  return false;
}

TEST(HintPicturesTest, EveryHintIsADrawnPictureThatActsOutItsGesture) {
  MainSceneGame play;
  play.Boot();
  UIManager& ui = *UIManager::instance;
  const struct {
    const char* name;
    engine::Ref<SceneObject> hint;
  } hints[] = {{"InfinityIndication", ui.InfinityIndication},
               {"ClockIndication", ui.ClockIndication},
               {"SwipeRightIndication", ui.SwipeRightIndication},
               {"FacePaintIndication", ui.FacePaintIndication},
               {"HairCutFrontIndication", ui.HairCutFrontIndication}};
  for (const auto& [name, hint] : hints) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(hint);
    hint->SetActive(true);
    play.game.Frames(2);
    int pictures = 0, words = 0;
    Walk(*hint, [&](const SceneObject& part) {
      // A part with an IconLook must have an Image beside it, because the Image is used without a
      // check. The part counts only if that image holds a sprite.
      if (const auto* look = part.GetComponent<IconLook>(); look && part.GetComponent<engine::Image>()->sprite)
        ++pictures;
      if (const auto* label = part.GetComponent<engine::TextLabel>(); label && !label->text.empty()) ++words;
    });
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(words, 0);
    const std::vector<Pose> before = Poses(*hint);
    play.game.Seconds(0.3);
    EXPECT_TRUE(Moved(before, Poses(*hint)));
    hint->SetActive(false);
  }
}

TEST(HintPicturesTest, TheDryingClocksHandGoesRoundOnceWhileTheHairDries) {
  MainSceneGame play;
  play.Boot();
  SceneObject& clock = *UIManager::instance->ClockIndication;
  SceneObject& hand = *clock.FindChild("Hand");
  clock.SetActive(true);
  // One second turns the hand by 90 degrees, which makes a full round four seconds. The angle may
  // be reported as -90 or 270: adding 90 gives 0 or 360, and the remainder by 360 is 0 for both.
  play.game.Seconds(1.0);
  // A quarter of the way round, clockwise.
  EXPECT_NEAR(std::remainder(hand.transform.LocalEulerAngles().z + 90.0f, 360.0f), 0.0f, 3.0f);
  // Switching off and on again starts a new showing, so the quarter turn already made must not
  // carry over.
  clock.SetActive(false);
  clock.SetActive(true);
  play.game.Frames(1);
  EXPECT_NEAR(std::remainder(hand.transform.LocalEulerAngles().z, 360.0f), 0.0f, 3.0f) << "each showing starts upright";
}

}  // namespace
