/*
 * Follows the headband, crown and hat offers that come after a level, from picking an item to the
 * finish panel. OpenOffer plays to the offer; a test then applies the pick, refuses it or takes
 * the video, and checks that the offer closes and the finish runs. The kKinds table holds member
 * pointers into UIManager and GameController, so the same test body serves all three kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/haptics/haptics.h"
#include "tests/game/core/dress_up_rig.h"
#include "tests/support/scripted_ads.h"

namespace {

using dress_up_rig::Bursting;
using dress_up_rig::Ending;
using dress_up_rig::ExpectPose;
using dress_up_rig::MainSceneGame;
using dress_up_rig::Plays;
using dress_up_rig::Shown;
using engine::Vec3;
using ObjectRef = GameController::ObjectRef;

// The member pointers are resolved against the live singletons: for the crown, game.*kind.items is
// game.Crowns and ui.*kind.panel is ui.CrownSelectionPanel. A new kind needs a row in kKinds, but
// the lists of panels expected to be closed are written out in the tests.
struct Kind {
  const char* name;
  Ending ending;
  ObjectRef UIManager::*panel;
  const char* item;  // the button prefix
  GameController::Objects GameController::*items;
  ObjectRef GameController::*shown;
  Vec3 position, rotation;  // how the camera frames the head
};

// Headband and crown share one camera framing; the hat has its own. The order matters, since a
// test below takes the crown as kKinds[1].
const Kind kKinds[] = {
    {"headband", Ending::HeadBand, &UIManager::HeadBandSelectionPanel, "HeadBand", &GameController::HeadBands,
     &GameController::ActiveHeadBand, {1.17f, 27.68f, 73.9f}, {8.676f, -177.019f, 0.636f}},
    {"crown", Ending::Crown, &UIManager::CrownSelectionPanel, "Crown", &GameController::Crowns,
     &GameController::ActiveCrown, {1.17f, 27.68f, 73.9f}, {8.676f, -177.019f, 0.636f}},
    {"hat", Ending::Hat, &UIManager::HatsSelectionPanel, "Hat", &GameController::Hats, &GameController::ActiveHat,
     {0.66f, 25.11f, 79.11f}, {8.676f, -178.049f, 0.636f}},
};

// The offer's card pops open before the player reaches for it.
bool OpenOffer(MainSceneGame& play, const Kind& kind) {
  // False means the offer was not reached, and callers assert on it before touching the panel.
  if (!dress_up_rig::PlayToTheEnd(play, kind.ending, kind.panel)) return false;
  play.game.Seconds(0.4);
  return true;
}

TEST(HeadAccessoryTest, EachKindIsPickedAppliedAndLeadsToTheFinish) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MainSceneGame play;
    ASSERT_TRUE(OpenOffer(play, kind));
    UIManager& ui = *UIManager::instance;
    GameController& game = *GameController::instance;
    EXPECT_EQ(play.StoredInt("2DDressup"), 0);
    EXPECT_FALSE(Shown(ui.AccessoryApplyButton));
    // Lets the camera finish its move to the head before the pose is compared.
    play.game.Seconds(2.05);
    ExpectPose(game.maincamera, kind.position, kind.rotation);

    // Cleared here so that the single pulse expected below can come only from the pick. The chimes
    // are compared with a count taken beforehand instead.
    haptics::PulseLog::Clear();
    const size_t chimes = Plays(play, "IngameSelectionSound");
    ASSERT_TRUE(play.Press(std::string(kind.item) + "1"));
    const ObjectRef& first = (game.*kind.items)[1];
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(game.*kind.shown, first);
    EXPECT_TRUE(Bursting(game.HeadParticles));
    EXPECT_EQ(Plays(play, "IngameSelectionSound"), chimes + 1);
    EXPECT_EQ(haptics::PulseLog::Count(), 1u);
    EXPECT_TRUE(Shown(ui.AccessoryApplyButton));
    ASSERT_TRUE(play.Press(std::string(kind.item) + "2"));
    // Picking a second item takes the first one off, so one accessory is worn at a time.
    EXPECT_FALSE(Shown(first));
    EXPECT_EQ(game.*kind.shown, (game.*kind.items)[2]);

    ASSERT_TRUE(play.Press("AccessoryApplyButton"));
    // All three panels are checked, not just the one that was offered.
    for (const ObjectRef* offer : {&ui.HeadBandSelectionPanel, &ui.CrownSelectionPanel, &ui.HatsSelectionPanel,
                                   &ui.AccessoryApplyButton})
      EXPECT_FALSE(Shown(*offer));
    EXPECT_TRUE(Shown((game.*kind.items)[2])) << "the accessory stays on for the picture";
    play.game.Seconds(2.05);
    ExpectPose(game.maincamera, {11.47f, 21.69f, 66.7f}, {8.676f, -145.751f, 0.636f});
    // The finish starts 2 s after done; its flash comes 1.5 s into it.
    play.game.Seconds(1.4);
    // About 3.45 seconds after done, just short of the 3.5 at which the flash is due; the next
    // wait passes it at about 3.65.
    EXPECT_FALSE(Shown(game.flashIcon));
    play.game.Seconds(0.2);
    EXPECT_TRUE(Shown(game.flashIcon));
  }
}

TEST(HeadAccessoryTest, DoneAndRefusalTogetherFinishTheLevelOnce) {
  MainSceneGame play;
  ASSERT_TRUE(OpenOffer(play, kKinds[1]));
  ASSERT_TRUE(play.Press("Crown0"));
  ASSERT_TRUE(play.Press("AccessoryApplyButton"));
  EXPECT_FALSE(play.Press("NoThanks")) << "the refusal went with the offer";
  // The button can no longer be pressed, so the handler is called directly to bring a refusal on
  // top of done.
  UIManager::instance->BonusNoThanks();
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return Shown(UIManager::instance->finishPanel); }, 12.0));
  // Leaves time for a second finish to start, which would play levelEnd again.
  play.game.Seconds(3.0);
  EXPECT_EQ(Plays(play, "levelEnd"), 1u);
}

// A refused offer used to stay open over the finish panel's buttons, so a tap on Claim
// landed on the offer and nothing was paid.
TEST(HeadAccessoryTest, AfterARefusalClaimPaysTheRewardAndTheSalonReloads) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MainSceneGame play;
    ASSERT_TRUE(OpenOffer(play, kind));
    // An item is picked first so that the apply button is up and the refusal has to take it away
    // too.
    ASSERT_TRUE(play.Press(std::string(kind.item) + "0"));
    ASSERT_TRUE(play.Press("NoThanks"));
    UIManager& ui = *UIManager::instance;
    EXPECT_FALSE(Shown(ui.*kind.panel));
    EXPECT_FALSE(Shown(ui.AccessoryApplyButton));
    ASSERT_TRUE(play.game.Runner().RunUntil([&] { return Shown(ui.finishPanel); }, 12.0));
    play.game.Seconds(2.1);
    // Read after the draw has settled and before the claim, which reloads the scene.
    const int reward = ui.ActivityCoinsEarned;
    int loads = 0;
    // Registered just before the press, so the scene loads of the boot are not counted.
    play.game.World().Scenes().loaded.push_back([&loads](engine::Scene&) { ++loads; });
    ASSERT_TRUE(play.Press("ClaimButton"));
    play.game.Seconds(3.5);
    // The stored total must equal the reward exactly, so paying it twice would fail as surely as
    // not paying.
    EXPECT_EQ(play.StoredInt("coins"), reward);
    EXPECT_EQ(loads, 1);
  }
}

TEST(HeadAccessoryTest, AVideoGivesTheOfferedKindClosesTheOfferAndFinishes) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MainSceneGame play;
    ASSERT_TRUE(OpenOffer(play, kind));
    // Has to be in place before the video button is pressed, so that the request is recorded.
    auto* ads = testing_support::ScriptedAds::Install();
    ASSERT_TRUE(play.Press(std::string(kind.item) + "1"));
    ASSERT_TRUE(play.Press(std::string(kind.item) + "Video"));
    // The whole list is compared: one rewarded video and nothing else.
    EXPECT_EQ(ads->shown, std::vector<std::string>{"rewarded"});
    play.game.Frames(2);
    UIManager& ui = *UIManager::instance;
    for (const ObjectRef* offer : {&ui.HeadBandSelectionPanel, &ui.CrownSelectionPanel, &ui.HatsSelectionPanel,
                                   &ui.AccessoryApplyButton})
      EXPECT_FALSE(Shown(*offer));
    // Item 1 was picked but the video puts on item 0, so this tells the gift from the player's own
    // pick.
    EXPECT_TRUE(Shown((GameController::instance.Get()->*kind.items)[0])) << "the kind offered goes on";
    ASSERT_TRUE(play.game.Runner().RunUntil([&] { return Shown(ui.finishPanel); }, 12.0));
    play.game.Seconds(2.1);
    // The press succeeds only if the claim button can be reached once the offer has gone.
    EXPECT_TRUE(play.Press("ClaimButton"));
  }
}

}  // namespace
