/*
 * Runs catsalon as a process on temporary data folders and checks what it reports, and what it
 * leaves on disk, when saving is refused or fails. Exit code 2 is expected for a folder another
 * game holds, and 3 when progress or a recording could not be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/saves/data_folder_lock.h"
#include "engine/settings_store.h"
#include "tests/app/run_catsalon.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CatsalonRun;
using testing_support::RunCatsalonWith;

bool Has(const CatsalonRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }

// catsalon on a disk with no room left for anything new: every file it would grow fails.
CatsalonRun RunOnAFullDisk(const std::vector<std::string>& arguments) {
  CatsalonRun run;
  // The exit code and the output come back as one string: "3\nday: 3\n" is split at its first
  // newline into 3 and "day: 3\n".
  const std::string report = testing_support::OnAFullDisk(0, [&arguments] {
    const CatsalonRun inside = RunCatsalonWith(arguments);
    return std::to_string(inside.exitCode) + "\n" + inside.output;
  });
  const size_t line = report.find('\n');
  // With no newline there is no report, and the exit code stays at -1, which no test here expects.
  if (line == std::string::npos) return run;
  run.exitCode = std::stoi(report.substr(0, line));
  run.output = report.substr(line + 1);
  return run;
}

TEST(SavingTest, ASecondGameOnTheSameDataFolderIsTurnedAwayWritingNothing) {
  testing_support::TempDirectory data;
  const std::vector<std::string> arguments = {"--headless", "--frames", "5", "--data-dir", data.Path().string()};
  {
    // The lock is held for this block only, so the run after it finds the folder free.
    const DataFolderLock first(data.Path());
    ASSERT_FALSE(first.Refused());
    const CatsalonRun second = RunCatsalonWith(arguments);
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_TRUE(Has(second, "another catsalon is already playing from " + data.Path().string())) << second.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(data.Path()), fs::directory_iterator()), 1)
        << "only the lock file is there";
  }
  const CatsalonRun alone = RunCatsalonWith(arguments);
  EXPECT_EQ(alone.exitCode, 0) << alone.output;
  EXPECT_TRUE(fs::exists(data.Path() / "settings.db"));
}

TEST(SavingTest, ADiskThatStaysFullEndsInFailureAndShowsWhatTheFileHolds) {
  testing_support::TempDirectory data;
  {
    // The store is closed at the end of the block, before catsalon opens the same folder.
    engine::SettingsStore saved(data.Path());
    saved.SetInt("coins", 40);
    saved.SetInt("titleday", 2);
  }
  const CatsalonRun run = RunOnAFullDisk({"--autoplay", "--data-dir", data.Path().string()});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(Has(run, "the last changes to the saved progress could not be written")) << run.output;
  EXPECT_TRUE(Has(run, "day: 3\n")) << run.output;
  // The coins shown must be the 40 in the file, not a sum that was never saved.
  EXPECT_TRUE(Has(run, "coins: 40\n")) << run.output;
  engine::SettingsStore after(data.Path());
  EXPECT_EQ(after.GetInt("coins"), 40);
}

TEST(SavingTest, ARecordingThatCannotBeWrittenIsNotReportedAsRecorded) {
  testing_support::TempDirectory data;
  // Two different failures: /dev/full opens but refuses every write for lack of space, while the
  // missing folder makes the opening itself fail.
  for (const std::string& file : std::vector<std::string>{"/dev/full", (data.Path() / "missing" / "session.txt").string()}) {
    SCOPED_TRACE(file);
    const CatsalonRun run =
        RunCatsalonWith({"--headless", "--frames", "90", "--record", file, "--data-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_FALSE(Has(run, "Recorded ")) << run.output;
    EXPECT_TRUE(Has(run, "the recording " + file + " is not whole")) << run.output;
  }
}

}  // namespace
