/*
 * Launches the game with its autoplay flags and judges each run by its exit code, its printed
 * output and the files it leaves in a temporary data directory. Expected events are searched for
 * in order, each search starting where the last one matched, so unrelated lines may fall between
 * them. Running again on the same directory shows what carries over between launches, while
 * separate directories let two runs with one seed be compared from the same empty start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/png_file.h"
#include "tests/support/saved_keys.h"
#include "tests/support/catsalon_run.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCatsalon;
using testing_support::TempDirectory;

// The timeline's own lines, without the stamp-free log lines around them.
std::vector<std::string> Timeline(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  // A line counts when it begins with "[" and has " s] " somewhere after it. Searching backwards
  // from position 0 can match only at the very start, so a bracket further along doesn't qualify.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[", 0) == 0 && line.find(" s] ") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(AutoplayTest, AFirstDayIsPlayedThroughToTheFinishPanel) {
  TempDirectory data;
  const auto run = RunCatsalon("--autoplay --shots --seed 5 --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const char* story[] = {
      "consent given: age ",
      // The first app-open ad's close switches to the entrance before the timer does.
      "ad shown: app open",
      "ad closed: app open",
      "scene loaded: EntranceScene",
      "scene loaded: MainScene",
      "plan: 1 level(s) over 1 day(s)",
      "analytics event: D_0_Started",
      "activity spawned: EyePaintingLayer1(Clone)",
      "analytics event: D_0_A_0_Completed",
      "activity ended: EyePaintingLayer1(Clone)",
      "activity spawned: EyePaintingLayer2(Clone)",
      "analytics event: D_0_A_1_Completed",
      "analytics event: D_0_Completed",
      "saved progress: day 1, level 0, title day 1",
      "finish screen saved: ",
      "claiming the reward of level 1",
      "coins: 1",
      "scene loaded: MainScene",
      "all 1 planned level(s) finished",
  };
  // The search position only moves forward, so a text that appears twice in the story needs two
  // separate places in the output: the second "scene loaded: MainScene" has to come after "coins:
  // 1" and can't be met by the first. Adding an entry means putting it where the game prints it,
  // or the search runs past it and fails.
  size_t at = 0;
  for (const char* line : story) {
    const size_t found = run.output.find(line, at);
    // Stops the test at the first gap. Going on would start the next search from npos and report
    // the remaining entries as missing too.
    ASSERT_NE(found, std::string::npos) << "'" << line << "' after what came before:\n" << run.output;
    at = found;
  }
  // Decoding the picture proves more than its presence would: it must be a readable PNG of exactly
  // 540 by 960.
  const auto picture = engine::ReadPng(data.Path() / "finish-level-1.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 540);
  EXPECT_EQ(picture->Height(), 960);
  // --shots: each activity is pictured as it comes on screen, and all of it on one sheet.
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "contact-sheet.png")) << run.output;
  std::vector<std::string> shots;
  for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
    if (entry.path().filename().string().rfind("shot-", 0) == 0) shots.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order. Sorting by name makes front() the lowest shot name,
  // which is expected to be the opening picture.
  std::sort(shots.begin(), shots.end());
  // Has to be an assertion that ends the test, because front() below is undefined on an empty
  // list.
  ASSERT_GE(shots.size(), 4u);
  EXPECT_NE(shots.front().find("-opens.png"), std::string::npos) << shots.front();
  EXPECT_TRUE(std::any_of(shots.begin(), shots.end(),
                          [](const std::string& shot) { return shot.find("-EyePaintingLayer1-begins.png") != std::string::npos; }));
  EXPECT_NE(run.output.find("contact sheet saved: "), std::string::npos);
  const auto sheet = engine::ReadPng(data.Path() / "contact-sheet.png");
  ASSERT_TRUE(sheet);
  // Wider than 810 pixels, that is, more than three columns of 270.
  EXPECT_GT(sheet->Width(), 3 * 270);
  // The first and the last occurrence sit at the same position, so the message isn't printed a
  // second time.
  EXPECT_EQ(run.output.find("Next Scene Loaded..."), run.output.rfind("Next Scene Loaded..."));
  auto keys = testing_support::SavedKeys(data.Path() / "settings.db");
  // Saved values are compared as type and value together, so a 1 stored under another type would
  // fail here.
  EXPECT_EQ(keys["FirstOpen"], "integer:1");
  EXPECT_EQ(keys["consent"], "integer:1");

  // The next launch counts itself and asks no more.
  const auto next = RunCatsalon("--autoplay --days 1 --seed 5 --data-dir " + data.Path().string());
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(next.output.find("consent given"), std::string::npos) << next.output;
  keys = testing_support::SavedKeys(data.Path() / "settings.db");
  EXPECT_EQ(keys["FirstOpen"], "integer:2");
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameGame) {
  // Each run gets its own directory; in a shared one the second run would start from the first
  // one's saved progress and play a different day.
  TempDirectory first, second;
  const auto one = RunCatsalon("--autoplay --seed 11 --data-dir " + first.Path().string());
  const auto two = RunCatsalon("--autoplay --seed 11 --data-dir " + second.Path().string());
  ASSERT_EQ(one.exitCode, 0) << one.output;
  ASSERT_EQ(two.exitCode, 0) << two.output;
  auto withoutPaths = [](std::vector<std::string> lines) {
    // Lines about saved pictures are dropped before comparing, since the two runs write to
    // different directories.
    std::erase_if(lines, [](const std::string& line) { return line.find("finish screen saved") != std::string::npos || line.find("gallery saved") != std::string::npos;
    });
    return lines;
  };
  // Compares whole lists, so the events, their order and their number must all agree, including
  // the stamps at the start of the lines.
  EXPECT_EQ(withoutPaths(Timeline(one.output)), withoutPaths(Timeline(two.output)));
}

TEST(AutoplayTest, SpendingTriesToDoubleAndBuysASkinOnceTheCoinsAllow) {
  TempDirectory data;
  const auto run = RunCatsalon("--autoplay --spend --days 2 --seed 3 --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Two days are played, and the purchase is expected only after a doubled reward. Entries such as
  // "reward doubled: coins " stop before the amount, so the test doesn't depend on the exact sum.
  const char* story[] = {"ad shown: app open",     "scene loaded: EntranceScene", "analytics event: Interstitial_Shown_D_",
                         "ad shown: rewarded",     "reward earned",               "reward doubled: coins ",
                         "bought a skin (PaintBrushLock0): coins ", "all 2 planned level(s) finished",
                         "ads shown: "};
  size_t at = 0;
  for (const char* line : story) {
    const size_t found = run.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "'" << line << "' after what came before:\n" << run.output;
    at = found;
  }
  EXPECT_EQ(run.output.find("no video to watch"), std::string::npos) << run.output;
  // Takes the last "ads shown: " in the output, the closing tally. The loop above has already
  // found that text, so the position is valid for the pointer arithmetic below.
  const size_t summary = run.output.rfind("ads shown: ");
  int interstitials = 0, rewarded = 0, appOpen = 0;
  // sscanf returns how many numbers it filled in: "ads shown: 4 interstitial(s), 2 rewarded, 1 app
  // open" gives 3, while a change in the wording after the first number gives 1 and fails.
  ASSERT_EQ(std::sscanf(run.output.c_str() + summary, "ads shown: %d interstitial(s), %d rewarded, %d app open",
                        &interstitials, &rewarded, &appOpen),
            3);
  EXPECT_GE(interstitials, 1);
  EXPECT_GE(rewarded, 1);
  for (const char* file : {"ads.jsonl", "ad-revenue.jsonl"})
    EXPECT_TRUE(std::filesystem::exists(data.Path() / file)) << file;
}

TEST(AutoplayTest, DaysMustBeAWholeNumberAndNotAReplay) {
  // Covers a zero, a word, a missing value and a clash with --replay. Each must end with exit code
  // 2 and the usage text.
  for (const char* arguments : {"--autoplay --days 0", "--autoplay --days two", "--days", "--autoplay --replay x.rec"}) {
    const auto run = RunCatsalon(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: catsalon"), std::string::npos) << arguments;
  }
}

}  // namespace
