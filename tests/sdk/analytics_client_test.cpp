/*
 * Checks the analytics client through a test world: which event and parameter names it takes, that
 * collection must be switched on first, when and where the dependency answer arrives, and what
 * ends up in memory and in the event file. Collection starts off, so the tests that log events
 * enable it after getting the client, and again after a restart. The file tests read the events
 * back as one JSON object per line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics_client.h"
#include "tests/support/test_world.h"

namespace {

using sdk::AnalyticsClient;
using testing_support::TestWorld;

TEST(AnalyticsClientTest, RefusesTheNamesARealServiceRefuses) {
  struct Case {
    std::string name;
    std::string problem;  // empty: taken
  };
  // Lengths of 40 and 41 sit on either side of the limit. The last row passes an explicit length
  // of 3 so that the NUL byte stays inside the name; built from the bare literal, the string would
  // be just "a" and would be accepted.
  const std::vector<Case> cases = {
      {"a", ""},
      {"Shop_Panel_Open", ""},
      {"D_12_A_3_Completed", ""},
      {std::string(40, 'x'), ""},
      {std::string(41, 'x'), "longer than 40"},
      {"", "empty"},
      {"1st", "start with a letter"},
      {"_hidden", "start with a letter"},
      {"Shop Panel", "other than letters"},
      {"Shop-Panel", "other than letters"},
      {"Caf\xC3\xA9", "other than letters"},
      {std::string("a\0b", 3), "other than letters"},
  };
  TestWorld game;
  auto& client = game.World().Module<AnalyticsClient>();
  client.SetCollectionEnabled(true);
  size_t taken = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sdk::LogResult result = client.LogEvent(c.name);
    EXPECT_EQ(result.accepted, c.problem.empty());
    // For accepted rows this holds whatever the text is, since find of an empty string returns 0;
    // the check has force for the refused rows.
    EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
    if (result.accepted) ++taken;
    // Parameter names follow the same rules.
    EXPECT_EQ(client.LogEvent("Checked", {{c.name, "v"}}).accepted, c.problem.empty());
  }
  const auto accepted = client.Accepted();
  // Each row logs twice, once with the name as the event and once as a parameter of "Checked".
  // Four of the twelve names are taken, so 8 events are accepted and 16 refused.
  EXPECT_EQ(accepted.size(), taken * 2);
  EXPECT_EQ(client.RefusedCount(), (cases.size() - taken) * 2);
}

TEST(AnalyticsClientTest, NothingIsTakenWhileCollectionIsOff) {
  TestWorld game;
  auto& client = game.World().Module<AnalyticsClient>();
  EXPECT_FALSE(client.CollectionEnabled());
  const sdk::LogResult result = client.LogEvent("login");
  EXPECT_FALSE(result.accepted);
  EXPECT_NE(result.problem.find("collection"), std::string::npos);
  client.SetCollectionEnabled(true);
  EXPECT_TRUE(client.LogEvent("login").accepted);
  EXPECT_EQ(client.Accepted().size(), 1u);
}

TEST(AnalyticsClientTest, TheDependencyAnswerComesAfterItsLatencyOnTheChosenThread) {
  struct Case {
    sdk::Delivery delivery;
    sdk::Latency latency;
    int framesBefore;  // frames that pass with no answer yet
  };
  // The answer is due on the frame right after framesBefore. A latency of 4 frames stays silent
  // for 3 and answers on the fourth; 0.5 s is 30 frames, so 29 pass in silence.
  const std::vector<Case> cases = {
      {sdk::Delivery::MainLoop, {1, 0.0}, 0},
      {sdk::Delivery::MainLoop, {4, 0.0}, 3},
      {sdk::Delivery::Worker, {1, 0.5}, 29},  // 0.5 s at 60 frames a second
      {sdk::Delivery::CallerThread, {2, 0.0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sdk::DeliveryName(c.delivery));
    TestWorld game;
    auto& client = game.World().Module<AnalyticsClient>();
    client.SetDelivery(c.delivery);
    client.SetLatency(c.latency);
    client.SetDependencyAnswer(sdk::ServiceStatus::NeedsUpdate);
    std::optional<sdk::ServiceStatus> answer;
    std::thread::id answeredOn;
    client.CheckDependencies([&](sdk::ServiceStatus status) {
      answer = status;
      answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answer);  // never synchronously
    game.Frames(c.framesBefore);
    EXPECT_FALSE(answer);
    game.Frames(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, sdk::ServiceStatus::NeedsUpdate);
    // Both sides are booleans: the answer must come on the test's own thread exactly when delivery
    // is not Worker, so a worker answer on the main thread fails too.
    EXPECT_EQ(answeredOn == std::this_thread::get_id(), c.delivery != sdk::Delivery::Worker);
    EXPECT_EQ(client.DependencyChecks(), 1u);
  }
}

TEST(AnalyticsClientTest, AcceptedEventsAreAppendedToTheEventFileAcrossRuns) {
  TestWorld game;
  {
    // The inner scope ends this reference before Restart, after which the client has to be fetched
    // from the new world.
    auto& client = game.World().Module<AnalyticsClient>();
    client.SetCollectionEnabled(true);
    client.LogEvent("login");
    client.LogEvent("Refused name");
    // The byte C3 followed by a space is not valid UTF-8. The line must still be written as JSON
    // that the strict parse below can read, because parse throws on invalid UTF-8.
    client.LogEvent("Level_Score", {{"day", "3"}, {"note", "broken \xC3 text"}});
  }
  game.Restart();
  auto& client = game.World().Module<AnalyticsClient>();
  client.SetCollectionEnabled(true);
  client.LogEvent("login");

  std::ifstream file(game.DataDirectory() / AnalyticsClient::kEventFileName);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
  // Four events were logged over both runs, but the name with a space is refused and leaves no
  // line, so three remain.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "login");
  EXPECT_FALSE(lines[0].contains("parameters"));
  EXPECT_EQ(lines[1]["name"], "Level_Score");
  EXPECT_EQ(lines[1]["parameters"]["day"], "3");
  EXPECT_EQ(lines[2]["name"], "login");

  // Without a data directory the events are kept in memory only.
  engine::World bare({});
  auto& memoryOnly = bare.Module<AnalyticsClient>();
  memoryOnly.SetCollectionEnabled(true);
  EXPECT_TRUE(memoryOnly.LogEvent("login").accepted);
  EXPECT_EQ(memoryOnly.Accepted().size(), 1u);
}

// Every event reaches the file; memory keeps only the latest, however long the session.
TEST(AnalyticsClientTest, MemoryKeepsTheLatestEventsAndTheFileKeepsThemAll) {
  TestWorld game;
  auto& client = game.World().Module<AnalyticsClient>();
  client.SetCollectionEnabled(true);
  // Five events beyond the limit push out D_0 to D_4, so the oldest one kept in memory is
  // D_5_Started.
  const size_t events = AnalyticsClient::kKeptEvents + 5;
  for (size_t i = 0; i < events; ++i) client.LogEvent("D_" + std::to_string(i) + "_Started");
  const auto kept = client.Accepted();
  ASSERT_EQ(kept.size(), AnalyticsClient::kKeptEvents);
  EXPECT_EQ(kept.front().name, "D_5_Started");
  EXPECT_EQ(kept.back().name, "D_" + std::to_string(events - 1) + "_Started");
  std::ifstream file(game.DataDirectory() / AnalyticsClient::kEventFileName);
  size_t lines = 0;
  for (std::string line; std::getline(file, line);) ++lines;
  EXPECT_EQ(lines, events);
}

}  // namespace
