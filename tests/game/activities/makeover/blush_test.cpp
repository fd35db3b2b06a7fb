/*
 * Plays the blush activity: a pattern is picked, then a brush, the brush slides in, the cheeks are
 * rubbed and Done ends it. BlushLevel supplies the stages, with Start() ending at the pattern
 * panel and Ready() at a brush that can be used, while Cheek() turns a spot on the face texture
 * into a screen position. The controller's painterenable flag divides the tests: touches begun
 * before it is set must do nothing, and strokes begun after it bend the bristles and paint the
 * face. Further tests cover picks that cannot be carried out and a scripted player run with
 * different seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/table_player.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/BlushController.h"
#include "game/activities/makeover/EyePaintingGestures.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/BlushArt.h"
#include "game/scenes/activities/BlushTemplate.h"
#include "kits/paint/paintable_texture.h"
#include "kits/touch/selectable.h"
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

// The bristles are the painter's first child. Picking another brush changes the mesh on this same
// renderer, so the lookup holds for whichever brush is in use.
engine::SkinnedMeshRenderer& Bristles(const BlushController& blush) {
  return *blush.Painter->Children().front()->GetComponent<engine::SkinnedMeshRenderer>();
}

// A level of blush in the salon, played through its buttons and a finger.
class BlushLevel : public testing_support::ActivityLevel {
 public:
  // The default plan has a second activity, so that the end of the blush can be seen as the next
  // spawn. Tests that stop earlier pass a plan with the blush alone.
  explicit BlushLevel(MainSceneGame::LevelPlan levels = {{"BlushController", "TestActivity"}}, uint64_t seed = 1)
      : ActivityLevel(std::move(levels), seed) {
    RegisterBlushTemplate(play.game.World());
  }

  // Goes from a point on the face texture to a point in the scene to a screen position, worked out
  // anew on each call. The two cheeks differ only in U and share one V; side is 0 or 1.
  Vec2 Cheek(int side) { return OnScreen(PointOnFace(*Game().FACE, blush_art::kCheekU[side], blush_art::kCheekV)); }

  // The panel appears about 2 s after the activity, so there are two waits, each with its own
  // timeout.
  BlushController& Start() {
    play.Boot();
    When([] { return static_cast<bool>(BlushController::instance); }, 3.0);
    When([] { return Shown(Ui().blushSelectionPanel); }, 3.0);
    return *BlushController::instance;
  }
  // Pattern and brush picked, and the brush arrived: the cheeks can be rubbed.
  BlushController& Ready(int pattern = 0, int brush = 0) {
    // The indices become part of the button names, so pattern 1 presses
    // "blushSelectionPanelPattern1". The order is fixed, since the brush panel opens only once a
    // pattern has been picked.
    BlushController& blush = Start();
    EXPECT_TRUE(play.Press("blushSelectionPanelPattern" + std::to_string(pattern)));
    EXPECT_TRUE(play.Press("blushToolSelectionPanelPattern" + std::to_string(brush)));
    When([&] { return blush.painterenable; }, 2.0);
    return blush;
  }
};

TEST(BlushTest, APatternABrushAndDonePutTheWholePatternOnBothFacesAndAskForTheAdBreak) {
  BlushLevel level;
  level.play.Boot();
  // Start() is not used here because the time of the spawn itself is needed for the 2 s check.
  const double spawned = level.When([] { return static_cast<bool>(BlushController::instance); }, 3.0);
  BlushController& blush = *BlushController::instance;
  const double offered = level.When([] { return Shown(Ui().blushSelectionPanel); }, 3.0);
  EXPECT_NEAR(offered - spawned, 2.0, 3 * kFrame);
  EXPECT_NEAR(glm::distance(Game().maincamera->transform.LocalPosition(), Vec3(-2.39f, 25.77f, 58.45f)), 0.0f, 0.01f);
  EXPECT_TRUE(Shown(Game().FACE));
  EXPECT_FALSE(Shown(Game().FACE2));
  EXPECT_EQ(level.Plays("BlushBrushSwish"), 1u) << "the activity's own sound, with sound on";

  auto ads = ScriptedAds::Install();
  ASSERT_TRUE(level.play.Press("blushSelectionPanelPattern2"));
  EXPECT_EQ(level.Plays("Donebutton"), 1u);
  const TexturePtr chosen = blush.blushTextures[2];
  EXPECT_EQ(blush.activeBlushTexture, chosen);
  EXPECT_FALSE(Shown(Ui().blushSelectionPanel));
  EXPECT_TRUE(Shown(Ui().blushToolSelectionPanel));

  ASSERT_TRUE(level.play.Press("blushToolSelectionPanelPattern1"));
  const double picked = level.Now();
  EXPECT_EQ(level.Plays("Donebutton"), 1u) << "the brush pick makes no sound";
  EXPECT_FALSE(Shown(Ui().blushToolSelectionPanel));
  EXPECT_EQ(ToolManager::instance->activeBlushMesh, ToolManager::instance->blushMeshes[1]);
  // The brush lying in the tool manager is not used itself; its mesh is put on the painter's
  // bristles.
  EXPECT_EQ(Bristles(blush).SharedMesh(),
            ToolManager::instance->blushMeshes[1]->GetComponent<engine::SurfaceRenderer>()->SharedMesh());
  EXPECT_TRUE(Shown(blush.Painter));
  EXPECT_TRUE(Shown(blush.outLine));
  // The brush is already visible but cannot be used until it has finished its slide of about 1 s.
  EXPECT_FALSE(blush.painterenable);
  const double arrived = level.When([&] { return blush.painterenable; }, 2.0);
  EXPECT_NEAR(arrived - picked, 1.0, 3 * kFrame);
  EXPECT_NEAR(glm::distance(blush.Painter->transform.LocalPosition(), BlushController::kPainterRest), 0.0f, 1e-3f);
  EXPECT_TRUE(Shown(Ui().InfinityIndication));

  // Nothing is rubbed: Done still puts the whole pattern on.
  const double done = level.When([] { return Shown(Ui().blushDone); }, 5.0);
  // Counted from the brush pick: 1 s for the slide and about 3 s more in which the cheeks can be
  // rubbed.
  EXPECT_NEAR(done - picked, 4.0, 3 * kFrame);
  ASSERT_TRUE(level.play.Press("blushDone"));
  EXPECT_EQ(level.Plays("Donebutton"), 2u);
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
  ASSERT_EQ(ads->shown.size(), 1u) << "the first activity of day 1 has its ad break";
  EXPECT_EQ(ads->shown[0], "interstitial");
  EXPECT_FALSE(Shown(Ui().blushDone));
  EXPECT_FALSE(Shown(Ui().InfinityIndication));
  EXPECT_FALSE(Shown(blush.Painter));
  EXPECT_FALSE(Shown(blush.outLine));
  EXPECT_FALSE(Shown(Game().FACE));
  EXPECT_TRUE(Shown(Game().FACE2));
  // Pointer equality shows that the faces wear the chosen texture as a whole and not a painted
  // copy, even though no cheek was rubbed.
  EXPECT_EQ(Game().FACE2->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture(), chosen);
  EXPECT_EQ(Game().FACE->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture(), chosen);
  level.When([] {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  });
}

TEST(BlushTest, TouchesBeforeTheBrushHasArrivedDoNothing) {
  BlushLevel level({{"BlushController"}});
  BlushController& blush = level.Start();
  // A short upward rub on the first cheek, used once before any pick and once between the two
  // picks.
  const auto touch = [&] {
    level.finger.Down(level.Cheek(0));
    level.finger.MoveTo(level.Cheek(0) + Vec2(0.0f, 40.0f));
    level.finger.Up();
  };
  touch();
  ASSERT_TRUE(level.play.Press("blushSelectionPanelPattern0"));
  touch();
  ASSERT_TRUE(level.play.Press("blushToolSelectionPanelPattern0"));
  // The brush is on its way in.
  level.finger.Down(level.Cheek(1));
  level.finger.MoveTo(level.Cheek(1) + Vec2(0.0f, 40.0f));
  EXPECT_FALSE(blush.PAINT->ActiveSelf());
  EXPECT_FALSE(blush.Painter->GetComponent<touch::Selectable>()->IsSelected());
  // Shape 1 is the one an upward stroke bends, as the stroke table in the next test shows, so it
  // is the one that would betray a reaction here.
  EXPECT_EQ(Bristles(blush).GetBlendShapeWeight(1), 0.0f);
  EXPECT_EQ(level.Plays("Eyepaint"), 0u);
  // Held on after it arrived, the same touch still rubs nothing.
  level.When([&] { return blush.painterenable; }, 2.0);
  // The touch began before the brush was ready, and that decides it: the finger has to be put down
  // anew before anything is rubbed.
  level.finger.MoveTo(level.Cheek(1) + Vec2(0.0f, 80.0f));
  EXPECT_FALSE(blush.PAINT->ActiveSelf());
  EXPECT_EQ(Bristles(blush).GetBlendShapeWeight(1), 0.0f);
  level.finger.Up();
  // Nor does one that goes down on the interface (the activity strip) and slides onto the face.
  const auto strip = testing_support::ScreenCentre(*level.play.game.World().FindObject("ActivityCount"));
  // The strip's screen centre may be missing, so it is asserted before it is dereferenced.
  ASSERT_TRUE(strip);
  level.finger.Down(*strip);
  level.finger.MoveTo(level.Cheek(1));
  level.finger.MoveTo(level.Cheek(1) + Vec2(0.0f, 40.0f));
  EXPECT_FALSE(blush.PAINT->ActiveSelf());
  // Where the touch went down counts, not where it is now: the finger is on the cheek, yet the
  // brush is not taken.
  EXPECT_FALSE(blush.Painter->GetComponent<touch::Selectable>()->IsSelected());
  EXPECT_EQ(Bristles(blush).GetBlendShapeWeight(1), 0.0f);
  level.finger.Up();
  EXPECT_EQ(level.Plays("Eyepaint"), 0u);
}

TEST(BlushTest, TheBristlesTrailEachStrokeAndSnapStraightOnRelease) {
  for (const int brush : {0, 2}) {
    SCOPED_TRACE(brush);  // a swapped brush bends as the first one does
    // Each brush gets a fresh level, so no bend or position carries over from the one before.
    BlushLevel level({{"BlushController"}});
    BlushController& blush = level.Ready(1, brush);
    SoundManager& sound = *SoundManager::instance;
    level.finger.Down(level.Cheek(0));
    EXPECT_TRUE(blush.PAINT->ActiveSelf());
    EXPECT_TRUE(blush.Trailparticle->IsPlaying());
    EXPECT_TRUE(blush.Painter->GetComponent<touch::Selectable>()->IsSelected());
    EXPECT_FALSE(Shown(Ui().InfinityIndication));

    // The move is relative to the finger's last position. oneWay and otherWay are the expected
    // weights of blend shapes 0 and 1, and sounding tells whether the effect source plays during
    // the move.
    struct Stroke {
      const char* what;
      Vec2 by;
      float oneWay, otherWay;
      bool sounding;
    };
    // Only vertical movement chooses the bend: up gives 0 and 100, down gives 100 and 0. Sideways
    // moves and a still finger keep the last bend, so the order of the rows matters. A still
    // finger silences the sound without straightening the bristles.
    const Stroke strokes[] = {
        {"up", {0.0f, 30.0f}, 0.0f, 100.0f, true},
        {"sideways after up", {30.0f, 0.0f}, 0.0f, 100.0f, true},
        {"still", {0.0f, 0.0f}, 0.0f, 100.0f, false},
        {"down", {0.0f, -15.0f}, 100.0f, 0.0f, true},
        {"sideways after down", {-10.0f, 0.0f}, 100.0f, 0.0f, true},
    };
    for (const Stroke& stroke : strokes) {
      SCOPED_TRACE(stroke.what);
      level.finger.MoveTo(level.finger.Position() + stroke.by);
      EXPECT_EQ(Bristles(blush).GetBlendShapeWeight(0), stroke.oneWay);
      EXPECT_EQ(Bristles(blush).GetBlendShapeWeight(1), stroke.otherWay);
      EXPECT_EQ(sound.efxSource->IsPlaying(), stroke.sounding);
    }
    // Read before the release, because the brush then goes back to its resting place.
    const Vec3 held = blush.Painter->transform.LocalPosition();
    EXPECT_GT(glm::distance(held, BlushController::kPainterRest), 0.1f) << "the brush followed the finger";

    level.finger.Up();
    EXPECT_TRUE(Shown(Ui().InfinityIndication));
    EXPECT_FALSE(blush.PAINT->ActiveSelf());
    EXPECT_FALSE(blush.Trailparticle->IsPlaying());
    EXPECT_FALSE(blush.Painter->GetComponent<touch::Selectable>()->IsSelected());
    EXPECT_EQ(Bristles(blush).GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(Bristles(blush).GetBlendShapeWeight(1), 0.0f);
    // The way back takes 0.1 s; two more frames leave room for its last step.
    level.finger.Seconds(0.1 + 2 * kFrame);
    EXPECT_NEAR(glm::distance(blush.Painter->transform.LocalPosition(), BlushController::kPainterRest), 0.0f, 1e-3f);
  }
}

TEST(BlushTest, RubbingACheekPutsThePatternThereAndNowhereElse) {
  BlushLevel level({{"BlushController"}});
  BlushController& blush = level.Ready(0);
  // A copy is needed because rubbing paints into the working texture itself, so a plain reference
  // would show the painted state in both comparisons.
  const TexturePtr before = Game().FACE->GetComponent<paint::PaintableTexture>()->Working()->Copy();
  const engine::Camera& camera = *engine::Camera::Main(level.play.game.World());
  const Vec3 cheek = PointOnFace(*Game().FACE, blush_art::kCheekU[0], blush_art::kCheekV);
  level.finger.Down(level.Cheek(0));
  for (int i = 0; i < 6; ++i) {
    // The PAINT object is what has to touch the cheek, while the painter is what the finger drags.
    // The target's height alternates between 0 and 0.1 over six passes, which makes a small rub on
    // one spot.
    gestures::CarryTo(level.finger, camera, *blush.Painter, *blush.PAINT, cheek + Vec3(0.0f, 0.1f * (i % 2), 0.0f));
  }
  level.finger.Up();
  const engine::Texture& face = *Game().FACE->GetComponent<paint::PaintableTexture>()->Working();
  const engine::Texture& pattern = *blush.activeBlushTexture;
  // Turns texture coordinates into a pixel by cutting off the fraction, so 0.5 on a width of 512
  // gives column 256. The coordinates have to stay below 1, since 1 would be one past the last
  // pixel.
  const auto texel = [](const engine::Texture& t, float u, float v) {
    return t.GetPixelColor(static_cast<int>(u * t.Width()), static_cast<int>(v * t.Height()));
  };
  const float u = blush_art::kCheekU[0], v = blush_art::kCheekV;
  // The colours must match exactly, so the pattern has to replace the face's colour there and not
  // mix with it.
  EXPECT_EQ(texel(face, u, v), texel(pattern, u, v)) << "the rubbed cheek wears the pattern";
  // Guards the check above: had the face matched the pattern at this spot from the start, the rub
  // would have proved nothing.
  EXPECT_NE(texel(*before, u, v), texel(pattern, u, v)) << "which it did not before";
  const float otherU = blush_art::kCheekU[1];
  EXPECT_EQ(texel(face, otherU, v), texel(*before, otherU, v)) << "the other cheek was not rubbed";
}

TEST(BlushTest, APickThatCannotBeCarriedOutIsOneErrorLineAndThePanelStays) {
  struct Case {
    const char* handler;
    int index;
    const char* says;
  };
  // With four patterns the valid indices are 0 to 3, so these are the nearest wrong values on
  // either side.
  const Case withBlush[] = {
      {"BlushSelection", 4, "4 is not an index of blushTextures (4 entries)"},
      {"BlushSelection", -1, "-1 is not an index of blushTextures"},
  };
  // Index 0 would be valid, so the missing blush is the only reason left for each refusal.
  const Case withoutBlush[] = {
      {"BlushSelection", 0, "BlushSelection: there is no blush to take it"},
      {"BlusherToolSelection", 0, "BlusherToolSelection: there is no blush to take it"},
      {"blushDoneButton", 0, "blushDoneButton: there is no blush to take it"},
  };
  // The lines of both halves are announced together, before the first level is built.
  testing_support::ExpectErrorLines({withBlush[0].says, withBlush[1].says, withoutBlush[0].says, withoutBlush[1].says,
                                     withoutBlush[2].says});
  {
    // The enclosing braces end this level before the one without a blush is built, so the two
    // never exist at the same time.
    BlushLevel level({{"BlushController"}});
    BlushController& blush = level.Start();
    for (const Case& c : withBlush) {
      SCOPED_TRACE(c.index);
      // Sent by name, as no button exists for an index outside the patterns.
      Ui().Object().Send(c.handler, c.index);
      EXPECT_EQ(testing_support::ErrorLinesWith(c.says), 1u);
      EXPECT_EQ(level.Plays("Donebutton"), 0u);
      // A refused pick must leave no half-made choice behind: no texture is set and the second
      // panel stays closed.
      EXPECT_FALSE(blush.activeBlushTexture);
      EXPECT_TRUE(Shown(Ui().blushSelectionPanel));
      EXPECT_FALSE(Shown(Ui().blushToolSelectionPanel));
    }
    // The panel still works.
    ASSERT_TRUE(level.play.Press("blushSelectionPanelPattern3"));
    EXPECT_TRUE(Shown(Ui().blushToolSelectionPanel));
  }
  BlushLevel level({{"TestActivity"}});
  level.play.Boot();
  for (const Case& c : withoutBlush) {
    SCOPED_TRACE(c.handler);
    Ui().Object().Send(c.handler, c.index);
    EXPECT_EQ(testing_support::ErrorLinesWith(c.says), 1u);
    EXPECT_EQ(level.Plays("Donebutton"), 0u);
  }
}

TEST(BlushTest, TheScriptedPlayerBlushesBothCheeksWhateverItsSeed) {
  for (const uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    BlushLevel level({{"BlushController"}}, seed);
    level.play.Boot();
    level.When([] { return static_cast<bool>(BlushController::instance); }, 3.0);
    // Copied before the player runs, so that the list and its textures are still at hand after the
    // activity has ended.
    const std::vector<TexturePtr> offered = BlushController::instance->blushTextures;
    const auto player = TablePlayer(*activity_catalogue::Find("BlushController"));
    ASSERT_TRUE(player->IsOnScreen());
    EXPECT_TRUE(player->Play(level.finger));
    EXPECT_TRUE(level.play.HasEvent("D_0_A_0_Completed"));
    const TexturePtr shown = Game().FACE2->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture();
    // The test does not fix which pattern the player takes, so any of those offered is accepted.
    EXPECT_NE(std::find(offered.begin(), offered.end(), shown), offered.end()) << "the face wears a blush pattern";
  }
}

}  // namespace
