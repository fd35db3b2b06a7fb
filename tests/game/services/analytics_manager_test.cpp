/*
 * Checks that analytics starts in a fixed order and that event names are cleaned, then sent,
 * logged or refused. The tests boot the services scene against a scripted service whose answer,
 * delay and delivery thread are set before Boot, then wait for the static initialised flag before
 * they report events. Results are read from two places: the service's list of accepted events,
 * where the start-up's own login comes first in normal builds, and the log, which is often cleared
 * first so that only the lines of the step under test are counted.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/scenes/ServicesScene.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "tests/support/expected_errors.h"
#include "tests/game/services/services_game.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using services_test::ServicesGame;

// The piece may be longer than one byte: 21 copies of a two-byte letter give 42 bytes but 21
// characters, which is what the length cases below rely on.
std::string Repeat(std::string_view piece, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += piece;
  return repeated;
}

// Gives up after 5.0 and returns false instead of failing, so callers wrap it in an assertion
// before they use the service.
bool RunUntilInitialized(ServicesGame& play) {
  return play.game.Runner().RunUntil([] { return AnalyticsManager::FirebaseInitialized; }, 5.0);
}

TEST(AnalyticsManagerTest, EventsBeforeTheServiceIsUpLeaveNoTrace) {
  ServicesGame play;
  std::vector<std::string> called;
  AnalyticsManager::callObservers.push_back([&](const std::string& name) { called.push_back(name); });
  // Set before Boot so that the service is still starting when the three events are reported.
  play.Analytics().SetLatency({1, 2.0});
  play.Boot();
  DebugLog::Clear();

  AnalyticsManager::TriggerFirebaseEvent("Shop_Panel_Open");
  AnalyticsManager::TriggerFirebaseEvent("D 1-Started");
  // Longer than the 40-character limit, yet it logs no error either: while the service is down the
  // event is dropped before its name is examined.
  AnalyticsManager::TriggerFirebaseEvent(std::string(50, 'x'));
  EXPECT_TRUE(DebugLog::Lines().empty());
  EXPECT_TRUE(play.Analytics().Accepted().empty());
  // The game's own record of what it reported still has them.
  EXPECT_EQ(called, (std::vector<std::string>{"Shop_Panel_Open", "D 1-Started", std::string(50, 'x')}));

  // Longer than the 2.0 delay, so the service is up afterwards, and any event kept back would show
  // next to the login.
  play.RealSeconds(2.5);
  ASSERT_TRUE(AnalyticsManager::FirebaseInitialized);
  // Nothing was queued for later either.
  EXPECT_EQ(play.AcceptedNames(), (std::vector<std::string>{"login"}));
}

// Whichever thread the dependency answer comes on, the start-up runs on the main loop
// in the order the other modules rely on.
TEST(AnalyticsManagerTest, StartUpRunsInOrderOnTheMainLoop) {
  for (sdk::Delivery delivery : {sdk::Delivery::MainLoop, sdk::Delivery::Worker, sdk::Delivery::CallerThread}) {
    SCOPED_TRACE(sdk::DeliveryName(delivery));
    ServicesGame play;
    play.Analytics().SetDelivery(delivery);
    play.Remote().SetServerValues({{"banner", "1"}});
    std::vector<bool> flagDuringCallback;
    std::vector<std::thread::id> callbackThreads;
    // Starts at a value that cannot pass the check for 0, so a callback that never ran is not
    // mistaken for one that saw no events.
    size_t acceptedDuringCallback = 99;
    // Subscribed before Boot. It records the state during the callback, because by the time the
    // test looks again the flag is up and the login has been sent.
    AnalyticsManager::OnFirebaseInitialized.push_back([&] {
      flagDuringCallback.push_back(AnalyticsManager::FirebaseInitialized);
      callbackThreads.push_back(std::this_thread::get_id());
      acceptedDuringCallback = play.Analytics().Accepted().size();
    });
    play.Boot();
    EXPECT_EQ(play.game.World().ActiveScene().Name(), kServicesSceneName);

    // The check waits 0.1 s of game time, so start-up subscribers are all in.
    play.game.Seconds(0.08);
    EXPECT_EQ(play.Analytics().DependencyChecks(), 0u);
    play.game.Seconds(0.03);
    EXPECT_EQ(play.Analytics().DependencyChecks(), 1u);

    ASSERT_TRUE(RunUntilInitialized(play));
    // The vector holds one entry, false: the callbacks ran once and before the flag went up.
    // Together with the zero accepted events below, this fixes the order as callbacks, then flag
    // and login.
    EXPECT_EQ(flagDuringCallback, std::vector<bool>{false});
    EXPECT_EQ(callbackThreads, std::vector<std::thread::id>{play.mainThread});
    EXPECT_EQ(acceptedDuringCallback, 0u);
    EXPECT_TRUE(play.Analytics().CollectionEnabled());
    EXPECT_EQ(play.AcceptedNames(), std::vector<std::string>{"login"});

    ASSERT_TRUE(play.RunUntilLoaded());
    const int initializing = ServicesGame::LineIndex("Remote Config: Initializing Remote Config...");
    const int fetching = ServicesGame::LineIndex("Remote Config: Fetching data...");
    const int login = ServicesGame::LineIndex("Firebase Event Triggered : login");
    const int ready = ServicesGame::LineIndex("Remote Config: Remote data loaded and ready for use.");
    // Only the first index needs the test against zero, since each later one must be greater than
    // the one before it.
    EXPECT_TRUE(initializing >= 0 && initializing < fetching && fetching < login && login < ready)
        << initializing << " " << fetching << " " << login << " " << ready;
    ASSERT_TRUE(play.loaded.front().handle);
    EXPECT_EQ(AdsManager::Instance->FirebaseRemoteConfigObject, play.loaded.front().handle);
    EXPECT_EQ(AdsManager::Instance->FirebaseRemoteConfigObject->GetInt("banner"), 1);
  }
}

TEST(AnalyticsManagerTest, AnUnavailableServiceStaysDownForTheRun) {
  testing_support::ExpectErrorLines({
      "Could not resolve all Firebase dependencies: Missing",
      "Could not resolve all Firebase dependencies: Disabled",
      "Could not resolve all Firebase dependencies: NeedsUpdate",
      "Could not resolve all Firebase dependencies: Updating",
      "Could not resolve all Firebase dependencies: NotPermitted",
      "Could not resolve all Firebase dependencies: Damaged",
      "Could not resolve all Firebase dependencies: OtherwiseUnavailable",
  });
  // Each status gets a fresh game, so the single error line and the zero counts belong to that
  // status alone.
  for (sdk::ServiceStatus status :
       {sdk::ServiceStatus::Missing, sdk::ServiceStatus::Disabled, sdk::ServiceStatus::NeedsUpdate,
        sdk::ServiceStatus::Updating, sdk::ServiceStatus::NotPermitted, sdk::ServiceStatus::Damaged,
        sdk::ServiceStatus::OtherwiseUnavailable}) {
    const std::string name = sdk::ServiceStatusName(status);
    SCOPED_TRACE(name);
    ServicesGame play;
    play.Analytics().SetDependencyAnswer(status);
    play.Boot();
    play.RealSeconds(1.0);

    EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "Could not resolve all Firebase dependencies: "),
              std::vector<std::string>{"Could not resolve all Firebase dependencies: " + name});
    EXPECT_FALSE(AnalyticsManager::FirebaseInitialized);
    AnalyticsManager* manager = play.game.World().FindFirst<AnalyticsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->_dependencyStatus, status);
    // No configuration is asked for, but the game still moves on.
    EXPECT_EQ(play.Remote().FetchCount(), 0u);
    EXPECT_TRUE(play.loaded.empty());
    // The scene switch does not depend on a loaded configuration, so a player without the service
    // still reaches the main scene.
    EXPECT_TRUE(play.RunUntilScene("MainScene"));
    EXPECT_FALSE(AdsManager::Instance->FirebaseRemoteConfigObject);

    const size_t lines = DebugLog::Lines().size();
    // The name contains spaces on purpose: if cleaning ran while the service is down, it would log
    // a line for each one and the line count would change.
    AnalyticsManager::TriggerFirebaseEvent("Shop Panel Open");
    EXPECT_EQ(DebugLog::Lines().size(), lines);
    EXPECT_TRUE(play.Analytics().Accepted().empty());
  }
}

TEST(AnalyticsManagerTest, NamesAreCleanedThenSentOrRefused) {
  testing_support::ExpectErrorLines({
      "Error: Event Name exceed 40 characters, Firebase event will not trigger...",
      "Error: Event Name \"",
  });
  struct Case {
    std::string reported;
    std::optional<std::string> sent;  // none: refused
    // One entry for each replaced character, in order and with repeats, so "Day:1 - done" lists
    // four and comes out as "Day_1___done".
    std::vector<std::string> specials;
    std::string refusal;  // a fragment of the error line when refused
  };
  const std::string forty(40, 'a');
  const std::string exceed = "exceed 40 characters";
  const std::string invalid = "is not valid";
  // Replacement comes before the length check and keeps the length: 39 letters and a space become
  // 40 characters and pass, while 40 letters and a dash log the replaced dash and are then refused
  // at 41. A leading space turns into an underscore and fails like "_private". The last two rows
  // check that a refused name is printed as plain text, with percent signs left alone and a
  // newline written as \x0a.
  const std::vector<Case> cases = {
      {"Shop_Panel_Open", "Shop_Panel_Open", {}, ""},
      {"Shop Panel-Open", "Shop_Panel_Open", {" ", "-"}, ""},
      {"Day:1 - done", "Day_1___done", {":", " ", "-", " "}, ""},
      {forty, forty, {}, ""},
      {std::string(39, 'a') + " ", std::string(39, 'a') + "_", {" "}, ""},
      {forty + "a", std::nullopt, {}, exceed},
      {forty + "-", std::nullopt, {"-"}, exceed},
      // Counted in characters: 21 two-byte letters are not too long, only not allowed.
      {Repeat("\xC3\xA9", 21), std::nullopt, {}, invalid},
      {Repeat("\xC3\xA9", 41), std::nullopt, {}, exceed},
      {"", std::nullopt, {}, invalid},
      {"1st_Day", std::nullopt, {}, invalid},
      {"_private", std::nullopt, {}, invalid},
      {" leading", std::nullopt, {" "}, invalid},
      {"Day.1", std::nullopt, {}, invalid},
      {"Caf\xC3\xA9", std::nullopt, {}, invalid},
      {"%s%s%n%x", std::nullopt, {}, "\"%s%s%n%x\""},
      {"login\n", std::nullopt, {}, "\"login\\x0a\""},
  };

  ServicesGame play;
  play.Boot();
  ASSERT_TRUE(RunUntilInitialized(play));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    DebugLog::Clear();
    // Accepted events pile up over all the cases, the login included, so each case compares with
    // the count from just before it.
    const size_t acceptedBefore = play.Analytics().Accepted().size();
    AnalyticsManager::TriggerFirebaseEvent(c.reported);

    std::vector<std::string> specials;
    for (const std::string& line : ServicesGame::LinesWith(LogLevel::Info, "Special character found "))
      specials.push_back(line.substr(std::string("Special character found ").size()));
    EXPECT_EQ(specials, c.specials);
    const auto triggered = ServicesGame::LinesWith("Firebase Event Triggered : ");
    const auto errors = ServicesGame::LinesWith(LogLevel::Error, "");
    const auto accepted = play.Analytics().Accepted();
    if (c.sent) {
      EXPECT_EQ(triggered, std::vector<std::string>{"Firebase Event Triggered : " + *c.sent});
      EXPECT_TRUE(errors.empty());
      ASSERT_EQ(accepted.size(), acceptedBefore + 1);
      EXPECT_EQ(accepted.back().name, *c.sent);
    } else {
      EXPECT_TRUE(triggered.empty());
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors.front().find(c.refusal), std::string::npos) << errors.front();
      EXPECT_NE(errors.front().find("Firebase event will not trigger..."), std::string::npos);
      EXPECT_EQ(accepted.size(), acceptedBefore);
    }
  }
  // Refusals in the loop above must come from the game's own check. A name that got through and
  // was turned down by the service would be counted here.
  EXPECT_EQ(play.Analytics().RefusedCount(), 0u);  // nothing bad ever reached the service
}

// A services scene built for a development build: events are logged, not sent.
void RegisterDevelopmentServices(engine::World& world) {
  // The scene holds nothing but the analytics object, and its environment is set while the scene
  // is being built, so the component already has it when frames run and start-up reaches the
  // login.
  world.Scenes().Register("DevelopmentServices", 5, [](engine::Scene& scene) {
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>().analyticsEnvironment =
        AnalyticsManager::AnalyticsEnvironment::Development;
  });
}

TEST(AnalyticsManagerTest, DevelopmentBuildsLogEventsWithoutSendingThem) {
  ServicesGame play;
  RegisterDevelopmentServices(play.game.World());
  play.game.World().Scenes().Load("DevelopmentServices");
  ASSERT_TRUE(RunUntilInitialized(play));
  // Being initialised and being allowed to send are separate flags: start-up completes here, but
  // sending stays off.
  EXPECT_FALSE(AnalyticsManager::_canTriggerFirebaseEvent);
  EXPECT_TRUE(play.Analytics().Accepted().empty());  // not even the login

  DebugLog::Clear();
  AnalyticsManager::TriggerFirebaseEvent(analytics_events::kShopPanelOpen);
  const auto lines = DebugLog::Lines();
  // Exactly two lines: the event is announced as in a normal build and then reported as not sent.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Firebase Event Triggered : Shop_Panel_Open");
  EXPECT_EQ(lines[1].text, "Could not report firebase Event in development environment...");
  EXPECT_TRUE(play.Analytics().Accepted().empty());

  // The form with parameters goes to the service whatever the build.
  AnalyticsManager::TriggerFirebaseEvent("Level_Score", {{"day", "3"}, {"stars", "2"}});
  const auto accepted = play.Analytics().Accepted();
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0].name, "Level_Score");
  EXPECT_EQ(accepted[0].parameters, (sdk::EventParameters{{"day", "3"}, {"stars", "2"}}));
  // Still the one line from the plain event above, so the form with parameters did not go through
  // the environment check.
  EXPECT_EQ(ServicesGame::LinesWith("development environment").size(), 1u);
}

TEST(AnalyticsManagerTest, ParametersTheServiceRefusesAreAnErrorLine) {
  testing_support::ExpectErrorLines({
      "Firebase Event refused by the service : Level_Score (a parameter name is refused: the name does not start with a letter)",
  });
  ServicesGame play;
  play.Boot();
  ASSERT_TRUE(RunUntilInitialized(play));
  DebugLog::Clear();
  // The event name is fine and the parameter name starts with a digit, so the refusal comes from
  // the service itself and has to be turned into an error line.
  AnalyticsManager::TriggerFirebaseEvent("Level_Score", {{"2nd day", "x"}});
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "Firebase Event refused by the service : Level_Score").size(), 1u);
  EXPECT_EQ(play.AcceptedNames(), std::vector<std::string>{"login"});
}

TEST(AnalyticsManagerTest, AStartUpCallbackThatThrowsDoesNotStopTheOthers) {
  testing_support::ExpectErrorLines({"A callback of OnFirebaseInitialized failed: consent module missing"});
  ServicesGame play;
  std::vector<std::string> ran;
  AnalyticsManager::OnFirebaseInitialized.push_back([&] { ran.push_back("first"); });
  // Placed between two others so that the order shows both that earlier callbacks are unaffected
  // and that later ones still run.
  AnalyticsManager::OnFirebaseInitialized.push_back([&] {
    ran.push_back("thrower");
    throw std::runtime_error("consent module missing");
  });
  AnalyticsManager::OnFirebaseInitialized.push_back([&] { ran.push_back("last"); });
  play.Boot();
  ASSERT_TRUE(RunUntilInitialized(play));

  EXPECT_EQ(ran, (std::vector<std::string>{"first", "thrower", "last"}));
  EXPECT_EQ(ServicesGame::LinesWith(LogLevel::Error, "consent module missing"),
            std::vector<std::string>{"A callback of OnFirebaseInitialized failed: consent module missing"});
  // The login follows the callbacks, so its presence shows that start-up went on to the end after
  // the exception.
  EXPECT_EQ(play.AcceptedNames(), std::vector<std::string>{"login"});
  // The remote configuration subscribed after the thrower and still starts.
  EXPECT_TRUE(play.RunUntilLoaded());
}

TEST(AnalyticsManagerTest, AReloadedServicesSceneDoesNotStartTheServiceAgain) {
  ServicesGame play;
  play.Boot();
  ASSERT_TRUE(play.RunUntilLoaded());
  play.game.World().Scenes().Load(kServicesSceneName);
  // Long enough for a second copy to pass the 0.1 s wait and ask the service again, if one had
  // survived the reload.
  play.RealSeconds(2.0);

  EXPECT_EQ(play.game.World().FindAll<AnalyticsManager>().size(), 1u);
  EXPECT_EQ(play.game.World().FindAll<RemoteConfigManager>().size(), 1u);
  EXPECT_EQ(play.Analytics().DependencyChecks(), 1u);
  EXPECT_EQ(play.Remote().FetchCount(), 1u);
  EXPECT_EQ(play.AcceptedNames(), std::vector<std::string>{"login"});
  EXPECT_EQ(play.loaded.size(), 1u);
}

TEST(AnalyticsManagerTest, EveryCatalogueNameIsOneTheServiceTakes) {
  for (const auto& entry : analytics_events::Catalogue()) {
    // The pairs cover zeros, ordinary two-digit days and numbers far beyond normal play, so a
    // pattern that fits the length limit only with small numbers is caught.
    for (auto [day, activity] : {std::pair{0, 0}, std::pair{29, 9}, std::pair{99999, 999}}) {
      const std::string name = analytics_events::Expand(entry.pattern, day, activity);
      EXPECT_EQ(sdk::AnalyticsClient::NameProblem(name), "") << name << " from " << entry.reportedBy;
      // A brace left in the result means a placeholder that Expand did not fill in.
      EXPECT_EQ(name.find('{'), std::string::npos) << name;
    }
  }
  // Fixed examples pin the exact spelling: false gives "Failed", followed by day 4 and activity 2.
  // The next-button form takes only a day, so its name has no activity part.
  EXPECT_EQ(analytics_events::InterstitialAtAdBreak(false, 4, 2), "Interstitial_Failed_D_4_A_2");
  EXPECT_EQ(analytics_events::InterstitialOnNextButton(true, 12), "Interstitial_Shown_D_12");
  EXPECT_EQ(analytics_events::ActivityCompleted(3, 1), "D_3_A_1_Completed");
}

}  // namespace
