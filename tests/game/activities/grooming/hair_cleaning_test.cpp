/*
 * Plays the hair wash from the first spray to the painted hair with scripted touches and button
 * presses, and checks its stages, delays, sounds and stored values. HairWash boots a level that
 * spawns the wash; after Start its helpers follow the order spray, rinse, dry, style, and the
 * later ones wait for the flag or panel that opens their stage. PlayToColours runs them in a row
 * for tests that begin at the colours. Between steps the tests read the controller's fields, and
 * they measure delays in game time. The autoplay test runs the built program instead and reads its
 * output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/mesh_renderer.h"
#include "engine/sprite_renderer.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/HairCleaningController.h"
#include "game/scenes/art/ToolArt.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/HairCleaningTemplate.h"
#include "kits/haptics/haptics.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "tests/support/expected_errors.h"
#include "tests/support/catsalon_run.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/temp_directory.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::MainSceneGame;
using testing_support::RunCatsalon;
using testing_support::ScriptedAds;

// The unit of tolerance for the delay checks: three frames allow 0.05 seconds either way.
constexpr double kFrame = 1.0 / 60.0;
// Where the fingers go down: the middle of the screen, clear of every button. The tools
// follow a finger's motion, wherever it went down.
const Vec2 kFingerStart{270.0f, 480.0f};

// An empty reference counts as not shown, and so does an active object under an inactive parent.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Tests compare the returned pointer, so a match means the very same texture object, not one with
// equal pixels.
std::shared_ptr<engine::Texture> Picture(const SceneObject& object, int slot = 0) {
  return object.GetComponent<engine::SurfaceRenderer>()->SharedMaterial(slot)->MainTexture();
}

// The shop skin a tool's picture wears.
std::shared_ptr<engine::Texture> Skin(const SceneObject& tool) { return tool.GetComponent<SkinnedToolPicture>()->SkinShown(); }

// The hair wash spawned as the first activity of a level, played through the touches and
// buttons a player would use. A stand-in activity follows it, so that its end shows as
// the next spawn.
class HairWash {
 public:
  explicit HairWash(uint64_t seed = 1)
      : play({{"HairCleaningController", "TestActivity2D"}}, 30, seed), finger(play.game.World(), play.game.Runner()) {
    // Registered before Start boots the scene, because the level plan refers to the activity by
    // name.
    RegisterHairCleaningTemplate(play.game.World());
  }

  MainSceneGame play;
  ScriptedFinger finger;

  void Start() {
    play.Boot();
    // ASSERT macros return without a value, so a helper that uses them must return void. They
    // leave the helper alone; the calling test goes on.
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(HairCleaningController::instance); }, 3.0));
    play.game.Frames(1);
  }

  // Usable from the end of Start until the activity ends, when the instance becomes empty.
  HairCleaningController& Wash() { return *HairCleaningController::instance; }
  UIManager& Ui() { return *UIManager::instance; }
  double Now() { return play.game.World().Time().time; }
  size_t Plays(std::string_view clip) { return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip); }

  // Runs frames until the condition holds and gives the game time it first held at.
  double When(const std::function<bool()>& condition, double timeout = 20.0) {
    // This method returns a value, so it cannot use ASSERT_TRUE. On a timeout the failure is
    // recorded, the current time is returned and the test carries on, so later time checks may
    // fail as well.
    EXPECT_TRUE(play.game.Runner().RunUntil(condition, timeout));
    return Now();
  }

  // A finger goes down clear of the buttons and carries the tool with its motion, so that
  // the tool's working end lands on each point in turn, one frame apiece.
  void Press() { finger.Down(kFingerStart); }
  void Carry(const engine::Ref<SceneObject>& tool, const SceneObject& tip, Vec3 point) {
    // Aims through the 2D camera, the one that is on during the wash while the 3D camera is off.
    gestures::CarryTo(finger, *GameController::instance->MainCamera2D->GetComponent<engine::Camera>(), *tool, tip, point);
  }
  void Lift() { finger.Up(); }
  void Rub(const engine::Ref<SceneObject>& tool, const SceneObject& tip, const std::vector<Vec3>& points,
           int rest = 2) {
    Press();
    for (const Vec3& point : points) Carry(tool, tip, point);
    // The finger stays down for these frames, so the tool is still held at the last point before
    // the lift.
    play.game.Frames(rest);
    Lift();
  }

  size_t Jingles() {
    size_t count = 0;
    for (const auto& entry : play.game.World().Module<engine::AudioMixer>().Plays().Entries())
      count += entry.clip.rfind("ShortActivityEnd", 0) == 0;
    return count;
  }

  std::vector<Vec3> Spots(int from, int to) {
    std::vector<Vec3> points;
    SceneObject& spots = *Stage().FindChild("SpraySpots");
    // The range leaves out its end: 0 to 17 gives seventeen spots, and 17 to 18 gives the
    // eighteenth alone.
    for (int i = from; i < to; ++i) points.push_back(spots.Child(i)->transform.Position());
    return points;
  }

  std::vector<Vec3> HairPoints() {
    // The points are taken around SpritePanel in the later stages too. It is hidden by then, but
    // its transform still gives the place of the hair.
    const Vec3 centre = Wash().SpritePanel->transform.Position();
    return {centre + Vec3(1.5f, 1.5f, 0), centre + Vec3(-1.5f, 1.0f, 0), centre + Vec3(0.5f, -1.0f, 0), centre};
  }

  SceneObject& Stage() { return *Wash().Object().FindChild("Stage"); }

  // Eighteen spots are exactly enough to end the spraying.
  void SprayAll() { Rub(Wash().spraybottle, *Wash().spraybottle->FindChild("Nozzle"), Spots(0, 18)); }

  void RinseAll() {
    // Touches made before removeractive is set pop nothing, so the rinse has to wait for it.
    When([&] { return Wash().removeractive; }, 5.0);
    std::vector<Vec3> points;
    // The path covers the whole list although the rinse ends with forty bubbles unpopped; the
    // points after that simply carry the tool on.
    for (const auto& bubble : Wash().Bubbles) points.push_back(bubble->transform.Position());
    Rub(Wash().MainRemover, *Wash().MainRemover->FindChild("Rinse"), points);
  }

  void Dry() {
    // The long limit leaves room for the cap, the clock and the change to the drying panel, which
    // come between the rinse and this stage.
    When([&] { return Wash().HairDrying; }, 15.0);
    Rub(Wash().Dryer, *Wash().Dryer->FindChild("DryerBrush"), HairPoints());
    When([&] { return Shown(Ui().DryerDone); }, 10.0);
    ASSERT_TRUE(play.Press("DryerDone"));
  }

  void Style(int brush) {
    When([&] { return Shown(Ui().hairBrushToolSelectionPanel_styling); }, 5.0);
    ASSERT_TRUE(play.Press("StylingBrush" + std::to_string(brush)));
    play.game.Seconds(1.1);
    Rub(Wash().StylingBrush, *Wash().StylePainter, HairPoints());
    When([&] { return Shown(Ui().StylingDone); }, 10.0);
    ASSERT_TRUE(play.Press("StylingDone"));
    // Returns once the colour panel is up, so that PickColour can press a colour straight away.
    When([&] { return Shown(Ui().HairPaintPanel); }, 5.0);
  }

  void PlayToColours() {
    Start();
    SprayAll();
    RinseAll();
    Dry();
    Style(0);
  }

  void PickColour(int colour) { ASSERT_TRUE(play.Press("HairColour" + std::to_string(colour))); }
};

TEST(HairCleaningTest, SpraySpotsThenBubblesWashTheHairAndTheCapComesOn) {
  HairWash wash;
  wash.Start();
  HairCleaningController& c = wash.Wash();
  EXPECT_TRUE(c.SprayActive);
  EXPECT_TRUE(Shown(c.spraybottle));
  EXPECT_FALSE(Shown(GameController::instance->MainCamera3D));
  EXPECT_TRUE(Shown(GameController::instance->MainCamera2D));
  EXPECT_EQ(wash.Plays("HairCleaningActivity"), 1u);
  EXPECT_TRUE(std::find(c.Hairs.begin(), c.Hairs.end(), Picture(*c.SpritePanel)) != c.Hairs.end());

  const size_t pulses = haptics::PulseLog::Count();
  // One spot short of the eighteen that end the stage, so the spray must still be active.
  wash.Rub(c.spraybottle, *c.spraybottle->FindChild("Nozzle"), wash.Spots(0, 17));
  EXPECT_EQ(c.SprayCount, 17);
  EXPECT_TRUE(c.SprayActive);
  EXPECT_TRUE(Shown(wash.Stage().FindChild("SpraySpots")->Child(0)->Child(0)));
  EXPECT_EQ(haptics::PulseLog::Count() - pulses, 17u);
  EXPECT_GT(wash.Plays("Eyespray"), 0u);

  // The eighteenth spot ends the spraying at once; the bottle leaves and the remover
  // comes, and the rinse starts two seconds after that spot.
  wash.Press();
  wash.Carry(c.spraybottle, *c.spraybottle->FindChild("Nozzle"), wash.Spots(17, 18).front());
  const double eighteenth = wash.When([&] { return !c.SprayActive; }, 1.0);
  wash.Lift();
  EXPECT_EQ(c.SprayCount, 18);
  EXPECT_TRUE(c._onHairSprayDone);
  // Hands the controller a touch on a fresh spot after the stage is over, without moving the
  // bottle. Neither the count nor the spot's foam may change.
  c.OnTriggerHairForm(*wash.Stage().FindChild("SpraySpots")->Child(19)->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(c.SprayCount, 18);
  EXPECT_FALSE(Shown(wash.Stage().FindChild("SpraySpots")->Child(19)->Child(0)));
  const double rinse = wash.When([&] { return c.removeractive; }, 5.0);
  EXPECT_NEAR(rinse - eighteenth, 2.0, 2 * kFrame);
  EXPECT_FALSE(Shown(c.spraybottle));
  EXPECT_TRUE(Shown(c.MainRemover));
  EXPECT_TRUE(Shown(wash.Ui().InfinityIndication));

  // Popping ends when all but forty of the bubbles are gone; the rest go with the wash.
  const size_t popPulses = haptics::PulseLog::Count();
  wash.Press();
  // The press alone hides the hint; the tool has not moved yet.
  EXPECT_FALSE(Shown(wash.Ui().InfinityIndication));
  double popped = 0.0;
  for (const auto& bubble : c.Bubbles) {
    wash.Carry(c.MainRemover, *c.MainRemover->FindChild("Rinse"), bubble->transform.Position());
    // Checked after each carry, so popped holds the time of the pop that ended the rinse. The
    // clock's delay below is measured from it.
    if (!c.removeractive) {
      popped = wash.Now();
      break;
    }
  }
  wash.Lift();
  EXPECT_FALSE(c.removeractive);
  // With 200 bubbles, for example, this would be 160 pops. The pulse count below must be the same
  // number, one pulse a pop.
  EXPECT_EQ(c.popCounter, static_cast<int>(c.Bubbles.size()) - 40);
  EXPECT_EQ(haptics::PulseLog::Count() - popPulses, static_cast<size_t>(c.popCounter));
  const auto* rinsed = c.SpritePanel->GetComponent<paint::PaintableTexture>();
  EXPECT_NE(rinsed->Current(), nullptr) << "the rinse paints the washed hair in";
  EXPECT_EQ(Picture(*c.SpritePanel), c.WashedHairs);
  for (const auto& bubble : c.Bubbles) EXPECT_FALSE(bubble->ActiveSelf());

  const double clock = wash.When([&] { return Shown(wash.Ui().ClockIndication); });
  // The clock is due 4.5 seconds after the last pop, the sum of the three delays.
  EXPECT_NEAR(clock - popped, 1.5 + 1.0 + 2.0, 3 * kFrame);
  EXPECT_FALSE(Shown(c.MainRemover));
  EXPECT_EQ(Picture(*c.SpritePanel), c.HairsCap);
  // The crossfade's own last frame must not fade the cap out again after the swap.
  wash.play.game.Frames(3);
  const auto* hair = c.SpritePanel->GetComponent<engine::SurfaceRenderer>();
  // After the swap the cap is in slot 0, so that slot must be opaque and slot 1 fully clear.
  EXPECT_FLOAT_EQ(hair->SharedMaterial(0)->MainColor().a, 1.0f);
  EXPECT_FLOAT_EQ(hair->SharedMaterial(1)->MainColor().a, 0.0f);
  EXPECT_EQ(wash.Plays("HairCap"), 1u);
  EXPECT_EQ(wash.Plays("ClockTicking"), 1u);
}

TEST(HairCleaningTest, TheClockDriesTheHairAndEachDoneButtonComesAfterItsDelay) {
  HairWash wash;
  wash.Start();
  HairCleaningController& c = wash.Wash();
  wash.SprayAll();
  wash.RinseAll();
  wash.When([&] { return Shown(wash.Ui().ClockIndication); });
  // Nothing is held while the clock runs, so lifting a finger stops nothing.
  wash.play.game.Tap(kFingerStart);
  const engine::AudioSource& effects = *SoundManager::instance->efxSource;
  EXPECT_TRUE(effects.IsPlaying());
  EXPECT_EQ(effects.PlayingClip()->name, "ClockTicking");

  const double clockEnd = wash.When([&] { return !Shown(wash.Ui().ClockIndication); });
  EXPECT_NE(effects.PlayingClip()->name, "ClockTicking") << "the clock's end stops its ticking";
  const double drying = wash.When([&] { return c.HairDrying; });
  EXPECT_NEAR(drying - clockEnd, 1.0 + 2.0, 3 * kFrame);
  EXPECT_FALSE(Shown(c.SpritePanel));
  EXPECT_TRUE(Shown(c.StyleSpritePanel));
  // A position local to the dryer's parent. It is checked when the drying starts and again 0.15
  // seconds after the finger lifts, by when the dryer must be back.
  const Vec3 dryerRest{-8.0f, -4.0f, -1.110001f};
  EXPECT_LT(glm::distance(c.Dryer->transform.LocalPosition(), dryerRest), 1e-4f);

  wash.Rub(c.Dryer, *c.Dryer->FindChild("DryerBrush"), wash.HairPoints());
  EXPECT_GT(wash.Plays("HairDrying"), 0u);
  EXPECT_NE(c.StyleSpritePanel->GetComponent<paint::PaintableTexture>()->Current(), nullptr);
  wash.play.game.Seconds(0.15);
  EXPECT_LT(glm::distance(c.Dryer->transform.LocalPosition(), dryerRest), 1e-4f) << "back at rest after the lift";
  const double dryerDone = wash.When([&] { return Shown(wash.Ui().DryerDone); });
  // The delay runs from the clock's end and not from the rubbing: 5.5 seconds, which is 2.5 after
  // the drying began.
  EXPECT_NEAR(dryerDone - clockEnd, 1.0 + 4.5, 3 * kFrame);

  // The button stays up for a second after the press; a second press changes nothing.
  const size_t jingles = wash.Jingles();
  ASSERT_TRUE(wash.play.Press("DryerDone"));
  // The result is ignored on purpose: what matters is that this press leads to no second ending,
  // which the jingle count shows below.
  wash.play.Press("DryerDone");
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "dryerEnd"));
  const double brushPanel = wash.When([&] { return Shown(wash.Ui().hairBrushToolSelectionPanel_styling); });
  EXPECT_FALSE(Shown(c.Dryer));
  EXPECT_FALSE(Shown(wash.Ui().DryerDone));
  EXPECT_EQ(Picture(*c.StyleSpritePanel), c.HairSpikes);
  EXPECT_EQ(wash.Jingles() - jingles, 1u);

  ASSERT_TRUE(wash.play.Press("StylingBrush1"));
  const double picked = wash.Now();
  EXPECT_GT(picked, brushPanel);
  EXPECT_TRUE(c.HairStraightening);
  EXPECT_FALSE(Shown(wash.Ui().hairBrushToolSelectionPanel_styling));
  wash.play.game.Seconds(1.1);
  wash.Rub(c.StylingBrush, *c.StylePainter, wash.HairPoints());
  EXPECT_GT(wash.Plays("HairComb"), 0u);
  const double stylingDone = wash.When([&] { return Shown(wash.Ui().StylingDone); });
  // Six seconds from picking the brush, with the wait of 1.1 seconds and the rubbing included.
  EXPECT_NEAR(stylingDone - picked, 6.0, 3 * kFrame);
  ASSERT_TRUE(wash.play.Press("StylingDone"));
  const double pressed = wash.Now();
  // The sparkle of the first press has to be over first, or one started by the second press could
  // not be told from it.
  wash.When([&] { return !c.sparkle->IsPlaying(); }, 2.5);
  const size_t styledJingles = wash.Jingles();
  wash.Ui().Object().Send("StylingDonePressed");  // a second binding of the same button
  EXPECT_FALSE(c.sparkle->IsPlaying()) << "the second press set the sparkle off again";
  EXPECT_EQ(wash.Jingles(), styledJingles);
  const double colours = wash.When([&] { return Shown(wash.Ui().HairPaintPanel); });
  // Measured from the first press, so the second must not have put the colours off.
  EXPECT_NEAR(colours - pressed, 3.0, 3 * kFrame);
  EXPECT_TRUE(Shown(c.PaintSpritePanel));
  EXPECT_FALSE(Shown(c.StyleSpritePanel));
  // Both panels must wear the style at RandomStyle, so that the hair keeps its shape when the
  // painting panel takes over.
  EXPECT_EQ(Picture(*c.StyleSpritePanel), c.HairStyles[static_cast<size_t>(c.RandomStyle)]);
  EXPECT_EQ(Picture(*c.PaintSpritePanel, 0), c.HairStyles[static_cast<size_t>(c.RandomStyle)]);
  EXPECT_FLOAT_EQ(c.PaintSpritePanel->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(1)->MainColor().a, 0.7f);
}

TEST(HairCleaningTest, TheSprayedHairStaysOnTheCatAndTheActivityEndsOnce) {
  HairWash wash;
  wash.PlayToColours();
  // Installed after the earlier stages, so the record holds just the ads shown from here on.
  auto ads = ScriptedAds::Install();
  HairCleaningController& c = wash.Wash();
  wash.PickColour(2);
  const double picked = wash.Now();
  EXPECT_EQ(c.HairSprayPainter->GetComponent<paint::SphereBrush>()->blendMode.color, c.HairColors[2]);
  // The paint texture shares its index with the drawn style, so the colour goes onto the same
  // haircut.
  EXPECT_EQ(c.HairSprayPainter->GetComponent<paint::SphereBrush>()->blendMode.customTexture,
            c.HairPaintStyles[static_cast<size_t>(c.RandomStyle)]);
  EXPECT_EQ(c.HairSpray->Child(0)->GetComponent<engine::SpriteRenderer>()->GetSprite(), c.HairSprays[2]);
  wash.When([&] { return c.HairPainting; });
  wash.Rub(c.HairSpray, *c.HairSprayPainter, wash.HairPoints());
  EXPECT_GT(wash.Plays("HairPainting"), 0u);
  EXPECT_NE(c.PaintSpritePanel->GetComponent<paint::PaintableTexture>()->Current(), nullptr);
  const double done = wash.When([&] { return Shown(wash.Ui().SprayDone); });
  EXPECT_NEAR(done - picked, 7.0, 3 * kFrame);

  // Held apart from c, which refers to the controller and must not be used once the activity is
  // gone. These references show what survived: activity ends up empty, painted does not.
  engine::Ref<SceneObject> painted = c.PaintSpritePanel;
  engine::Ref<SceneObject> activity = LevelManager::Instance->currentactivity;
  ASSERT_TRUE(wash.play.Press("SprayDone"));
  // A late press of the same button, as a stale listener would make it.
  wash.Ui().Object().Send("HairPaintDonePressed");
  EXPECT_FALSE(Shown(wash.Ui().HairPaintPanel));
  EXPECT_FALSE(Shown(wash.Ui().SprayDone));
  EXPECT_FALSE(Shown(c.HairSpray));
  SceneObject& front = *GameController::instance->FrontHairSprite;
  EXPECT_TRUE(front.ActiveSelf());
  // Moving the panel under the cat's front hair is what keeps it when the activity's own objects
  // are destroyed.
  EXPECT_EQ(painted->Parent(), &front);
  EXPECT_EQ(painted->transform.LocalPosition(), Vec3(0.0f));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"}) << "the ad break of day 1, activity 1, once";

  wash.play.game.Seconds(3.5);
  EXPECT_FALSE(activity);
  EXPECT_TRUE(painted) << "the painted hair outlives the activity";
  // One start of the next activity and a current number of 1 show that two presses ended the wash
  // a single time.
  EXPECT_EQ(wash.play.CountEvent("D_0_A_1_Started"), 1);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
}

TEST(HairCleaningTest, OfABurstOfColourPicksOnlyTheLatestShowsDoneAndNoneAfterThePaintIsDone) {
  HairWash wash;
  wash.PlayToColours();
  HairCleaningController& c = wash.Wash();
  wash.PickColour(0);
  wash.play.game.Seconds(0.5);
  wash.PickColour(1);
  wash.play.game.Seconds(0.5);
  wash.PickColour(3);
  const double last = wash.Now();
  // The picks came at 0, 0.5 and 1.0 seconds. This runs to 7.5, past the first pick's 7.0 and
  // short of the last one's 8.0.
  wash.play.game.Seconds(6.5);
  EXPECT_FALSE(Shown(wash.Ui().SprayDone)) << "the first pick's delay is over, but it was not the latest";
  const double done = wash.When([&] { return Shown(wash.Ui().SprayDone); });
  EXPECT_NEAR(done - last, 7.0, 3 * kFrame);
  EXPECT_EQ(c.HairSprayPainter->GetComponent<paint::SphereBrush>()->blendMode.color, c.HairColors[3]);

  // One more pick while the button is up; the paint is done before its delay is over,
  // and the activity is still there when that delay would have shown the button again.
  wash.PickColour(1);
  // The new pick has 1.5 of its seven seconds left when Done is pressed, so its delay runs out
  // while the activity is closing.
  wash.play.game.Seconds(5.5);
  ASSERT_TRUE(wash.play.Press("SprayDone"));
  // c refers to the activity itself, so it is read only while the instance is known to be there.
  // The frame that follows may destroy it, and the check after that frame looks at the interface
  // alone.
  while (HairCleaningController::instance) {
    ASSERT_FALSE(c.HairPainting);
    wash.play.game.Frames(1);
    ASSERT_FALSE(Shown(wash.Ui().SprayDone)) << "at " << wash.Now();
  }
  EXPECT_FALSE(Shown(wash.Ui().SprayDone));
}

TEST(HairCleaningTest, ARinseWithNoMoreBubblesThanAreLeftOverEndsOnItsFirstPop) {
  HairWash wash;
  wash.Start();
  HairCleaningController& c = wash.Wash();
  wash.SprayAll();
  // Scene data with fewer bubbles than the forty that never need popping.
  for (size_t i = 30; i < c.Bubbles.size(); ++i) c.Bubbles[i]->SetActive(false);
  // The list is cut as well as the objects hidden, because both the rinse and RinseAll go by the
  // list.
  c.Bubbles.resize(30);
  wash.RinseAll();
  // Thirty less the forty left over is -10, a number of pops that can never be reached exactly, so
  // the first pop has to be enough.
  EXPECT_EQ(c.popCounter, 1);
  EXPECT_FALSE(c.removeractive);
  wash.When([&] { return Shown(wash.Ui().ClockIndication); }, 6.0);
}

TEST(HairCleaningTest, BraidStyleRecordsWhetherTheFirstStyleWasDrawn) {
  HairWash wash;
  wash.Start();
  HairCleaningController& c = wash.Wash();
  auto& brush = *c.StylePainter->GetComponent<paint::SphereBrush>();
  std::set<int> drawn;
  // Stops once each style has come up. The limit of 60 makes a style that is never drawn fail the
  // test below instead of looping for ever.
  for (int draw = 0; draw < 60 && drawn.size() < c.HairStyles.size(); ++draw) {
    c.StyleRandomizer();
    drawn.insert(c.RandomStyle);
    // The stored value is a flag and not the index: style 0 stores 1, and style 2 stores 0.
    EXPECT_EQ(wash.play.StoredInt("BraidStyle"), c.RandomStyle == 0 ? 1 : 0) << "style " << c.RandomStyle;
    EXPECT_EQ(brush.blendMode.kind, paint::BlendKind::ReplaceCustom);
    EXPECT_EQ(brush.blendMode.customTexture, c.HairStyles[static_cast<size_t>(c.RandomStyle)]);
  }
  EXPECT_EQ(drawn.size(), c.HairStyles.size()) << "every style is drawn in time";
  wash.play.game.Frames(1);
  EXPECT_TRUE(wash.play.game.Settings().HasKey("BraidStyle"));
}

TEST(HairCleaningTest, TheToolsWearTheStoredShopSkinsWhateverBrushIsPicked) {
  HairWash wash;
  // Stored before Start, so that the values are in place when the activity is spawned.
  wash.play.game.Settings().SetInt("CurrentHair", 2);
  wash.play.game.Settings().SetInt("CurrentShower", 3);
  wash.play.game.Settings().SetInt("CurrentSoap", 1);
  wash.Start();
  const GameController& game = *GameController::instance;
  HairCleaningController& c = wash.Wash();
  EXPECT_EQ(Skin(*c.StylingBrush->Child(0)), game.hairBrushTextures[2]);
  EXPECT_EQ(Skin(*c.MainRemover->FindChild("ShowerHead")), game.showerTextures[3]);
  EXPECT_EQ(Skin(*c.spraybottle->Child(0)), game.soapBottleTextures[1]);

  // Opened by hand, which saves playing the stages that lead up to it.
  wash.Ui().hairBrushToolSelectionPanel_styling->SetActive(true);
  ASSERT_TRUE(wash.play.Press("StylingBrush2"));
  const auto* model = ToolManager::instance->hairBrushMeshes[2]->GetComponent<engine::SurfaceRenderer>();
  const auto* brush = c.StylingBrush->Child(0)->GetComponent<engine::SurfaceRenderer>();
  EXPECT_EQ(brush->SharedMesh(), model->SharedMesh());
  EXPECT_EQ(brush->SharedMaterial(0), model->SharedMaterial(0));
  // The skin is read again a frame after the pick, to show that the new mesh and material did not
  // cost the brush its shop skin.
  wash.play.game.Frames(1);
  EXPECT_EQ(Skin(*c.StylingBrush->Child(0)), game.hairBrushTextures[2]);
}

struct LockCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  ScriptedAds::Ending ending;
  bool unlocked;
};

class HairCleaningLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(HairCleaningLockTest, ALockedColourOpensOnlyForAWatchedAd) {
  HairWash wash;
  wash.Start();
  auto ads = ScriptedAds::Install();
  ads->ending = GetParam().ending;
  wash.Ui().HairPaintPanel->SetActive(true);
  ASSERT_TRUE(wash.play.Press("AdIcon5"));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"rewarded"});
  // An opened lock is one whose icon can no longer be found in the world; after a skipped or
  // failed ad it must still be there.
  EXPECT_EQ(!wash.play.game.World().FindObject("AdIcon5"), GetParam().unlocked);
  EXPECT_TRUE(wash.play.game.World().FindObject("AdIcon4")) << "the other lock stays";
}

INSTANTIATE_TEST_SUITE_P(Endings, HairCleaningLockTest,
                         ::testing::Values(LockCase{"Watched", ScriptedAds::Ending::Complete, true},
                                           LockCase{"Skipped", ScriptedAds::Ending::Skip, false},
                                           LockCase{"Failed", ScriptedAds::Ending::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HairCleaningTest, PopsOutsideTheRinseAndUnknownColoursChangeNothing) {
  testing_support::ExpectErrorLines({"HairPaintSelect: there is no colour"});
  HairWash wash;
  wash.Start();
  HairCleaningController& c = wash.Wash();
  // The remover brought out early, during the spraying: its touches pop nothing.
  c.MainRemover->SetActive(true);
  const engine::Ref<SceneObject> bubble = c.Bubbles.front();
  // The step from the remover's working end to the bubble. Adding it to the remover's own position
  // puts that end on the bubble: an end at x = 2 and a bubble at x = 5 move the tool by 3.
  const Vec3 reach = bubble->transform.Position() - c.MainRemover->FindChild("Rinse")->transform.Position();
  c.MainRemover->transform.SetPosition(c.MainRemover->transform.Position() + reach);
  wash.play.game.Frames(3);
  EXPECT_EQ(c.popCounter, 0);
  EXPECT_TRUE(bubble->GetComponent<engine::BoxCollider>()->Enabled());

  // The size and -1 are the nearest values outside the valid indexes on either side.
  wash.Ui().Object().Send("HairPaintSelectindex", static_cast<int>(c.HairColors.size()));
  wash.Ui().Object().Send("HairPaintSelectindex", -1);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "no colour"));
  // Longer than the seven seconds from a pick to its Done button, so a button set off by a bad
  // index would have shown by now.
  wash.play.game.Seconds(8.0);
  EXPECT_FALSE(c.HairPainting);
  EXPECT_FALSE(Shown(c.HairSpray));
  EXPECT_FALSE(Shown(wash.Ui().SprayDone));
}

TEST(HairCleaningTest, AutoplayWashesTheHairOnTheSecondDay) {
  if (testing_support::CatsalonBinary().empty()) GTEST_SKIP() << testing_support::kNoCatsalon;
  testing_support::TempDirectory data;
  // A fixed seed makes the run repeatable, and the temporary folder keeps its saved data apart
  // from other runs.
  const auto run = RunCatsalon("--autoplay --days 2 --seed 7 --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  size_t at = 0;
  for (const char* line : {"analytics event: D_1_A_0_Started", "activity spawned: HairCleaningController(Clone)",
                           "playing HairCleaningController", "activity ended: HairCleaningController(Clone)",
                           "all 2 planned level(s) finished"}) {
    // Each search starts at the previous match, so the lines must appear in this order. Days count
    // from 0 in the event names: D_1 is the second day.
    const size_t found = run.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "'" << line << "' after what came before:\n" << run.output;
    at = found;
  }
  EXPECT_EQ(run.output.find("Autoplay of HairCleaningController"), std::string::npos) << run.output;
}

}  // namespace
