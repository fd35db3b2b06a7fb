/*
 * Plays the braid activity from the first swipe to the activity after it, using a scripted finger
 * and button presses, and checks what the hair's materials, the panels and the holder show on the
 * way. BraidLevel plans the braid followed by a test activity. Its Start, Braided and Finished
 * build on one another, so a test can enter at the stage it needs. Ui(), Game() and the controller
 * are reached through static instances that are dereferenced unchecked, so they may be used only
 * once the game has booted. Delays are measured in game time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/table_player.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/makeover/BackHairBraidController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/BraidTemplate.h"
#include "kits/paint/sphere_brush.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;
using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr double kFrame = 1.0 / 60.0;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
UIManager& Ui() { return *UIManager::instance; }
GameController& Game() { return *GameController::instance; }

// Returns the shared material itself, so a test sees what the object is drawn with. The plane and
// its SurfaceRenderer are used unchecked and must both exist.
std::shared_ptr<engine::Material> Layer(const engine::Ref<SceneObject>& plane, int slot) {
  return plane->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(slot);
}

// A level that starts with the braid, played by swipes, a colour, the spray and Done.
class BraidLevel {
 public:
  // Nothing boots here: the template and the setting are put in place first, so that Start finds
  // both. Without a style, BraidStyle is not written at all, which lets a test tell an absent
  // setting from a stored 0.
  explicit BraidLevel(std::optional<int> style = std::nullopt)
      : play({{"BackHairBraidController", "TestActivity2D"}}), finger(play.game.World(), play.game.Runner()) {
    RegisterBraidTemplate(play.game.World());
    if (style) play.game.Settings().SetInt("BraidStyle", *style);
  }

  // Must stay declared before finger: members are built in declaration order, and finger takes its
  // world and runner from play.
  MainSceneGame play;
  ScriptedFinger finger;

  double Now() { return play.game.World().Time().time; }
  // Returns the game time at which waiting ended, so two results can be subtracted to measure a
  // delay. A timeout is recorded as a failure but does not stop the test.
  double When(const std::function<bool()>& condition, double timeout = 10.0) {
    EXPECT_TRUE(finger.WaitFor(condition, timeout));
    return Now();
  }
  BackHairBraidController& Start() {
    play.Boot();
    When([] { return static_cast<bool>(BackHairBraidController::instance) && Shown(Ui().SwipeLeftIndication); }, 3.0);
    return *BackHairBraidController::instance;
  }
  // A way of 1 swipes right and -1 left. Six moves of 40 carry the finger 240 from x 270, to 510
  // or to 30, while y stays at 520.
  void Swipe(float way) {
    const Vec2 from{270.0f, 520.0f};
    finger.Down(from);
    finger.Frames(1);
    for (int step = 1; step <= 6; ++step) finger.MoveTo(from + Vec2(way * 40.0f * static_cast<float>(step), 0.0f));
    finger.Up();
    finger.Frames(2);
  }
  // Follows whichever hint is showing, so it need not know how many pictures the plait has. The
  // limit of ten ends the loop if BraidDone never comes.
  BackHairBraidController& Braided() {
    BackHairBraidController& braid = Start();
    for (int swipe = 0; swipe < 10 && !braid.BraidDone; ++swipe) {
      Swipe(Shown(Ui().SwipeRightIndication) ? 1.0f : -1.0f);
      finger.Seconds(0.6);
    }
    When([] { return Shown(Ui().BraidPaintPanel); }, 2.0);
    return braid;
  }
  // Coloured, Done pressed, until the closing Done shows.
  BackHairBraidController& Finished(int colour) {
    BackHairBraidController& braid = Braided();
    // Colour 3 presses the button named BraidColour3. The spray's Done is due 4 s after a pick, so
    // the wait that follows allows 5.
    EXPECT_TRUE(play.Press("BraidColour" + std::to_string(colour)));
    When([] { return Shown(Ui().BraidSprayDone); }, 5.0);
    EXPECT_TRUE(play.Press("BraidSprayDone"));
    When([] { return Shown(Ui().HairBraidColorDone); }, 4.0);
    return braid;
  }
  // True once the spawned copy of the plan's second entry is the current activity; with no current
  // activity the answer is false.
  bool NextActivityRuns() {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity2D(Clone)";
  }
};

TEST(BraidTest, EachSwipePlaitsOnePictureFurtherAndTheLastFinishesThePlait) {
  BraidLevel level;
  BackHairBraidController& braid = level.Start();
  // The first picture is up from the start, so N pictures take N - 1 swipes to show and one more
  // to finish. With 4 pictures, swipes 1 to 3 bring up pictures 1 to 3 and the fourth sets
  // BraidDone.
  const size_t pictures = braid.BraidSprites.size();
  ASSERT_GE(pictures, 3u);
  EXPECT_EQ(Layer(braid.BraidHairPlane, 0)->MainTexture(), braid.BraidSprites[0]);
  EXPECT_EQ(Layer(braid.SpritePlane, 0)->MainTexture(), braid.BackHairs);
  EXPECT_FLOAT_EQ(Layer(braid.SpritePlane, 1)->MainColor().a, 0.0f);
  EXPECT_FALSE(Shown(Game().MainCamera3D));
  for (size_t swipe = 1; swipe < pictures; ++swipe) {
    SCOPED_TRACE(swipe);
    // Read before the swipe, because the swipe swaps the hints and both later checks compare
    // against the old state.
    const bool leftBefore = Shown(Ui().SwipeLeftIndication);
    level.Swipe(leftBefore ? -1.0f : 1.0f);
    EXPECT_EQ(braid.CurrentTextureIndex, static_cast<int>(swipe));
    EXPECT_EQ(Shown(Ui().SwipeLeftIndication), !leftBefore) << "the hints swap";
    EXPECT_EQ(Shown(Ui().SwipeRightIndication), leftBefore);
    // The index moves on with the swipe itself, but the pictures are compared only after this
    // pause, when both slots must hold the same one.
    level.finger.Seconds(0.6);
    EXPECT_EQ(Layer(braid.BraidHairPlane, 0)->MainTexture(), braid.BraidSprites[swipe]);
    EXPECT_EQ(Layer(braid.BraidHairPlane, 1)->MainTexture(), braid.BraidSprites[swipe]);
  }
  EXPECT_FALSE(braid.BraidDone);
  level.Swipe(1.0f);
  EXPECT_TRUE(braid.BraidDone);
  level.When([] { return Shown(Ui().BraidPaintPanel); }, 2.0);
  EXPECT_FALSE(Shown(braid.BraidHairPlane));
  EXPECT_FALSE(Shown(Ui().SwipeLeftIndication));
  EXPECT_FALSE(Shown(Ui().SwipeRightIndication));
  EXPECT_EQ(Layer(braid.SpritePlane, 1)->MainTexture(), braid.BraidSprites.back());
  EXPECT_FLOAT_EQ(Layer(braid.PaintSpritePanel, 0)->MainColor().a, 0.7f);
  level.Swipe(-1.0f);
  EXPECT_EQ(braid.CurrentTextureIndex, static_cast<int>(pictures) - 1) << "later swipes do nothing";
}

TEST(BraidTest, TheHolderWearsTheBraidTheWashPicked) {
  struct Case {
    std::optional<int> style;
    int shown;
  };
  // The list index runs opposite to the setting: a stored 1 wears entry 0, while a stored 0 and an
  // absent setting both wear entry 1.
  for (const Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.style ? std::to_string(*c.style) : "missing");
    // Ending the spray logs an error line containing SprayDone, so it is announced before the
    // level runs.
    testing_support::ExpectErrorLines({"SprayDone"});
    BraidLevel level(c.style);
    BackHairBraidController& braid = level.Finished(3);
    const auto& worn = *Game().BackHairSprite->GetComponent<engine::SurfaceRenderer>();
    EXPECT_TRUE(worn.Enabled());
    EXPECT_TRUE(Game().BackHairSprite->ActiveSelf());
    // Braids and BraidsMask are read with the same index: slot 0 takes the picture, and slot 1 its
    // mask, tinted with the picked colour.
    EXPECT_EQ(worn.SharedMaterial(0)->MainTexture(), braid.Braids[static_cast<size_t>(c.shown)]);
    EXPECT_EQ(worn.SharedMaterial(1)->MainTexture(), braid.BraidsMask[static_cast<size_t>(c.shown)]);
    EXPECT_EQ(worn.SharedMaterial(1)->MainColor(), braid.HairColors[3]);
    EXPECT_FALSE(Shown(braid.SpritePlane));
  }
}

// Each pick used to schedule its own Done: a pick just before Done showed it again later.
TEST(BraidTest, OnlyTheLatestPickOffersDoneAndTheSprayEndsOnce) {
  testing_support::ExpectErrorLines({"SprayDone"});
  BraidLevel level;
  BackHairBraidController& braid = level.Braided();
  ASSERT_TRUE(level.play.Press("BraidColour0"));
  const double picked = level.Now();
  const double offered = level.When([] { return Shown(Ui().BraidSprayDone); }, 5.0);
  EXPECT_NEAR(offered - picked, 4.0, 3 * kFrame);
  const float canX = braid.HairSpray->transform.LocalPosition().x;
  EXPECT_NEAR(canX, -3.607f, 1e-3f);
  // This pick comes while the first one's Done is on show. Colour and brush must change at once,
  // but the can is already in place.
  ASSERT_TRUE(level.play.Press("BraidColour1"));
  EXPECT_EQ(braid.CurrentColorIndex, 1);
  EXPECT_EQ(braid.HairSprayPainter->GetComponent<paint::SphereBrush>()->blendMode.color, braid.HairColors[1]);
  level.When([] { return Shown(Ui().BraidSprayDone); }, 5.0);
  EXPECT_NEAR(braid.HairSpray->transform.LocalPosition().x, canX, 1e-3f) << "the can does not move again";
  ASSERT_TRUE(level.play.Press("BraidSprayDone"));
  // Sent straight to the handlers, so a second Done and a late pick arrive whatever the panel
  // offers. The 4.5 s wait outlasts the 4 s after which a pick would show Done again.
  Ui().Object().Send("BraidPaintDonePressed");
  Ui().Object().Send("BraidPaintSelectindex", 2);
  level.finger.Seconds(4.5);
  EXPECT_FALSE(Shown(Ui().BraidSprayDone));
  EXPECT_EQ(testing_support::ErrorLinesWith("SprayDone"), 1u);
}

// A missing part used to end the spray's routine before the Done button, leaving nothing to press.
TEST(BraidTest, WithoutTheHolderTheBraidStillEndsThroughItsDone) {
  testing_support::ExpectErrorLines({"SprayDone", "the reference is not set"});
  BraidLevel level;
  level.Braided();
  // Cleared only after the plait is finished, so the swipes run as usual and just the dressing of
  // the holder meets the empty reference.
  Game().BackHairSprite = nullptr;
  auto ads = ScriptedAds::Install();
  ASSERT_TRUE(level.play.Press("BraidColour0"));
  level.When([] { return Shown(Ui().BraidSprayDone); }, 5.0);
  ASSERT_TRUE(level.play.Press("BraidSprayDone"));
  level.When([] { return Shown(Ui().HairBraidColorDone); }, 4.0);
  EXPECT_GT(testing_support::ErrorLinesWith("Dressing the holder in the braid"), 0u);
  ASSERT_TRUE(level.play.Press("HairBraidColorDone"));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"});
  level.When([&] { return level.NextActivityRuns(); }, 6.0);
}

TEST(BraidTest, OnlyStrokesMovingBothWaysSprayTheColour) {
  struct Case {
    const char* stroke;
    Vec2 step;
    bool sprays;
  };
  const Case cases[] = {
      {"diagonal", {6.0f, 6.0f}, true},
      {"sideways", {6.0f, 0.0f}, false},
      {"up and down", {0.0f, 6.0f}, false},
  };
  BraidLevel level;
  BackHairBraidController& braid = level.Braided();
  ASSERT_TRUE(level.play.Press("BraidColour0"));
  // Painting must already be on, or the two strokes that spray nothing would pass for the wrong
  // reason.
  level.When([&] { return braid.HairPainting; }, 3.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke);
    const Vec2 from{200.0f, 420.0f};
    level.finger.Down(from);
    level.finger.Frames(1);
    for (int frame = 1; frame <= 3; ++frame) level.finger.MoveTo(from + c.step * static_cast<float>(frame));
    // Read with the finger still down, since lifting it stops the particles.
    EXPECT_EQ(braid.haircolorparticles->IsPlaying(), c.sprays);
    level.finger.Up();
    level.finger.Frames(1);
    EXPECT_FALSE(braid.haircolorparticles->IsPlaying());
  }
}

TEST(BraidTest, TheScriptedPlayerBraidsAndColoursTheHair) {
  testing_support::ExpectErrorLines({"SprayDone"});
  BraidLevel level(1);
  // Taken before the player runs and held as a shared pointer, so it can still be compared once
  // the next activity has replaced the braid.
  const TexturePtr wanted = level.Start().Braids[0];
  const auto player = TablePlayer(*activity_catalogue::Find("BackHairBraidController"));
  ASSERT_TRUE(player->IsOnScreen());
  EXPECT_TRUE(player->Play(level.finger));
  level.When([&] { return level.NextActivityRuns(); }, 6.0);
  EXPECT_EQ(Game().BackHairSprite->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture(), wanted);
}

}  // namespace
