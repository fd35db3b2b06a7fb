/*
 * Presses a finger on a scene of tagged boxes and checks when the tool's looping sound starts, how
 * often, and when it stops. ToolScene builds the camera, the tool and its source, and Place adds
 * boxes along the camera's axis. A frame runs before the first touch, and results are read from
 * the mixer's play log, the source itself and the debug log.
 */
#include "game/core/ToolSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "tests/game/core/sound_rig.h"
#include "tests/support/test_world.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::DebugLog;
using engine::LogLevel;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

// A tool whose sound loops while it is held, on a scene with or without a main camera
// looking down +Z from the origin.
struct ToolScene {
  // The body can use sound because both members are initialised before it runs, world ahead of
  // sound, whose initialiser creates an object in that world.
  explicit ToolScene(TestWorld& game, bool withCamera = true) : world(game.World()) {
    if (withCamera) {
      SceneObject& camera = world.CreateObject("Main Camera");
      camera.SetTag("MainCamera");
      camera.AddComponent<engine::Camera>();
    }
    SceneObject& tool = world.CreateObject("Tweezers");
    sound.clip = AudioClip::Make("HairComb", 1.0f);
    sound.loop = true;
    tool.AddComponent<ToolSound>().toolSound = &sound;
  }

  // x and y stay zero, so whatever is placed lies on the camera's axis and boxes at different
  // depths cover one another on screen.
  void Place(const std::string& tag, float depth) {
    SceneObject& thing = world.CreateObject(tag + " at " + std::to_string(depth));
    thing.SetTag(tag);
    thing.transform.SetPosition(Vec3(0.0f, 0.0f, depth));
    thing.AddComponent<engine::BoxCollider>();
  }

  engine::World& world;
  AudioSource& sound = world.CreateObject("ToolSoundSource").AddComponent<AudioSource>();
};

// The screen point on the camera's axis, and so over whatever Place puts within range.
const Vec2 kCentre{270.0f, 480.0f};

TEST(ToolSoundTest, HoldingAPluckerSoundsTheToolUntilTheFingerLifts) {
  struct Thing {
    const char* tag;
    float depth;
  };
  struct Case {
    const char* name;
    std::vector<Thing> things;
    Vec2 touch;
    // Counts starts, not sounding sources: two pluckers under the finger give 2 although the tool
    // has a single source.
    size_t plays;
    const char* hitLine;  // nullptr: no line at all
  };
  // The hit count takes in boxes with any tag, while the plays follow the pluckers alone: fur at 3
  // with a plucker at 5 makes 2 hits and 1 play. Fur in front does not shield the plucker.
  const std::vector<Case> cases = {
      {"a plucker under the finger", {{"Plucker", 5}}, kCentre, 1, "1 hits under the touch"},
      {"fur in front of the plucker", {{"Untagged", 3}, {"Plucker", 5}}, kCentre, 1, "2 hits under the touch"},
      {"two pluckers, one behind the other", {{"Plucker", 3}, {"Plucker", 5}}, kCentre, 2, "2 hits under the touch"},
      {"only fur", {{"Untagged", 5}}, kCentre, 0, "1 hits under the touch"},
      {"a plucker beyond the far plane", {{"Plucker", 1500}}, kCentre, 0, nullptr},
      {"a touch beside the plucker", {{"Plucker", 5}}, {20.0f, 20.0f}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld game;
    ToolScene scene(game);
    for (const Thing& thing : c.things) scene.Place(thing.tag, thing.depth);
    game.Frames(1);

    game.Press(c.touch);
    // Holding for ten frames shows that the sound starts on the press and is not started again on
    // later frames.
    game.Frames(10);
    EXPECT_EQ(game.World().Module<AudioMixer>().Plays().Count("HairComb"), c.plays);
    EXPECT_EQ(scene.sound.IsPlaying(), c.plays > 0);
    // A touch that meets no box has to write nothing, so even a line reporting 0 hits would fail
    // the other branch.
    if (c.hitLine) EXPECT_TRUE(DebugLog::Contains(LogLevel::Info, c.hitLine));
    else EXPECT_FALSE(DebugLog::Contains("hits under the touch"));

    game.Release(c.touch);
    // No extra frames run after the release, so the loop has to be stopped by the time Release
    // returns.
    EXPECT_FALSE(scene.sound.IsPlaying());
  }
}

TEST(ToolSoundTest, WithSoundTurnedOffAHeldPluckerStaysSilent) {
  TestWorld game;
  // The setting is inverted: 1 turns sound off. It is stored before the sound service exists, so
  // the service never sees another value here.
  game.Settings().SetInt("Sound", 1);
  sound_rig::SoundRig rig(game.World());
  ToolScene scene(game);
  scene.Place("Plucker", 5);
  game.Frames(1);
  game.Press(kCentre);
  game.Frames(5);
  EXPECT_EQ(rig.Plays("HairComb"), 0u);
  EXPECT_FALSE(scene.sound.IsPlaying());
}

TEST(ToolSoundTest, WithoutAMainCameraTouchesStaySilent) {
  TestWorld game;
  ToolScene scene(game, false);
  scene.Place("Plucker", 5);
  game.Frames(1);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Warning, "found no main camera"));

  game.Tap(kCentre);
  // This world has no SoundRig and hence no title music, which is why the count over all clips can
  // be zero.
  EXPECT_EQ(game.World().Module<AudioMixer>().Plays().Count(), 0u);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

}  // namespace
