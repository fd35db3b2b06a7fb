/*
 * Plays the styling activity through its two phases: a spray bottle carried over bubbles until
 * eighteen are hit, then a remover that is rubbed until the template's own Done is offered. Start
 * boots the level and returns once the spray step runs and the camera has settled, because the
 * carrying helper aims through that camera. The tests then keep the finger down, move the bottle
 * from bubble to bubble and read the counts, colliders, sounds and timings that follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/HairStyling2D.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/HairStylingTemplate.h"
#include "kits/haptics/haptics.h"
#include "kits/touch/finger_updater.h"
#include "tests/support/expected_errors.h"
#include "tests/game/activities/makeover/hair_level.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::HairLevel;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;

constexpr double kFrame = 1.0 / 60.0;
const Vec2 kFingerStart{270.0f, 480.0f};

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
UIManager& Ui() { return *UIManager::instance; }
GameController& Game() { return *GameController::instance; }

// A level that starts with the styling, played through a finger and the template's Done.
class Styling : public HairLevel {
 public:
  Styling() : HairLevel(MainSceneGame::LevelPlan{{"HairStyling2D", "TestActivity2D"}}) {
    // Registered here so that the template is known before Start boots the game.
    RegisterHairStylingTemplate(play.game.World());
  }

  // Call it once per level, since it boots the game. The reference it returns is good while the
  // styling activity lives.
  HairStyling2D& Start() {
    play.Boot();
    When([] { return HairStyling2D::instance && HairStyling2D::instance->Running("Spray"); }, 3.0);
    finger.Seconds(2.0);  // the camera's glide to the chair
    return *HairStyling2D::instance;
  }
  const engine::Camera& View() { return *engine::Camera::Main(play.game.World()); }
  // The nozzle carried over the bubbles, one frame each, the finger kept down.
  void SprayOver(int from, int to) {
    // The range is half open: SprayOver(0, 17) visits bubbles 0 to 16, and SprayOver(17, 18)
    // visits the eighteenth alone. The finger has to be down already.
    HairStyling2D& s = *HairStyling2D::instance;
    for (int i = from; i < to; ++i)
      gestures::CarryTo(finger, View(), *s.spraybottle, *s.RayObject, s.Bubbles[static_cast<size_t>(i)]->transform.Position());
  }
  SceneObject& Root() { return HairStyling2D::instance->Object(); }
};

TEST(HairStylingTest, EighteenBubblesSendTheBottleAwayEvenWithTheFingerDownAndTheRemoverComes) {
  Styling level;
  HairStyling2D& s = level.Start();
  EXPECT_TRUE(Shown(Game().CuttingChair));
  EXPECT_TRUE(Shown(s.spraybottle));
  EXPECT_TRUE(Shown(Ui().InfinityIndication));
  // The pulse log is shared and not owned by this level, so the test counts the pulses added since
  // this point, one for each bubble.
  const size_t pulses = haptics::PulseLog::Count();
  level.finger.Down(kFingerStart);
  EXPECT_TRUE(s.BubbleParticles->IsPlaying());
  // Stops one bubble short, so that the change of phase can be pinned to the eighteenth hit and to
  // nothing before it.
  level.SprayOver(0, 17);
  EXPECT_EQ(s.SprayCount, 17);
  EXPECT_EQ(haptics::PulseLog::Count() - pulses, 17u);
  EXPECT_GT(level.Plays("Eyespray"), 0u);
  EXPECT_TRUE(Shown(s.Bubbles[0]->Child(0)));
  // With its collider off, a bubble that has been sprayed cannot be met and counted again.
  EXPECT_FALSE(s.Bubbles[0]->GetComponent<engine::BoxCollider>()->Enabled());

  level.SprayOver(17, 18);
  EXPECT_FALSE(s.SprayActive);
  EXPECT_FALSE(Shown(Ui().InfinityIndication));
  const double last = level.Now();
  const float x = s.spraybottle->transform.LocalPosition().x;
  // The finger keeps moving although the bottle is leaving. If the bottle still followed it, it
  // would not arrive at x 5.5.
  level.finger.MoveTo(kFingerStart + Vec2(-80.0f, 40.0f));
  level.finger.Seconds(3.0);
  EXPECT_NEAR(s.spraybottle->transform.LocalPosition().x, 5.5f, 1e-3f) << "from " << x << ", the finger still down";
  level.finger.Up();
  const double remover = level.When([&] { return s.removeractive; }, 6.0);
  // The remover becomes active five seconds after the last bubble; the three seconds waited above
  // are part of that time.
  EXPECT_NEAR(remover - last, 3.0 + 2.0, 3 * kFrame);
  EXPECT_FALSE(Shown(s.spraybottle));
  EXPECT_TRUE(Shown(s.MainRemover));
}

TEST(HairStylingTest, ASprayThatMeetsAnythingButABubbleDoesNothing) {
  Styling level;
  HairStyling2D& s = level.Start();
  SceneObject& bubble = *s.Bubbles[3];
  // Only the tag is changed. Place and collider stay as they were, so the tag alone decides
  // whether the spray counts.
  bubble.SetTag("Untagged");
  level.finger.Down(kFingerStart);
  level.SprayOver(3, 4);
  // Two more frames with the finger down give a late hit the chance to show before the counts are
  // read.
  level.finger.Frames(2);
  level.finger.Up();
  EXPECT_EQ(s.SprayCount, 0);
  EXPECT_EQ(level.Plays("Eyespray"), 0u);
  EXPECT_TRUE(bubble.GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_FALSE(Shown(bubble.Child(0)));
}

TEST(HairStylingTest, TheRemoverPhaseEndsOnTheTemplatesOwnDoneOnceAndAsksForNoAdOrEvent) {
  Styling level;
  auto ads = ScriptedAds::Install();
  HairStyling2D& s = level.Start();
  EXPECT_FALSE(Game().ActiveHairs->Child(1)->GetComponent<engine::BoxCollider>()->Enabled()) << "the locks' boxes are off";
  level.finger.Down(kFingerStart);
  // Covers all the bubbles the phase needs in one stroke, which starts the change of tools.
  level.SprayOver(0, HairStyling2D::kBubblesToPop);
  level.finger.Up();
  // A touch while the tools change over moves nothing but still sprays.
  level.finger.Seconds(1.0);
  level.finger.Down(kFingerStart);
  EXPECT_TRUE(s.BubbleParticles->IsPlaying());
  level.finger.Up();
  const double rubbing = level.When([&] { return s.removeractive; }, 6.0);
  EXPECT_TRUE(Shown(Ui().InfinityIndication));
  level.finger.Down(kFingerStart);
  level.finger.MoveTo(kFingerStart + Vec2(-60.0f, 30.0f));
  EXPECT_TRUE(s.PopParticles->IsPlaying());
  EXPECT_TRUE(s.MainRemover->GetComponent<touch::FingerUpdater>()->Enabled());
  level.finger.Up();
  EXPECT_FALSE(s.PopParticles->IsPlaying());
  // Done comes five seconds after the remover becomes active, and the short rub in between does
  // not restart that time.
  const double offered = level.When([&] { return Shown(s.DoneButton); }, 6.0);
  EXPECT_NEAR(offered - rubbing, 5.0, 3 * kFrame);

  ASSERT_TRUE(level.play.Press("HairStylingDone"));
  EXPECT_FALSE(Shown(s.DoneButton));
  EXPECT_FALSE(Shown(Ui().InfinityIndication));
  for (const auto& bubble : s.Bubbles) EXPECT_FALSE(bubble->ActiveSelf());
  // The button is hidden by now, so the message goes directly to the activity's object, where it
  // must be turned down with a warning.
  level.Root().Send("Done");
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "Done: that Done is not on offer now"));
  // The two waits bracket the remover's exit: still shown 2.9 s after Done and gone at 3.1 s, so
  // it leaves at about three seconds.
  level.finger.Seconds(2.9);
  EXPECT_TRUE(Shown(s.MainRemover));
  level.finger.Seconds(0.2);
  EXPECT_FALSE(Shown(s.MainRemover));
  level.When([&] { return level.NextActivityRuns(); }, 4.0);
  EXPECT_FALSE(level.play.HasEvent("D_0_A_0_Completed"));
  EXPECT_TRUE(ads->shown.empty());
}

}  // namespace
