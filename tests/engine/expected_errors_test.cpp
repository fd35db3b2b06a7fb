// The rule every test lives under: an error line it did not say it expects fails it.
// The probe runs in a child copy of this program, so its failure is not this one's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "tests/support/expected_errors.h"

namespace {

// Only a child run sets the variables; in the suite itself the probe has nothing to do.
TEST(ErrorLineProbe, LogsWhatItIsTold) {
  const char* line = std::getenv("CATSALON_PROBE_LINE");
  if (!line) GTEST_SKIP() << "run by ExpectedErrorLinesTest in a child";
  if (const char* expected = std::getenv("CATSALON_PROBE_EXPECTS")) testing_support::ExpectErrorLines({expected});
  engine::DebugLog::Error(line);
}

struct ProbeRun {
  int status;
  std::string output;
};

ProbeRun RunProbe(const std::string& line, const std::string& expects) {
  std::string command = "CATSALON_PROBE_LINE='" + line + "' ";
  if (!expects.empty()) command += "CATSALON_PROBE_EXPECTS='" + expects + "' ";
  // Read here: inside the child's shell, /proc/self would be the shell.
  command += std::filesystem::read_symlink("/proc/self/exe").string();
  command += " --gtest_filter=ErrorLineProbe.LogsWhatItIsTold 2>&1";
  ProbeRun run{-1, {}};
  FILE* child = popen(command.c_str(), "r");
  if (!child) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, child)) run.output += buffer;
  run.status = pclose(child);
  return run;
}

TEST(ExpectedErrorLinesTest, OnlyAnErrorLineTheTestDidNotStateFailsIt) {
  struct Case {
    const char* label;
    const char* expects;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"not stated", "", true},
      {"stated by a fragment", "the bowl", false},
      {"another line stated", "the brush", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ProbeRun run = RunProbe("the bowl is empty", c.expects);
    EXPECT_EQ(run.status != 0, c.fails) << run.output;
    EXPECT_EQ(run.output.find("the test did not expect:\n  the bowl is empty") != std::string::npos, c.fails)
        << run.output;
  }
}

TEST(ExpectedErrorLinesTest, LinesClearedFromTheLogStillCount) {
  testing_support::ExpectErrorLines({"the comb broke"});
  engine::DebugLog::Error("the comb broke");
  engine::DebugLog::Clear();
  engine::DebugLog::Warning("a warning is never held against a test");
  EXPECT_EQ(testing_support::ErrorLinesWith("the comb broke"), 1u);
  EXPECT_EQ(testing_support::ErrorLinesWith("warning"), 0u);
}

}  // namespace
