/*
 * Drives two small touch components through a simulated finger: one hides its object when the
 * press lands on it, the other writes ad placements to the log as JSON. Both scenes are built in
 * callbacks registered under a name, then loaded and run for two frames before the first touch.
 * Results are read from the target's active flag or by parsing the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "game/core/Jasonexample.h"
#include "game/core/sampleCode.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;

// A camera looking down +Z at a pressable box ten units ahead, with another box that can
// be moved in front of it.
struct PressScene {
  // Declared first, so it is destroyed last and outlives the references into its scene.
  TestWorld game;
  engine::Ref<SceneObject> target, blocker;
  engine::Camera* camera = nullptr;

  PressScene() {
    // The callback captures this and fills target, blocker and camera when the scene loads, so the
    // PressScene must stay where it was constructed.
    game.World().Scenes().Register("Press", -1, [this](engine::Scene& scene) {
      SceneObject& view = scene.CreateObject("Main Camera");
      view.SetTag("MainCamera");
      camera = &view.AddComponent<engine::Camera>();
      target = &Box(scene, "Target", {0, 0, 10});
      target->AddComponent<sampleCode>();
      // Two units wide at x = 5, it spans x from 4 to 6 and leaves the line from the camera to the
      // target open.
      blocker = &Box(scene, "Blocker", {5, 0, 6});
    });
    game.World().Scenes().Load("Press");
    game.Frames(2);
  }

  static SceneObject& Box(engine::Scene& scene, const char* name, engine::Vec3 position) {
    SceneObject& box = scene.CreateObject(name);
    box.transform.SetLocalPosition(position);
    box.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    return box;
  }

  // Turns a world point into a touch position by dropping the depth.
  engine::Vec2 OnScreen(engine::Vec3 world) const {
    const engine::Vec3 point = camera->WorldToScreenPoint(world);
    return {point.x, point.y};
  }
};

TEST(TouchSamplesTest, PressingTheBoxHidesItAndNothingElseDoes) {
  PressScene play;
  // On its way to (3, 3, 10) the ray passes depth 6 at (1.8, 1.8), short of the blocker, and
  // misses the target, which reaches only to 1 in x and y.
  play.game.Tap(play.OnScreen({3, 3, 10}));  // beside it
  EXPECT_TRUE(play.target->ActiveSelf());

  // The blocker's front face is now at depth 5 and the target's at 9, so the same ray meets the
  // blocker first.
  play.blocker->transform.SetLocalPosition({0, 0, 6});  // in front of it
  play.game.Tap(play.OnScreen({0, 0, 10}));
  EXPECT_TRUE(play.target->ActiveSelf());

  play.blocker->transform.SetLocalPosition({5, 0, 6});
  // Press without a release: the target has to vanish as the finger goes down.
  play.game.Press(play.OnScreen({0, 0, 10}));
  EXPECT_FALSE(play.target->ActiveSelf());
  EXPECT_TRUE(play.blocker->ActiveSelf());
}

// Picks out log lines that begin with a brace and skips the rest. A line that begins so but is not
// valid JSON makes parse throw, which fails the test.
std::vector<nlohmann::json> JsonLines() {
  std::vector<nlohmann::json> found;
  for (const engine::LogLine& line : engine::DebugLog::Lines())
    if (!line.text.empty() && line.text.front() == '{') found.push_back(nlohmann::json::parse(line.text));
  return found;
}

// Loads a scene holding the look at the placements, pointed at `placements`.
void OpenLook(TestWorld& game, std::shared_ptr<const InGameAdPlacements> placements) {
  // The callback copies the shared pointer, so the placements stay alive for as long as the
  // callback does.
  game.World().Scenes().Register("Look", -1, [placements](engine::Scene& scene) {
    scene.CreateObject("Look").AddComponent<Jasonexample>().instance = placements;
  });
  game.World().Scenes().Load("Look");
  game.Frames(2);
}

TEST(TouchSamplesTest, EveryFingerDownWritesThePlacementsAsJson) {
  TestWorld game;
  auto placements = std::make_shared<InGameAdPlacements>();
  placements->rewardedUnlockKeys = {"CrownUnlock", "HatUnlock"};
  placements->rectBannerScreens = {"finishPanel"};
  OpenLook(game, placements);

  // Five touch events but two fingers going down, so two lines are expected: the move and the
  // releases add none.
  game.Press({100, 100}, 0);
  game.MoveTo({120, 100}, 0);
  game.Press({300, 300}, 1);  // a second finger while the first is held
  game.Release({120, 100}, 0);
  game.Release({300, 300}, 1);

  const std::vector<nlohmann::json> lines = JsonLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
  // The test sets neither countdown value, so these two lines pin the defaults of
  // InGameAdPlacements.
  EXPECT_EQ(lines[0]["countdownFrom"], 3);
  EXPECT_EQ(lines[0]["countdownStepMilliseconds"], 1000);
  EXPECT_EQ(lines[0]["rewardedUnlockKeys"], nlohmann::json({"CrownUnlock", "HatUnlock"}));
  EXPECT_EQ(lines[0]["rectBannerScreens"], nlohmann::json({"finishPanel"}));
}

TEST(TouchSamplesTest, WithNoPlacementsSetATouchWritesNothing) {
  TestWorld game;
  // The component is present but its instance is null, and a touch then has to pass without JSON
  // and without an error.
  OpenLook(game, nullptr);
  game.Tap({100, 100});
  EXPECT_TRUE(JsonLines().empty());
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
