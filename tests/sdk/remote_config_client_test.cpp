/*
 * Exercises the remote config client from fetch to activation: values from the server are held
 * apart as fetched, replace the active set when activated, and are cached on disk for the next
 * run. Session wraps a test world and turns the callback calls into blocking ones by running
 * frames until the answer comes. Server content is supplied either through SetServerValues or by
 * writing the server file into the data directory. The later tests damage the server file and the
 * cache, or make the cache write fail, and check that the values activated earlier stay in force.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"
#include "sdk/remote_config_client.h"
#include "tests/support/expected_errors.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_world.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using sdk::RemoteConfigClient;
using testing_support::TestWorld;

// Drives one client the way the game does: ask, then run frames until the answer.
struct Session {
  TestWorld game;
  // The client is looked up on each call, so after game.Restart() this gives the new run's client.
  // References taken before a restart must not be used after it.
  RemoteConfigClient& Client() { return game.World().Module<RemoteConfigClient>(); }

  // With the default expiry of 0 the server is asked again. If no answer comes within the 5.0
  // limit, the result is Cancelled with the fault "no answer", which sets it apart from a scripted
  // cancel, whose fault is empty.
  sdk::TaskResult Fetch(double cacheExpiry = 0.0) {
    std::optional<sdk::TaskResult> result;
    Client().Fetch(cacheExpiry, [&](const sdk::TaskResult& r) { result = r; });
    game.Runner().RunUntil([&] { return result.has_value(); }, 5.0);
    return result.value_or(sdk::TaskResult{sdk::TaskState::Cancelled, "no answer"});
  }
  sdk::TaskResult Activate() {
    std::optional<sdk::TaskResult> result;
    // The callback's second argument is ignored, so a test that cares whether values changed has
    // to look at the client's keys and values.
    Client().Activate([&](const sdk::TaskResult& r, bool) { result = r; });
    game.Runner().RunUntil([&] { return result.has_value(); }, 5.0);
    return result.value_or(sdk::TaskResult{sdk::TaskState::Cancelled, "no answer"});
  }
  std::filesystem::path File(const char* name) { return game.DataDirectory() / name; }
};

TEST(RemoteConfigClientTest, EachFetchOutcomeEndsTheTaskAndTheInformationAsScripted) {
  struct Case {
    const char* name;
    sdk::FetchOutcome outcome;
    bool offline;
    sdk::TaskState state;
    sdk::FetchStatus status;
    bool fetched;
  };
  using sdk::FetchOutcome;
  using sdk::FetchStatus;
  using sdk::TaskState;
  // Completed says that the task ended, not that values arrived: failure, offline and pending
  // complete as well, and the information's status tells them apart. The offline row scripts a
  // Success to show that missing reachability wins over the script. Cancel leaves the status at
  // NeverFetched.
  const std::vector<Case> cases = {
      {"success", FetchOutcome::Success, false, TaskState::Completed, FetchStatus::Success, true},
      {"offline", FetchOutcome::Success, true, TaskState::Completed, FetchStatus::Failure, false},
      {"failure", FetchOutcome::Failure, false, TaskState::Completed, FetchStatus::Failure, false},
      {"pending", FetchOutcome::Pending, false, TaskState::Completed, FetchStatus::Pending, false},
      {"fault", FetchOutcome::Fault, false, TaskState::Faulted, FetchStatus::Failure, false},
      {"cancel", FetchOutcome::Cancel, false, TaskState::Cancelled, FetchStatus::NeverFetched, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    auto& client = session.Client();
    client.SetServerValues({{"banner", "1"}});
    client.QueueFetchOutcome(c.outcome, "gateway timeout");
    if (c.offline) session.game.World().Platform().SetReachability(engine::NetworkReachability::NotReachable);
    const sdk::TaskResult result = session.Fetch();
    EXPECT_EQ(result.state, c.state);
    EXPECT_EQ(result.fault, c.state == TaskState::Faulted ? "gateway timeout" : "");
    EXPECT_EQ(client.Info().lastFetchStatus, c.status);
    EXPECT_EQ(client.Info().lastFetchTime.has_value(), c.fetched);
    EXPECT_EQ(client.FetchedValues().has_value(), c.fetched);
    EXPECT_TRUE(client.Keys().empty());  // nothing is activated by a fetch alone
  }
}

TEST(RemoteConfigClientTest, QueuedOutcomesComeFirstThenTheStandingOne) {
  Session session;
  auto& client = session.Client();
  client.QueueFetchOutcome(sdk::FetchOutcome::Fault);
  client.QueueFetchOutcome(sdk::FetchOutcome::Cancel);
  client.SetStandingFetchOutcome(sdk::FetchOutcome::Pending);
  EXPECT_EQ(session.Fetch().state, sdk::TaskState::Faulted);
  EXPECT_EQ(session.Fetch().state, sdk::TaskState::Cancelled);
  EXPECT_EQ(session.Fetch().state, sdk::TaskState::Completed);
  EXPECT_EQ(client.Info().lastFetchStatus, sdk::FetchStatus::Pending);
  // The fourth fetch completes like the third, so the standing outcome is not used up the way
  // queued ones are. Faulted and cancelled fetches count too, which makes four.
  EXPECT_EQ(session.Fetch().state, sdk::TaskState::Completed);
  EXPECT_EQ(client.FetchCount(), 4u);

  client.SetFetchInfoFault("record locked");
  EXPECT_THROW(client.Info(), sdk::ServiceError);
  client.SetFetchInfoFault("");
  EXPECT_NO_THROW(client.Info());
}

TEST(RemoteConfigClientTest, FetchedValuesStayApartUntilActivatedAndActivatedOnesOutliveTheRun) {
  Session session;
  session.Client().SetServerValues({{"banner", "1"}, {"reward", "1"}});
  session.Fetch();
  EXPECT_EQ(session.Activate().state, sdk::TaskState::Completed);
  EXPECT_EQ(session.Client().Keys(), (std::vector<std::string>{"banner", "reward"}));
  // Taken while banner and reward are both active, and held across the restart and the later
  // activation to show that a view does not follow the client.
  auto liveView = session.Client().ActivatedValues();

  session.Client().SetServerValues({{"banner", "0"}});
  session.Fetch();
  EXPECT_EQ(session.Client().Value("banner").AsInteger(), 1);  // fetched, not yet active

  // The failed activation must leave both sides untouched: banner still reads 1, and the fetched 0
  // is still waiting after the restart.
  session.Client().QueueActivationFault("disk full");
  const sdk::TaskResult failed = session.Activate();
  EXPECT_EQ(failed.state, sdk::TaskState::Faulted);
  EXPECT_EQ(failed.fault, "disk full");
  EXPECT_EQ(session.Client().Value("banner").AsInteger(), 1);

  session.game.Restart();
  auto& again = session.Client();
  EXPECT_EQ(again.Keys(), (std::vector<std::string>{"banner", "reward"}));
  EXPECT_EQ(again.Value("banner").AsInteger(), 1);
  ASSERT_TRUE(again.FetchedValues());
  EXPECT_EQ(*again.FetchedValues(), (sdk::RemoteValueMap{{"banner", "0"}}));
  EXPECT_EQ(session.Activate().state, sdk::TaskState::Completed);
  // Activation replaces the whole set instead of merging into it. The second fetch held banner
  // alone, so reward disappears.
  EXPECT_EQ(again.Keys(), std::vector<std::string>{"banner"});
  EXPECT_EQ(again.Value("banner").AsInteger(), 0);
  EXPECT_FALSE(again.FetchedValues());
  // A view taken from the earlier run's client still reads what that run had.
  EXPECT_EQ(liveView->Value("reward").AsInteger(), 1);
}

TEST(RemoteConfigClientTest, AFetchWithinTheCacheExpiryDoesNotAskTheServer) {
  Session session;
  auto& client = session.Client();
  client.SetServerValues({{"banner", "1"}});
  session.Fetch(0.0);
  session.Activate();
  client.SetServerValues({{"banner", "0"}});
  // The last fetch is moments old and the expiry is 3600 seconds, so the server's new 0 is not
  // picked up and activating leaves banner at 1. The expiry of 0.0 further down forces the
  // request.
  session.Fetch(3600.0);
  session.Activate();
  EXPECT_EQ(client.Value("banner").AsInteger(), 1);
  session.Fetch(0.0);
  session.Activate();
  EXPECT_EQ(client.Value("banner").AsInteger(), 0);
}

TEST(RemoteConfigClientTest, AnUnusableCacheIsMovedAsideAndTheRunStartsEmpty) {
  testing_support::ExpectErrorLines({"Remote config service: the cached configuration is unusable ("});
  // The first text does not parse at all; the other three are valid JSON of the wrong shape, so
  // parsing alone is not enough to accept a cache.
  for (const char* text : {"{not json", R"({"activated": {"banner": "1"}})", R"({"activated": [["banner"]]})", "[]"}) {
    SCOPED_TRACE(text);
    Session session;
    // The damaged file has to be in place before the first Client() call, which is where the cache
    // is expected to be read. The temporary stream closes at the end of this statement, so the
    // text is on disk by then.
    std::ofstream(session.File(RemoteConfigClient::kCacheFileName)) << text;
    DebugLog::Clear();
    EXPECT_TRUE(session.Client().Keys().empty());
    EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "the cached configuration is unusable"));
    std::filesystem::path aside = session.File(RemoteConfigClient::kCacheFileName);
    // Appending with += keeps the suffix in the file name, where / would have made it a path below
    // the cache file.
    aside += ".damaged";
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_FALSE(std::filesystem::exists(session.File(RemoteConfigClient::kCacheFileName)));
  }
}

TEST(RemoteConfigClientTest, ServerPushesTellTheListenersWhatChangedOnTheChosenThread) {
  for (sdk::Delivery delivery : {sdk::Delivery::MainLoop, sdk::Delivery::Worker, sdk::Delivery::CallerThread}) {
    SCOPED_TRACE(sdk::DeliveryName(delivery));
    Session session;
    auto& client = session.Client();
    client.SetDelivery(delivery);
    client.SetServerValues({{"banner", "1"}});
    session.Fetch();
    session.Activate();

    std::vector<sdk::LiveUpdate> first, second;
    std::vector<std::thread::id> threads;
    // The id is kept so that this listener can be removed later while the second one stays and
    // shows what still gets delivered.
    const auto firstId = client.AddUpdateListener([&](const sdk::LiveUpdate& u) {
      first.push_back(u);
      threads.push_back(std::this_thread::get_id());
    });
    client.AddUpdateListener([&](const sdk::LiveUpdate& u) { second.push_back(u); });

    client.PushServerUpdate({{"banner", "1"}, {"reward", "0"}, {"appOpen", "1"}});
    // The worker may answer at any moment, so only the other two can be asked now.
    if (delivery == sdk::Delivery::MainLoop) {
      EXPECT_TRUE(first.empty());
    } else if (delivery == sdk::Delivery::CallerThread) {
      EXPECT_EQ(first.size(), 1u);
    }
    session.game.Frames(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].error, sdk::UpdateError::None);
    // Banner was already 1 on the server, so it is not reported; reward and appOpen are new. The
    // keys come in sorted order, not in the order pushed.
    EXPECT_EQ(first[0].changedKeys, (std::vector<std::string>{"appOpen", "reward"}));
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(threads[0] == std::this_thread::get_id(), delivery != sdk::Delivery::Worker);
    // The pushed values are fetched, waiting for activation.
    EXPECT_EQ(client.Value("reward").AsInteger(), std::nullopt);
    ASSERT_TRUE(client.FetchedValues());
    EXPECT_EQ(client.FetchedValues()->at("reward"), "0");

    // The same values again change nothing on the server: nobody is told.
    client.PushServerUpdate({{"reward", "0"}});
    session.game.Frames(1);
    // That push named reward alone, so keys left out of a push do not count as changed either.
    EXPECT_EQ(first.size(), 1u);

    client.RemoveUpdateListener(firstId);
    client.PushUpdateError(sdk::UpdateError::NotAuthorized);
    session.game.Frames(1);
    EXPECT_EQ(first.size(), 1u);
    // The two entries are the first push and the error. The repeated push added none, and the
    // removed listener missed the error.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].error, sdk::UpdateError::NotAuthorized);
    EXPECT_TRUE(second[1].changedKeys.empty());
    EXPECT_EQ(client.ListenerCount(), 1u);
  }
}

// Broken server files of every kind: each fetch either serves exactly what the file
// says or logs one error, fails, and leaves the values activated before.
TEST(RemoteConfigClientTest, MangledServerFilesServeTheirValuesOrNothing) {
  testing_support::ExpectErrorLines({
      "Remote config service: remote-config.json is malformed (it holds a NUL byte); the fetch failed and the activated values stay",
  });
  testing_support::ExpectErrorLines({
      "Remote config service: remote-config.json is malformed ([json.exception.parse_error.101] parse error at line 1, column",
  });
  // The members cover numbers, a boolean, strings, an escaped character and an array, so that the
  // edits below can hit different parts of the syntax.
  const std::string valid =
      R"({"banner": 1, "rectBanner": 0, "adaptiveBanner": true, "appOpen": "1", "note": "caf\u00e9", "list": [1, 2]})";
  // The fixed seed makes the engine's sequence repeatable, so a failing round comes back on the
  // next run with the same standard library.
  std::mt19937 rng(99);
  // Gives an index from 0 to below - 1. The argument must be at least 1, since 0 - 1 would wrap to
  // the largest size_t.
  auto pick = [&](size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(rng); };
  Session session;
  auto& client = session.Client();
  client.SetFetchLatency({1, 0.0});
  // Holds what the last usable file said. It lives outside the loop because a broken round has to
  // leave those values active.
  std::map<std::string, std::string> lastGood;
  for (int round = 0; round < 300; ++round) {
    std::string text = valid;
    // One edit per round: cut the text short, possibly to nothing; overwrite a byte with any
    // value, NUL included; insert one of eleven characters that matter to JSON; or erase one to
    // four characters. Some edits leave a valid object, so both branches below are needed.
    switch (pick(4)) {
      case 0: text.resize(pick(text.size())); break;
      case 1: text[pick(text.size())] = static_cast<char>(pick(256)); break;
      case 2: text.insert(pick(text.size()), 1, "{}[],:\"\\0e-"[pick(11)]); break;
      default: text.erase(pick(text.size()), 1 + pick(4)); break;
    }
    std::ofstream(session.File(RemoteConfigClient::kServerFileName), std::ios::binary | std::ios::trunc) << text;
    DebugLog::Clear();
    ASSERT_EQ(session.Fetch().state, sdk::TaskState::Completed);
    ASSERT_EQ(session.Activate().state, sdk::TaskState::Completed);

    // The third argument turns exceptions off, so bad text gives a discarded value. This parse is
    // the yardstick that the client's behaviour is compared with.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      ASSERT_EQ(DebugLog::Count(LogLevel::Error), 1u) << text;
      ASSERT_EQ(client.Info().lastFetchStatus, sdk::FetchStatus::Failure) << text;
    } else {
      ASSERT_EQ(DebugLog::Count(LogLevel::Error), 0u) << text;
      // A good file replaces the earlier values completely, so a member lost to an edit must
      // vanish from the client too.
      lastGood.clear();
      // Null members are expected to be absent. Strings are taken without their quotes and other
      // values as compact JSON text, so true becomes "true" and [1, 2] becomes "[1,2]".
      for (const auto& [key, value] : parsed.items())
        if (!value.is_null()) lastGood[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    for (const auto& [key, expected] : lastGood) ASSERT_EQ(client.Value(key).AsString(), expected) << text;
    // The loop above finds missing or wrong values; comparing the sizes also finds keys that
    // should not be there.
    ASSERT_EQ(client.Keys().size(), lastGood.size()) << text;
  }
}

TEST(RemoteConfigClientTest, HostileServerFilesAreFailedFetchesThatKeepTheActivatedValues) {
  testing_support::ExpectErrorLines({"Remote config service: remote-config.json is malformed ("});
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // The text before the NUL byte is a whole object with banner 0, so a reader that stopped there
  // would wrongly serve it. The padded row is also valid JSON and goes over the limit by size
  // alone: 2 << 20 is 2,097,152 characters.
  const std::vector<Case> cases = {
      {"nested 50,000 deep", R"({"banner": )" + std::string(50000, '[') + std::string(50000, ']') + "}", "deep"},
      {"a NUL byte after a valid object", std::string(R"({"banner": 0})") + '\0' + "{garbage", "NUL"},
      {"larger than any configuration", R"({"banner": 0, "pad": ")" + std::string(2 << 20, 'x') + "\"}", "bytes"},
      {"not an object", "[0]", "not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    auto& client = session.Client();
    // A good file goes first, so that there is an activated 1 for the bad file to endanger.
    std::ofstream(session.File(RemoteConfigClient::kServerFileName), std::ios::binary) << R"({"banner": 1})";
    session.Fetch();
    session.Activate();
    ASSERT_EQ(client.Value("banner").AsInteger(), 1);

    std::ofstream(session.File(RemoteConfigClient::kServerFileName), std::ios::binary | std::ios::trunc) << c.text;
    DebugLog::Clear();
    EXPECT_EQ(session.Fetch().state, sdk::TaskState::Completed);
    EXPECT_EQ(client.Info().lastFetchStatus, sdk::FetchStatus::Failure);
    // Activating after the failed fetch must find nothing new to apply, so banner stays at 1.
    session.Activate();
    EXPECT_EQ(client.Value("banner").AsInteger(), 1);
    EXPECT_EQ(client.Keys().size(), 1u);
    EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
    // The rows share the start of their error line; this word shows that the file was refused for
    // the intended reason.
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, c.problem));

    // The cache on disk has to be as unharmed as the values in memory, so the next run is asked as
    // well.
    session.game.Restart();
    EXPECT_EQ(session.Client().Value("banner").AsInteger(), 1);
  }
}

// The cache is written beside and renamed over; a write that fails at the disk (which a
// stream shows only when it is flushed) must leave the whole previous cache in place.
TEST(RemoteConfigClientTest, ACacheThatCannotBeWrittenWholeLeavesThePreviousOne) {
  Session session;
  auto& client = session.Client();
  client.SetServerValues({{"banner", "1"}});
  session.Fetch();
  session.Activate();
  const auto cache = session.File(RemoteConfigClient::kCacheFileName);
  std::ifstream before(cache);
  const std::string previous{std::istreambuf_iterator<char>(before), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(previous.empty());

  // The 300-character pad alone is more than the 100 bytes of headroom given below, so the new
  // cache cannot fit while the old one would.
  client.SetServerValues({{"banner", "0"}, {"pad", std::string(300, 'x')}});
  // The lambda hands its finding back as text, empty when the error was logged, and the check is
  // made after the call returns.
  const std::string report = testing_support::OnAFullDisk(previous.size() + 100, [&session]() -> std::string {
    DebugLog::Clear();
    session.Fetch();
    return DebugLog::Contains(LogLevel::Error, "cannot write") ? "" : "no line tells of the failed write";
  });
  EXPECT_EQ(report, "");
  std::ifstream after(cache);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()), previous);
  // The suffix is added to a temporary path, so cache itself is unchanged. A partly written .tmp
  // file must not be left behind either.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cache) += ".tmp"));
}

}  // namespace
