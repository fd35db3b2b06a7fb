/*
 * Checks what GameController and VibrationManager do with stored settings at boot: tool skins,
 * skin tone by day, and the vibration switch. Each test writes its settings before Boot and then
 * reads the singletons.
 */
#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/VibrationManager.h"
#include "kits/haptics/haptics.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"

namespace {

using testing_support::MainSceneGame;

TEST(GameControllerTest, StoredToolSkinsAreShownAndABadIndexFallsBackToSkinZero) {
  // One bad index is reported twice, once for the tool and once for the shop's mark, so both lines
  // are declared before the game starts.
  testing_support::ExpectErrorLines({
      "Stored CurrentHair 99 is not a skin of this tool; skin 0 is shown",
      "Stored CurrentHair 99 is not an item of the shop; item 0 is marked",
  });
  MainSceneGame play;
  // Valid choices surround the bad one, so a boot that stopped at 99 would leave the shower
  // without skin 3.
  play.game.Settings().SetInt("CurrentPaint", 2);
  play.game.Settings().SetInt("CurrentHair", 99);
  play.game.Settings().SetInt("CurrentShower", 3);
  play.Boot();
  GameController& game = *GameController::instance;
  EXPECT_EQ(game.paintBrush->MainTexture(), game.paintBrushTextures[2]);
  EXPECT_EQ(game.hairBrush->MainTexture(), game.hairBrushTextures[0]);
  EXPECT_EQ(play.StoredInt("CurrentHair"), 99);  // the player's choice is left as it was
  // The steps after the bad index still ran.
  EXPECT_EQ(game.shower->MainTexture(), game.showerTextures[3]);
  EXPECT_EQ(game.DressTop->MainTexture(), game.Tops[0]);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Stored CurrentHair 99"));
}

TEST(GameControllerTest, TheFirstThreeDaysUseSkinToneZero) {
  for (int day : {0, 1, 2}) {
    MainSceneGame play;
    play.game.Settings().SetInt("Day", day);
    play.Boot();
    EXPECT_EQ(GameController::instance->skinToneIndex, 0) << day;
    EXPECT_EQ(GameController::instance->FaceMaterial->MainTexture(), GameController::instance->faceTexture[0]);
  }
  // From Day 5 the tone may vary by seed. Twelve seeds must give at least two different tones,
  // without fixing which.
  std::set<int> tones;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    MainSceneGame play({{"TestActivity"}}, 30, seed);
    play.game.Settings().SetInt("Day", 5);
    play.Boot();
    tones.insert(GameController::instance->skinToneIndex);
  }
  EXPECT_GT(tones.size(), 1u);
}

TEST(GameControllerTest, VibrationTurnedOffStaysSilentFromLaunch) {
  MainSceneGame play;
  // A stored 1 is the off state here.
  play.game.Settings().SetInt("vibration", 1);
  play.Boot();
  play.game.Seconds(3.0);  // the title and in-game panels have applied the stored switch
  VibrationManager::instance->Vibrate();
  // The log is not cleared after the boot, so a pulse during those three seconds fails the test
  // too.
  EXPECT_EQ(haptics::PulseLog::Count(), 0u);
}

}  // namespace
