#include <gtest/gtest.h>

#include <string>

#include "engine/settings_store.h"
#include "game/scenes/GameCalendar.h"
#include "tests/support/catsalon_run.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCatsalon;
using testing_support::TempDirectory;

// A player who has come this far: the days before are played.
void SaveProgressAt(const TempDirectory& data, int day) {
  engine::SettingsStore store(data.Path());
  store.SetInt("Day", day);
  store.SetInt("titleday", day);
  store.Save();
}

// Three days from the middle of the calendar, with chains of several activities, played
// as the whole game is: each day's line names what the calendar planned for it.
TEST(PlaythroughTest, ThreeDaysFromTheMiddleOfTheCalendarArePlayedAsPlanned) {
  if (testing_support::CatsalonBinary().empty()) GTEST_SKIP() << testing_support::kNoCatsalon;
  constexpr int kFirst = 14;
  TempDirectory data;
  SaveProgressAt(data, kFirst);
  const auto run = RunCatsalon("--autoplay --days 3 --seed 9 --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<PlannedDay> plan = GameCalendarPlan();
  size_t at = 0;
  for (int day = kFirst; day < kFirst + 3; ++day) {
    std::string line = "day " + std::to_string(day + 1) + " done: ";
    const std::vector<std::string>& activities = plan[static_cast<size_t>(day)].front().activities;
    for (size_t a = 0; a < activities.size(); ++a) {
      const std::string started = "analytics event: D_" + std::to_string(day) + "_A_" + std::to_string(a) + "_Started";
      EXPECT_NE(run.output.find(started, at), std::string::npos) << started << "\n" << run.output;
      line += (a ? ", " : "") + activities[a];
    }
    const size_t found = run.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "'" << line << "' after what came before:\n" << run.output;
    at = found;
  }
  EXPECT_NE(run.output.find("all 3 planned level(s) finished", at), std::string::npos) << run.output;
}

}  // namespace
