/*
 * Plays three days across two launches that share one data directory, then checks the output, the
 * saved 2DDressup key and the pictures left behind. The first launch must finish its day with the
 * dress-up, and the second has to pick up from that saved progress. Launch order therefore
 * matters: the second run's expectations hold only after the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/catsalon_run.h"
#include "tests/support/saved_keys.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCatsalon;
using testing_support::TempDirectory;

// The first day ends with the dress-up, the second with a headband offer, the third
// plainly; after the last level the player looks at the gallery on the title.
TEST(DressUpAutoplayTest, TheDressUpTheHeadbandAndTheGalleryArePlayedOverThreeDays) {
  TempDirectory data;
  const std::string where = " --seed 5 --data-dir " + data.Path().string();
  const auto first = RunCatsalon("--autoplay --days 1" + where);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("dress-up done"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("gallery: 1 of 12 pictures shown"), std::string::npos) << first.output;
  // The key reads 1 after the dress-up day and must be back to 0 once the next two days are
  // played.
  EXPECT_EQ(testing_support::SavedKeys(data.Path() / "settings.db")["2DDressup"], "integer:1");

  // Two more days on the same directory, so the gallery grows from 1 picture to 3.
  const auto next = RunCatsalon("--autoplay --days 2" + where);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  const char* story[] = {"head accessory on: headband ", "analytics event: Gallery_Panel_Open",
                         "gallery: 3 of 12 pictures shown", "all 2 planned level(s) finished"};
  // Each search starts at the previous match, so the headband must appear before the gallery
  // opens.
  size_t at = 0;
  for (const char* line : story) {
    const size_t found = next.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "'" << line << "' after what came before:\n" << next.output;
    at = found;
  }
  EXPECT_EQ(next.output.find("dress-up done"), std::string::npos) << "the second day has no dress-up";
  EXPECT_EQ(testing_support::SavedKeys(data.Path() / "settings.db")["2DDressup"], "integer:0");
  // Looked up after both launches, so a picture from either one counts.
  for (const char* file : {"finish-level-1.png", "finish-level-2.png", "gallery.png"})
    EXPECT_TRUE(std::filesystem::exists(data.Path() / file)) << file;
}

}  // namespace
