/*
 * Checks the game's calendar, which is a plan of days and levels that name their activities. Some
 * tests walk the shipped plan and hold every level to a rule about order, text or catalogue
 * entries. Others pass small invented plans to ResolveCalendar, which turns names into registered
 * templates and leaves out what it cannot find. Templates therefore have to be registered in the
 * world before a plan is resolved, and problems are read from the debug log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/debug_log.h"
#include "engine/text_fit.h"
#include "engine/ui_text.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/CalendarResolution.h"
#include "game/scenes/GameCalendar.h"
#include "game/scenes/MainScene.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/test_activity.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestActivity;
using testing_support::TestWorld;

TEST(CalendarTest, EveryActivityTheGamesCalendarNamesHasARecordAndATemplate) {
  TestWorld game;
  // Resolving looks the templates up in this world, so they have to be there before GameCalendar
  // is called below.
  activity_catalogue::RegisterTemplates(game.World());
  const std::vector<PlannedDay> plan = GameCalendarPlan();
  ASSERT_FALSE(plan.empty());
  size_t levels = 0;
  for (const PlannedDay& day : plan)
    for (const PlannedLevel& level : day) {
      ++levels;
      for (const std::string& name : level.activities) EXPECT_NE(activity_catalogue::Find(name), nullptr) << name;
    }
  // Empties the log so that the error count covers the resolving alone.
  engine::DebugLog::Clear();
  const std::vector<calendar::Days> days = GameCalendar(game.World());
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
  ASSERT_EQ(days.size(), plan.size());
  // Levels are counted as well as days, because a day that lost one of several levels would still
  // be in the list.
  size_t resolved = 0;
  for (const calendar::Days& day : days) resolved += day.Level.size();
  EXPECT_EQ(resolved, levels) << "no level was left out";
}

// Days are played in order up to the thirtieth; after it each day is drawn at random
// from the first thirty, so those are the days that must show the whole game.
TEST(CalendarTest, ThirtyOneDaysOfLevelsAndTheFirstThirtyUseEveryActivityOfTheGame) {
  const std::vector<PlannedDay> plan = GameCalendarPlan();
  ASSERT_GE(plan.size(), 31u);
  std::set<std::string> used;
  for (size_t d = 0; d < plan.size(); ++d) {
    // Days are counted from one in messages and from zero in the plan.
    EXPECT_FALSE(plan[d].empty()) << "day " << d + 1;
    for (const PlannedLevel& level : plan[d]) {
      EXPECT_FALSE(level.activities.empty()) << "day " << d + 1;
      EXPECT_FALSE(level.dialogue.empty()) << "day " << d + 1;
      // Indexes 0 to 29 are the first thirty days. Later days must still have levels and lines,
      // but their activities do not count as used.
      if (d < 30) used.insert(level.activities.begin(), level.activities.end());
    }
  }
  // The framework's own tests add a sample activity to this binary's catalogue.
  used.insert("SampleActivity");
  for (const ActivityRecord* record : activity_catalogue::All())
    EXPECT_TRUE(used.count(record->name)) << record->name << " is on no day of the calendar";
}

// An ad break comes after a given activity of the days on each list; a day with fewer
// activities would never show its break.
TEST(CalendarTest, EveryAdBreakDayHasTheActivityItsBreakFollows) {
  // A manager made on its own is enough here, since only its day lists are read.
  const LevelManager lists;
  const std::vector<PlannedDay> plan = GameCalendarPlan();
  // The slot is the index of the activity the break follows, so a level needs more activities than
  // that number: slot 0 needs one, slot 1 needs two. The day lists are held by reference and must
  // outlive this table.
  const struct {
    const std::vector<int>& days;
    size_t firstSlot;
  } breaks[] = {{lists.daylistone, 0}, {lists.daylisttwo, 1}, {lists.daylistthree, 0}, {lists.daylistfour, 0}};
  for (const auto& list : breaks)
    for (const int day : list.days) {
      // The lists may name days beyond the end of the plan; there is no level to check for those.
      if (day > static_cast<int>(plan.size())) continue;
      // The lists count days from one, so day 1 is plan[0] and a listed day must be at least 1.
      // Every level of the day is checked, not just its first.
      for (const PlannedLevel& level : plan[static_cast<size_t>(day - 1)])
        EXPECT_GT(level.activities.size(), list.firstSlot) << "day " << day << ": " << level.dialogue;
    }
}

// The hair wash hands back on the 2D close-up; the eye painting in the salon.
TEST(CalendarTest, ALevelEndingOnTheCloseUpIsMarkedAsTwoDimensional) {
  TestWorld game;
  activity_catalogue::RegisterTemplates(game.World());
  // The two days hold the same activities in opposite order, so a difference in the result can
  // only come from which one is last. The second also sets a flag, to see that it survives.
  const std::vector<calendar::Days> days = ResolveCalendar(
      game.World(), {{{{"SimpleEyePaintingLayer", "HairCleaningController"}, "the wash last"}},
                     {{{"HairCleaningController", "SimpleEyePaintingLayer"}, "eyes last", true}}});
  ASSERT_EQ(days.size(), 2u);
  EXPECT_TRUE(days[0].Level[0].is2DActivity);
  EXPECT_FALSE(days[1].Level[0].is2DActivity);
  EXPECT_TRUE(days[1].Level[0].isDressUpEnabled) << "the flags are carried over";
}

// The speech bubble on the title wraps a line and shrinks it when it must; every line
// of the calendar should need no shrinking.
TEST(CalendarTest, EveryLevelsLineFitsTheSpeechBubbleAtItsOwnSize) {
  testing_support::MainSceneGame main;
  // The label's real size and box are needed, so the main scene is started first.
  main.Boot();
  const engine::TextLabel* bubble = UIManager::instance->DialogueText->GetComponent<engine::TextLabel>();
  ASSERT_NE(bubble, nullptr);
  const engine::ScreenRect box = bubble->DrawRect();
  for (const PlannedDay& day : GameCalendarPlan())
    for (const PlannedLevel& level : day) {
      // FitText returns the size at which the line fits the box. The same size as the bubble's own
      // means that nothing was shrunk; wrapping alone is allowed.
      const engine::FittedText fitted = engine::FitText(*engine::Font::Rounded(), level.dialogue, bubble->DrawPixelSize(),
                                                        static_cast<int>(box.width), static_cast<int>(box.height));
      EXPECT_EQ(fitted.pixelSize, bubble->DrawPixelSize()) << level.dialogue;
    }
}

TEST(CalendarTest, NothingThatNeedsTheSalonCameraFollowsAnActivityThatPutItAway) {
  TestWorld game;
  activity_catalogue::RegisterTemplates(game.World());
  for (const PlannedDay& day : GameCalendarPlan())
    for (const PlannedLevel& level : day) {
      // Starts again for each level, so a close-up at the end of one level does not count against
      // the next.
      bool closeUp = false;
      for (const std::string& name : level.activities) {
        const ActivityRecord* record = activity_catalogue::Find(name);
        // Stops the test on an unknown name, because the record is read just below.
        ASSERT_NE(record, nullptr) << name;
        if (closeUp) {
          EXPECT_NE(record->ending, ActivityEnding::Salon3D) << level.dialogue << ": " << name << " after a close-up";
        }
        // Updated after the check, so each activity is judged by the one directly before it. A
        // close-up followed by a salon activity fails; the same two the other way round pass.
        closeUp = record->ending == ActivityEnding::CloseUp2D;
      }
    }
}

// A one-layer face puts a whole new picture on; the second layer paints over the first.
TEST(CalendarTest, TheEyePaintingStepsOfALevelBuildOnEachOther) {
  for (const PlannedDay& day : GameCalendarPlan())
    for (const PlannedLevel& level : day) {
      // Both flags belong to one level: a first layer painted in an earlier level does not allow a
      // second layer here.
      bool layered = false, firstLayer = false;
      for (const std::string& name : level.activities) {
        // The checks come before the flags are updated, so a step is compared with the steps
        // before it. First then second layer passes, a second layer alone fails, and a one-layer
        // face after either layer fails.
        if (name == "SimpleEyePaintingLayer") {
          EXPECT_FALSE(layered) << level.dialogue << ": a one-layer face after layers";
        }
        if (name == "EyePaintingLayer2") {
          EXPECT_TRUE(firstLayer) << level.dialogue << ": a second layer with no first";
        }
        // Once set, the flags stay set to the end of the level, so other activities may come
        // between the layers.
        layered = layered || name == "EyePaintingLayer1" || name == "EyePaintingLayer2";
        firstLayer = firstLayer || name == "EyePaintingLayer1";
      }
    }
}

TEST(CalendarTest, ALevelNamingAnUnknownActivityIsAnErrorLineAndIsLeftOut) {
  testing_support::ExpectErrorLines({
      "names the unknown activity 'TestActivty2D'",
      "names the unknown activity 'NoSuchActivity'",
      "Calendar: day 1 has no level left to play; it is skipped",
  });
  TestWorld game;
  testing_support::RegisterTestActivities(game.World());
  engine::DebugLog::Clear();
  // One unknown name removes the whole level, so "a" goes although its other activity exists, and
  // "b" remains. Day 1 loses its only level and is dropped, which moves "d" from day 2 to day 1 of
  // the result.
  const std::vector<calendar::Days> days = ResolveCalendar(
      game.World(), {{{{"TestActivity", "TestActivty2D"}, "a"}, {{"TestActivity2D"}, "b"}},  // a misspelling
                     {{{"NoSuchActivity"}, "c"}},                                             // a day with nothing left
                     {{{"TestActivity"}, "d"}}});
  // The messages use the positions in the plan as written, counted from zero, not those in the
  // shortened result.
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "day 0, level 0 names the unknown activity 'TestActivty2D'"));
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "day 1 has no level left to play"));
  // The sizes are asserted before the elements are read, since indexing past the end would not be
  // a clean test failure.
  ASSERT_EQ(days.size(), 2u);
  ASSERT_EQ(days[0].Level.size(), 1u);
  EXPECT_EQ(days[0].Level[0].levelDialogue, "b");
  ASSERT_EQ(days[0].Level[0].Activities.size(), 1u);
  EXPECT_EQ(days[0].Level[0].Activities[0].Name(), "TestActivity2D");
  EXPECT_EQ(days[1].Level[0].levelDialogue, "d");
}

TEST(CalendarTest, AStoredPositionPastTheLevelsLeftIsRepairedAndTheLevelThatIsLeftIsPlayed) {
  testing_support::ExpectErrorLines({
      "names the unknown activity 'Missing'",
      "fewer than thirty; random days are drawn from the days it has",
      "Stored level 2 is outside day 0; the day starts again from its first level",
  });
  TestWorld game;
  testing_support::RegisterTestActivities(game.World());
  // Two of the day's three levels name a missing activity, so the resolved day has just level 0
  // and a stored 2 points past its end.
  RegisterMainScene(game.World(), 2, [](engine::World& world) {
    return ResolveCalendar(world, {{{{"TestActivity"}, "a"}, {{"Missing"}, "b"}, {{"Missing"}, "c"}}});
  });
  // Saved by a build whose third level was still there.
  game.Settings().SetInt("Level", 2);
  // The stored level has to be in the settings before this load, which is when it is read and
  // repaired.
  game.World().Scenes().Load("MainScene");
  game.Frames(2);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Stored level 2 is outside day 0"));
  // The repaired number is written back, so the next start does not meet the bad one again.
  EXPECT_EQ(game.Settings().GetInt("Level"), 0);
  // The instance appears when the activity is spawned, which takes some time after the load, so it
  // is awaited for up to 3 s.
  ASSERT_TRUE(game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 3.0))
      << "the level that is left is spawned, never an empty gameplay panel";
}

}  // namespace
