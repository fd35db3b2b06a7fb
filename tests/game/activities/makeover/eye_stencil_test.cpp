/*
 * Plays the eye stencil activity and checks what each step leaves in the scene. EyeLevel registers
 * the template with ten small made-up sets, and its helpers reach the running activity through
 * StencilsExtendedController::instance, which is empty until the level has brought the activity
 * in. A test therefore calls ChosenSet, which boots and waits, before it takes Live. Each stencil
 * then goes through painting, the next button and a peel that leaves a coloured layer on the face.
 * The last test hands the same course to the scripted player.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/autoplay/table_player.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/makeover/StencilsExtendedController.h"
#include "kits/paint/sphere_brush.h"
#include "tests/game/activities/makeover/stencil_rig.h"

namespace {

using namespace stencil_rig;

constexpr int kSets = 10;

// Ten sets of two stencils, each set's stencils told apart by their colours.
std::vector<EyeLayer1> Sets() {
  std::vector<EyeLayer1> sets;
  for (int s = 0; s < kSets; ++s) {
    // The cast comes before the division, so set 3 gets 0.3 where whole numbers would give 0. Its
    // two colours are then (1, 0.3, 0) and (0, 0.3, 1), and no other set has the same pair.
    const float shade = static_cast<float>(s) / kSets;
    sets.push_back({engine::Texture::Solid(4, 4, engine::Color::Magenta, "Finished" + std::to_string(s)),
                    {{Square(8, engine::Color::White), {1.0f, shade, 0.0f, 1.0f}},
                     {Square(8, engine::Color::White), {0.0f, shade, 1.0f, 1.0f}}}});
  }
  return sets;
}

struct EyeLevel : StencilLevel {
  explicit EyeLevel(uint64_t seed = 1) : StencilLevel("StencilsExtendedController", seed) {
    RegisterEyeStencilTemplate(play.game.World(), [](StencilsExtendedController& activity) {
      activity.Layer1 = Sets();
      activity.t2 = engine::Texture::Solid(8, 8, {0.9f, 0.95f, 1.0f, 0.7f}, "t2");
      // The distance of the first layer from the eye patch. It is set by hand because the layer
      // positions and the final value 0.012 are worked out from it.
      activity.prevlayerGameobject = 0.002f;
    });
  }
  StencilsExtendedController& Live() { return *StencilsExtendedController::instance; }
  // The instance is tested first because waiting loops call this every frame, also when there is
  // no activity to dereference.
  bool Painting() { return StencilsExtendedController::instance && Live().StickerPaint; }
  bool Peeling() { return StencilsExtendedController::instance && Live().stickerblend; }
  int ChosenSet() {
    play.Boot();
    When([] { return static_cast<bool>(StencilsExtendedController::instance); }, 3.0);
    // The set is read one frame after the instance appears, not in the frame that brings it.
    finger.Frames(1);
    return Live().SelectedStencilIndex;
  }
  // Ends the current stencil: waits for the next button, presses it and keeps a finger on the face
  // until the peel is over. An ASSERT that fails here leaves only this helper, so the calling test
  // goes on with the failure recorded.
  void NextAndPeel() {
    When([&] { return Shown(Live().nextStencil); }, 8.0);
    ASSERT_TRUE(play.Press("StencilNextButton"));
    ASSERT_TRUE(Peeling());
    Hold(FaceMiddle(), 1);
    EXPECT_TRUE(finger.WaitFor([&] { return !Peeling(); }, 3.0));
    finger.Up();
  }
};

TEST(EyeStencilTest, ANewcomerGetsTheWelcomeSetAndLaterRunsARandomOne) {
  {
    EyeLevel fresh;
    EXPECT_EQ(fresh.ChosenSet(), StencilsExtendedController::kFirstTimeSet);
    EXPECT_EQ(fresh.play.StoredInt("FirstTime"), 1) << "stored at once";
  }

  std::vector<int> chosen;
  // Seed 3 stands first and last, so entries 0 and 3 must agree. The check for variety fails only
  // if seeds 3, 4 and 5 all give the same set.
  for (uint64_t seed : {3u, 4u, 5u, 3u}) {
    EyeLevel later(seed);
    // Stored before the boot, so the level counts as a later run and draws its set from the seed.
    later.play.game.Settings().SetInt("FirstTime", 1);
    chosen.push_back(later.ChosenSet());
    EXPECT_GE(chosen.back(), 0);
    EXPECT_LT(chosen.back(), kSets);
  }
  EXPECT_EQ(chosen[0], chosen[3]) << "the seed decides";
  EXPECT_TRUE(chosen[0] != chosen[1] || chosen[1] != chosen[2]) << "the sets vary";
}

TEST(EyeStencilTest, EachStencilGetsASheetAndALayerAndTheSetEndsOnItsFinishedFace) {
  EyeLevel level;
  level.ChosenSet();
  StencilsExtendedController& eyes = level.Live();
  const EyeLayer1& set = eyes.Layer1[StencilsExtendedController::kFirstTimeSet];
  engine::SceneObject& sheets = *eyes.PaintableSticker->Parent();
  auto copiedSheets = [&] {
    int copies = 0;
    // Adds the comparison itself, 1 for a copied sheet and 0 for any other child.
    for (const auto& child : sheets.Children()) copies += child->Name() == "PaintableSticker(Clone)";
    return copies;
  };
  // Counted before the first layer exists, so the later checks hold however many children the face
  // starts with: one more after the first stencil, two more after the second.
  const int faceChildren = Game().FACE2->ChildCount();
  EXPECT_EQ(eyes.EyePatch.Get(), Game().FACE2->Children()[0].get());
  const engine::Color shopBrush = Game().paintBrush->MainColor();

  for (int stencil = 0; stencil < 2; ++stencil) {
    SCOPED_TRACE(stencil);
    const EyeLayer2& current = set.Stencils[static_cast<size_t>(stencil)];
    level.When([&] { return level.Painting() && eyes.CurrentSelectedStencil == stencil; }, 8.0);
    EXPECT_EQ(copiedSheets(), stencil + 1) << "a fresh sheet for each stencil";
    EXPECT_TRUE(Shown(eyes.ActivePaintablesticker));
    EXPECT_NEAR(eyes.stickerparent->transform.LocalPosition().x, -1.082f, 1e-3f);
    // Builds the expected sheet from the same two textures and compares pixels, since the
    // activity's own sheet is a separate texture.
    const auto cut = stencil_cut_out::Build(eyes.t2, current.StencilTexture, stencil_cut_out::Hole::ClearWhite);
    EXPECT_TRUE(SamePixels(*PictureOn(eyes.ActivePaintablesticker), *cut));
    EXPECT_EQ(eyes.paintspherepainter->GetComponent<paint::SphereBrush>()->blendMode.color, current.TextureColor);
    EXPECT_EQ(eyes.brushTipMaterial->MainColor(), current.TextureColor);
    EXPECT_EQ(MaterialOf(eyes.sticker).MainColor(), current.TextureColor);
    EXPECT_EQ(Game().paintBrush->MainColor(), shopBrush) << "the shop's brush skin keeps its colour";

    // A stroke bends the bristles; lifting the finger hides the hint.
    const Vec2 brush = level.OnScreen(eyes.painter->transform.Position());
    level.finger.Down(brush);
    level.finger.Glide(brush + Vec2(-60.0f, 30.0f), 6);
    EXPECT_TRUE(Shown(eyes.paintspherepainter));
    auto* bristles = eyes.painter->Children()[0]->GetComponent<engine::SkinnedMeshRenderer>();
    // The stroke may share its bend between the two shapes in any proportion, so only their sum is
    // fixed.
    EXPECT_FLOAT_EQ(bristles->GetBlendShapeWeight(0) + bristles->GetBlendShapeWeight(1), 100.0f);
    level.finger.Up();
    EXPECT_FALSE(Shown(Ui().InfinityIndication));
    EXPECT_FALSE(Shown(eyes.paintspherepainter));

    level.NextAndPeel();
    const SceneObject& layer = *Game().FACE2->Children().back();
    EXPECT_EQ(Game().FACE2->ChildCount(), faceChildren + stencil + 1);
    EXPECT_EQ(PictureOn(&const_cast<SceneObject&>(layer)), current.StencilTexture);
    EXPECT_EQ(MaterialOf(&const_cast<SceneObject&>(layer)).MainColor(), current.TextureColor);
    const SceneObject& patch = *eyes.EyePatch;
    const Vec3 out = patch.transform.LocalRotation() * Vec3(0.0f, 0.0f, 1.0f);
    // Each layer lies 0.005 further out along the patch's own forward axis, so that a later one is
    // not level with an earlier one: 0.002 for stencil 0 and 0.007 for stencil 1. The field
    // already holds the distance for the next layer, hence 0.012 after two.
    const float expectedOut = 0.002f + 0.005f * static_cast<float>(stencil);
    EXPECT_NEAR(glm::length(layer.transform.LocalPosition() - (patch.transform.LocalPosition() + out * expectedOut)), 0.0f,
                1e-5f);
    EXPECT_FALSE(sheets.Children().back()->ActiveSelf()) << "a used sheet stays, hidden";
  }
  EXPECT_FLOAT_EQ(eyes.prevlayerGameobject, 0.012f);

  // Both waits return the time at which their condition came true, so the difference is the pause
  // between the finished face and the complete button.
  const double finished = level.When([&] { return PictureOn(Game().FACE2) == set.FinalStencil; }, 3.0);
  for (const auto& child : Game().FACE2->Children()) EXPECT_FALSE(child->ActiveSelf());
  const double complete = level.When([] { return Shown(Ui().StencilActivityComplete); }, 2.0);
  EXPECT_NEAR(complete - finished, 1.0, 2 * kFrame);
  ASSERT_TRUE(level.play.Press("StencilActivityComplete"));
  EXPECT_TRUE(level.play.HasEvent("D_0_A_0_Completed"));
  level.When([] { return !StencilsExtendedController::instance; }, 5.0);
}

TEST(EyeStencilTest, NextIsOfferedSixSecondsAfterTheSheetAndTakesOnePress) {
  EyeLevel level;
  level.ChosenSet();
  StencilsExtendedController& eyes = level.Live();
  // Both times below count from here, not from each other: painting at 2 seconds and the button at
  // 6, which is 4 seconds after painting began. Three frames of slack are 0.05 seconds.
  const double came = level.Now();
  const double painting = level.When([&] { return level.Painting(); }, 3.0);
  EXPECT_NEAR(painting - came, 2.0, 3 * kFrame);
  const double offered = level.When([&] { return Shown(eyes.nextStencil); }, 5.0);
  EXPECT_NEAR(offered - came, 6.0, 3 * kFrame);
  ASSERT_TRUE(level.play.Press("StencilNextButton"));
  // Counted after the button's press, so the direct call of the handler that follows must leave
  // the number as it is.
  const int layers = Game().FACE2->ChildCount();
  eyes.NextBlendButton();
  EXPECT_EQ(Game().FACE2->ChildCount(), layers) << "a second press makes no second layer";
}

TEST(EyeStencilTest, TheScriptedPlayerPaintsEverySheetOfTheGamesSets) {
  for (uint64_t seed : {2u, 9u}) {
    SCOPED_TRACE(seed);
    StencilLevel level("StencilsExtendedController", seed);
    // No adjustment is passed here, so the player meets the sets that the template itself
    // supplies.
    RegisterEyeStencilTemplate(level.play.game.World());
    level.play.game.Settings().SetInt("FirstTime", 1);
    level.play.Boot();
    level.When([] { return static_cast<bool>(StencilsExtendedController::instance); }, 3.0);
    const auto player = TablePlayer(*activity_catalogue::Find("StencilsExtendedController"));
    ASSERT_TRUE(player->IsOnScreen());
    EXPECT_TRUE(player->Play(level.finger));
    EXPECT_TRUE(level.play.HasEvent("D_0_A_0_Completed"));
  }
}

}  // namespace
