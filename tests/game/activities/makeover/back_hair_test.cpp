/*
 * Plays the back hair activity, in which hair is straightened with a brush, cut with scissors and
 * sprayed with a colour, and checks what each Done button leads to. BackHair's helpers build on
 * one another: Start() reaches the brush panel, Cutting() goes on to the scissors and Colouring()
 * to the colour panel, so a test can begin at the stage it needs. Input arrives as button presses,
 * finger strokes, or messages sent straight to the UI where a button is no longer there to press.
 * Several tests cover late or repeated input, which must neither reopen a finished stage nor end
 * the activity twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/table_player.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/BacKHairsActivityController.h"
#include "game/activities/makeover/FrontHairGestures.h"
#include "game/core/AnimationController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/BackHairTemplate.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/selectable.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;
using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr double kFrame = 1.0 / 60.0;
const Vec2 kFingerStart{270.0f, 480.0f};

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
UIManager& Ui() { return *UIManager::instance; }
GameController& Game() { return *GameController::instance; }

// Returns the texture of one material slot of a plane. The tests compare it by pointer, so they
// check that the very same texture object is in use and not one that looks alike.
TexturePtr Layer(const engine::Ref<SceneObject>& plane, int slot) {
  return plane->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(slot)->MainTexture();
}

bool Taken(const engine::Ref<SceneObject>& tool) { return tool->GetComponent<touch::Selectable>()->IsSelected(); }

// A level that starts with the back hair, played through its panels, a finger and Done.
class BackHair {
 public:
  // Only registers the template. Booting is left to Start() or to the test, which can then act
  // before the activity is reached.
  BackHair() : play({{"BacKHairsActivityController", "TestActivity2D"}}), finger(play.game.World(), play.game.Runner()) {
    RegisterBackHairTemplate(play.game.World());
  }

  MainSceneGame play;
  ScriptedFinger finger;

  double Now() { return play.game.World().Time().time; }
  // A timeout is recorded as a failure without ending the test, and the time returned is then when
  // the waiting stopped.
  double When(const std::function<bool()>& condition, double timeout = 10.0) {
    EXPECT_TRUE(finger.WaitFor(condition, timeout));
    return Now();
  }
  size_t Plays(std::string_view clip) { return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip); }
  BacKHairsActivityController& Hair() { return *BacKHairsActivityController::instance; }

  // Waits for the panel as well as the instance, because the activity exists before it offers its
  // brushes.
  BacKHairsActivityController& Start() {
    play.Boot();
    When([] { return static_cast<bool>(BacKHairsActivityController::instance) &&
                     Shown(Ui().hairBrushToolSelectionPanel_back); }, 3.0);
    return Hair();
  }
  // Straightened without a pick, the scissors in hand.
  BacKHairsActivityController& Cutting() {
    BacKHairsActivityController& hair = Start();
    // Done is offered about 13 s after the panel, so the timeout has to be longer than that.
    When([] { return Shown(Ui().BackHairStraighteningDone); }, 14.0);
    EXPECT_TRUE(play.Press("BackHairStraighteningDone"));
    When([&] { return hair.HairCutting; }, 4.0);
    finger.Seconds(2.0);
    return hair;
  }
  // Held cutting until the scissors' clip offers Done.
  void CutUntilOffered() {
    finger.Down(kFingerStart);
    Vec2 at = kFingerStart;
    // Each pass moves the finger 0.5 to the left, so the cap of 600 passes covers at most 300. If
    // Done has not come by then, the loop simply ends and the caller's next check fails.
    for (int frame = 0; frame < 600 && !Shown(Ui().BackCuttingDone); ++frame) {
      at.x -= 0.5f;
      finger.MoveTo(at);
    }
    // The extra frame lets the game see the release before the caller presses a button.
    finger.Up();
    finger.Frames(1);
  }
  // Cut, Done pressed, the colour panel up.
  BacKHairsActivityController& Colouring() {
    BacKHairsActivityController& hair = Cutting();
    CutUntilOffered();
    EXPECT_TRUE(play.Press("BackCuttingDone"));
    When([] { return Shown(Ui().BackHairPaintPanel); }, 3.0);
    return hair;
  }
  // The current activity may be empty during the change-over, so it is checked before its name is
  // read. The spawned copy carries the suffix "(Clone)".
  bool NextActivityRuns() {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity2D(Clone)";
  }
};

TEST(BackHairTest, StraightenCutAndColourInTurnAndTheColouredHairStaysOnTheCat) {
  BackHair level;
  BacKHairsActivityController& hair = level.Start();
  const double started = level.Now();
  EXPECT_FALSE(Shown(Game().MainCamera3D));
  EXPECT_TRUE(Shown(Game().MainCamera2D));
  EXPECT_FALSE(Shown(Game().ActiveHairs));
  EXPECT_FALSE(Shown(Game().BackHairSprite));
  // While the hair is being straightened, the normal hair is in slot 0 and the rough hair in slot
  // 1, and the paintable texture on the same plane is switched on.
  EXPECT_EQ(Layer(hair.SpritePlane, 0), hair.NormalHair);
  EXPECT_EQ(Layer(hair.SpritePlane, 1), hair.RoughHairs);
  EXPECT_TRUE(hair.SpritePlane->GetComponent<paint::PaintableTexture>()->Enabled());

  ASSERT_TRUE(level.play.Press("BackHairBrush1"));
  EXPECT_EQ(level.Plays("IngameSelectionSound"), 1u);
  EXPECT_FALSE(Shown(Ui().hairBrushToolSelectionPanel_back));
  EXPECT_TRUE(hair.HairStraightening);
  EXPECT_TRUE(Taken(hair.HairBrush)) << "draggable as it slides in";
  const double offered = level.When([] { return Shown(Ui().BackHairStraighteningDone); }, 14.0);
  // Measured from the panel and not from the pick. The test without a pick gets its Done within
  // the same timeout, so the offer does not depend on picking a brush.
  EXPECT_NEAR(offered - started, 13.0, 3 * kFrame);
  EXPECT_NEAR(hair.HairBrush->transform.LocalPosition().x, -2.19f, 1e-3f);

  ASSERT_TRUE(level.play.Press("BackHairStraighteningDone"));
  EXPECT_FALSE(hair.HairStraightening);
  EXPECT_FALSE(Taken(hair.HairBrush));
  // Done puts the straight hair into both slots, so parts the brush never reached come out
  // straight too.
  EXPECT_EQ(Layer(hair.SpritePlane, 0), hair.StraightHairs);
  EXPECT_EQ(Layer(hair.SpritePlane, 1), hair.StraightHairs);
  level.When([&] { return hair.HairCutting; }, 3.0);
  EXPECT_FALSE(Shown(hair.HairBrush));
  EXPECT_FALSE(Shown(hair.SpritePlane));
  EXPECT_TRUE(Shown(hair.CuttingSpritePlane));
  EXPECT_TRUE(Shown(Ui().SwipeLeftIndication));
  EXPECT_TRUE(Shown(Ui().HairCutBackIndication));
  // The scissors' clip stands still until the finger holds, which is why waiting alone cannot
  // bring it to its end.
  EXPECT_EQ(hair.CuttingScissor->GetComponent<engine::Animator>()->Speed(), 0.0f);

  // Done comes only from the end of the scissors' clip, however long the cut waits.
  level.finger.Seconds(6.0);
  EXPECT_FALSE(Shown(Ui().BackCuttingDone));
  level.CutUntilOffered();
  ASSERT_TRUE(Shown(Ui().BackCuttingDone));
  ASSERT_TRUE(level.play.Press("BackCuttingDone"));
  EXPECT_EQ(level.Plays("Donebutton"), 1u);
  EXPECT_FALSE(hair.HairCutting);
  EXPECT_FALSE(Shown(Ui().HairCutBackIndication));
  // The plane to be painted is set up as soon as Done is pressed, before the colour panel appears:
  // the cut hair in slot 0 and a see-through layer in slot 1 at an alpha of 0.7.
  EXPECT_EQ(Layer(hair.PaintSpritePanel, 0), hair.CuttingStraightHairs);
  EXPECT_EQ(Layer(hair.PaintSpritePanel, 1), hair.Transparent);
  EXPECT_FLOAT_EQ(hair.PaintSpritePanel->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(1)->MainColor().a, 0.7f);
  level.When([] { return Shown(Ui().BackHairPaintPanel); }, 2.0);
  EXPECT_TRUE(Shown(hair.PaintSpritePanel));
  EXPECT_FALSE(Shown(hair.CuttingSpritePlane));

  // The brush pick has already played this sound, so the colour pick is judged by the increase and
  // not by a fixed count.
  const size_t selections = level.Plays("IngameSelectionSound");
  ASSERT_TRUE(level.play.Press("BackHairColour2"));
  const double picked = level.Now();
  EXPECT_GT(level.Plays("IngameSelectionSound"), selections);
  // Held by reference, so the checks below read the brush's current settings.
  const paint::BlendMode& spray = hair.HairSprayPainter->GetComponent<paint::SphereBrush>()->blendMode;
  EXPECT_EQ(spray.kind, paint::BlendKind::ReplaceCustom);
  EXPECT_EQ(spray.color, hair.HairColors[2]);
  EXPECT_EQ(spray.customTexture, hair.PaintMask);
  EXPECT_EQ(hair.haircolorParticles->startColor, hair.HairColors[2]);
  const double sprayOffered = level.When([] { return Shown(Ui().BackSprayDone); }, 3.0);
  EXPECT_NEAR(sprayOffered - picked, 2.0, 3 * kFrame);
  EXPECT_NEAR(hair.HairSpray->transform.LocalPosition().x, -3.0f, 1e-3f);

  auto ads = ScriptedAds::Install();
  // Taken now because the plane has to be checked after the activity has ended, when its
  // controller can no longer be asked for it.
  engine::Ref<SceneObject> painted = hair.PaintSpritePanel;
  ASSERT_TRUE(level.play.Press("BackSprayDone"));
  const double sprayed = level.Now();
  EXPECT_FALSE(Shown(Ui().BackHairPaintPanel));
  EXPECT_FALSE(Shown(hair.HairSpray));
  const double closing = level.When([] { return Shown(Ui().HairBraidColorDone); }, 4.0);
  EXPECT_NEAR(closing - sprayed, 3.0, 3 * kFrame);
  // The painted plane is moved under the cat's own hair object with no offset. Being no longer
  // part of the activity, it is still there when the next one runs.
  EXPECT_EQ(painted->Parent(), Game().BackHairSprite.Get());
  EXPECT_EQ(painted->transform.LocalPosition(), Vec3(0.0f));
  EXPECT_TRUE(Game().BackHairSprite->ActiveSelf());

  ASSERT_TRUE(level.play.Press("HairBraidColorDone"));
  EXPECT_FALSE(Shown(Ui().HairBraidColorDone));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"});
  level.When([&] { return level.NextActivityRuns(); }, 6.0);
  EXPECT_TRUE(painted) << "the coloured hair outlives the activity";
  EXPECT_TRUE(Shown(painted));
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 0) << "the back hair reports no completion";
}

// Done before any pick used to leave the brush panel up through the cut and beyond, where
// a pick brought the brush back mid-cut.
TEST(BackHairTest, DoneWithoutAPickPutsTheBrushesAwayForGood) {
  BackHair level;
  BacKHairsActivityController& hair = level.Start();
  level.When([] { return Shown(Ui().BackHairStraighteningDone); }, 14.0);
  ASSERT_TRUE(level.play.Press("BackHairStraighteningDone"));
  EXPECT_FALSE(Shown(Ui().hairBrushToolSelectionPanel_back));
  level.When([&] { return hair.HairCutting; }, 3.0);
  // The panel is hidden and its buttons cannot be pressed, so the late pick is passed straight to
  // the controller.
  hair.HairBrushSelection(0);
  EXPECT_FALSE(Shown(hair.HairBrush)) << "a late pick only warns";
  EXPECT_TRUE(hair.HairCutting);

  level.CutUntilOffered();
  ASSERT_TRUE(level.play.Press("BackCuttingDone"));
  level.When([] { return Shown(Ui().BackHairPaintPanel); }, 2.0);
  ASSERT_TRUE(level.play.Press("BackHairColour0"));
  level.When([] { return Shown(Ui().BackSprayDone); }, 3.0);
  ASSERT_TRUE(level.play.Press("BackSprayDone"));
  level.When([] { return Shown(Ui().HairBraidColorDone); }, 4.0);
  ASSERT_TRUE(level.play.Press("HairBraidColorDone"));
  level.When([&] { return level.NextActivityRuns(); }, 6.0);
  EXPECT_FALSE(Shown(Ui().hairBrushToolSelectionPanel_back));
}

// Each pick used to schedule its own showing of Done: a pick just before Done showed it
// again over what came next, and a second press ran the ending again.
TEST(BackHairTest, OnlyTheLatestPickOffersDoneAndNeverOnceTheSprayIsDone) {
  BackHair level;
  BacKHairsActivityController& hair = level.Colouring();
  ASSERT_TRUE(level.play.Press("BackHairColour0"));
  level.When([] { return Shown(Ui().BackSprayDone); }, 3.0);
  // The can's resting place after the first pick, to compare with its place after the second.
  const Vec3 canAt = hair.HairSpray->transform.LocalPosition();
  ASSERT_TRUE(level.play.Press("BackHairColour1"));
  EXPECT_EQ(hair.HairSprayPainter->GetComponent<paint::SphereBrush>()->blendMode.color, hair.HairColors[1]);
  // A few frames are enough for a repeated slide-in to show as a change of position.
  level.finger.Frames(3);
  EXPECT_NEAR(hair.HairSpray->transform.LocalPosition().x, canAt.x, 1e-3f) << "a second colour does not move the can";
  level.When([] { return Shown(Ui().BackSprayDone); }, 3.0);
  ASSERT_TRUE(level.play.Press("BackSprayDone"));
  // Sent by name because the button has done its work; this stands for a second press arriving
  // late.
  UIManager::instance->Object().Send("BackHairPaintDonePressed");
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "BackHairPaintDonePressed")) << "a second press only warns";
  UIManager::instance->Object().Send("BackHairPaintSelectindex", 2);
  // Longer than the 2 s from a pick to its Done, so an offer scheduled by the late pick would have
  // shown by now. It also covers the 3 s until the closing button, which is checked last.
  level.finger.Seconds(3.2);
  EXPECT_FALSE(Shown(Ui().BackSprayDone)) << "a pick after Done offers it no more";
  // Colour 2 was sent after Done, yet the brush keeps colour 1 from the last valid pick.
  EXPECT_EQ(hair.HairSprayPainter->GetComponent<paint::SphereBrush>()->blendMode.color, hair.HairColors[1]);
  EXPECT_TRUE(Shown(Ui().HairBraidColorDone));
}

TEST(BackHairTest, HoldingRunsTheScissorsAnyWayAndOnlyLeftwardStrokesDropHair) {
  // One way of moving a held finger: moveX is the step per move, touchInput tells whether the UI's
  // TouchInput object is active, falls whether hair drops, and clipSpeed the expected speed of the
  // scissors' clip.
  struct Case {
    const char* stroke;
    float moveX;
    bool touchInput;
    bool falls;
    float clipSpeed;
  };
  // With touch input on, the clip runs at 0.5 whatever the direction, and only the leftward row
  // drops hair. With it off, the same leftward stroke neither advances the clip nor drops hair.
  const Case cases[] = {
      {"to the left", -6.0f, true, true, 0.5f},
      {"to the right", 6.0f, true, false, 0.5f},
      {"held still", 0.0f, true, false, 0.5f},
      {"to the left, touch input off", -6.0f, false, false, 0.0f},
  };
  // The rows share one level, so each has to leave the scissors stopped for the next; the checks
  // after Up() make sure of that.
  BackHair level;
  BacKHairsActivityController& hair = level.Cutting();
  engine::Animator& clip = *hair.CuttingScissor->GetComponent<engine::Animator>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke);
    Ui().TouchInput->SetActive(c.touchInput);
    level.finger.Down(kFingerStart);
    level.finger.Frames(1);
    // Holds for the row with touch input off as well: the blades react to the finger being down,
    // while the clip that advances the cut depends on touch input.
    EXPECT_EQ(hair.Scissor->Speed(), 1.0f) << "the blades snip while the finger is down";
    Vec2 at = kFingerStart;
    for (int frame = 0; frame < 3; ++frame) {
      // For the first row x goes from 270 to 264, 258 and 252.
      at.x += c.moveX;
      level.finger.MoveTo(at);
    }
    EXPECT_EQ(hair.CuttingHairparticles->IsPlaying(), c.falls);
    EXPECT_EQ(clip.Speed(), c.clipSpeed);
    EXPECT_FALSE(Shown(Ui().SwipeLeftIndication));
    level.finger.Up();
    level.finger.Frames(1);
    EXPECT_EQ(clip.Speed(), 0.0f);
    EXPECT_EQ(hair.Scissor->Speed(), 0.0f);
    EXPECT_FALSE(hair.CuttingHairparticles->IsPlaying());
  }
}

TEST(BackHairTest, TheScissorsEventOffersDoneOnlyToACutUnderWay) {
  BackHair level;
  level.play.Boot();
  AnimationController& events = Game().Object().AddComponent<AnimationController>();
  events.CuttingDone();  // no back hair at all: nothing happens
  BacKHairsActivityController& hair = level.Start();
  // The handler is called directly, as if the clip had ended, while the hair is still being
  // straightened.
  hair.CuttingScissor->GetComponent<AnimationController>()->CuttingDone();
  level.finger.Frames(2);
  EXPECT_FALSE(Shown(Ui().BackCuttingDone)) << "the straightening is not a cut";
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "the scissors finished while no cut was under way"));
}

TEST(BackHairTest, AColourPickOutsideThePanelChangesNothing) {
  // The expected error text is announced before anything can log it.
  testing_support::ExpectErrorLines({"is not an index of HairColors"});
  BackHair level;
  BacKHairsActivityController& hair = level.Colouring();
  // Earlier stages may have played the sound already, so the count is compared before and after
  // the pick.
  const size_t selections = level.Plays("IngameSelectionSound");
  UIManager::instance->Object().Send("BackHairPaintSelectindex", 99);
  EXPECT_EQ(level.Plays("IngameSelectionSound"), selections);
  EXPECT_FALSE(hair.HairPainting);
  EXPECT_TRUE(Shown(Ui().BackHairPaintPanel));
}

TEST(BackHairTest, TheSharedDoneEndsAPhasedActivityOnlyWhenItAsksForIt) {
  BackHair level;
  BacKHairsActivityController& hair = level.Start();
  auto ads = ScriptedAds::Install();
  UIManager::instance->HaidBraiActivityDone();
  // Gives an ending that was merely delayed time to show itself.
  level.finger.Seconds(1.0);
  EXPECT_TRUE(ads->shown.empty()) << "the back hair is still being brushed";
  EXPECT_FALSE(hair.Ended());
}

TEST(BackHairTest, TheSharedDoneEndsAnActivityWithoutPhasesOncePerSpawn) {
  // Uses the bare game because no back hair is wanted: the first activity here is one without
  // phases.
  MainSceneGame play({{"TestActivity2D", "TestActivity"}});
  ScriptedFinger finger(play.game.World(), play.game.Runner());
  play.Boot();
  finger.Frames(2);
  auto ads = ScriptedAds::Install();
  // Switched on by hand, since no back hair runs here to offer it. Otherwise the check that it is
  // hidden afterwards would prove nothing.
  Ui().HairBraidColorDone->SetActive(true);
  Ui().HaidBraiActivityDone();
  // The second call follows within the same spawn, before the next activity can arrive, and must
  // not bring a second ad break.
  Ui().HaidBraiActivityDone();
  EXPECT_FALSE(Shown(Ui().HairBraidColorDone));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"}) << "one ad break";
  EXPECT_TRUE(finger.WaitFor([] {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  }, 6.0));
}

TEST(BackHairTest, TheScriptedPlayerCombsCutsAndColoursTheHairOntoTheCat) {
  BackHair level;
  level.Start();
  const auto player = TablePlayer(*activity_catalogue::Find("BacKHairsActivityController"));
  ASSERT_TRUE(player->IsOnScreen());
  EXPECT_TRUE(player->Play(level.finger));
  level.When([&] { return level.NextActivityRuns(); }, 6.0);
  // An ASSERT, because the next line takes the first child. The only child is the coloured plane
  // handed over by the activity.
  ASSERT_EQ(Game().BackHairSprite->ChildCount(), 1);
  const auto& painted = *Game().BackHairSprite->Children().front()->GetComponent<paint::PaintableTexture>();
  ASSERT_NE(painted.Current(), nullptr) << "the spray reached the hair";
}

}  // namespace
