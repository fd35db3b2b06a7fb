/*
 * Checks how the tools made by scenekit::Tool react to touch: whether a finger can pick them and
 * where they may then go. ToolBench builds a camera, a finger selector and two tools in a test
 * world. A test turns a tool's position into a screen point, touches there and reads the tool's
 * selection and local position.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/scenes/SceneKit3D.h"
#include "kits/touch/finger_selector.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/selectable.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A camera at the origin looking along +Z, a finger selector, and two tools ten units
// ahead: one a finger can pick by its box, one that only its activity picks up.
struct ToolBench {
  ToolBench() : camera(game.World().CreateObject("MainCamera").AddComponent<engine::Camera>()) {
    camera.Object().SetTag("MainCamera");
    game.World().CreateObject("TouchInput").AddComponent<touch::FingerSelector>();
    SceneObject& stage = game.World().CreateObject("Stage");
    scenekit::ToolStage setup;
    setup.rest = {0.0f, 0.0f, 10.0f};
    setup.pickBox = Vec3(1.0f);
    setup.clamp.x = {true, -1.0f, 1.0f};
    setup.view = &camera;
    picked = &scenekit::Tool(stage, "Comb", setup);
    // The same setup is reused, so this tool keeps the clamp and the camera of the first; its
    // place and its zero pick box are what differ.
    setup.rest = {0.0f, -3.0f, 10.0f};
    setup.pickBox = Vec3(0.0f);
    held = &scenekit::Tool(stage, "Dryer", setup);
    for (SceneObject* tool : {picked, held}) tool->SetActive(true);
    game.Frames(1);
  }

  Vec2 ScreenOf(const SceneObject& tool) const { return Vec2(camera.WorldToScreenPoint(tool.transform.Position())); }
  bool Selected(const SceneObject& tool) const { return tool.GetComponent<touch::Selectable>()->IsSelected(); }

  // Has to stand before camera: members are initialised in the order of declaration, and camera is
  // created in this world.
  testing_support::TestWorld game;
  engine::Camera& camera;
  SceneObject* picked = nullptr;
  SceneObject* held = nullptr;
};

TEST(SceneKitTest, AToolIsPickedByItsBoxFollowsTheFingerAndKeepsToItsClampBox) {
  ToolBench bench;
  EXPECT_FALSE(bench.picked->GetComponent<touch::LocalPositionConstraint>()->Enabled()) << "off until its phase";
  bench.picked->GetComponent<touch::LocalPositionConstraint>()->SetEnabled(true);

  const Vec2 grip = bench.ScreenOf(*bench.picked);
  bench.game.Press(grip);
  EXPECT_TRUE(bench.Selected(*bench.picked));
  // Ten moves of 40 pixels end 400 pixels from the grip, where the finger is then lifted; the
  // clamp stops the tool at 1 unit on the way.
  for (int step = 1; step <= 10; ++step) bench.game.MoveTo(grip + Vec2(40.0f * static_cast<float>(step), 0.0f));
  EXPECT_NEAR(std::abs(bench.picked->transform.LocalPosition().x), 1.0f, 1e-4f) << "slid to the edge of its box";
  EXPECT_NEAR(bench.picked->transform.LocalPosition().z, 10.0f, 1e-4f);
  bench.game.Release(grip + Vec2(400.0f, 0.0f));
  EXPECT_FALSE(bench.Selected(*bench.picked)) << "taken with every touch, let go with the lift";
}

TEST(SceneKitTest, AToolWithoutAPickBoxIsLeftForItsActivityToTake) {
  ToolBench bench;
  bench.game.Tap(bench.ScreenOf(*bench.held));
  EXPECT_FALSE(bench.Selected(*bench.held));
  EXPECT_EQ(bench.held->transform.LocalPosition(), Vec3(0.0f, -3.0f, 10.0f));
}

}  // namespace
