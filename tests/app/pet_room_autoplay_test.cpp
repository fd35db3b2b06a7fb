/*
 * Plays one day with decorating twice on the same data directory. The first run's output gives the
 * picks, the lock that was bought, its price and the coins held before, and these are checked
 * against the saved settings. The second run must then report opening the room with the very same
 * picks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/catsalon_run.h"
#include "tests/support/saved_keys.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCatsalon;
using testing_support::TempDirectory;

// The value after the last timeline line "<prefix><key> " of each key.
std::map<std::string, int> Noted(const std::string& output, const std::string& prefix) {
  std::map<std::string, int> noted;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // The "] " in front ties the prefix to the start of a timeline message, right after its
    // bracketed stamp.
    const size_t at = line.find("] " + prefix);
    if (at == std::string::npos) continue;
    // Skips the two characters of "] " and the prefix: from "] picked rug 3" the rest is "rug 3",
    // giving the key rug and the value 3.
    std::istringstream rest(line.substr(at + 2 + prefix.size()));
    std::string key;
    int value = 0;
    // A later line for the same key overwrites the earlier one, and a line without a number after
    // its key is passed over.
    if (rest >> key >> value) noted[key] = value;
  }
  return noted;
}

TEST(PetRoomAutoplayTest, TheRoomIsDecoratedOnceAndOpensAsItWasLeftNextTime) {
  TempDirectory data;
  const std::string arguments = "--autoplay --days 1 --seed 5 --decorate --data-dir " + data.Path().string();
  const auto first = RunCatsalon(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("scene loaded: VIrtual Pet"), std::string::npos) << first.output;
  const std::map<std::string, int> picks = Noted(first.output, "picked ");
  EXPECT_EQ(picks.size(), 5u) << first.output;

  const std::string boughtNote = "bought decor lock: ";
  const size_t bought = first.output.find(boughtNote);
  ASSERT_NE(bought, std::string::npos) << first.output;
  const std::string line = first.output.substr(bought, first.output.find('\n', bought) - bought);
  // Searching from the right finds the last " for ", the one in front of the price.
  const size_t forAt = line.rfind(" for ");
  const std::string lockKey = line.substr(boughtNote.size(), forAt - boughtNote.size());
  // The 5 is the length of " for "; stoi stops at the first character behind the digits.
  const int price = std::stoi(line.substr(forAt + 5));
  // Takes the last coins line before the pet room opens, so the balance is the one from before the
  // purchase.
  const size_t reward = first.output.rfind("coins: ", first.output.find("opening the pet room"));
  ASSERT_NE(reward, std::string::npos);
  const int coinsBefore = std::stoi(first.output.substr(reward + 7));

  // The settings are read before the second run, which uses the same file. A key that was not
  // saved yields an empty string below and fails its comparison.
  auto keys = testing_support::SavedKeys(data.Path() / "settings.db");
  for (const auto& [key, value] : picks) {
    EXPECT_GE(value, 1) << key;
    EXPECT_EQ(keys[key], "integer:" + std::to_string(value)) << key;
  }
  EXPECT_EQ(keys[lockKey], "integer:1") << lockKey;
  EXPECT_EQ(keys["coins"], "integer:" + std::to_string(coinsBefore - price));
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "pet-room.png"));

  // The arguments are unchanged, so what differs for this run is the data the first one left.
  const auto second = RunCatsalon(arguments);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Noted(second.output, "pet room opened with "), picks) << second.output;
}

}  // namespace
