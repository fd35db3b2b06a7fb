/*
 * Checks the events that animation clips send by name to AnimationController, and what they set
 * off in the salon's scenes. The first tests build tiny scenes holding just a receiver and its
 * targets, then send messages or run frames. The later ones boot the main scene or load a scene
 * with its own interface, and follow the loading overlay, the camera intro and the celebration
 * stars over time. Those read the managers through their static instances, which are there only
 * once the scene has been loaded.
 */
#include <gtest/gtest.h>

#include "game/activities/grooming/SoapBathLinks.h"

#include <functional>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/ui_image.h"
#include "game/core/AnimationController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/OwnSceneInterface.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/UIManagerVirtualPet.h"
#include "game/scenes/CleaningScene.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/OwnScenePlaceholder.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/VirtualPetScene.h"
#include "tests/support/main_scene_game.h"

namespace {

using engine::Color;
using engine::SceneObject;
using testing_support::MainSceneGame;
using testing_support::TestWorld;
using testing_support::TestActivity;

// An empty reference counts as not shown, and so does an object whose own switch is on while a
// parent is off.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Loads a scene of that name built by `build` and runs its first frame.
void Open(TestWorld& game, const std::string& name, std::function<void(engine::Scene&)> build) {
  game.World().Scenes().Register(name, -1, std::move(build));
  game.World().Scenes().Load(name);
  // The builders fill in references that belong to the test. They have run by the time this
  // returns, so callers can use those references straight away.
  game.Frames(2);
}

struct ThermometerCase {
  float fill;
  Color before, after;
};

// A float holds 0.5 exactly, so those cases sit right on the boundary. Three different starting
// colours show that the colour is left alone there, not set to a fixed one, and 0.51 is already
// enough to turn it red.
TEST(AnimationEventsTest, TheThermometerTurnsRedAboveHalfGreenBelowAndStaysAtHalf) {
  const ThermometerCase cases[] = {
      {0.8f, Color::Green, Color::Red},  {0.2f, Color::Red, Color::Green}, {0.5f, Color::Red, Color::Red},
      {0.5f, Color::Green, Color::Green}, {0.5f, Color::Blue, Color::Blue}, {0.51f, Color::Blue, Color::Red},
  };
  TestWorld game;
  engine::Ref<engine::Image> thermometer;
  Open(game, "Thermometer", [&](engine::Scene& scene) {
    SceneObject& canvas = scenekit::Canvas(scene, "Canvas", 0);
    thermometer = scenekit::Panel(canvas, "Thermometer", scenekit::Box::At({0, 0}, {100, 400}), Color::White)
                      .GetComponent<engine::Image>();
    canvas.AddComponent<AnimationController>().thermometerImage = thermometer;
  });
  for (const ThermometerCase& c : cases) {
    thermometer->SetFillAmount(c.fill);
    // All cases share one image, so the colour is set anew each time and does not carry over from
    // the case before.
    thermometer->color = c.before;
    game.Frames(1);
    EXPECT_EQ(thermometer->color, c.after) << "fill " << c.fill;
  }
}

struct SpeedCase {
  const char* message;
  // The argument may hold nothing, a float or an int. The last case sends the int 2 and expects a
  // speed of 2.0.
  engine::MessageArg argument;
  float speed;
};

TEST(AnimationEventsTest, SpeedEventsSetTheAnimatorOnTheirOwnObject) {
  const SpeedCase cases[] = {
      {"AnimationSpeedDecrease", {}, 0.2f},
      {"AnimationSpeedIncrease", {}, 0.5f},
      {"AnimationSpeedControl", 0.75f, 0.75f},
      {"AnimationSpeedControl", 2, 2.0f},
  };
  TestWorld game;
  engine::Ref<engine::Animator> animator;
  Open(game, "Clip", [&](engine::Scene& scene) {
    SceneObject& object = scene.CreateObject("Animated");
    animator = &object.AddComponent<engine::Animator>();
    animator->SetController(scenekit::OneShot("Play", 5.0f, "dryIndicationCaller"));
    object.AddComponent<AnimationController>();
  });
  for (const SpeedCase& c : cases) {
    // The speed is put back to 1, which no case expects, so a message that had no effect cannot
    // pass.
    animator->SetSpeed(1.0f);
    animator->Object().Send(c.message, c.argument);
    EXPECT_FLOAT_EQ(animator->Speed(), c.speed) << c.message;
  }
}

TEST(AnimationEventsTest, EveryEventAnswersItsNameAndDoesNothingWhenItsTargetsAreAbsent) {
  // Messages are found by this text, so each name has to be spelt exactly as the receiver spells
  // it.
  const char* events[] = {"AnimationReset",         "playScene",           "InGameLaodingComplete",
                          "ClockAnimationEnd",      "dryIndicationCaller", "AnimationSpeedDecrease",
                          "AnimationSpeedIncrease", "AnimationSpeedControl", "EyeDropSoundPlay",
                          "FaceStickerIn",          "FaceStickerOut",      "FaceStencilFinisher",
                          "CuttingDone",            "EyeDropSoundTwo",     "syrpDrinkSound",
                          "DisbleThermometer"};
  // The receiver tells scenes apart by name, so the events are tried under two names from the game
  // and one that belongs to no scene of it.
  for (const char* scene : {"MainScene", "CleaningScene", "Somewhere"}) {
    TestWorld game;
    engine::Ref<SceneObject> receiver;
    Open(game, scene, [&](engine::Scene& s) {
      // The receiver is the only object built here, so everything the events would act on is
      // absent and each event has to pass over the gap without logging an error.
      receiver = &s.CreateObject("Receiver");
      receiver->AddComponent<AnimationController>();
    });
    for (const char* event : events) receiver->Send(event);
    game.Frames(2);
    EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u) << scene;
  }
}

TEST(AnimationEventsTest, TheEyeDropEventPlaysItsOwnSource) {
  TestWorld game;
  engine::Ref<SceneObject> dropper;
  Open(game, "Drops", [&](engine::Scene& scene) {
    dropper = &scene.CreateObject("Dropper");
    auto& source = dropper->AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Make("EyeDrop", 0.4f);
    dropper->AddComponent<AnimationController>()._eyeDropSound = &source;
  });
  dropper->Send("EyeDropSoundPlay");
  EXPECT_EQ(game.World().Module<engine::AudioMixer>().Plays().Count("EyeDrop"), 1u);
}

engine::Animator& CameraIntro(engine::World& world) {
  return *engine::Camera::Main(world)->GetComponent<engine::Animator>();
}

// The title waits for play, so the intro's end is the only thing that shows its button.
void BootToTitle(MainSceneGame& play) {
  // The setting has to be in place before Boot, since booting is what decides between the title
  // and immediate play.
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.Boot();
}

TEST(AnimationEventsTest, TheOverlayCompletionStartsTheCameraIntroAndItsEndOpensTheTitle) {
  // Each round boots a fresh game. The flag decides one thing here: the dialogue opens on a first
  // visit and stays closed on a return. The intro's end clears the flag either way.
  for (bool returning : {false, true}) {
    MainSceneGame play;
    BootToTitle(play);
    engine::World& world = play.game.World();
    UIManager& ui = *UIManager::instance;
    GameController& hub = *GameController::instance;
    SoundManager& sound = *SoundManager::instance;
    LoadingCanvas& overlay = *world.FindFirst<LoadingCanvas>();
    EXPECT_FALSE(Shown(overlay.loadingpanel));
    EXPECT_TRUE(CameraIntro(world).Enabled());
    EXPECT_FALSE(Shown(ui.PlayButton));

    // The flag of a return that the interface's start did not see (it clears it too).
    LevelManager::Instance->isNewSceneLoaded = returning;
    world.Module<engine::AudioMixer>().Plays().Clear();
    play.game.Seconds(2.1);
    EXPECT_FALSE(CameraIntro(world).Enabled());
    EXPECT_TRUE(Shown(ui.PlayButton));
    EXPECT_TRUE(Shown(hub.ActivityEndParticle));
    EXPECT_EQ(Shown(ui.Dialogue), !returning);
    EXPECT_FALSE(LevelManager::Instance->isNewSceneLoaded);
    EXPECT_FLOAT_EQ(sound.BackgroundmusicSource->volume, 0.2f);
    // Without a clip the name is empty, so the check below fails with a message instead of reading
    // through a null clip.
    const std::string greeting = sound.VoiceLinesSource->clip ? sound.VoiceLinesSource->clip->name : "";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // a name such as StartLines2 gives 0, and one without the prefix gives npos.
    EXPECT_EQ(greeting.rfind("StartLines", 0), 0u) << greeting;
  }
}

// Returns 0 if the stars are absent, hidden or have no particle effect, so a positive count means
// that live particles are on an active object.
int LiveStars() {
  const SceneObject* stars = GameController::instance->ActivityEndParticle.Get();
  const auto* effect = stars ? stars->GetComponent<engine::ParticleEffect>() : nullptr;
  return effect && stars->ActiveInHierarchy() ? effect->LiveCount() : 0;
}

// Play begins at once, so the intro ends over the first activity's close-up; the stars come
// with each activity's end and are gone by the time the next one shows.
TEST(AnimationEventsTest, TheStarsBurstAtEachActivitysEndAndAreGoneWhenTheNextActivityShows) {
  MainSceneGame play({{"TestActivity", "TestActivity"}});
  play.Boot();
  engine::World& world = play.game.World();
  GameController& hub = *GameController::instance;
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
  // By now the intro has run out, so the check after it concerns the moment when the intro would
  // show its stars.
  play.game.Seconds(2.5);
  ASSERT_FALSE(CameraIntro(world).Enabled()) << "the intro has not ended yet";
  EXPECT_FALSE(Shown(hub.ActivityEndParticle)) << "the intro's stars fell in front of the first activity";

  for (int end = 0; end < 2; ++end) {
    SCOPED_TRACE(end);
    // The serial is read before the button is pressed, because the press leads to the next spawn.
    // Waiting for the number to change works even though both activities have the same name.
    const int spawn = LevelManager::Instance->SpawnSerial();
    ASSERT_TRUE(play.Press("TestDoneButton"));
    play.game.Frames(3);
    EXPECT_TRUE(Shown(hub.ActivityEndParticle));
    EXPECT_GT(LiveStars(), 0) << "the celebration did not burst";
    // The second activity is the last in the list, so there is no later spawn to wait for.
    if (end == 1) break;
    ASSERT_TRUE(play.game.Runner().RunUntil([&] { return LevelManager::Instance->SpawnSerial() != spawn; }, 5.0));
    play.game.Frames(1);
    EXPECT_FALSE(Shown(hub.ActivityEndParticle)) << "the stars outlived the activity they celebrate";
  }
}

TEST(AnimationEventsTest, StartingTheOverlayRunsItsBarUpAndThenStartsTheIntro) {
  MainSceneGame play;
  BootToTitle(play);
  engine::World& world = play.game.World();
  play.game.Seconds(2.1);  // the first intro is over
  LoadingCanvas& overlay = *world.FindFirst<LoadingCanvas>(true);
  engine::Image& bar = *overlay.fillbar->GetComponent<engine::Image>();
  overlay.loadingpanel->SetActive(true);
  // From 0.2 the bar has 0.8 left to fill. It is expected at 0.6 after 1.25 seconds, halfway
  // through that distance, so the whole run takes about 2.5 seconds.
  bar.SetFillAmount(0.2f);
  overlay.Object().Send("StartLoading");
  play.game.Seconds(1.25);
  EXPECT_NEAR(bar.FillAmount(), 0.6f, 0.02f);
  EXPECT_TRUE(Shown(overlay.loadingpanel));
  EXPECT_FALSE(CameraIntro(world).Enabled());
  // This brings the total to 2.55 seconds, just past the end of the run: the panel closes, the bar
  // returns to 0 and the intro's animator, off until now, is enabled again.
  play.game.Seconds(1.3);
  EXPECT_FALSE(Shown(overlay.loadingpanel));
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
  EXPECT_TRUE(CameraIntro(world).Enabled());
}

TEST(AnimationEventsTest, TheSalonsLoadingOverlayGoesAwayASecondAfterAnActivityStarts) {
  MainSceneGame play;
  play.Boot();
  EXPECT_TRUE(Shown(UIManager::instance->InGameLoading));
  // The checks at 0.9 and 1.1 seconds lie on either side of the one-second mark, leaving a tenth
  // of a second for frame timing.
  play.game.Seconds(0.9);
  EXPECT_TRUE(Shown(UIManager::instance->InGameLoading));
  play.game.Seconds(0.2);
  EXPECT_FALSE(Shown(UIManager::instance->InGameLoading));
}

// The overlay is fetched through a function because the interface that owns it does not exist
// until the scene is loaded. If there is no interface, the function gives an empty reference, and
// the test stops at its assertion.
struct OverlayCase {
  const char* scene;
  std::function<void(engine::World&)> registerScene;
  // The scene's own interface's overlay.
  std::function<engine::Ref<engine::SceneObject>()> overlay;
  bool hidden;
};

TEST(AnimationEventsTest, AnOwnScenesLoadingOverlayGoesAwayOnlyInTheScenesThatHaveOne) {
  const auto placeholder = [] {
    return OwnSceneInterface::instance ? OwnSceneInterface::instance->InGameLoading : engine::Ref<engine::SceneObject>();
  };
  const OverlayCase cases[] = {
      {"CleaningScene", [](engine::World& w) { RegisterCleaningScene(w, 3); },
       [] { return CleaningUiLink::live ? CleaningUiLink::live->InGameLoading : engine::Ref<engine::SceneObject>(); },
       true},
      {"VIrtual Pet", [](engine::World& w) { RegisterVirtualPetScene(w, 5); },
       [] {
         return UIManagerVirtualPet::instance ? UIManagerVirtualPet::instance->InGameLoading
                                              : engine::Ref<engine::SceneObject>();
       },
       true},
      // The same overlay in a scene the receiver does not know is left as it is.
      {"Gallery Room",
       [](engine::World& w) {
         w.Scenes().Register("Gallery Room", 6,
                             [](engine::Scene& s) { BuildOwnScenePlaceholder(s, "Gallery", false); });
       },
       placeholder, false},
  };
  for (const OverlayCase& c : cases) {
    TestWorld game;
    // The scene must be registered in this case's new world before it can be loaded by name.
    c.registerScene(game.World());
    game.World().Scenes().Load(c.scene);
    game.Frames(2);
    ASSERT_TRUE(c.overlay()) << c.scene;
    // The overlay has to be visible first, or finding it hidden later would prove nothing.
    EXPECT_TRUE(Shown(c.overlay())) << c.scene;
    game.Seconds(1.1);
    EXPECT_EQ(Shown(c.overlay()), !c.hidden) << c.scene;
  }
}

}  // namespace
