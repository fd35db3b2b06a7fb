/*
 * Plays levels of the main scene in simulated time and checks what follows what: activity spawns,
 * the advance to the next level or day, the ending screens, ads and the way home. Most tests build
 * a MainSceneGame from a plan of levels, seed the settings or adjust the calendar before Boot,
 * then alternate button presses with steps of the clock. Seeding has to come before Boot because
 * the stored position is read and repaired there. Results are read from the stored settings, the
 * recorded events, the debug log and singletons such as UIManager::instance, which is replaced
 * whenever the main scene reloads.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "app/window/game_keys.h"
#include "engine/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ads/AdsManager.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/saved_keys.h"
#include "tests/support/scripted_ads.h"

namespace {

using testing_support::MainSceneGame;
using testing_support::ScriptedAds;
using testing_support::TestActivity;

// Waits for the running activity to be spawned, then presses its done button.
void FinishActivity(MainSceneGame& play) {
  // A spawn normally comes about one second after its level starts, so five seconds is only an
  // upper limit. A failed ASSERT leaves this helper alone, and the calling test goes on.
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
  ASSERT_TRUE(play.Press("TestDoneButton"));
}

// A reference to a destroyed object converts to false, so a panel that is gone counts as hidden,
// as does one under an inactive parent.
bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Day 34 has no ad break of its own, so only the every-third-start count can show one.
void BootOnADayWithoutAdBreaks(MainSceneGame& play) {
  // Stored days count from zero, so 33 is day 34. The calendar must hold more than 33 days, or
  // Boot would replace the stored day with a random one; callers therefore ask for 40.
  play.game.Settings().SetInt("Day", 33);
  play.game.Settings().SetInt("titleday", 33);
  play.Boot();
}

TEST(LevelFlowTest, FreshInstallPlaysTheFirstLevelAtOnce) {
  MainSceneGame play;
  play.Boot();
  EXPECT_EQ(UIManager::instance->Days->text, "DAY  1");
  EXPECT_TRUE(UIManager::instance->GamePlayPanel->ActiveSelf());
  EXPECT_EQ(play.StoredInt("HomeButtonState"), 0);
  EXPECT_EQ(UIManager::instance->ActivityCount->ChildCount(), 1);
  EXPECT_FALSE(TestActivity::instance);
  // The two steps bracket the one-second spawn delay: nothing at 0.95 seconds, an activity at
  // 1.05.
  play.game.Seconds(0.95);
  EXPECT_FALSE(TestActivity::instance);
  play.game.Seconds(0.1);
  ASSERT_TRUE(TestActivity::instance);
  // The whole list is compared, so this also proves that nothing was reported before the spawn and
  // that the day's start precedes the activity's.
  EXPECT_EQ(play.events, (std::vector<std::string>{"D_0_Started", "D_0_A_0_Started"}));
}

TEST(LevelFlowTest, AnActivityEndLeadsToTheNextAfterTwoSecondsAndOneOfLoading) {
  MainSceneGame play({{"TestActivity", "TestActivity2D"}});
  play.Boot();
  FinishActivity(play);
  // Held to watch the finished activity: the reference turns false once the object is destroyed.
  engine::Ref<engine::SceneObject> first = LevelManager::Instance->currentactivity;
  UIManager& ui = *UIManager::instance;
  EXPECT_TRUE(ui.ActivityCount->Child(0)->Child(0)->Child(0)->ActiveSelf());  // done mark
  EXPECT_TRUE(ui.ActivityCount->Child(1)->Child(0)->ActiveSelf());            // next one highlighted
  // Steps of 1.9 and 0.2 bracket the two-second wait, after which the old activity goes and the
  // loading screen shows. One more second brings the total to 3.1, just past the loading.
  play.game.Seconds(1.9);
  EXPECT_TRUE(first);
  play.game.Seconds(0.2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(Shown(ui.InGameLoading));
  EXPECT_FALSE(LevelManager::Instance->currentactivity);
  play.game.Seconds(1.0);
  EXPECT_TRUE(LevelManager::Instance->currentactivity);
  EXPECT_TRUE(play.HasEvent("D_0_A_1_Started"));
  // Only the first activity of a level reports the day's start; the second spawn must not repeat
  // it.
  EXPECT_EQ(play.CountEvent("D_0_Started"), 1);
}

TEST(LevelFlowTest, APressedTwiceDoneButtonEndsTheActivityAndMovesTheStripOnce) {
  // The third activity is there to expose a double advance, which would highlight strip entry 2
  // instead of entry 1.
  MainSceneGame play({{"TestActivity", "TestActivity2D", "TestActivity"}}, 40);
  BootOnADayWithoutAdBreaks(play);
  auto ads = ScriptedAds::Install();
  FinishActivity(play);
  // The button still accepts a press after the activity has ended, so the protection has to lie in
  // the end handling and not in the button.
  ASSERT_TRUE(play.Press("TestDoneButton"));
  UIManager& ui = *UIManager::instance;
  EXPECT_EQ(ui.currentactivity, 1);
  EXPECT_TRUE(ui.ActivityCount->Child(1)->Child(0)->ActiveSelf());
  EXPECT_FALSE(ui.ActivityCount->Child(1)->Child(0)->Child(0)->ActiveSelf());
  EXPECT_FALSE(ui.ActivityCount->Child(2)->Child(0)->ActiveSelf());
  EXPECT_EQ(play.StoredInt("AdsManage"), 3);
  // Long enough for the two seconds of waiting and the one of loading. An end counted twice would
  // have left CurrentActivityNum at 2.
  play.game.Seconds(3.5);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
  EXPECT_TRUE(ads->shown.empty());
  // The repeated end is refused at two points, and each leaves its own line in the log.
  EXPECT_TRUE(engine::DebugLog::Contains("already ended"));
  EXPECT_TRUE(engine::DebugLog::Contains("ActivityDone already ran"));
}

TEST(LevelFlowTest, TheLastActivityCompletesTheLevelAndTheFinishPanelPaysOnce) {
  MainSceneGame play({{"TestActivity"}, {"TestActivity"}});
  play.Boot();
  FinishActivity(play);
  play.game.Seconds(2.1);
  // The advance is saved before the completion screens run.
  EXPECT_EQ(play.StoredInt("Level"), 1);
  // The day has two levels, so finishing the first moves Level from 0 to 1 and leaves Day at 0.
  // The day's completion event is therefore not due yet either.
  EXPECT_EQ(play.StoredInt("Day"), 0);
  EXPECT_FALSE(play.HasEvent("D_0_Completed"));
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 10.0));
  play.game.Seconds(2.1);
  // Copied out now because claiming reloads the scene and replaces the UIManager that holds it.
  const int reward = UIManager::instance->ActivityCoinsEarned;
  EXPECT_TRUE(reward == 100 || reward == 150) << reward;
  ASSERT_TRUE(play.Press("ClaimButton"));
  // The result is deliberately not asserted: whether or not this press gets through, the coins may
  // be added only once.
  play.Press("ClaimButton");
  EXPECT_FALSE(UIManager::instance->ClaimButton->Interactable());
  play.game.Seconds(2.5);
  EXPECT_EQ(play.StoredInt("coins"), reward);
  // Checked again later so that a delayed second payment would show, for example as 200 where 100
  // was earned.
  play.game.Seconds(1.2);
  EXPECT_EQ(play.StoredInt("coins"), reward);
  // The reloaded scene goes straight into the next level.
  play.game.Seconds(1.2);
  EXPECT_TRUE(TestActivity::instance);
  // Both levels belong to day 0 and each reports the day's start, which makes two.
  EXPECT_EQ(play.CountEvent("D_0_Started"), 2);
  EXPECT_EQ(UIManager::instance->TitleCoins->text, std::to_string(reward));
}

TEST(LevelFlowTest, TheRewardDrawIsRepeatableWithTheSeed) {
  std::vector<int> rewards;
  // Seed 3 appears twice so that the first two rewards can be compared. The other seeds need not
  // differ from one another, since a draw has only two possible results; they only widen the range
  // check.
  for (uint64_t seed : {3u, 3u, 4u, 5u, 6u}) {
    MainSceneGame play({{"TestActivity"}}, 30, seed);
    play.Boot();
    FinishActivity(play);
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 10.0));
    play.game.Seconds(2.1);
    rewards.push_back(UIManager::instance->ActivityCoinsEarned);
  }
  EXPECT_EQ(rewards[0], rewards[1]);
  for (int reward : rewards) EXPECT_TRUE(reward == 100 || reward == 150);
}

// One row of calendar flags with the panel and the stored 2DDressup value they must lead to. The
// flags stand in order of precedence.
struct EndingCase {
  const char* name;
  bool headband, crown, hat, dressUp;
  const char* panel;
  int storedDressup;
};

class LevelEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(LevelEndingTest, TheFirstMatchingFlagChoosesTheEnding) {
  const EndingCase& c = GetParam();
  MainSceneGame play({{"TestActivity"}});
  // Only stores the change; it is applied to the calendar during Boot, so it must be set before
  // that call. Capturing by reference is fine because the parameter outlives the test body.
  play.adjustCalendar = [&](std::vector<calendar::Days>& days) {
    calendar::Levels& level = days[0].Level[0];
    level.isHeadBandEnabled = c.headband;
    level.isCrownEnabled = c.crown;
    level.isHatEnabled = c.hat;
    level.isDressUpEnabled = c.dressUp;
  };
  play.Boot();
  FinishActivity(play);
  // The first 2.1 seconds pass the wait after the activity, the other 1.1 the delay before the
  // ending panel opens.
  play.game.Seconds(2.1 + 1.1);
  engine::SceneObject* panel = play.game.World().FindObject(c.panel);
  ASSERT_NE(panel, nullptr) << c.panel;
  EXPECT_EQ(play.StoredInt("2DDressup"), c.storedDressup);
  // The other three must not be found, which catches a second ending opened beside the right one.
  // Comparing through std::string compares the text and not the pointers.
  for (const char* other : {"HeadBandSelectionPanel", "CrownSelectionPanel", "HatsSelectionPanel",
                            "DressesSelectionPanel"}) {
    if (std::string(other) != c.panel) {
      EXPECT_EQ(play.game.World().FindObject(other), nullptr) << other;
    }
  }
}

// Each row but the last also sets a flag of lower precedence. The headband row has all four on and
// must still open the headband panel; the crown row adds the hat, and the hat row adds the
// dress-up. Only the dress-up ending stores 1.
INSTANTIATE_TEST_SUITE_P(
    Flags, LevelEndingTest,
    ::testing::Values(EndingCase{"headband", true, true, true, true, "HeadBandSelectionPanel", 0},
                      EndingCase{"crown", false, true, true, false, "CrownSelectionPanel", 0},
                      EndingCase{"hat", false, false, true, true, "HatsSelectionPanel", 0},
                      EndingCase{"dressup", false, false, false, true, "DressesSelectionPanel", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFlowTest, ABonusRefusedLeadsToTheFinish) {
  MainSceneGame play({{"TestActivity"}});
  play.adjustCalendar = [](std::vector<calendar::Days>& days) { days[0].Level[0].isCrownEnabled = true; };
  play.Boot();
  FinishActivity(play);
  // The offer opens about 3.1 seconds after the activity ends, so the refusal button can be
  // pressed by now.
  play.game.Seconds(3.3);
  ASSERT_TRUE(play.Press("NoThanks"));
  UIManager::instance->BonusNoThanks();  // a second refusal must not start a second finish
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 10.0));
  EXPECT_TRUE(engine::DebugLog::Contains("already finishing"));
}

// A finished day as it is stored before play, and the position expected afterwards. In the rows
// below titleday grows by one in each case, while Day is either the next in order or a random
// draw.
struct RolloverCase {
  const char* name;
  int days, titleday, day;
  int expectTitleday;
  int randomBelow;  // -1: the next day in order
  bool completedEvent;
  uint64_t seed = 1;
};

class RolloverTest : public ::testing::TestWithParam<RolloverCase> {};

TEST_P(RolloverTest, AFinishedDayMovesOnInOrderThenAtRandom) {
  const RolloverCase& c = GetParam();
  // The line is declared only for calendars shorter than thirty days, and before Boot, where the
  // calendar is first looked at.
  if (c.days < 30) testing_support::ExpectErrorLines({"fewer than thirty; random days are drawn from the days it has"});
  MainSceneGame play({{"TestActivity"}}, c.days, c.seed);
  play.game.Settings().SetInt("titleday", c.titleday);
  play.game.Settings().SetInt("Day", c.day);
  play.Boot();
  FinishActivity(play);
  play.game.Seconds(2.1);
  EXPECT_EQ(play.StoredInt("titleday"), c.expectTitleday);
  EXPECT_EQ(play.StoredInt("Level"), 0);
  const int day = play.StoredInt("Day");
  // A random draw can only be checked by its range. It may even give the day just played, so no
  // inequality with c.day is expected.
  if (c.randomBelow < 0) {
    EXPECT_EQ(day, c.day + 1);
  } else {
    EXPECT_GE(day, 0);
    EXPECT_LT(day, c.randomBelow);
  }
  // The event carries the stored day that was played and not titleday: the row with titleday 33
  // and day 12 expects D_12_Completed.
  EXPECT_EQ(play.HasEvent("D_" + std::to_string(c.day) + "_Completed"), c.completedEvent);
}

// Order holds until titleday reaches 30: 0 leads to day 1, but 29 becomes 30 and the next day is
// drawn. A calendar of 40 days still draws below 30, and one of 10 days below 10. The completion
// event is missing only where titleday 31 already lies past a calendar of 30 days.
INSTANTIATE_TEST_SUITE_P(
    Days, RolloverTest,
    ::testing::Values(RolloverCase{"inOrder", 30, 0, 0, 1, -1, true},
                      RolloverCase{"thirtiethDay", 30, 29, 29, 30, 30, true},
                      RolloverCase{"longCalendarPastThirty", 40, 33, 12, 34, 30, true},
                      RolloverCase{"wholeCalendarPlayed", 30, 31, 7, 32, 30, false},
                      // Seed 5 draws a day past a ten-day calendar from the first thirty.
                      RolloverCase{"shortCalendar", 10, 9, 9, 10, 10, true, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFlowTest, AStoredPositionOutsideTheCalendarIsRepaired) {
  testing_support::ExpectErrorLines({
      "Stored day 75 is outside the calendar of 30 days; a random day is played instead",
  });
  MainSceneGame play({{"TestActivity"}}, 30);
  play.game.Settings().SetInt("Day", 75);
  // Both values are out of range. The level belonged to the discarded day, so it must return to 0
  // together with the new draw instead of being kept.
  play.game.Settings().SetInt("Level", 4);
  play.Boot();
  EXPECT_LT(play.StoredInt("Day"), 30);
  EXPECT_EQ(play.StoredInt("Level"), 0);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "outside the calendar"));
  play.game.Seconds(1.1);
  EXPECT_TRUE(TestActivity::instance);
}

TEST(LevelFlowTest, AFinishedDayIsRolledOverBeforeAnythingSpawns) {
  MainSceneGame play({{"TestActivity"}});
  // With one level in the day, Level 1 is one past the last: the state of a day finished but not
  // yet rolled over. Boot must turn day 0 into day 1, and titleday 1 is shown as DAY 2.
  play.game.Settings().SetInt("Level", 1);
  play.Boot();
  EXPECT_EQ(play.StoredInt("Day"), 1);
  EXPECT_EQ(play.StoredInt("Level"), 0);
  EXPECT_EQ(play.StoredInt("titleday"), 1);
  EXPECT_EQ(UIManager::instance->Days->text, "DAY  2");
}

TEST(LevelFlowTest, AStoredFinishedDayPastTheCalendarsLengthRollsToARandomDayAndPlays) {
  // 30 is the first titleday past a calendar of thirty days and 45 lies well beyond it. Both take
  // the random branch and become 31 and 46.
  for (int titleday : {30, 45}) {
    MainSceneGame play({{"TestActivity"}}, 30);
    play.game.Settings().SetInt("titleday", titleday);
    play.game.Settings().SetInt("Day", 3);
    play.game.Settings().SetInt("Level", 1);
    play.Boot();
    EXPECT_EQ(play.StoredInt("Level"), 0) << titleday;
    EXPECT_LT(play.StoredInt("Day"), 30) << titleday;
    EXPECT_EQ(play.StoredInt("titleday"), titleday + 1);
    play.game.Seconds(1.1);
    EXPECT_TRUE(TestActivity::instance) << titleday;
    // Having played past the calendar's length is an ordinary state, so unlike a stored Day
    // outside the calendar it must log no error.
    EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u) << titleday;
  }
}

// The levels to build, the position expected in the settings once the empty level has been passed,
// and the name of the object that must then be spawned.
struct EmptyLevelCase {
  const char* name;
  MainSceneGame::LevelPlan levels;
  int day, level, titleday;
  const char* played;
};

TEST(LevelFlowTest, AnEmptyLevelIsPassedByWithAnErrorLine) {
  testing_support::ExpectErrorLines({"Level 0 of day 0 has no activities; it is skipped"});
  // Level 0 of day 0 is emptied in both cases. With a second level the position becomes day 0,
  // level 1; without one the day rolls over to day 1, level 0 and titleday becomes 1.
  const EmptyLevelCase cases[] = {
      {"the first of two levels", {{"TestActivity"}, {"TestActivity2D"}}, 0, 1, 0, "TestActivity2D(Clone)"},
      {"the only level of the first day", {{"TestActivity"}}, 1, 0, 1, "TestActivity(Clone)"},
  };
  for (const EmptyLevelCase& c : cases) {
    MainSceneGame play(c.levels);
    play.adjustCalendar = [](std::vector<calendar::Days>& days) { days[0].Level[0].Activities.clear(); };
    play.Boot();
    EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "has no activities")) << c.name;
    EXPECT_EQ(play.StoredInt("Day"), c.day) << c.name;
    EXPECT_EQ(play.StoredInt("Level"), c.level) << c.name;
    EXPECT_EQ(play.StoredInt("titleday"), c.titleday) << c.name;
    play.game.Seconds(1.1);
    ASSERT_TRUE(LevelManager::Instance->currentactivity) << c.name;
    EXPECT_EQ(LevelManager::Instance->currentactivity->Name(), c.played) << c.name;
  }
}

TEST(LevelFlowTest, ALevelPastTheTitleMarkersMarksThoseThereAreAndPlays) {
  MainSceneGame play({{"TestActivity"}, {"TestActivity"}, {"TestActivity"}});
  // Level index 2 exists in the plan, but the title has a single marker, so marking by index
  // without a limit would reach past the markers.
  play.game.Settings().SetInt("Level", 2);
  play.Boot();
  EXPECT_FALSE(engine::DebugLog::Contains(engine::LogLevel::Error, "UIManager start"));
  engine::SceneObject& markers = *UIManager::instance->Levels;
  ASSERT_EQ(markers.ChildCount(), 1);
  EXPECT_TRUE(markers.Child(0)->Child(0)->ActiveSelf());
  play.game.Seconds(1.1);
  EXPECT_TRUE(TestActivity::instance);
}

TEST(LevelFlowTest, WithoutTheInterfaceTheLevelIsStillSpawned) {
  testing_support::ExpectErrorLines({
      "The calendar holds 0 days, fewer than thirty; random days are drawn from the days it has",
  });
  testing_support::TestWorld game;
  testing_support::RegisterTestActivities(game.World());
  auto& levels = game.World().CreateObject("LevelManager").AddComponent<LevelManager>();
  // The calendar is filled only after AddComponent has returned, which is why the expected error
  // line speaks of 0 days.
  levels.DAY = testing_support::TestCalendar(game.World(), 30, {{"TestActivity"}});
  game.Frames(1);
  // Called directly, as this world has no UIManager to start the level. The spawn must still come
  // after its usual second.
  levels.SpawnLevel();
  game.Seconds(1.1);
  EXPECT_TRUE(TestActivity::instance);
}

TEST(LevelFlowTest, TheReturnFromASceneOfItsOwnResumesWithTheNextActivity) {
  MainSceneGame play({{"TestOwnSceneActivity", "TestActivity"}});
  play.Boot();
  FinishActivity(play);
  // Two frames are enough for the scene change to take effect; the return below needs the same.
  play.game.Frames(2);
  ASSERT_EQ(play.game.World().ActiveScene().Name(), "TestOwnScene");
  ASSERT_TRUE(play.Press("FinishButton"));
  play.game.Frames(2);
  ASSERT_EQ(play.game.World().ActiveScene().Name(), "MainScene");
  // The flag must already be cleared by the return, and the title skipped, so that play resumes by
  // itself.
  EXPECT_FALSE(LevelManager::Instance->isNewSceneLoaded);
  EXPECT_FALSE(Shown(UIManager::instance->TitlePanel));
  // The return goes through the same two seconds of waiting and one of loading as an ordinary
  // activity end.
  play.game.Seconds(2.1);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
  play.game.Seconds(1.1);
  EXPECT_TRUE(play.HasEvent("D_0_A_1_Started"));
  EXPECT_EQ(LevelManager::Instance->currentactivity->Name(), "TestActivity(Clone)");
}

// The loading overlay covers every button in the first second of play; only the home key
// (Escape in the window) can leave then.
TEST(LevelFlowTest, LeavingWithinASecondOfPlayCancelsThePendingSpawn) {
  MainSceneGame play({{"TestActivity"}});
  play.Boot();
  // With scripted ads, going home reloads the scene within a few frames; without an ad it would
  // take three seconds and the spawn would come first.
  ScriptedAds::Install();
  play.game.Seconds(0.5);
  EXPECT_FALSE(play.Press("HomeButton")) << "the loading overlay should cover the home button";
  engine::Ref<UIManager> before = UIManager::instance;
  // The key goes straight to the game and so gets past the overlay that has just blocked the
  // button.
  ApplyGameKey(play.game.World(), GameKey::Home);
  play.game.Frames(2);
  ASSERT_NE(UIManager::instance, before) << "the main scene was not reloaded";
  EXPECT_TRUE(Shown(UIManager::instance->TitlePanel));
  // Half of the spawn delay was still to run when home was pressed. Two seconds would let a spawn
  // that was not cancelled come through.
  play.game.Seconds(2.0);
  EXPECT_TRUE(play.game.World().FindAll<TestActivity>().empty());
  EXPECT_EQ(play.CountEvent("D_0_Started"), 0);
}

TEST(LevelFlowTest, HomeBringsTheTitleBackHoweverTheAdEnds) {
  // The way home continues from the ad's end, so a skipped or failed ad must lead there just as a
  // completed one does.
  for (auto ending : {ScriptedAds::Ending::Complete, ScriptedAds::Ending::Skip, ScriptedAds::Ending::Fail}) {
    MainSceneGame play({{"TestActivity"}});
    play.Boot();
    auto ads = ScriptedAds::Install();
    ads->ending = ending;
    play.game.Seconds(1.1);
    ASSERT_TRUE(play.Press("HomeButton"));
    play.game.Frames(3);
    EXPECT_EQ(play.StoredInt("HomeButtonState"), 0);  // the new start consumed it
    EXPECT_TRUE(Shown(UIManager::instance->TitlePanel));
    // Well beyond the one-second spawn delay, so a level started behind the title would be
    // noticed.
    play.game.Seconds(2.5);
    EXPECT_FALSE(TestActivity::instance);  // the title waits for play
  }
}

TEST(LevelFlowTest, HomeWithoutAnAdWaitsThreeSeconds) {
  MainSceneGame play({{"TestActivity"}});
  play.Boot();
  play.game.Seconds(1.1);
  // The same UIManager means the scene has not been reloaded yet; a different one means it has.
  engine::Ref<UIManager> before = UIManager::instance;
  ASSERT_TRUE(play.Press("HomeButton"));
  // Steps of 2.8 and 0.3 bracket the three-second wait.
  play.game.Seconds(2.8);
  EXPECT_EQ(UIManager::instance, before);
  play.game.Seconds(0.3);
  EXPECT_NE(UIManager::instance, before);
  play.game.Seconds(3.0);
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->PlayButton); }, 5.0));
  ASSERT_TRUE(play.Press("PlayButton"));
  play.game.Seconds(1.1);
  EXPECT_TRUE(TestActivity::instance);
}

struct AdSlot {
  int day;       // 1-based, as the lists hold them
  int activity;  // the activity that ended
  bool breaks;
};

TEST(LevelFlowTest, AdBreaksFollowTheFourDayLists) {
  // Hits and misses of the same day stand together. Day 1 breaks after activities 0 and 1 but not
  // 2, day 6 after 0 and 2 but not 1, so using the wrong list for a day fails at least one row.
  const AdSlot slots[] = {
      {1, 0, true}, {1, 1, true},  {1, 2, false}, {2, 1, true},   {2, 0, false}, {5, 0, true},  {5, 1, false},
      {6, 0, true}, {6, 1, false}, {6, 2, true},  {4, 2, true},   {4, 1, false}, {32, 0, false}, {31, 0, true},
  };
  MainSceneGame play({{"TestActivity"}});
  play.Boot();
  auto ads = ScriptedAds::Install();
  for (const AdSlot& slot : slots) {
    ads->shown.clear();
    // Adds takes the day and activity from these fields, so setting them replaces playing up to
    // that day. Row day 1 becomes CurrentDay 0.
    LevelManager::Instance->CurrentDay = slot.day - 1;
    LevelManager::Instance->CurrentActivityNum = slot.activity;
    LevelManager::Instance->Adds();
    EXPECT_EQ(ads->shown.size(), slot.breaks ? 1u : 0u) << "day " << slot.day << " activity " << slot.activity;
  }
  // Day 1, activity 0 is known from the first row to have a break. Without a ready ad the same
  // call must not report one as shown.
  ads->interstitialReady = false;
  play.events.clear();
  LevelManager::Instance->CurrentDay = 0;
  LevelManager::Instance->CurrentActivityNum = 0;
  LevelManager::Instance->Adds();
  EXPECT_TRUE(play.events.empty());
}

TEST(LevelFlowTest, TheSharedCompleteButtonEndsAnActivityOnceHoweverOftenItIsCalled) {
  MainSceneGame play({{"TestActivity", "TestActivity2D"}});
  play.Boot();
  auto* ads = ScriptedAds::Install();
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
  UIManager& ui = *UIManager::instance;
  ui.StencilActivityComplete->SetActive(true);
  // Both calls are sent with no clock step between them, so the first must refuse the second at
  // once and cannot rely on a later frame.
  ui.Object().Send("StencilActivityCompleted");
  ui.Object().Send("StencilActivityCompleted");  // a second binding, or a second finger in the same frame
  EXPECT_EQ(play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_EQ(ads->shown.size(), 1u) << "day 1 breaks once after its first activity";
  EXPECT_FALSE(ui.StencilActivityComplete->ActiveSelf());
  play.game.Seconds(3.2);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
  EXPECT_TRUE(play.HasEvent("D_0_A_1_Started"));
}

// A caller that words its own event name drifts from the catalogue sooner or later.
TEST(LevelFlowTest, EveryEventALevelReportsIsOneOfTheCatalogue) {
  std::vector<std::regex> patterns;
  // Turns each catalogue pattern into a regular expression by replacing its placeholders with
  // digits. A pattern D_{0}_Started would match D_0_Started and D_12_Started but not D_x_Started.
  for (const auto& entry : analytics_events::Catalogue()) {
    std::string expression;
    for (size_t i = 0; i < entry.pattern.size(); ++i) {
      const std::string_view rest = entry.pattern.substr(i);
      if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
        expression += "[0-9]+";
        // A placeholder is three characters long: two are skipped here and the third by the loop's
        // own step.
        i += 2;
      } else {
        // Characters other than letters and digits are escaped so that they stand for themselves.
        // The cast is needed because isalnum is undefined for negative char values.
        expression += std::isalnum(static_cast<unsigned char>(entry.pattern[i])) ? "" : "\\";
        expression += entry.pattern[i];
      }
    }
    patterns.emplace_back(expression);
  }
  MainSceneGame play({{"TestActivity"}});
  play.Boot();
  auto* ads = ScriptedAds::Install();
  FinishActivity(play);  // day 1 breaks after its first activity
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 12.0));
  play.game.Seconds(2.1);
  // From here no interstitial is ready, so the claim and the second day run without one.
  ads->interstitialReady = false;
  ASSERT_TRUE(play.Press("ClaimButton"));
  // Claiming reloads the scene on day index 1. Its activity spawns during the wait at the start of
  // this helper.
  FinishActivity(play);  // day 2 has no break after its first activity
  play.game.Seconds(2.1);
  // Checked first, because the catalogue test below would pass trivially on an empty or shortened
  // event list.
  for (const char* expected : {"D_0_Started", "D_0_A_0_Started", "D_0_A_0_Completed", "Interstitial_Shown_D_0_A_0",
                               "D_0_Completed", "D_1_Started", "D_1_A_0_Completed", "D_1_Completed"})
    EXPECT_TRUE(play.HasEvent(expected)) << expected << " in " << ::testing::PrintToString(play.events);
  for (const std::string& event : play.events) {
    // regex_match has to cover the whole event, so extra text before or after a known name counts
    // as unknown.
    const bool known = std::any_of(patterns.begin(), patterns.end(),
                                   [&](const std::regex& pattern) { return std::regex_match(event, pattern); });
    EXPECT_TRUE(known) << event << " is not in the catalogue";
  }
}

TEST(LevelFlowTest, TheFlagsOfTheLevelJustPlayedChooseItsEndingOnADayOfSeveralLevels) {
  MainSceneGame play({{"TestActivity"}, {"TestActivity"}});
  // Only level 0 has the crown. When the ending is chosen the stored level is already 1, so
  // reading the flags from the stored position would find none and go straight to the finish.
  play.adjustCalendar = [](std::vector<calendar::Days>& days) { days[0].Level[0].isCrownEnabled = true; };
  play.Boot();
  FinishActivity(play);
  play.game.Seconds(2.1 + 1.1);
  EXPECT_EQ(play.StoredInt("Level"), 1);
  EXPECT_TRUE(Shown(UIManager::instance->CrownSelectionPanel));
  EXPECT_FALSE(Shown(UIManager::instance->finishPanel));
}

TEST(LevelFlowTest, AMissingBonusPanelOrAnUnknownLevelStillReachesTheFinish) {
  testing_support::ExpectErrorLines({
      "Opening the bonus item: the object has been destroyed",
      "The completed level is not in the calendar; going straight to the finish",
  });
  // The fault is run while the activity is being played, and says is the text its error line must
  // contain.
  struct Case {
    const char* name;
    std::function<void()> fault;
    const char* says;
  };
  const Case cases[] = {
      {"the crown's offer is gone",
       [] { engine::World::Current().Destroy(*UIManager::instance->CrownSelectionPanel); },
       "Opening the bonus item"},
      {"the level is not in the calendar", [] { GameController::instance->LevelComplete(99, 0); },
       "The completed level is not in the calendar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainSceneGame play({{"TestActivity"}});
    play.adjustCalendar = [](std::vector<calendar::Days>& days) { days[0].Level[0].isCrownEnabled = true; };
    play.Boot();
    play.game.Seconds(1.1);
    c.fault();
    play.game.Frames(1);
    // Only the missing panel needs a finished activity to be noticed; the other fault has already
    // started the completion by itself.
    if (std::string(c.name) == "the crown's offer is gone") FinishActivity(play);
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 12.0));
    EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, c.says));
  }
}

// Reads the saved file at the moment the gameplay panel goes, the completion's first step.
class FileWhenTheCompletionBegins : public engine::Component {
 public:
  std::map<std::string, std::string> keys;
  // Keeps the first snapshot: a later disabling, such as the scene being unloaded, must not
  // overwrite it.
  bool read = false;

 protected:
  void OnDisabled() override {
    if (read) return;
    // Reads the file itself and not the settings object, so a value that has only been changed in
    // memory would not pass.
    keys = testing_support::SavedKeys(GetWorld().DataDirectory() / "settings.db");
    read = true;
  }
};

TEST(LevelFlowTest, TheAdvanceIsOnDiskBeforeTheCompletionScreensBegin) {
  MainSceneGame play({{"TestActivity"}});
  play.Boot();
  auto& reader = UIManager::instance->GamePlayPanel->AddComponent<FileWhenTheCompletionBegins>();
  FinishActivity(play);
  play.game.Seconds(2.1);
  ASSERT_TRUE(reader.read);
  // With one level in the day its end moves day 0 to day 1 and leaves the level at 0. A key absent
  // from the file yields an empty string here and fails the comparison.
  EXPECT_EQ(reader.keys["Day"], "integer:1");
  EXPECT_EQ(reader.keys["Level"], "integer:0");
  EXPECT_EQ(reader.keys["titleday"], "integer:1");
}

TEST(LevelFlowTest, AFailedSpawnReportsNoStartAndIsNotTriedAgain) {
  testing_support::ExpectErrorLines({
      "No template named 'NoSuchActivity'",
      "Cannot instantiate a template that is not set",
  });
  MainSceneGame play({{"TestActivity"}});
  play.adjustCalendar = [](std::vector<calendar::Days>& days) {
    // The level still has one entry, only an unset one, so it is not skipped as empty and the
    // failure comes at the spawn.
    days[0].Level[0].Activities = {engine::World::Current().Templates().Find("NoSuchActivity")};
  };
  play.Boot();
  play.game.Seconds(5.0);
  EXPECT_FALSE(TestActivity::instance);
  EXPECT_FALSE(play.HasEvent("D_0_Started"));
  EXPECT_FALSE(play.HasEvent("D_0_A_0_Started"));
  // Counted instead of merely looked for, because a retry after each delay would leave several
  // such lines within the five seconds.
  size_t tries = 0;
  for (const engine::LogLine& line : engine::DebugLog::Lines())
    tries += line.level == engine::LogLevel::Error && line.text.find("Cannot instantiate") != std::string::npos;
  EXPECT_EQ(tries, 1u) << "the spawn was tried once, and only once";
}

TEST(LevelFlowTest, TheThirdActivityStartShowsAnInterstitial) {
  MainSceneGame play({{"TestActivity", "TestActivity2D", "TestActivity"}}, 40);
  BootOnADayWithoutAdBreaks(play);
  auto ads = ScriptedAds::Install();
  FinishActivity(play);
  play.game.Seconds(3.2);
  EXPECT_TRUE(ads->shown.empty());
  FinishActivity(play);
  // The third start comes two seconds after the second activity ends, before the loading is over.
  // The ad must appear between 1.9 and 2.1 seconds, and its event already names activity 2, the
  // one about to start.
  play.game.Seconds(1.9);
  EXPECT_TRUE(ads->shown.empty());
  play.game.Seconds(0.2);
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"});
  EXPECT_TRUE(play.HasEvent("Interstitial_Shown_D_33_A_2")) << ::testing::PrintToString(play.events);
}

TEST(LevelFlowTest, BeforeTheServicesAreUpNothingIsShownOrGranted) {
  MainSceneGame play({{"TestActivity"}});
  play.Boot();
  AdsManager& ads = *AdsManager::Instance;
  EXPECT_FALSE(ads.CheckInterstitialIsAvailable());
  EXPECT_FALSE(ads.FirebaseRemoteConfigObject);
  bool granted = false;
  // With no ad to show, a notice appears and the reward callback must not run.
  ads.ShowRewardAd([&](const std::string&) { granted = true; });
  // Looked up anew on each call, because the notice is a clone that removes itself within 1.6
  // seconds.
  const auto notice = [&] { return ads.panelParent->FindChild("NoRewardAdPanel(Clone)"); };
  ASSERT_NE(notice(), nullptr);
  EXPECT_TRUE(notice()->ActiveInHierarchy());
  play.game.Seconds(1.6);
  EXPECT_EQ(notice(), nullptr);
  EXPECT_FALSE(granted);
  EXPECT_FALSE(RemoteConfigController::Instance->adOnNextButton);
  EXPECT_FALSE(GameController::instance->adBreakCheck);
  ads.ShowInterstitial([&](const std::string&) { granted = true; });
  ads.CheckInternetConnectionStatus();
  EXPECT_FALSE(granted);
}

TEST(LevelFlowTest, TemplatesPrepareThePetAndAMedicalLevelCountsOnce) {
  MainSceneGame play({{"TestFaceCleaningController", "MedicalScene", "MedicalScene"}});
  play.Boot();
  // The templates are prepared during Boot, before anything has spawned. The count is a static, so
  // only a lower bound is checked.
  EXPECT_GE(TestActivity::prepared, 3);
  auto* face = GameController::instance->FACE2->GetComponent<engine::SkinnedMeshRenderer>();
  // No activity has spawned yet, so the dirty face must come from the preparation.
  EXPECT_EQ(face->MaterialInstance(0)->MainTexture(), LevelManager::Instance->dirtyFaceTexture);
  for (int i = 0; i < 3; ++i) {
    FinishActivity(play);
    play.game.Seconds(3.2);
  }
  // Two of the three activities are medical scenes of the same level, and together they move the
  // count by one.
  EXPECT_EQ(play.StoredInt("CurrentDisease"), 1);
}

}  // namespace
