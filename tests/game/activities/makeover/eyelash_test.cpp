/*
 * Takes the eyelash activity from the style panel through the tweezers' animation to the touch
 * that puts the lashes on, checking looks, parents, sounds, pulses and events. LashLevel builds
 * this up in stages: Start boots and waits for the panel, and Waiting also picks a style and
 * returns once Drag is true, when the tweezers stand still until a touch. The lashes themselves
 * belong to GameController, so their look can be read before the activity exists and after the
 * level has moved on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/table_player.h"
#include "engine/audio.h"
#include "engine/mesh_renderer.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/makeover/EyeLashController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/EyeLashArt.h"
#include "game/scenes/activities/EyeLashTemplate.h"
#include "kits/haptics/haptics.h"
#include "tests/support/activity_level.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/ui_driver.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;
using testing_support::Shown;
using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr double kFrame = 1.0 / 60.0;

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }

// Returns the texture pointer, so comparing two looks asks whether they are the same texture
// object, not whether their pixels are alike.
TexturePtr LashLook(const engine::Ref<SceneObject>& lash) {
  return lash->GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial(0)->MainTexture();
}

// A level with the eyelashes in the salon, played through its buttons and a finger.
class LashLevel : public testing_support::ActivityLevel {
 public:
  // The default plan puts a second activity after the lashes, so a test can see the level move on.
  // Tests that stop at the lashes pass a plan with one entry.
  explicit LashLevel(MainSceneGame::LevelPlan levels = {{"EyeLashController", "TestActivity"}}, uint64_t seed = 1)
      : ActivityLevel(std::move(levels), seed) {
    RegisterEyeLashTemplate(play.game.World());
  }

  void Touch() {
    const engine::Device& screen = play.game.World().Platform();
    // Half the width and six tenths of the height, so a screen of 1000 by 2000 is touched at (500,
    // 1200). Working from the screen's size keeps the touch at the same relative place on any
    // device.
    finger.Down({static_cast<float>(screen.ScreenWidth()) * 0.5f, static_cast<float>(screen.ScreenHeight()) * 0.6f});
    finger.Up();
  }

  EyeLashController& Start() {
    play.Boot();
    // The instance comes first and the panel about two seconds later, so each wait has its own
    // limit. The reference returned is good only while the activity lives.
    When([] { return static_cast<bool>(EyeLashController::instance); }, 3.0);
    When([] { return Shown(Ui().EyelashesSelectionPanel); }, 3.0);
    return *EyeLashController::instance;
  }
  // A style picked, the old lash off and the new one held out for the touch.
  EyeLashController& Waiting(int style = 0) {
    // The style is both the number at the end of the button's name and the index into
    // EyelasheTextures, so with four textures it runs from 0 to 3.
    EyeLashController& lashes = Start();
    EXPECT_TRUE(play.Press("EyelashesSelectionPanelPattern" + std::to_string(style)));
    When([&] { return lashes.Drag; }, 6.0);
    return lashes;
  }
};

TEST(EyeLashTest, RoughLashesComeOffAndTheChosenStyleGoesOnAtTheTouch) {
  LashLevel level;
  level.play.Boot();
  // The level's start makes the lashes rough before the activity is there.
  EXPECT_FALSE(EyeLashController::instance);
  const TexturePtr rough = eyelash_art::RoughLashes();
  EXPECT_EQ(LashLook(Game().extendedLashLeft), rough);
  EXPECT_EQ(LashLook(Game().extendedLashRight), rough);
  EXPECT_TRUE(Shown(Game().extendedLashLeft));
  // The left lash's place and the right lash's parent are noted before the tweezers move anything,
  // to be compared once the new lashes are on.
  const Vec3 leftAt = Game().extendedLashLeft->transform.Position();
  const engine::Transform* rightParent = Game().extendedLashRight->transform.Parent();

  const double spawned = level.When([] { return static_cast<bool>(EyeLashController::instance); }, 3.0);
  EyeLashController& lashes = *EyeLashController::instance;
  const double offered = level.When([] { return Shown(Ui().EyelashesSelectionPanel); }, 3.0);
  EXPECT_NEAR(offered - spawned, 2.0, 3 * kFrame);
  EXPECT_EQ(lashes.eyeLashLeft, Game().extendedLashLeft);
  EXPECT_EQ(lashes.eyeLashRight, Game().extendedLashRight);
  EXPECT_EQ(level.Plays("LashTweezersClick"), 1u) << "the activity's own sound, with sound on";

  // Touches before the tweezers wait give no pulse and do not hurry them.
  const size_t pulses = haptics::PulseLog::Count();
  ASSERT_TRUE(level.play.Press("EyelashesSelectionPanelPattern2"));
  EXPECT_EQ(level.Plays("IngameSelectionSound"), 1u);
  EXPECT_EQ(lashes.ActiveLashIndex, 2);
  EXPECT_FALSE(Shown(Ui().EyelashesSelectionPanel));
  EXPECT_TRUE(lashes.PluckerAnim->IsInState("PluckerAnimation"));
  EXPECT_EQ(lashes.PluckerAnim->Speed(), EyeLashController::kPluckingSpeed);
  level.Touch();
  EXPECT_EQ(haptics::PulseLog::Count(), pulses);
  EXPECT_EQ(lashes.PluckerAnim->Speed(), EyeLashController::kPluckingSpeed);

  // Only the left lash rides the tweezers.
  level.When([&] { return Game().extendedLashLeft->transform.Parent() == &lashes.PLucker->transform; }, 4.0);
  EXPECT_EQ(level.Plays("EyePluck"), 1u);
  EXPECT_EQ(Game().extendedLashRight->transform.Parent(), rightParent);
  level.When([&] { return lashes.PluckerAnim->IsInState("PluckerReturn"); }, 4.0);
  // Both lashes have the new look by the time the tweezers return, although only the left one was
  // carried off.
  const TexturePtr chosen = lashes.EyelasheTextures[2];
  EXPECT_EQ(LashLook(Game().extendedLashLeft), chosen);
  EXPECT_EQ(LashLook(Game().extendedLashRight), chosen);

  level.When([&] { return lashes.Drag; }, 3.0);
  EXPECT_TRUE(Shown(Ui().SwipeUpIndication));
  EXPECT_EQ(lashes.PluckerAnim->Speed(), 0.0f);
  // With the animation's speed at 0 the position must be exactly the same after two seconds, about
  // 120 frames, so no tolerance is given.
  const Vec3 held = lashes.PLucker->transform.Position();
  level.finger.Seconds(2.0);
  EXPECT_TRUE(lashes.Drag) << "the tweezers wait for the touch";
  EXPECT_EQ(lashes.PLucker->transform.Position(), held);
  EXPECT_FALSE(Shown(Ui().EyelashDone));

  level.Touch();
  EXPECT_EQ(haptics::PulseLog::Count(), pulses + 1);
  EXPECT_EQ(lashes.PluckerAnim->Speed(), EyeLashController::kPlacingSpeed);
  level.When([&] { return !lashes.Drag; }, 2.0);
  EXPECT_EQ(level.Plays("ActivityDone"), 1u);
  EXPECT_FALSE(Shown(Ui().SwipeUpIndication));
  // The left lash was a child of the tweezers, so it has to be handed back to the cat before they
  // are hidden, or it would vanish with them. Its world position is compared with a small
  // tolerance because it has been carried about and placed again.
  EXPECT_EQ(Game().extendedLashLeft->transform.Parent(), &Game().Cat->transform);
  EXPECT_LT(glm::distance(Game().extendedLashLeft->transform.Position(), leftAt), 1e-3f) << "back where it was";
  EXPECT_EQ(Game().extendedLashRight->transform.Parent(), rightParent);
  EXPECT_FALSE(Shown(lashes.PLucker));
  EXPECT_FALSE(lashes.PluckerAnim->Enabled());
  level.finger.Frames(2);
  EXPECT_TRUE(Shown(Ui().EyelashDone));

  // The lash's own chime plays out before the player presses.
  level.When([] { return !SoundManager::instance->efxSource->IsPlaying(); }, 3.0);
  // Installed just before the press, so the single ad counted below can only come from ending this
  // activity.
  auto ads = ScriptedAds::Install();
  ASSERT_TRUE(level.play.Press("EyelashDone"));
  EXPECT_EQ(level.Plays("Donebutton"), 1u);
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_EQ(ads->shown.size(), 1u) << "with the switch off, the first activity of day 1 has its ad break";
  EXPECT_FALSE(Shown(Ui().EyelashDone));
  level.When([] {
    // The current activity can be empty between two activities, so the pointer is tested before
    // its name is read.
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  });
  EXPECT_EQ(LashLook(Game().extendedLashLeft), chosen) << "the new lashes stay";
}

TEST(EyeLashTest, EachTouchWhileTheTweezersWaitIsOnePulse) {
  LashLevel level({{"EyeLashController"}});
  EyeLashController& lashes = level.Waiting(1);
  const size_t pulses = haptics::PulseLog::Count();
  // A touch on the interface (the activity strip) is a press, not the touch they wait for.
  const auto strip = testing_support::ScreenCentre(*level.play.game.World().FindObject("ActivityCount"));
  // The centre is dereferenced below, so the test has to stop here if the object gives none.
  ASSERT_TRUE(strip);
  level.finger.Down(*strip);
  level.finger.Up();
  EXPECT_EQ(haptics::PulseLog::Count(), pulses);
  EXPECT_EQ(lashes.PluckerAnim->Speed(), 0.0f);
  // Two fingers' worth of taps in the frames before the lash is on.
  level.Touch();
  level.Touch();
  // The first touch sets the tweezers moving but Drag stays true until the lash is on, so the
  // second touch still gives a pulse.
  EXPECT_EQ(haptics::PulseLog::Count(), pulses + 2);
  EXPECT_TRUE(lashes.Drag);
}

TEST(EyeLashTest, WithTheRemoteAdBreakSwitchOnTheLashesEndWithoutAnAdBreak) {
  for (const bool adBreak : {true, false}) {
    SCOPED_TRACE(adBreak);
    LashLevel level({{"EyeLashController"}});
    level.Waiting(0);
    // Set while the tweezers wait, so it is in place before the done button is pressed. True means
    // no ad and false means an ad, which is why the last check compares the empty list with the
    // switch itself.
    Game().adBreakCheck = adBreak;
    level.Touch();
    level.When([] { return Shown(Ui().EyelashDone); }, 3.0);
    auto ads = ScriptedAds::Install();
    ASSERT_TRUE(level.play.Press("EyelashDone"));
    EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
    EXPECT_EQ(ads->shown.empty(), adBreak);
  }
}

TEST(EyeLashTest, AStylePickThatCannotBeCarriedOutIsOneErrorLineAndThePanelStays) {
  struct Case {
    const char* handler;
    int index;
    const char* says;
  };
  const Case withLashes[] = {
      {"EyeLashSelector", 4, "4 is not an index of EyelasheTextures (4 entries)"},
      {"EyeLashSelector", -1, "-1 is not an index of EyelasheTextures"},
  };
  const Case withoutLashes[] = {
      {"EyeLashSelector", 0, "EyeLashSelector: there is no eyelash activity to take it"},
      {"eyelashdonepressed", 0, "eyelashdonepressed: there is no eyelash activity to take it"},
  };
  // All four lines are announced before either level exists, so they are expected by the time a
  // handler logs them.
  testing_support::ExpectErrorLines({withLashes[0].says, withLashes[1].says, withoutLashes[0].says, withoutLashes[1].says});
  {
    LashLevel level({{"EyeLashController"}});
    EyeLashController& lashes = level.Start();
    for (const Case& c : withLashes) {
      SCOPED_TRACE(c.index);
      // The message goes straight to the interface object instead of through a button, so that an
      // index outside 0 to 3 can reach the handler.
      Ui().Object().Send(c.handler, c.index);
      EXPECT_EQ(testing_support::ErrorLinesWith(c.says), 1u);
      EXPECT_EQ(level.Plays("IngameSelectionSound"), 0u);
      EXPECT_TRUE(Shown(Ui().EyelashesSelectionPanel));
      EXPECT_TRUE(lashes.PluckerAnim->IsInState("Idle")) << "the tweezers stay put";
    }
    // The panel still works, and the tweezers come back with the lash.
    ASSERT_TRUE(level.play.Press("EyelashesSelectionPanelPattern3"));
    level.When([&] { return lashes.Drag; }, 6.0);
  }
  // The first level ended with its block, so this one runs alone, and its plan has no eyelash
  // activity to take the messages.
  LashLevel level({{"TestActivity"}});
  level.play.Boot();
  for (const Case& c : withoutLashes) {
    SCOPED_TRACE(c.handler);
    Ui().Object().Send(c.handler, c.index);
    EXPECT_EQ(testing_support::ErrorLinesWith(c.says), 1u);
    EXPECT_EQ(level.Plays("IngameSelectionSound") + level.Plays("Donebutton"), 0u);
  }
}

TEST(EyeLashTest, TheScriptedPlayerPutsOnAStyleWhateverItsSeed) {
  for (const uint64_t seed : {2u, 9u}) {
    SCOPED_TRACE(seed);
    LashLevel level({{"EyeLashController"}}, seed);
    level.play.Boot();
    level.When([] { return static_cast<bool>(EyeLashController::instance); }, 3.0);
    // The list is copied, because the activity may be gone by the time the player has finished and
    // the worn texture is looked up.
    const std::vector<TexturePtr> styles = EyeLashController::instance->EyelasheTextures;
    const auto player = TablePlayer(*activity_catalogue::Find("EyeLashController"));
    ASSERT_TRUE(player->IsOnScreen());
    EXPECT_TRUE(player->Play(level.finger));
    EXPECT_TRUE(level.play.HasEvent("D_0_A_0_Completed"));
    const TexturePtr worn = LashLook(Game().extendedLashLeft);
    // The seed may lead to any style, so the test only asks that the worn one is in the list and
    // the same on both eyes.
    EXPECT_NE(std::find(styles.begin(), styles.end(), worn), styles.end());
    EXPECT_EQ(LashLook(Game().extendedLashRight), worn);
  }
}

}  // namespace
