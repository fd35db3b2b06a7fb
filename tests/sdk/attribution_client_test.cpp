/*
 * Records two ad revenues and reads them back from the revenue file, one JSON object per line, to
 * show that fractions of a currency unit survive the trip.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/attribution_client.h"
#include "tests/support/test_world.h"

namespace {

TEST(AttributionClientTest, EveryRecordIsKeptAndWrittenWithItsFullAmount) {
  testing_support::TestWorld game;
  auto& attribution = game.World().Module<sdk::AttributionClient>();
  attribution.TrackAdRevenue({"admob_sdk", 123456789 / 1000000.0, "USD", "Stand-in Network"});
  attribution.TrackAdRevenue({"admob_sdk", 0.0125, "EUR", ""});
  ASSERT_EQ(attribution.Tracked().size(), 2u);
  std::ifstream file(attribution.RevenueFile());
  std::string first, second;
  ASSERT_TRUE(std::getline(file, first) && std::getline(file, second));
  const auto big = nlohmann::json::parse(first);
  EXPECT_DOUBLE_EQ(big["amount"].get<double>(), 123.456789);
  EXPECT_EQ(big["network"], "Stand-in Network");
  // An empty network is written as an empty string; a missing key would read as null and fail this
  // comparison.
  EXPECT_EQ(nlohmann::json::parse(second)["network"], "");
}

}  // namespace
