/*
 * Plays phased activities inside a booted main scene and checks how their phases begin, report
 * progress and end. SampleLevel runs the catalogued sample activity with taps and button presses,
 * while ProbeActivity lets a test report coverage and signals directly. Each test boots its own
 * game with TestActivity queued second, so a finished activity shows as the level moving on. Setup
 * runs the game until the activity's instance exists and a phase is running, because the tests
 * dereference that instance straight away.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/table_player.h"
#include <glm/glm.hpp>

#include "engine/audio.h"
#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "engine/ui_image.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PhaseInstruction.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "tests/game/activities/framework/sample_activity/SampleActivity.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/test_activity.h"

namespace {

using testing_support::MainSceneGame;

constexpr double kFrame = 1.0 / 60.0;
const engine::Vec2 kMiddle{270.0f, 480.0f};

// A null reference counts as not shown, so a false result does not tell a hidden object from a
// missing one.
bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// An activity of two phases, one ending on coverage and one on a signal, driven by the test.
class ProbeActivity : public PhasedActivity {
 public:
  static engine::Ref<ProbeActivity> instance;
  int endings = 0;

  void Covered(float covered) { ReportCoverage(covered); }
  // True only if the named phase is the one running, which lets a test tell an accepted signal
  // from an ignored one.
  bool Signal(const char* phase) { return EndPhase(phase); }

 protected:
  // The phases are set here so that they are in place when Start begins them. "Cover" ends by
  // itself at half coverage; "Wait" has an empty line and ends only when signalled.
  void Wake() override {
    engine::ClaimSingleton(instance, *this);
    SetPhases({{"Cover", "Cover the fur", Gesture::Rub, {}, {}, PhaseEnd::Coverage(0.5f), {}},
               {"Wait", "", Gesture::Tap, {}, {}, PhaseEnd::Signal(), {}}},
              ActivityEnding::CloseUp2D);
  }
  void Start() override { BeginPhases(); }
  // Counted rather than flagged, so that a second ending would show.
  void OnEnding() override { ++endings; }
};

engine::Ref<ProbeActivity> ProbeActivity::instance;

// The sample activity as the first of a level, a stand-in after it to show its end.
struct SampleLevel {
  // The template has to be registered before Boot, so that the level can spawn the activity by its
  // name. The wait uses EXPECT because gtest's ASSERT macros cannot return from a constructor.
  SampleLevel() : play({{"SampleActivity", "TestActivity"}}), finger(play.game.World(), play.game.Runner()) {
    record = activity_catalogue::Find("SampleActivity");
    record->registerTemplate(play.game.World());
    play.Boot();
    EXPECT_TRUE(play.game.Runner().RunUntil([] { return SampleActivity::instance && SampleActivity::instance->PhaseRunning(); }, 3.0));
  }

  SampleActivity& Activity() { return *SampleActivity::instance; }
  // The fallback text keeps a missing instruction object from passing for an empty line, which is
  // what a test expects after the ending.
  std::string Instruction() { return PhaseInstruction::instance ? PhaseInstruction::instance->Text() : "(no line)"; }
  double Now() { return play.game.World().Time().time; }

  const ActivityRecord* record = nullptr;
  // Must stay declared before finger, which is built from this game's world and runner; members
  // are initialised in declaration order.
  MainSceneGame play;
  ScriptedFinger finger;
};

TEST(PhasedActivityTest, AnActivityOfOneFolderAndOneRecordIsSpawnedFromTheCalendarAndPlayedToItsEndByItsTable) {
  SampleLevel level;
  ASSERT_NE(level.record, nullptr);
  EXPECT_EQ(level.Activity().Object().Name(), "SampleActivity(Clone)");
  EXPECT_EQ(level.Instruction(), "Tap the cat three times");
  EXPECT_TRUE(Shown(level.Activity().Brush)) << "the phase's tool";
  EXPECT_EQ(level.play.game.World().Module<engine::AudioMixer>().Plays().Count("HairCleaningActivity"), 1u);
  level.play.game.Seconds(1.1);
  EXPECT_LT(glm::distance(GameController::instance->maincamera->transform.LocalPosition(), SampleActivity::kCloseUp),
            1e-3f) << "the camera glided to the phase's pose";

  // Taken before the play-through, since currentactivity may name another object afterwards. The
  // reference turns false once the spawned object is destroyed.
  engine::Ref<engine::SceneObject> spawned = LevelManager::Instance->currentactivity;
  const auto player = TablePlayer(*level.record);
  ASSERT_TRUE(player->IsOnScreen());
  ASSERT_TRUE(player->Play(level.finger));
  EXPECT_FALSE(spawned) << "played until it was gone";
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_TRUE(level.play.game.Runner().RunUntil([] { return static_cast<bool>(testing_support::TestActivity::instance); }, 3.0))
      << "the level went on to its next activity";
  EXPECT_FALSE(engine::DebugLog::Contains(engine::LogLevel::Error, "Autoplay"));
}

TEST(PhasedActivityTest, ACounterEndsItsPhaseAndLateReportsChangeNothing) {
  SampleLevel level;
  SampleActivity& activity = level.Activity();
  level.play.game.Tap(kMiddle);
  level.play.game.Tap(kMiddle);
  EXPECT_EQ(activity.PhaseName(), "Tap");
  EXPECT_EQ(activity.Counted(), 2);
  level.play.game.Tap(kMiddle);
  EXPECT_EQ(activity.PhaseName(), "Rub");
  EXPECT_EQ(level.Instruction(), "Rub the fur");
  // The tap that ends a phase is not counted towards the next.
  EXPECT_EQ(activity.Counted(), 0);
  // The activity's own tally keeps all three taps, while the phase's count has gone back to zero.
  EXPECT_EQ(activity.taps, 3);
}

// The meter under the instruction line, as the player sees it: shown or not, and how full.
struct Meter {
  // Bound when the Meter is built, so PhaseInstruction must already have its instance by then.
  engine::SceneObject& track = *PhaseInstruction::instance->Object().FindChild("PhaseProgress");
  bool Shown() const { return track.ActiveInHierarchy(); }
  float Fill() const { return track.FindChild("Fill")->GetComponent<engine::Image>()->FillAmount(); }
};

TEST(PhasedActivityTest, ACountingPhaseShowsHowFarItHasComeOnItsMeterAndOtherPhasesShowNone) {
  SampleLevel level;
  Meter meter;
  level.play.game.Frames(1);
  ASSERT_TRUE(meter.Shown());
  EXPECT_NEAR(meter.Fill(), 0.0f, 1e-3f);
  level.play.game.Tap(kMiddle);
  level.play.game.Tap(kMiddle);
  level.play.game.Seconds(1.0);
  EXPECT_NEAR(meter.Fill(), 2.0f / 3.0f, 0.01f) << "two of the three taps";
  level.play.game.Tap(kMiddle);
  level.play.game.Frames(1);
  ASSERT_EQ(level.Activity().PhaseName(), "Rub");
  EXPECT_FALSE(meter.Shown()) << "a phase that waits for its Done button counts nothing";
}

TEST(PhasedActivityTest, TheDoneButtonComesAfterThePhasesFirstTouchAndCountsOncePressed) {
  SampleLevel level;
  SampleActivity& activity = level.Activity();
  for (int tap = 0; tap < 3; ++tap) level.play.game.Tap(kMiddle);
  ASSERT_EQ(activity.PhaseName(), "Rub");
  // Three untouched seconds are well past the one-second delay measured below, so a button
  // appearing here would mean the clock had started without a touch.
  level.play.game.Seconds(3.0);
  EXPECT_FALSE(Shown(activity.SampleDone)) << "the tap that ended the last phase does not start this one's clock";

  // Press and release are split so that the time is read at the start of the touch. The button is
  // then due 1.0 s later, within two frames, or about 0.033 s.
  level.play.game.Press(kMiddle);
  const double touched = level.Now();
  level.play.game.Release(kMiddle);
  ASSERT_TRUE(level.play.game.Runner().RunUntil([&] { return Shown(activity.SampleDone); }, 3.0));
  EXPECT_NEAR(level.Now() - touched, 1.0, 2 * kFrame);

  ASSERT_TRUE(level.play.Press("SampleDone"));
  // Sends the button's message again without the button, as a late second press would. It must
  // leave a warning, and the checks below must still find one ending.
  UIManager::instance->Object().Send("SampleDonePressed");
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "SampleDonePressed"));
  EXPECT_TRUE(Shown(activity.Brush)) << "the exit puts the brush away half a second later";
  level.play.game.Seconds(0.6);
  EXPECT_FALSE(Shown(activity.Brush));
  EXPECT_FALSE(Shown(activity.SampleDone));
  EXPECT_TRUE(activity.Ended());
  EXPECT_EQ(activity.endings, 1);
  EXPECT_EQ(level.Instruction(), "");
  level.play.game.Seconds(3.5);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
  EXPECT_FALSE(engine::DebugLog::Contains("already ended"));
}

TEST(PhasedActivityTest, CoverageAndSignalsEndOnlyThePhaseThatIsRunningAndTheEndingComesOnce) {
  MainSceneGame play({{"ProbeActivity", "TestActivity"}});
  // Registered by hand before Boot, under the same name the level lists.
  play.game.World().Templates().Register("ProbeActivity", [](engine::SceneObject& root) { root.AddComponent<ProbeActivity>(); });
  play.Boot();
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return ProbeActivity::instance && ProbeActivity::instance->PhaseRunning(); }, 3.0));
  ProbeActivity& probe = *ProbeActivity::instance;
  EXPECT_EQ(PhaseInstruction::instance->Text(), "Cover the fur");
  EXPECT_EQ(PhaseInstruction::instance->AskedGesture(), Gesture::Rub);

  // The meter measures against the phase's own threshold, and never goes back.
  probe.Covered(0.25f);
  probe.Covered(0.1f);
  play.game.Seconds(1.0);
  // Coverage of 0.25 against the threshold of 0.5 fills half the meter; had the later 0.1 been
  // taken, it would read 0.2.
  EXPECT_NEAR(Meter().Fill(), 0.5f, 0.01f);
  probe.Covered(0.49f);
  EXPECT_EQ(probe.PhaseName(), "Cover");
  EXPECT_FALSE(probe.Signal("Wait")) << "not the running phase";
  // The threshold is inclusive: 0.49 left the phase running, and exactly 0.5 ends it.
  probe.Covered(0.5f);
  EXPECT_EQ(probe.PhaseName(), "Wait");
  EXPECT_FALSE(PhaseInstruction::instance->line->Object().ActiveInHierarchy()) << "a phase without a line shows none";
  // Even full coverage must not end a phase that waits for a signal, nor may the name of a phase
  // already past.
  probe.Covered(1.0f);
  EXPECT_FALSE(probe.Signal("Cover"));
  EXPECT_EQ(probe.PhaseName(), "Wait");

  EXPECT_TRUE(probe.Signal("Wait"));
  EXPECT_TRUE(probe.Ended());
  // With the last phase over, even its own name is refused, so the ending is not run again.
  EXPECT_FALSE(probe.Signal("Wait"));
  EXPECT_EQ(probe.endings, 1);
  play.game.Seconds(3.5);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1) << "the level went on once";
  EXPECT_FALSE(engine::DebugLog::Contains("already ended"));
}

}  // namespace
