/*
 * Runs the real program headless from an empty data directory and checks, by the order of lines in
 * its output, that the entrance finishes loading before the salon scene appears on day 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/catsalon_run.h"
#include "tests/support/temp_directory.h"

namespace {

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes behind each match, so "aa" is found once in "aaa". An empty part would
  // never move it forward.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(GameStartTest, AFreshStartGoesThroughTheEntranceToTheSalon) {
  testing_support::TempDirectory data;
  const auto run = testing_support::RunCatsalon("--headless --seconds 40 --seed 2 --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Only the entrance's loading screen says this, and only once.
  EXPECT_EQ(Occurrences(run.output, "Loading completed!"), 1) << run.output;
  const size_t salon = run.output.find("scene: MainScene");
  ASSERT_NE(salon, std::string::npos) << run.output;
  // A missing text gives npos, the largest size_t, so it fails here too.
  EXPECT_LT(run.output.find("Loading completed!"), salon);
  // The newline keeps a line such as "day: 12" from matching.
  EXPECT_NE(run.output.find("day: 1\n"), std::string::npos) << run.output;
}

}  // namespace
