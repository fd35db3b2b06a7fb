/*
 * Checks that a PoseTrack moves its object by the clock of the animator beside it: position and
 * rotation are read between keys from the time spent in the named state. Slider builds the scene;
 * the test changes the clock's state and speed, runs frames and reads the local transform.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/animator.h"
#include "game/scenes/PoseTrack.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec3;

// A sheet whose "Slide" state moves it 10 units along X over 2 s.
struct Slider {
  testing_support::TestWorld game;
  engine::Ref<engine::SceneObject> sheet;
  engine::Ref<engine::Animator> clock;

  Slider() {
    game.World().Scenes().Register("Stage", 0, [this](engine::Scene& scene) {
      engine::SceneObject& object = scene.CreateObject("Sheet");
      auto controller = std::make_shared<engine::AnimatorController>();
      controller->states = {{"Rest", 0.0f, false}, {"Slide", 2.0f, false}};
      auto& animator = object.AddComponent<engine::Animator>();
      animator.SetController(controller);
      // The key for 2 s is listed before the one for 0 s, so the expected values also need SetKeys
      // to accept keys out of time order.
      object.AddComponent<PoseTrack>().SetKeys(
          "Slide", {{2.0f, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}}, {0.0f, Vec3(0.0f), Vec3(0.0f)}});
      sheet = &object;
      clock = &animator;
    });
    game.World().Scenes().Load("Stage");
    game.Frames(1);
  }
  float X() const { return sheet->transform.LocalPosition().x; }
};

TEST(PoseTrackTest, TheObjectFollowsItsStatesClockAndHoldsWhenItStops) {
  Slider slider;
  slider.sheet->transform.SetLocalPosition({0.0f, 5.0f, 0.0f});
  slider.game.Seconds(0.5);
  EXPECT_FLOAT_EQ(slider.sheet->transform.LocalPosition().y, 5.0f) << "a state without keys moves nothing";

  slider.clock->Play("Slide");
  slider.game.Seconds(1.0);
  EXPECT_NEAR(slider.X(), 5.0f, 0.2f);
  EXPECT_NEAR(slider.sheet->transform.LocalEulerAngles().z, 45.0f, 2.0f);

  slider.clock->SetSpeed(0.0f);
  const float held = slider.X();
  slider.game.Seconds(1.0);
  EXPECT_FLOAT_EQ(slider.X(), held);

  slider.clock->SetSpeed(2.0f);
  // A quarter second at double speed is 0.5 s of state time; at 10 units in 2 s that is 2.5 units.
  slider.game.Seconds(0.25);
  EXPECT_NEAR(slider.X(), held + 2.5f, 0.3f) << "twice the speed, twice the way";
  slider.game.Seconds(2.0);
  EXPECT_FLOAT_EQ(slider.X(), 10.0f) << "held at its last key";
}

}  // namespace
