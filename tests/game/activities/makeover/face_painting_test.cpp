/*
 * Follows face painting from the colour panel through one tap on the face to the done button,
 * reading the displayed material at each stage. Start boots and waits for the panel, and Pick adds
 * the colour press, after which Active is true and the face waits for its tap. An accepted tap
 * clears Active, disables the face's collider and starts a ripple from the old texture to the
 * chosen one. After the done press that texture is the main one on both the displayed face and
 * FaceMaterial. The other tests cover taps that miss, leaving in mid-ripple and requests that
 * cannot be met.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/renderer.h"
#include "game/activities/makeover/FacePaintingController.h"
#include "game/activities/makeover/RippleSurface.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/FacePaintingTemplate.h"
#include "tests/support/activity_level.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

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
// A tap has to meet this collider to count, and an accepted tap disables it, so its state tells
// whether the face can still be tapped.
engine::BoxCollider& FaceCollider() { return *Game().FACE2->GetComponent<engine::BoxCollider>(); }
engine::Material& DisplayMaterial() { return *Game().FACE2->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0); }

// A level of face painting in the salon, played through its buttons and a finger.
class FacePainting : public testing_support::ActivityLevel {
 public:
  // The adjustment is handed to the template and lets a test change the controller that a level
  // will use. Left empty, the template stays as it is.
  explicit FacePainting(MainSceneGame::LevelPlan levels = {{"FacePaintingController", "TestActivity"}},
                        std::function<void(FacePaintingController&)> adjust = {}, uint64_t seed = 1)
      : ActivityLevel(std::move(levels), seed) {
    RegisterFacePaintingTemplate(play.game.World(), std::move(adjust));
  }

  // Projects the face at the moment of the call, so ask for it right before the tap and do not
  // keep it across a change of view.
  Vec2 FaceMiddle() { return OnScreen(Game().FACE2->transform.Position()); }
  void Tap(Vec2 at) {
    // The finger stays down for one frame and a further frame runs after it lifts, so the activity
    // gets to see both the press and its result before the caller checks anything.
    finger.Down(at);
    finger.Frames(1);
    finger.Up();
    finger.Frames(1);
  }

  // Boots the salon and waits for the colours, as the level brings them.
  FacePaintingController& Start() {
    play.Boot();
    When([] { return static_cast<bool>(FacePaintingController::instance); }, 3.0);
    When([] { return Shown(Ui().FacePaintingPanel); }, 3.0);
    return *FacePaintingController::instance;
  }
  FacePaintingController& Pick(int colour) {
    FacePaintingController& painting = Start();
    EXPECT_TRUE(play.Press("FacePaintingPanelPattern" + std::to_string(colour)));
    return painting;
  }
};

// The patterns are painted on the fur of the cat's own tone and fade out before the rim of
// the face picture, so a painted face shows no square edge on the head.
TEST(FacePaintingTest, ThePatternsArePaintedOnTheCatsToneAndFadeOutBeforeTheRimOfTheFace) {
  bool sawAnotherTone = false;
  // Tries seeds 1 to 19 until one gives a tone other than 0. Levels with tone 0 on the way are
  // checked as well, and if no seed gives another tone the last expectation fails, so the test
  // cannot pass on the first tone alone.
  for (uint64_t seed = 1; seed < 20 && !sawAnotherTone; ++seed) {
    FacePainting level({{"FacePaintingController", "TestActivity"}}, {}, seed);
    level.play.game.Settings().SetInt("Day", 5);
    const FacePaintingController& painting = level.Start();
    const int tone = Game().skinToneIndex;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", tone " << tone);
    sawAnotherTone = tone != 0;
    const engine::Texture& face = *Game().faceTexture.at(static_cast<size_t>(tone));
    const int w = face.Width(), h = face.Height();
    // With no patterns the loop below would check nothing and still pass.
    ASSERT_FALSE(painting.FacePaintTextures.empty());
    for (const TexturePtr& pattern : painting.FacePaintTextures) {
      SCOPED_TRACE(pattern->Name());
      // The sample points are worked out from the face's size, so they mean the same place on the
      // pattern only if the sizes agree.
      ASSERT_EQ(pattern->Width(), w);
      EXPECT_EQ(pattern->GetPixel(2, h / 2), face.GetPixel(2, h / 2)) << "the left rim keeps the fur";
      EXPECT_EQ(pattern->GetPixel(w / 2, 2), face.GetPixel(w / 2, 2)) << "the top rim keeps the fur";
      // The product is formed before the division, as 62 / 100 alone would be 0 in whole numbers.
      // On a picture of 512 by 512 the point is (128, 317).
      EXPECT_NE(pattern->GetPixel(w / 4, h * 62 / 100), face.GetPixel(w / 4, h * 62 / 100)) << "the cheek is painted";
    }
  }
  EXPECT_TRUE(sawAnotherTone);
}

TEST(FacePaintingTest, APickATapAndDoneLeaveTheNewFaceOnBothFaces) {
  FacePainting level;
  level.play.Boot();
  const double spawned = level.When([] { return static_cast<bool>(FacePaintingController::instance); }, 3.0);
  FacePaintingController& painting = *FacePaintingController::instance;
  // One frame lets the new activity take note of the face's present look, which previousColor must
  // hold from here on.
  level.finger.Frames(1);
  const TexturePtr before = painting.previousColor;
  ASSERT_TRUE(before);
  EXPECT_EQ(DisplayMaterial().GetTexture(RippleSurface::kBaseColor), before) << "the face starts in its own look";
  EXPECT_TRUE(FaceCollider().Enabled());
  EXPECT_FALSE(painting.Active);
  const double offered = level.When([] { return Shown(Ui().FacePaintingPanel); }, 3.0);
  EXPECT_NEAR(offered - spawned, 2.0, 3 * kFrame);

  // Installed before the pick and kept to the end, so an ad at any stage of the activity would
  // show up in the list.
  auto ads = ScriptedAds::Install();
  ASSERT_TRUE(level.play.Press("FacePaintingPanelPattern2"));
  EXPECT_EQ(level.Plays("btnsound"), 1u);
  const TexturePtr chosen = painting.FacePaintTextures[2];
  EXPECT_EQ(painting.rippleColor, chosen);
  EXPECT_TRUE(painting.Active);
  EXPECT_FALSE(Shown(Ui().FacePaintingPanel));
  EXPECT_TRUE(Shown(Ui().FacePaintIndication));

  // Kept in a variable because the ripple's centre is later compared with this very point.
  const Vec2 tapped = level.FaceMiddle();
  level.Tap(tapped);
  // Read after Tap has run its two frames, so it lies slightly later than the tap itself. The
  // three frames allowed on the two seconds cover that.
  const double tappedAt = level.Now();
  EXPECT_FALSE(painting.Active);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Info, "hakunamata"));
  EXPECT_FALSE(FaceCollider().Enabled()) << "only one tap counts";
  EXPECT_FALSE(Shown(Ui().FacePaintIndication));
  // One ripple: it starts from the old face, at the point of the face that was tapped.
  EXPECT_EQ(DisplayMaterial().GetTexture(RippleSurface::kBaseColor), before);
  EXPECT_EQ(DisplayMaterial().GetTexture(RippleSurface::kRippleColor), chosen);
  const engine::Vec4 centre = DisplayMaterial().GetVector(RippleSurface::kRippleCenter);
  EXPECT_EQ(centre.w, 0.0f);
  // The centre is a point in the world, so projecting it back must give the tapped pixel, to
  // within one pixel each way.
  const Vec2 centreOnScreen = level.OnScreen(Vec3(centre));
  EXPECT_NEAR(centreOnScreen.x, tapped.x, 1.0f);
  EXPECT_NEAR(centreOnScreen.y, tapped.y, 1.0f);
  // Every point along the camera's line of sight projects to the same pixel, so this distance
  // check is what shows that the centre lies at the face's depth.
  EXPECT_LT(glm::length(Vec3(centre) - Game().FACE2->transform.Position()), 1.0f);

  const double done = level.When([] { return Shown(Ui().FacePaintDone); }, 3.0);
  EXPECT_NEAR(done - tappedAt, 2.0, 3 * kFrame);
  ASSERT_TRUE(level.play.Press("FacePaintDone"));
  EXPECT_EQ(level.Plays("btnsound"), 2u);
  level.When([] { return !FacePaintingController::instance; }, 3.0);
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_TRUE(ads->shown.empty()) << "the face painting asks for no ad break";
  const auto* display = Game().FACE2->GetComponent<engine::SurfaceRenderer>();
  EXPECT_EQ(display->SharedMaterial(0)->MainTexture(), chosen);
  EXPECT_EQ(Game().FaceMaterial->MainTexture(), chosen);
  EXPECT_FALSE(Shown(Ui().FacePaintDone));
  level.When([] {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  });
}

TEST(FacePaintingTest, ATapThatMeetsAnythingButTheFaceIsAMissAndDisablesNothing) {
  FacePainting level;
  FacePaintingController& painting = level.Pick(1);
  // A collider halfway between the camera and the face, covering the middle of the face.
  const Vec3 eye = engine::Camera::Main(level.play.game.World())->Object().transform.Position();
  const Vec3 face = Game().FACE2->transform.Position();
  SceneObject& shield = level.play.game.World().CreateObject("Shield");
  // At half the distance an object covers twice its own size on the face, so this box, 1 unit
  // wide, hides about 2 units of it.
  shield.transform.SetPosition(0.5f * (eye + face));
  auto& cover = shield.AddComponent<engine::BoxCollider>();
  cover.SetSize({1.0f, 1.0f, 0.2f});
  // The ripple texture is noted before the misses, because a ripple that started by mistake would
  // replace it.
  const TexturePtr before = DisplayMaterial().GetTexture(RippleSurface::kRippleColor);

  struct Case {
    const char* what;
    // A function and not a fixed point, so the place on the screen is worked out just before its
    // tap.
    std::function<Vec2()> where;
  };
  const Case cases[] = {
      {"the collider in front of the face", [&] { return level.FaceMiddle(); }},
      {"nothing at all, beside the cat", [&] { return level.OnScreen(face + Vec3(12.0f, 0.0f, 0.0f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level.Tap(c.where());
    EXPECT_TRUE(painting.Active) << "the face still waits for its tap";
    EXPECT_EQ(DisplayMaterial().GetTexture(RippleSurface::kRippleColor), before) << "no ripple started";
    EXPECT_TRUE(FaceCollider().Enabled());
    // An accepted tap disables the face's collider, so this makes sure that a miss does not
    // disable whatever it hit instead.
    EXPECT_TRUE(cover.Enabled());
    EXPECT_TRUE(Shown(Ui().FacePaintIndication));
  }
  EXPECT_FALSE(engine::DebugLog::Contains(engine::LogLevel::Info, "hakunamata"));
  // With the way clear the next tap counts.
  shield.SetActive(false);
  level.Tap(level.FaceMiddle());
  EXPECT_FALSE(painting.Active);
  EXPECT_EQ(DisplayMaterial().GetTexture(RippleSurface::kRippleColor), painting.FacePaintTextures[1]);
  EXPECT_TRUE(cover.Enabled());
}

TEST(FacePaintingTest, HomeWhileTheRippleRunsOffersNoDoneInTheReloadedSalon) {
  FacePainting level;
  level.Pick(0);
  level.Tap(level.FaceMiddle());
  // The done button comes two seconds after the tap, so after one second it is still due when the
  // salon is left.
  level.finger.Seconds(1.0);
  // A plain pointer, used only to tell the old manager from the new one. It must not be
  // dereferenced after the reload.
  const UIManager* before = UIManager::instance.Get();
  ASSERT_TRUE(level.play.Press("HomeButton"));
  level.When([before] { return UIManager::instance && UIManager::instance.Get() != before; }, 6.0);
  // Watches 240 frames, or 4 seconds, well past the one second that was left. Looking at each
  // frame also catches a button that shows only briefly.
  for (int i = 0; i < 4 * 60; ++i) {
    level.finger.Frames(1);
    ASSERT_FALSE(Shown(Ui().FacePaintDone)) << "after " << i << " frames";
  }
}

TEST(FacePaintingTest, AColourPickThatCannotBeCarriedOutIsOneErrorLineAndThePanelStays) {
  struct Case {
    const char* handler;
    int index;
    const char* says;
  };
  const Case withPainting[] = {
      {"FacePaintSelect", 4, "4 is not an index of FacePaintTextures (4 entries)"},
      {"FacePaintSelect", -1, "-1 is not an index of FacePaintTextures"},
  };
  const Case withoutPainting[] = {
      {"FacePaintSelect", 0, "FacePaintSelect: there is no face painting to take it"},
      {"FacePaintDonePressed", 0, "FacePaintDonePressed: there is no face painting to take it"},
  };
  testing_support::ExpectErrorLines({withPainting[0].says, withPainting[1].says, withoutPainting[0].says,
                                     withoutPainting[1].says});
  {
    FacePainting level({{"FacePaintingController"}});
    FacePaintingController& painting = level.Start();
    for (const Case& c : withPainting) {
      SCOPED_TRACE(c.index);
      // Sent to the interface object directly, as an index of 4 or -1 has to get past the buttons.
      // The refusal must come before any effect: no sound, no ripple colour and no change of
      // panel.
      Ui().Object().Send(c.handler, c.index);
      EXPECT_EQ(testing_support::ErrorLinesWith(c.says), 1u);
      EXPECT_EQ(level.Plays("btnsound"), 0u);
      EXPECT_FALSE(painting.rippleColor);
      EXPECT_FALSE(painting.Active);
      EXPECT_TRUE(Shown(Ui().FacePaintingPanel));
      EXPECT_FALSE(Shown(Ui().FacePaintIndication));
    }
  }
  // Built after the block above has closed the first level. Its only activity is another one, so
  // both messages find no face painting.
  FacePainting level({{"TestActivity"}});
  level.play.Boot();
  for (const Case& c : withoutPainting) {
    SCOPED_TRACE(c.handler);
    Ui().Object().Send(c.handler, c.index);
    EXPECT_EQ(testing_support::ErrorLinesWith(c.says), 1u);
    EXPECT_EQ(level.Plays("btnsound"), 0u);
  }
}

TEST(FacePaintingTest, WithoutAPreviousFaceTheRippleColourIsClearedAndTheBaseKept) {
  const TexturePtr kept = engine::Texture::Solid(8, 8, engine::Color::Red, "kept");
  FacePainting level({{"FacePaintingController"}}, [kept](FacePaintingController& painting) {
    painting.previousColor = nullptr;
    // The same marker goes into both slots, so the checks can tell a slot that was cleared from
    // one that was left alone. With no previous face the ripple slot ends up null and the base
    // still holds the marker.
    painting.material->SetTexture(RippleSurface::kBaseColor, kept);
    painting.material->SetTexture(RippleSurface::kRippleColor, kept);
  });
  // Start is enough here, since the slots are settled before a colour is picked.
  FacePaintingController& painting = level.Start();
  EXPECT_FALSE(painting.previousColor);
  EXPECT_FALSE(DisplayMaterial().GetTexture(RippleSurface::kRippleColor));
  EXPECT_EQ(DisplayMaterial().GetTexture(RippleSurface::kBaseColor), kept);
}

}  // namespace
