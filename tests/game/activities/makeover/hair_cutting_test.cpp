/*
 * Plays the hair cutting activity in a simulated level and checks what the cutter, the hair
 * picture, the sounds and the end of the activity do. A cutter is picked on the panel, slides in,
 * follows the finger, and Done leaves the hair on the cat while the level moves on. The helper
 * class mirrors these stages, each helper building on the one before, so a test starts from the
 * stage it needs. The tests read state through the static instances of the activity and the game's
 * controllers. The sound setting has to be written before the activity starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/mesh_renderer.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/FrontHairGestures.h"
#include "game/activities/makeover/HairCutting2D.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/HairCuttingTemplate.h"
#include "kits/paint/paintable_texture.h"
#include "kits/touch/finger_updater.h"
#include "tests/support/expected_errors.h"
#include "tests/game/activities/makeover/hair_level.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::HairLevel;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;
using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr double kFrame = 1.0 / 60.0;
// Far enough from the edges for the strokes below, which move 60 pixels to either side.
const Vec2 kFingerStart{270.0f, 480.0f};

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
UIManager& Ui() { return *UIManager::instance; }
GameController& Game() { return *GameController::instance; }

// Slot 0 starts as the normal hair and slot 1 as the rough strands that the brush wipes away.
// After Done both show the straight hair.
TexturePtr Layer(const HairCutting2D& cut, int slot) {
  return cut.SpritePlane->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(slot)->MainTexture();
}

// The cutter can be dragged only while this component is enabled, so it marks both the end of the
// slide and the effect of Done.
bool Following(const HairCutting2D& cut) { return cut.HairBrush->GetComponent<touch::FingerUpdater>()->Enabled(); }

// A level that starts with the hair cut, played through the panel, a finger and Done.
class HairCut : public HairLevel {
 public:
  // The template is registered here, before any test boots the level, so the activity can be found
  // when its turn comes.
  explicit HairCut(MainSceneGame::LevelPlan levels = {{"HairCutting2D", "TestActivity2D"}}) : HairLevel(std::move(levels)) {
    RegisterHairCuttingTemplate(play.game.World());
  }


  HairCutting2D& Start() {
    play.Boot();
    // Waits for the panel as well as the instance, because the next thing a test does is press one
    // of the panel's buttons.
    When([] { return static_cast<bool>(HairCutting2D::instance) && Shown(Ui().hairCutterSelectionPanel); }, 3.0);
    return *HairCutting2D::instance;
  }
  HairCutting2D& Pick(int cutter) {
    HairCutting2D& cut = Start();
    EXPECT_TRUE(play.Press("HairCutter" + std::to_string(cutter)));
    return cut;
  }
  // Picked, slid in and in hand.
  HairCutting2D& InHand(int cutter) {
    HairCutting2D& cut = Pick(cutter);
    When([&] { return Following(cut); }, 3.0);
    return cut;
  }
  // Call it only once the cutter is in hand: it dereferences the running activity, and before that
  // the cutter does not follow the finger.
  void Sweep(const std::vector<Vec3>& points) {
    const HairCutting2D& cut = *HairCutting2D::instance;
    gestures::Sweep(finger, front_hair_gestures::CloseUp(), *cut.HairBrush, cut.painter.Get(), points);
  }
};

TEST(HairCuttingTest, APickSlidesTheCutterInAndDoneLeavesStraightHairOnTheCatUncut) {
  HairCut level;
  // Zero means that sound effects are on; the last test writes 1 to silence them.
  level.play.game.Settings().SetInt("Sound", 0);
  HairCutting2D& cut = level.Start();
  EXPECT_FALSE(Shown(Game().MainCamera3D));
  EXPECT_TRUE(Shown(Game().MainCamera2D));
  EXPECT_FALSE(Shown(Game().ActiveHairs));
  EXPECT_EQ(Layer(cut, 0), cut.NormalHair);
  EXPECT_EQ(Layer(cut, 1), cut.RoughHairs);
  EXPECT_TRUE(cut.SpritePlane->GetComponent<paint::PaintableTexture>()->Enabled());
  EXPECT_EQ(level.Plays("HairCuttingOpening"), 1u);

  ASSERT_TRUE(level.play.Press("HairCutter1"));
  const double picked = level.Now();
  EXPECT_EQ(level.Plays("IngameSelectionSound"), 0u) << "the cutter panel plays no sound";
  EXPECT_FALSE(Shown(Ui().hairCutterSelectionPanel));
  EXPECT_TRUE(Shown(cut.HairBrush->Child(1)));
  EXPECT_FALSE(Shown(cut.HairBrush->Child(0)));
  // The activity's animator is that of the picked cutter, so the speed checked next belongs to the
  // visible blades.
  EXPECT_EQ(cut.Scissor.Get(), cut.HairBrush->Child(1)->GetComponent<engine::Animator>());
  EXPECT_EQ(cut.Scissor->Speed(), 0.0f) << "the blades hold still until the finger is down";
  EXPECT_TRUE(Shown(Ui().HairCutFrontIndication));

  // The cutter cannot be dragged while it slides in.
  const double taken = level.When([&] { return Following(cut); }, 3.0);
  EXPECT_NEAR(taken - picked, 2.0, 2 * kFrame);
  EXPECT_NEAR(cut.HairBrush->transform.LocalPosition().x, -3.607f, 1e-3f);
  // The 5 s count from the pick, not from the end of the slide; about 3 s of them are left here.
  const double offered = level.When([] { return Shown(Ui().CuttingDone); }, 5.0);
  EXPECT_NEAR(offered - picked, 5.0, 2 * kFrame);

  // Installed just before Done, so the list holds only what was shown from the press on.
  auto ads = ScriptedAds::Install();
  // A reference that tests false once its object is destroyed, which is how the test can tell
  // later that the hair outlived its activity.
  engine::Ref<SceneObject> plane = cut.SpritePlane;
  ASSERT_TRUE(level.play.Press("CuttingDone"));
  const double pressed = level.Now();
  EXPECT_EQ(level.Plays("Donebutton"), 1u);
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1) << "reported as Done is pressed";
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"});
  EXPECT_TRUE(cut.isCuttingDone);
  EXPECT_FALSE(Following(cut));
  EXPECT_FALSE(Shown(Ui().CuttingDone));
  EXPECT_FALSE(Shown(Ui().HairCutFrontIndication));
  EXPECT_EQ(Layer(cut, 0), cut.StraightHairs);
  EXPECT_EQ(Layer(cut, 1), cut.StraightHairs);
  // The plane itself moves under the cat's hair holder with its local position and scale reset, so
  // it takes its place from the holder.
  EXPECT_EQ(plane->Parent(), Game().FrontHairSprite.Get());
  EXPECT_EQ(plane->transform.LocalPosition(), Vec3(0.0f));
  EXPECT_EQ(plane->transform.LocalScale(), Vec3(1.0f));
  EXPECT_TRUE(Game().FrontHairSprite->ActiveSelf());

  // The result is ignored because the button is already hidden. A second press must not report the
  // activity again, as the count of 1 below confirms.
  level.play.Press("CuttingDone");
  ads->shown.clear();
  level.When([&] { return level.NextActivityRuns(); }, 6.0);
  EXPECT_GT(level.Now() - pressed, 2.0 + 2.0) << "2 s of real time, then the game controller's 2 s";
  EXPECT_TRUE(plane) << "the cut hair outlives the activity";
  EXPECT_TRUE(Shown(plane));
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_TRUE(ads->shown.empty());
}

TEST(HairCuttingTest, HairFallsAndTheCutSoundsOnlyOnLeftwardStrokesWhileTheBladesSnipWheneverTheFingerIsDown) {
  struct Case {
    const char* stroke;
    float moveX;
    bool touchInput;
    bool falls;
  };
  const Case cases[] = {
      {"to the left", -12.0f, true, true},
      {"to the right", 12.0f, true, false},
      {"held still", 0.0f, true, false},
      {"to the left, touch input off", -12.0f, false, false},
  };
  // One level serves all the strokes, so each pass must leave the cutter idle for the next, which
  // the checks after the finger lifts make sure of.
  HairCut level;
  HairCutting2D& cut = level.InHand(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke);
    // Set on every pass, so the case with touch input off does not depend on the cases before it.
    Ui().TouchInput->SetActive(c.touchInput);
    const size_t sounds = level.Plays("Cutting");
    level.finger.Down(kFingerStart);
    level.finger.Frames(1);
    // Checked before any movement, since the blades depend on the finger being down and not on its
    // direction.
    EXPECT_EQ(cut.Scissor->Speed(), 1.0f);
    EXPECT_TRUE(Shown(cut.painter));
    Vec2 at = kFingerStart;
    // Five moves of 12 pixels take the finger from x = 270 to 210 or 330; a case of 0 repeats the
    // same point and counts as held still.
    for (int frame = 0; frame < 5; ++frame) {
      at.x += c.moveX;
      level.finger.MoveTo(at);
    }
    EXPECT_EQ(cut.Hairparticles->IsPlaying(), c.falls);
    // Comparing with the expected flag covers both outcomes: more sounds than before when hair
    // falls, and no new one otherwise.
    EXPECT_EQ(level.Plays("Cutting") > sounds, c.falls);
    level.finger.Up();
    level.finger.Frames(1);
    EXPECT_EQ(cut.Scissor->Speed(), 0.0f);
    EXPECT_FALSE(Shown(cut.painter));
    EXPECT_FALSE(cut.Hairparticles->IsPlaying());
    // The cutting sound has to stop with the stroke and not play on to its end.
    EXPECT_FALSE(SoundManager::instance->efxSource->IsPlaying());
  }
}

TEST(HairCuttingTest, LeftwardStrokesWipeTheShaggyStrandsOffTheFringe) {
  HairCut level;
  HairCutting2D& cut = level.InHand(2);
  auto& strands = *cut.SpritePlane->GetComponent<paint::PaintableTexture>();
  level.Sweep(front_hair_gestures::LeftwardRows(*cut.SpritePlane));
  ASSERT_NE(strands.Current(), nullptr) << "the brush reached the strands";
  int wiped = 0;
  const engine::Texture& before = *cut.RoughHairs;
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      wiped += before.GetPixel(x, y).a > 0 && strands.Current()->GetPixel(x, y).a == 0;
  EXPECT_GT(wiped, 1000);
}

TEST(HairCuttingTest, TheNextCutTakesTheKeptHairOffTheHolderBeforeItPreparesItsOwn) {
  // One level with the same activity twice, so the second cut meets the hair that the first left
  // on the holder.
  HairCut level(MainSceneGame::LevelPlan{{"HairCutting2D", "HairCutting2D"}});
  HairCutting2D& first = level.Pick(0);
  engine::Ref<SceneObject> kept = first.SpritePlane;
  level.When([] { return Shown(Ui().CuttingDone); }, 6.0);
  ASSERT_TRUE(level.play.Press("CuttingDone"));
  // Activity numbers start at 0, so 1 is the second cut. The instance alone could still be the
  // first one.
  level.When([] { return LevelManager::Instance->CurrentActivityNum == 1 && HairCutting2D::instance; }, 8.0);
  level.finger.Frames(2);
  EXPECT_FALSE(kept) << "the earlier plane is gone";
  EXPECT_EQ(Game().FrontHairSprite->ChildCount(), 0);
  EXPECT_FALSE(Game().FrontHairSprite->ActiveSelf());
  EXPECT_EQ(Layer(*HairCutting2D::instance, 1), HairCutting2D::instance->RoughHairs);
}

TEST(HairCuttingTest, APanelButtonWithNoCutterBehindItIsRefusedAndThePanelStays) {
  testing_support::ExpectErrorLines({"there is no cutter 3"});
  HairCut level;
  HairCutting2D& cut = level.Start();
  // Adds a button for index 3 to the real panel, wired to the same handler as the others.
  scenekit::Button(*Ui().hairCutterSelectionPanel, "HairCutter3", "SCISSORS 4", scenekit::Box::At({0, 0}, {100, 100}),
                   &Ui().Object(), "HairCutterSelection", 3);
  ASSERT_TRUE(level.play.Press("HairCutter3"));
  EXPECT_EQ(testing_support::ErrorLinesWith("there is no cutter 3"), 1u);
  EXPECT_TRUE(Shown(Ui().hairCutterSelectionPanel));
  EXPECT_FALSE(Shown(cut.HairBrush));
  // Longer than the 5 s after which Done appears following a valid pick, so the refused one has
  // not started that wait.
  level.finger.Seconds(5.5);
  EXPECT_FALSE(Shown(Ui().CuttingDone));
  // The panel still has to work after the refusal, so a valid cutter is picked from it.
  ASSERT_TRUE(level.play.Press("HairCutter2"));
  EXPECT_TRUE(Shown(cut.HairBrush->Child(2)));
}

TEST(HairCuttingTest, ACutWithNoFrontHairHolderStillEndsAndTheLevelGoesOn) {
  testing_support::ExpectErrorLines({"FrontHairSprite", "Clearing the last front hair", "Keeping the hair on the cat",
                                     "Showing the kept hair"});
  HairCut level;
  level.play.Boot();
  // The holder is cleared as soon as the game controller exists and before the cut's panel
  // appears, so it is already missing when the player picks a cutter.
  level.When([] { return static_cast<bool>(GameController::instance); }, 1.0);
  Game().FrontHairSprite = {};
  level.When([] { return Shown(Ui().hairCutterSelectionPanel); }, 3.0);
  ASSERT_TRUE(level.play.Press("HairCutter0"));
  level.When([] { return Shown(Ui().CuttingDone); }, 6.0);
  ASSERT_TRUE(level.play.Press("CuttingDone"));
  HairCutting2D& cut = *HairCutting2D::instance;
  EXPECT_EQ(Layer(cut, 0), cut.StraightHairs);
  level.finger.Seconds(2.1);
  // Leaving takes the cutter to x = -12 within about 2 s of Done, even though keeping the hair has
  // failed by then.
  EXPECT_NEAR(cut.HairBrush->transform.LocalPosition().x, -12.0f, 1e-3f) << "the cutter still leaves";
  level.When([&] { return level.NextActivityRuns(); }, 6.0);
  EXPECT_GE(testing_support::ErrorLinesWith("Keeping the hair on the cat"), 1u);
}

TEST(HairCuttingTest, WithSoundEffectsOffTheOpeningSoundStaysSilent) {
  HairCut level;
  // Written before the start, because the opening sound belongs to the activity's first moments.
  level.play.game.Settings().SetInt("Sound", 1);
  level.Start();
  EXPECT_EQ(level.Plays("HairCuttingOpening"), 0u);
}

}  // namespace
