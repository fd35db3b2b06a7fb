#include <gtest/gtest.h>

#include <string>

#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/CalendarResolution.h"
#include "game/scenes/GameCalendar.h"
#include "game/scenes/MainScene.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_activity.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestActivity;
using testing_support::TestWorld;

TEST(CalendarTest, EveryActivityTheGamesCalendarNamesHasARecordAndATemplate) {
  TestWorld game;
  activity_catalogue::RegisterTemplates(game.World());
  const std::vector<PlannedDay> plan = GameCalendarPlan();
  ASSERT_FALSE(plan.empty());
  size_t levels = 0;
  for (const PlannedDay& day : plan)
    for (const PlannedLevel& level : day) {
      ++levels;
      for (const std::string& name : level.activities) EXPECT_NE(activity_catalogue::Find(name), nullptr) << name;
    }
  engine::DebugLog::Clear();
  const std::vector<calendar::Days> days = GameCalendar(game.World());
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
  ASSERT_EQ(days.size(), plan.size());
  size_t resolved = 0;
  for (const calendar::Days& day : days) resolved += day.Level.size();
  EXPECT_EQ(resolved, levels) << "no level was left out";
}

// A one-layer face puts a whole new picture on; the second layer paints over the first.
TEST(CalendarTest, TheEyePaintingStepsOfALevelBuildOnEachOther) {
  for (const PlannedDay& day : GameCalendarPlan())
    for (const PlannedLevel& level : day) {
      bool layered = false, firstLayer = false;
      for (const std::string& name : level.activities) {
        if (name == "SimpleEyePaintingLayer") {
          EXPECT_FALSE(layered) << level.dialogue << ": a one-layer face after layers";
        }
        if (name == "EyePaintingLayer2") {
          EXPECT_TRUE(firstLayer) << level.dialogue << ": a second layer with no first";
        }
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
  const std::vector<calendar::Days> days = ResolveCalendar(
      game.World(), {{{{"TestActivity", "TestActivty2D"}, "a"}, {{"TestActivity2D"}, "b"}},  // a misspelling
                     {{{"NoSuchActivity"}, "c"}},                                             // a day with nothing left
                     {{{"TestActivity"}, "d"}}});
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "day 0, level 0 names the unknown activity 'TestActivty2D'"));
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "day 1 has no level left to play"));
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
  RegisterMainScene(game.World(), 2, [](engine::World& world) {
    return ResolveCalendar(world, {{{{"TestActivity"}, "a"}, {{"Missing"}, "b"}, {{"Missing"}, "c"}}});
  });
  // Saved by a build whose third level was still there.
  game.Settings().SetInt("Level", 2);
  game.World().Scenes().Load("MainScene");
  game.Frames(2);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Stored level 2 is outside day 0"));
  EXPECT_EQ(game.Settings().GetInt("Level"), 0);
  ASSERT_TRUE(game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 3.0))
      << "the level that is left is spawned, never an empty gameplay panel";
}

}  // namespace
