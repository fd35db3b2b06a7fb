#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/saved_keys.h"
#include "tests/support/catsalon_run.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCatsalon;
using testing_support::TempDirectory;

// The third day is the medical level: the visit, the vet's scene and every treatment of
// the fever, then back in the salon for the level's next activity.
TEST(MedicalAutoplayTest, TheThirdDayTakesTheCatToTheVetAndBack) {
  TempDirectory data;
  const auto run = RunCatsalon("--autoplay --days 3 --seed 4 --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const char* story[] = {
      "activity spawned: MedicalScene(Clone)",
      "scene loaded: Medical scene",
      "treated Check Temperature",
      "treated Use Wet Cloth",
      "treated Take Capsule",
      "treated Drink Water",
      "scene loaded: MainScene",
      "activity spawned: SimpleEyePaintingLayer(Clone)",
      "all 3 planned level(s) finished",
  };
  size_t at = 0;
  for (const char* line : story) {
    const size_t found = run.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "'" << line << "' after what came before:\n" << run.output;
    at = found;
  }
  EXPECT_EQ(run.output.find("scene loaded: Medical scene", run.output.find("scene loaded: Medical scene") + 1),
            std::string::npos)
      << "one visit, one trip to the vet";
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "medical-cured-1.png"));
  EXPECT_EQ(testing_support::SavedKeys(data.Path() / "settings.db").at("CurrentDisease"), "integer:1");
}

}  // namespace
