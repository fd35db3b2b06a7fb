/*
 * Checks how the program treats its command line, mostly by launching it and looking at the exit
 * code and output. Bad arguments must be refused with code 2 and a usage text, while help and a
 * short headless run must succeed. The default data directory is tested by calling its function
 * directly in this process, with environment variables set beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/options.h"
#include "tests/support/catsalon_run.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCatsalon;
using RunResult = testing_support::CatsalonRun;

TEST(CommandLineTest, BadFlagsAndValuesExitWithUsage) {
  // The large frame counts probe integer width: 3000000000 exceeds a signed 32-bit integer, and
  // 4294967396 is 2^32 + 100, which would pass as 100 if cut to 32 bits. "2x" tests trailing text,
  // and "nan" is something the standard floating-point parsers accept.
  const char* cases[] = {"--bogus",          "--frames",          "--frames -3",        "--frames 2x",
                         "--frames 3000000000", "--frames 4294967396", "--seconds nan", "--seed -1",
                         "--data-dir \"\""};
  for (const char* arguments : cases) {
    const RunResult result = RunCatsalon(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_NE(result.output.find("catsalon: "), std::string::npos) << arguments;
    EXPECT_NE(result.output.find("usage: catsalon"), std::string::npos) << arguments;
  }
}

TEST(CommandLineTest, HelpAndAHeadlessRun) {
  EXPECT_EQ(RunCatsalon("--help").exitCode, 0);
  testing_support::TempDirectory data;
  const RunResult run = RunCatsalon("--headless --frames 30 --seed 3 --data-dir " + data.Path().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("30 frames"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "settings.db"));
}

TEST(CommandLineTest, DefaultDataDirectoryFollowsTheDesktopRules) {
  // Copied into a string because a later setenv may invalidate the pointer getenv returned.
  const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path("/tmp/xdg/catsalon"));
  // With XDG_DATA_HOME gone, the path has to be built from HOME.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path("/home/player/.local/share/catsalon"));
  if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
