/*
 * Drives the face stencil activity through a simulated level, using a scripted finger and button
 * presses, and checks its timing, pictures, sounds and end. One stencil runs in a fixed order: the
 * sheet and can arrive, spraying opens, Next appears, and after the press a held finger peels the
 * sheet off. The waits return the time at which their condition came true, so later checks measure
 * from earlier events. The tests reach the running activity through its static instance, which is
 * empty before it spawns and after it ends. Further tests cover stacked stencils, ill-fitting
 * designs, stray sheet events and the scripted player.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/autoplay/table_player.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "engine/debug_log.h"
#include "game/activities/makeover/FaceStencilController.h"
#include "game/core/AnimationController.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/selectable.h"
#include "tests/support/expected_errors.h"
#include "tests/game/activities/makeover/stencil_rig.h"
#include "tests/support/test_world.h"

namespace {

using namespace stencil_rig;

// Local position of the can at rest. The can slides here after the sheet arrives and returns here
// when the finger lets go.
const Vec3 kCanRest{-3.4f, -3.51f, 2.87f};

// Only the design takes the given size; the spray picture stays 4x4. The default of 8 matches the
// 8x8 sheet that FaceLevel installs, so other sizes give a mismatch on purpose.
FaceLayer2 Stencil(engine::Color colour, int size = 8) {
  return {Square(size, colour), engine::Texture::Solid(4, 4, colour), colour};
}

// The texture's name is what the tests look for on the face at the end, so it tells this finished
// picture from others.
FaceLayer1 Set(std::vector<FaceLayer2> stencils) {
  return {engine::Texture::Solid(4, 4, engine::Color::Magenta, "Finished"), std::move(stencils)};
}

// Replaces the template's sets, sheet texture and first layer offset with small known values. The
// callback captures the sets by value, because it runs when the activity is built, after the
// constructor's arguments are gone.
struct FaceLevel : StencilLevel {
  explicit FaceLevel(std::vector<FaceLayer1> sets, float firstOffset = 0.003f) : StencilLevel("FaceStencilController") {
    RegisterFaceStencilTemplate(play.game.World(), [sets, firstOffset](FaceStencilController& activity) {
      activity.Layer1 = sets;
      activity.t2 = engine::Texture::Solid(8, 8, {0.9f, 0.95f, 1.0f, 0.7f}, "t2");
      activity.prevlayerGameobject = firstOffset;
    });
  }
  // Dereferences the instance, so it may be called only while the activity exists. The two queries
  // below test the instance first, which lets a wait poll them before the spawn and after the end.
  FaceStencilController& Live() { return *FaceStencilController::instance; }
  bool Painting() { return FaceStencilController::instance && Live().StickerPaint; }
  bool Peeling() { return FaceStencilController::instance && Live().stickerblend; }

  // Holds a finger on the face until the sheet is off, as a player peels it.
  void PeelOff() {
    Hold(FaceMiddle(), 1);
    // A non-fatal check, so the finger is lifted even when the sheet does not come off in time.
    EXPECT_TRUE(finger.WaitFor([&] { return !Peeling(); }, 3.0));
    finger.Up();
  }
  // Sprays nothing, presses Next and peels: the shortest way through one stencil.
  void NextAndPeel() {
    // Eight seconds leave room for the lead-in of two seconds and the five that pass between the
    // sheet's arrival and Next.
    When([&] { return Shown(Live().nextStencil); }, 8.0);
    // A fatal failure here leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(play.Press("FaceStencilNextButton"));
    When([&] { return Peeling(); }, 3.0);
    PeelOff();
  }
};

// Follows a single timeline from start to end, so the order of the blocks matters: spawned,
// arrived, offered and finished each serve as the zero point for a later interval.
TEST(FaceStencilTest, OneStencilFromTheSheetToTheEndOfTheActivity) {
  FaceLevel level({Set({Stencil(engine::Color::Red)})});
  level.play.Boot();
  const double spawned = level.When([] { return static_cast<bool>(FaceStencilController::instance); }, 3.0);
  FaceStencilController& face = level.Live();
  level.finger.Frames(1);
  EXPECT_FALSE(Shown(Game().FACE2));
  EXPECT_TRUE(Shown(Game().StencilFace));
  EXPECT_EQ(face.nextStencil.Get(), Ui().FaceStencilNextButton.Get());
  EXPECT_TRUE(Game().MAINANIM->IsInState("EyeClose"));
  EXPECT_EQ(face.transprentmat1->MainTexture(), Game().faceMaterialSkin->MainTexture());
  // Read before the sheet arrives, so the step of 0.007 towards the viewer's side of the face can
  // be checked as a difference and not as an absolute depth.
  const float sheetZ = face.stickerparent->transform.LocalPosition().z;

  // Two seconds on, the sheet comes with the can.
  const double arrived = level.When([&] { return Shown(face.stickerparent); }, 3.0);
  EXPECT_NEAR(arrived - spawned, 2.0, 2 * kFrame);
  EXPECT_NEAR(glm::length(Game().maincamera->transform.LocalPosition() - Vec3(-0.1f, 26.0f, 68.0f)), 0.0f, 0.05f);
  EXPECT_NEAR(face.stickerparent->transform.LocalPosition().z - sheetZ, 0.007f, 1e-5f);
  EXPECT_TRUE(face.stickeranim->IsInState("stickerIN"));
  const FaceLayer2& stencil = face.Layer1[0].Stencils[0];
  // The expected sheet is built by the same cut-out routine from the sheet texture and the design.
  // Pixels are compared, not pointers, because the activity makes a texture of its own.
  const auto expected = stencil_cut_out::Build(face.t2, stencil.StencilTexture, stencil_cut_out::Hole::ClearWhite);
  EXPECT_TRUE(SamePixels(*PictureOn(face.sticker), *expected));
  for (const auto& surface : face.PaintableSticker) {
    EXPECT_TRUE(Shown(surface));
    EXPECT_TRUE(surface->GetComponent<paint::Paintable>()->Enabled());
    EXPECT_TRUE(SamePixels(*PictureOn(surface), *expected));
  }
  // The first stencil uses the first group of surfaces; this second group stays hidden until a
  // later stencil needs it.
  for (const auto& surface : face.PaintableSticker2) EXPECT_FALSE(Shown(surface));
  // The can's root object draws nothing. Its picture sits on the first child, which shows the
  // stencil's spray texture itself, hence the pointer comparison on the next line.
  EXPECT_EQ(face.painter->GetComponent<engine::SurfaceRenderer>(), nullptr);
  EXPECT_EQ(PictureOn(&*face.painter->Children()[0]), stencil.SprayTexture);
  // Two brushes work together: this one paints the design's own pixels, while MaskPainter paints
  // the stencil's flat colour. The reference is kept because the brush's radius is read again
  // after Next.
  const auto& reveal = *face.paintspherepainter->GetComponent<paint::SphereBrush>();
  EXPECT_EQ(reveal.blendMode.kind, paint::BlendKind::ReplaceCustom);
  EXPECT_EQ(reveal.blendMode.customTexture, stencil.StencilTexture);
  EXPECT_EQ(face.MaskPainter->GetComponent<paint::SphereBrush>()->blendMode.color, engine::Color::Red);
  EXPECT_EQ(face.SprayParticles->startColor, engine::Color::Red);

  // The can slides to its place in 1.5 s; a touch in the first second sprays nothing.
  level.finger.Seconds(0.75);
  EXPECT_GT(glm::length(face.painter->transform.LocalPosition() - kCanRest), 0.1f);
  level.Hold(level.FaceMiddle(), 3);
  level.finger.Up();
  EXPECT_FALSE(face.StickerPaint);
  EXPECT_FALSE(face.SprayParticles->IsPlaying());
  EXPECT_EQ(level.Plays("SpraySound"), 0u);
  const double sprayable = level.When([&] { return face.StickerPaint; }, 1.0);
  EXPECT_NEAR(sprayable - arrived, 1.0, 2 * kFrame);
  // Waits for whatever is left of the slide. Spraying opened about 1.0 s after arrival, so this is
  // roughly half a second plus one frame.
  level.finger.Seconds(arrived + 1.5 - level.Now() + kFrame);
  EXPECT_NEAR(glm::length(face.painter->transform.LocalPosition() - kCanRest), 0.0f, 1e-3f);

  // A layer copy of each stencil-face part, made a second after the sheet came.
  engine::SceneObject& stencils = *Game().StencilFace;
  // Two original parts plus one layer copy of each. The originals keep places 0 and 1, so the
  // copies can be compared with them by index.
  ASSERT_EQ(stencils.ChildCount(), 4);
  const SceneObject& left = *stencils.Children()[0];
  const SceneObject& right = *stencils.Children()[1];
  const SceneObject& first = *face.ActiveLayer1Gameobject;
  const SceneObject& second = *face.ActiveLayer2GameObject;
  EXPECT_EQ(first.Parent(), &stencils);
  EXPECT_EQ(second.Parent(), &stencils);
  // The left part's local z axis turned into the parent's space. Both copies are pushed out along
  // this one direction, the right one too.
  const Vec3 out = left.transform.LocalRotation() * Vec3(0.0f, 0.0f, 1.0f);
  // The offset grows by 0.002 between the two copies: the left starts at 0.003 and the right lies
  // at 0.005. Stacked layers need such gaps to keep one from lying in the plane of another.
  EXPECT_NEAR(glm::length(first.transform.LocalPosition() - (left.transform.LocalPosition() + out * 0.003f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(second.transform.LocalPosition() - (right.transform.LocalPosition() + out * 0.005f)), 0.0f,
              1e-5f);
  // The field keeps the last offset used, and the next stencil's first layer starts from it.
  EXPECT_FLOAT_EQ(face.prevlayerGameobject, 0.005f);
  EXPECT_EQ(MaterialOf(face.ActiveLayer1Gameobject).MainTexture(), face.transprentmat1->MainTexture());
  // The copies carry the activity's own material objects, one each, which the pointer comparison
  // proves.
  EXPECT_EQ(first.GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0), face.transprentmat1);
  EXPECT_EQ(second.GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0), face.transprentmat2);
  EXPECT_TRUE(first.GetComponent<paint::Paintable>()->Enabled());
  EXPECT_TRUE(second.GetComponent<paint::PaintableTexture>()->Enabled());

  // Spraying: the can follows the finger, hisses and sprays; let go, it goes back.
  const Vec2 can = level.OnScreen(face.painter->transform.Position());
  level.finger.Down(can);
  level.finger.Glide(can + Vec2(-80.0f, 40.0f), 8);
  EXPECT_TRUE(face.SprayParticles->IsPlaying());
  EXPECT_TRUE(face.painter->GetComponent<touch::Selectable>()->IsSelected());
  EXPECT_EQ(level.Plays("SpraySound"), 1u);
  EXPECT_FALSE(Shown(Ui().InfinityIndication));
  EXPECT_GT(glm::length(face.painter->transform.LocalPosition() - kCanRest), 0.3f);
  level.finger.Up();
  // The can has to be back at rest within 0.6 s of the finger lifting.
  level.finger.Seconds(0.6);
  EXPECT_FALSE(face.SprayParticles->IsPlaying());
  EXPECT_TRUE(Shown(Ui().InfinityIndication));
  EXPECT_NEAR(glm::length(face.painter->transform.LocalPosition() - kCanRest), 0.0f, 1e-3f);

  // Next comes 5 s after the sheet, whatever was sprayed.
  EXPECT_FALSE(Shown(face.nextStencil));
  const double offered = level.When([&] { return Shown(face.nextStencil); }, 4.0);
  EXPECT_NEAR(offered - arrived, 5.0, 3 * kFrame);
  // Counted before the press, so the later check finds exactly one more click whatever played
  // earlier.
  const size_t clicks = level.Plays("btnsound");
  ASSERT_TRUE(level.play.Press("FaceStencilNextButton"));
  EXPECT_EQ(level.Plays("SpraySound"), 1u) << "pressing Next is no spray stroke";
  EXPECT_FALSE(face.StickerPaint);
  EXPECT_FALSE(Shown(face.nextStencil));
  for (const auto& surface : face.PaintableSticker) EXPECT_FALSE(Shown(surface));
  EXPECT_EQ(MaterialOf(face.sticker).MainColor(), engine::Color::Red) << "the sheet looks sprayed";
  EXPECT_EQ(MaterialOf(face.sticker2).MainColor(), engine::Color::Red);
  // The reveal brush is this wide right after the press. Half a second later both layers show the
  // full design, and by the time the sheet can be peeled the radius is 0.52.
  EXPECT_FLOAT_EQ(reveal.radius, 5.0f);
  level.finger.Seconds(0.5 + 2 * kFrame);
  // The player's strokes no longer matter here: each layer shows the design texture itself, not a
  // painted copy, and takes no more paint.
  for (const auto* layer : {&face.ActiveLayer1Gameobject, &face.ActiveLayer2GameObject}) {
    EXPECT_EQ(PictureOn(*layer), stencil.StencilTexture) << "the design shows clean on the face";
    EXPECT_FALSE((*layer)->GetComponent<paint::Paintable>()->Enabled());
  }
  // Before Next the two pictures were the same. That they now differ shows the layer's picture was
  // changed without changing the shared material, which later stencils' layers use as well.
  EXPECT_NE(MaterialOf(face.ActiveLayer1Gameobject).MainTexture(), face.transprentmat1->MainTexture());
  // Measured from when Next was offered; the press follows at once, and the tolerance of three
  // frames takes up the difference.
  const double peelable = level.When([&] { return level.Peeling(); }, 1.0);
  EXPECT_NEAR(peelable - offered, 1.0, 3 * kFrame);
  EXPECT_FLOAT_EQ(reveal.radius, 0.52f);
  EXPECT_FALSE(Shown(face.painter));
  EXPECT_TRUE(Shown(Ui().SwipeRightIndication));
  EXPECT_EQ(level.Plays("btnsound"), clicks + 1);
  EXPECT_LT(face.painter->transform.LocalPosition().x, kCanRest.x - 3.0f) << "the can is on its way out";

  // The sheet waits on the face until a held finger peels it; once started, the peel runs
  // on after the finger lifts.
  EXPECT_TRUE(face.stickeranim->IsInState("FaceSticker"));
  // Speed zero holds the peel animation on its first frame. Half a second without a touch must
  // therefore leave the normalized time at exactly zero.
  EXPECT_FLOAT_EQ(face.stickeranim->Speed(), 0.0f);
  level.finger.Seconds(0.5);
  EXPECT_FLOAT_EQ(face.stickeranim->NormalizedTime(), 0.0f);
  level.Hold(level.FaceMiddle(), 10);
  EXPECT_FALSE(Shown(Ui().SwipeRightIndication));
  EXPECT_FLOAT_EQ(face.stickeranim->Speed(), 1.8f);
  EXPECT_GT(level.Plays("StickerRemove"), 0u);
  level.finger.Up();
  const Vec3 lifting = face.sticker->Parent()->transform.LocalPosition();
  EXPECT_GT(glm::length(lifting), 0.05f) << "the sheet moves as it peels";
  // The finger is already up, so only the running animation can bring the peel to its end.
  level.When([&] { return !level.Peeling(); }, 2.0);
  EXPECT_FLOAT_EQ(face.stickeranim->Speed(), 1.0f);

  // The set's last stencil is off: the finished face, and a second later the complete button.
  const double finished = level.When([] { return Shown(Game().FACE2); }, 2.0);
  EXPECT_FALSE(Shown(Game().StencilFace));
  EXPECT_FALSE(Shown(face.stickerparent));
  EXPECT_EQ(PictureOn(Game().FACE2), face.Layer1[0].FinalStencil);
  EXPECT_EQ(MaterialOf(Game().FACE2).MainColor(), engine::Color::White);
  // The finished picture must stand alone on the face, so the children of FACE2 have to be
  // switched off.
  for (const auto& child : Game().FACE2->Children()) EXPECT_FALSE(child->ActiveSelf());
  const double complete = level.When([] { return Shown(Ui().StencilActivityComplete); }, 2.0);
  EXPECT_NEAR(complete - finished, 1.0, 2 * kFrame);

  ASSERT_TRUE(level.play.Press("StencilActivityComplete"));
  EXPECT_TRUE(level.play.HasEvent("D_0_A_0_Completed"));
  // The instance empties first and the next activity appears after it, so the two waits stand in
  // that order.
  level.When([] { return !FaceStencilController::instance; }, 5.0);
  level.When([] { return static_cast<bool>(testing_support::TestActivity::instance); }, 3.0);
}

// Three stencils are the fewest that show the reuse: the second is the first to use the second
// group of surfaces, and the third has to start on those same surfaces after they were painted.
TEST(FaceStencilTest, LaterStencilsStackOnTheSecondSurfacesFromAFreshCutOut) {
  FaceLevel level({Set({Stencil(engine::Color::Red), Stencil(engine::Color::Green), Stencil(engine::Color::Blue)})});
  level.play.Boot();
  level.When([&] { return level.Painting(); }, 8.0);
  FaceStencilController& face = level.Live();
  // Read while the first sheet is already in place, so the difference checked below is the second
  // sheet's step alone.
  const float sheetZ = face.stickerparent->transform.LocalPosition().z;
  level.NextAndPeel();

  // Waits for the index and for spraying to open, because the layer copies checked below are made
  // about a second after the sheet comes.
  level.When([&] { return level.Painting() && face.CurrentSelectedStencil == 1; }, 4.0);
  EXPECT_NEAR(face.stickerparent->transform.LocalPosition().z - sheetZ, 0.007f, 1e-5f);
  for (const auto& surface : face.PaintableSticker) EXPECT_FALSE(Shown(surface));
  for (const auto& surface : face.PaintableSticker2) EXPECT_TRUE(Shown(surface));
  engine::SceneObject& stencils = *Game().StencilFace;
  ASSERT_EQ(stencils.ChildCount(), 6) << "the first stencil's layers stay on the face";
  EXPECT_TRUE(stencils.Children()[2]->ActiveSelf());
  const Vec3 out = stencils.Children()[0]->transform.LocalRotation() * Vec3(0.0f, 0.0f, 1.0f);
  // The first stencil used 0.003 and 0.005. The second starts at 0.005, so its left layer lies
  // 0.002 above the earlier left layer.
  EXPECT_NEAR(glm::length(face.ActiveLayer1Gameobject->transform.LocalPosition() -
                          (stencils.Children()[0]->transform.LocalPosition() + out * 0.005f)),
              0.0f, 1e-5f);

  // Spray the second sheet, then check that the third starts clean from its own cut-out.
  engine::SceneObject& reused = *face.PaintableSticker2[0];
  auto& painted = *reused.GetComponent<paint::PaintableTexture>();
  const Vec2 can = level.OnScreen(face.painter->transform.Position());
  level.finger.Down(can);
  for (int step = 0; step < 20; ++step) {
    const Vec3 tip = face.paintspherepainter->transform.Position();
    const Vec3 goal = reused.transform.Position();
    // The brush tip sits away from the can's origin, so aiming the finger at the sheet would miss.
    // The missing world distance is projected to the screen as the gap between the can's place and
    // its shifted place. Moving 0.3 of it per step leaves 0.7 each time, and 0.7 to the power of
    // 20 is under 0.001 if the can keeps up.
    const Vec2 still = level.OnScreen(face.painter->transform.Position() + (goal - tip)) -
                       level.OnScreen(face.painter->transform.Position());
    level.finger.MoveTo(level.finger.Position() + still * 0.3f);
  }
  level.finger.Up();
  ASSERT_NE(painted.Current(), nullptr) << "the spray reached the sheet";
  // This is the sheet as it was before any spray, so any difference from it is paint.
  const auto secondCut = stencil_cut_out::Build(face.t2, face.Layer1[0].Stencils[1].StencilTexture,
                                                stencil_cut_out::Hole::ClearWhite);
  EXPECT_FALSE(SamePixels(*painted.Current(), *secondCut)) << "the sheet took the spray";
  level.NextAndPeel();

  // Waits only until the third sheet is visible. No finger is down yet, so the picture must come
  // from the sheet's preparation.
  level.When([&] { return face.CurrentSelectedStencil == 2 && Shown(face.PaintableSticker2[0]); }, 4.0);
  const auto thirdCut = stencil_cut_out::Build(face.t2, face.Layer1[0].Stencils[2].StencilTexture,
                                               stencil_cut_out::Hole::ClearWhite);
  ASSERT_NE(painted.Working(), nullptr);
  EXPECT_TRUE(SamePixels(*painted.Working(), *thirdCut)) << "not the last stencil's paint";
  level.NextAndPeel();
  level.When([] { return Shown(Ui().StencilActivityComplete); }, 3.0);
  // Two original parts and two layers for each of the three stencils.
  EXPECT_EQ(Game().StencilFace->ChildCount(), 2 + 6);
}

// A design of another size than the sheet, or none at all, used to stop the sheet's
// making, and so the stencil never offered Next; a set without stencils had nothing to do.
TEST(FaceStencilTest, EverySetReachesTheCompleteButtonWhateverItsDesigns) {
  struct Case {
    const char* name;
    std::vector<FaceLayer2> stencils;
    // The error text this case has to log. It is announced as expected before the level starts and
    // looked for once the level is done.
    const char* says;
  };
  const Case cases[] = {
      {"a larger design", {Stencil(engine::Color::Red, 16)}, "Face stencil 0 of set 0's design is 16x16 and the sheet 8x8"},
      {"a smaller design", {Stencil(engine::Color::Red, 4)}, "Face stencil 0 of set 0's design is 4x4 and the sheet 8x8"},
      {"no design", {{nullptr, nullptr, engine::Color::Red}}, "Face stencil 0 of set 0 has no design texture"},
      {"no stencils", {}, "set 0 has no stencil 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ExpectErrorLines({c.says});
    // A new level for each case, destroyed at the end of the pass, so no case inherits the
    // activity of the one before.
    FaceLevel level({Set(c.stencils)});
    engine::DebugLog::Clear();
    level.play.Boot();
    level.When([] { return static_cast<bool>(FaceStencilController::instance); }, 3.0);
    // An empty set never offers Next, so the test goes straight to waiting for the complete
    // button.
    if (!c.stencils.empty()) {
      level.NextAndPeel();
      // With no design both sides are null: the layer is expected to show nothing, and the stencil
      // still has to be peeled and finished.
      EXPECT_EQ(PictureOn(level.Live().ActiveLayer1Gameobject), c.stencils[0].StencilTexture);
    }
    level.When([] { return Shown(Ui().StencilActivityComplete); }, 6.0);
    EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, c.says));
    EXPECT_EQ(PictureOn(Game().FACE2)->Name(), "Finished");
  }
}

// The sheet's animation events arrive by name on an object that has an AnimationController, in a
// world without any face stencil. They must pass without logging an error.
TEST(FaceStencilTest, TheSheetEventsDoNothingWithoutAFaceStencil) {
  testing_support::TestWorld world;
  world.World().Scenes().Register("Empty", 0, [](engine::Scene& scene) {
    scene.CreateObject("Sheet").AddComponent<AnimationController>();
  });
  world.World().Scenes().Load("Empty");
  world.Frames(1);
  engine::DebugLog::Clear();
  for (const char* event : {"FaceStickerIn", "FaceStickerOut", "FaceStencilFinisher"})
    world.World().FindObject("Sheet")->Send(event);
  world.Frames(1);
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

// The finished face is the skin the cat wears with the set's designs on it.
TEST(FaceStencilTest, TheScriptedPlayerSpraysEverySheetOfTheGamesSets) {
  for (uint64_t seed : {2u, 7u}) {
    SCOPED_TRACE(seed);
    StencilLevel level("FaceStencilController", seed);
    // No callback is passed, so the template's own sets are played.
    RegisterFaceStencilTemplate(level.play.game.World());
    level.play.Boot();
    // Set before the activity appears, as the finished face is compared with the skin of this same
    // index.
    Game().skinToneIndex = 2;
    level.When([] { return static_cast<bool>(FaceStencilController::instance); }, 3.0);
    const auto player = TablePlayer(*activity_catalogue::Find("FaceStencilController"));
    ASSERT_TRUE(player->IsOnScreen());
    EXPECT_TRUE(player->Play(level.finger));
    EXPECT_TRUE(level.play.HasEvent("D_0_A_0_Completed"));
    // Apart from the designs, the finished face is the skin.
    const TexturePtr finished = PictureOn(Game().FACE2);
    const engine::Texture& skin = *Game().faceTexture[2];
    // Counts the opaque skin pixels and those among them whose colour differs on the finished
    // face.
    int fur = 0, other = 0;
    for (int y = 0; y < skin.Height(); ++y)
      for (int x = 0; x < skin.Width(); ++x) {
        const engine::Color wears = skin.GetPixelColor(x, y);
        if (wears.a < 1.0f) continue;
        // Sampling at pixel centres lets the two textures differ in size: in a skin 4 pixels wide,
        // x = 1 reads at 0.375. Nearest filtering keeps neighbouring colours from mixing.
        const engine::Color shown = finished->Sample((static_cast<float>(x) + 0.5f) / static_cast<float>(skin.Width()),
                                                     (static_cast<float>(y) + 0.5f) / static_cast<float>(skin.Height()),
                                                     engine::FilterMode::Nearest);
        ++fur;
        // The comparison adds 0 or 1. A difference of 0.03 in each channel sums to 0.09 and counts
        // as equal, while 0.04 in each gives 0.12 and counts as different.
        other += std::fabs(shown.r - wears.r) + std::fabs(shown.g - wears.g) + std::fabs(shown.b - wears.b) > 0.1f;
      }
    // The designs may cover less than a quarter of the fur. With no opaque pixel at all this reads
    // 0 < 0 and fails, so an empty skin cannot pass.
    EXPECT_LT(other, fur / 4);
  }
}

}  // namespace
