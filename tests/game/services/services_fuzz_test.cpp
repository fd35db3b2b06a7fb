/*
 * Feeds seeded random text to the remote-configuration and analytics services and compares the
 * outcome with small models written separately in this file. One test sends random keys and values
 * through a fetch, live updates and the cache of a second launch, checking the strict integer and
 * boolean readings on the fetched set. The other predicts for each random event name whether it is
 * sent, then checks the log, the accepted names and the event file. The seeds are fixed, so a
 * failure repeats with the same standard library.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "tests/support/expected_errors.h"
#include "tests/game/services/services_game.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using services_test::ServicesGame;

// Text of the kinds that trip parsers: digits with junk, signs, spaces, exponents,
// words that look like switches, huge numbers, control bytes and broken UTF-8.
class TextFuzzer {
 public:
  explicit TextFuzzer(uint32_t seed) : rng_(seed) {}

  // Joins zero to five parts, so the text may be empty. About one part in four is a single random
  // byte, the rest come from the list. The cut to maxLength counts bytes and may split a
  // character.
  std::string Next(size_t maxLength) {
    // The zero byte is built with a count, because the literal "\0" would convert to an empty
    // string.
    static const std::vector<std::string> pieces = {
        "0", "1", "7", "9", "-", "+", " ", ".", "e", "x", "true", "false", "True", "yes", "on", "null",
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "%s", "%n", "{", "}", "\"",
        "\\", "\n", "\t", std::string(1, '\0'), "\xC3\xA9", "\xFF", "\xC3", "_", ":", "a", "Z", "login"};
    std::string text;
    const size_t parts = Pick(6);
    for (size_t i = 0; i < parts && text.size() < maxLength; ++i) {
      if (Pick(4) == 0) text += static_cast<char>(Pick(256));
      else text += pieces[Pick(pieces.size())];
    }
    if (text.size() > maxLength) text.resize(maxLength);
    return text;
  }

  // The distribution includes its upper bound, hence the minus one. The argument must be at least
  // 1, since 0 would wrap round to the largest size_t.
  size_t Pick(size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(rng_); }

 private:
  std::mt19937 rng_;
};

// What the strict reading should give, worked out another way.
std::optional<long long> ExpectedInteger(const std::string& text) {
  // Empty text needs its own check: strtoll would stop at its start, which is also its end, and
  // the result would be 0.
  if (text.empty() || text == "-") return std::nullopt;
  // On its own strtoll also takes leading spaces and a plus sign, so " 7" and "+7" have to be
  // refused here.
  for (size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success. 9223372036854775807 passes,
  // while 9223372036854775808 gives ERANGE and so no value.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// Four exact spellings count; "True", "yes" and "on" are no value rather than false.
std::optional<bool> ExpectedBoolean(const std::string& text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

TEST(ServicesFuzzTest, RandomRemoteValuesReadStrictlyAndSurviveARestart) {
  TextFuzzer fuzz(20240601);
  // A repeated key overwrites its entry, so the loop runs on the size of the map until there are
  // 3000 different keys.
  sdk::RemoteValueMap server;
  while (server.size() < 3000) server[fuzz.Next(24)] = fuzz.Next(24);

  ServicesGame play;
  play.Remote().SetServerValues(server);
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());
  const auto handle = play.loaded[0].handle;
  ASSERT_TRUE(handle);
  ASSERT_EQ(handle->Keys().size(), server.size());
  for (const auto& [key, value] : server) {
    ASSERT_EQ(handle->GetString(key), value);
    ASSERT_EQ(handle->GetInt(key), ExpectedInteger(value)) << value;
    ASSERT_EQ(handle->GetBool(key), ExpectedBoolean(value)) << value;
  }
  EXPECT_EQ(handle->GetInt(std::string("\xFF\xFE missing")), std::nullopt);

  // Live updates of more of the same.
  for (int round = 0; round < 10; ++round) {
    sdk::RemoteValueMap changes;
    for (int i = 0; i < 100; ++i) changes[fuzz.Next(24)] = fuzz.Next(24);
    // The model merges as the client should: pushed keys replace or join the old ones and the
    // others stay, which the size check after the rounds relies on.
    for (const auto& [key, value] : changes) server[key] = value;
    play.Remote().PushServerUpdate(changes);
    play.Frames(3);
  }
  EXPECT_EQ(handle->Keys().size(), server.size());

  // The cache gives back every byte, broken UTF-8 and all.
  play.Restart();
  // With the fetch failing, the values of this launch have to come from what the earlier one
  // stored.
  play.Remote().SetStandingFetchOutcome(sdk::FetchOutcome::Failure);
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());
  ASSERT_TRUE(play.loaded[0].handle);
  for (const auto& [key, value] : server) ASSERT_EQ(play.loaded[0].handle->GetString(key), value);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

// Models the cleaning and the service's rules independently of the game's code.
std::optional<std::string> ExpectedSentName(const std::string& reported) {
  std::string cleaned = reported;
  for (char& c : cleaned)
    if (c == ' ' || c == '-' || c == ':') c = '_';
  if (cleaned.empty() || cleaned.size() > 40) return std::nullopt;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(cleaned[0])) return std::nullopt;
  for (char c : cleaned)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return std::nullopt;
  return cleaned;
}

TEST(ServicesFuzzTest, RandomEventNamesAreSentOrRefusedAndTheEventFileStaysValid) {
  testing_support::ExpectErrorLines({
      "Error: Event Name \"",
      "Error: Event Name exceed 40 characters, Firebase event will not trigger...",
      "Firebase Event refused by the service : ",
  });
  TextFuzzer fuzz(7);
  ServicesGame play;
  play.Boot();
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return AnalyticsManager::FirebaseInitialized; }, 5.0));

  // The login event is sent during the launch, before the loop's first name.
  std::vector<std::string> expected{"login"};
  for (int i = 0; i < 5000; ++i) {
    std::string name = fuzz.Next(i % 10 == 0 ? 60 : 45);
    if (fuzz.Pick(3) == 0 && !name.empty()) name[0] = 'E';  // more that pass
    // Cleared in each round, so that the counts below belong to this one event.
    DebugLog::Clear();
    if (i % 4 == 0) {
      AnalyticsManager::TriggerFirebaseEvent(name, {{fuzz.Next(12), fuzz.Next(30)}, {"value", fuzz.Next(30)}});
    } else {
      AnalyticsManager::TriggerFirebaseEvent(name);
    }
    const auto sent = ExpectedSentName(name);
    const size_t triggered = ServicesGame::LinesWith("Firebase Event Triggered : ").size();
    const size_t refusals = ServicesGame::LinesWith(LogLevel::Error, "Firebase event will not trigger...").size();
    ASSERT_EQ(triggered, sent ? 1u : 0u) << i;
    ASSERT_EQ(refusals, sent ? 0u : 1u) << i;
    // The service can still refuse an event that was triggered. Its name then belongs neither in
    // the accepted list nor in the file.
    if (sent && ServicesGame::LinesWith(LogLevel::Error, "refused by the service").empty()) expected.push_back(*sent);
  }
  EXPECT_EQ(play.AcceptedNames(), expected);

  std::ifstream file(play.Analytics().EventFile());
  std::string line;
  size_t lines = 0;
  while (std::getline(file, line)) {
    // The false makes a bad line come back as a discarded value instead of an exception, so the
    // assertion can print it.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
    ASSERT_EQ(parsed["name"], expected[lines]);
    ++lines;
  }
  EXPECT_EQ(lines, expected.size());
}

}  // namespace
