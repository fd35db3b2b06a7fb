/*
 * Plays the three eye-painting activities through buttons and a scripted finger, from picking a
 * pattern and rubbing it on to the button that ends the activity. EyePainting boots a game from a
 * plan of levels, and kMembers lists what differs between the activities so that one test can put
 * them all through the same checks. Two faces matter: FACE is painted on a working copy, and FACE2
 * takes the whole pattern once Next has run. The first layer's choice reaches the second through
 * UIManager's layer1index and layer1tex, so the order of picks decides what the second layer
 * shows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/EyePaintingGestures.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/activities/makeover/EyePaintingLayer2.h"
#include "game/activities/makeover/SimpleEyePaintingLayer.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/EyePaintingTemplates.h"
#include "kits/paint/change_counter.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "game/services/RemoteConfigController.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::MainSceneGame;
using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr double kFrame = 1.0 / 60.0;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }

// What the face shows and what it is being painted on.
TexturePtr FacePicture() { return Game().FACE->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture(); }
// Tests compare this by pointer, so equality means the very texture of the chosen pattern and not
// merely a picture that looks like it.
TexturePtr DisplayPicture() {
  return Game().FACE2->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture();
}
// Falls as strokes cover the design. Tests compare it before and after rubbing instead of
// expecting an exact number.
int StillToPaint() { return Game().FACE->GetComponent<paint::ChangeCounter>()->Count(); }

// For textures that are different objects with the same content, such as a working copy and its
// source. Sizes are compared first because this form of std::equal takes its length from a alone
// and would otherwise read past the end of a smaller b.
bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Data().begin(), a.Data().end(), b.Data().begin());
}

// A level of eye painting in the salon, played through buttons and a finger.
class EyePainting {
 public:
  // Each inner list is one level and its names are that level's activities in order: {{A, B}} is
  // one level with two activities, {{A}, {B}} two levels with one each. The templates are
  // registered before anything boots.
  EyePainting(std::initializer_list<std::vector<std::string>> levels)
      : play(MainSceneGame::LevelPlan(levels)), finger(play.game.World(), play.game.Runner()) {
    RegisterEyePaintingTemplates(play.game.World());
  }

  // Must stay declared before finger, which is built from this game's world and runner.
  MainSceneGame play;
  ScriptedFinger finger;

  double Now() { return play.game.World().Time().time; }
  // The count keeps running through the level, so a test takes it before an action and looks for
  // one more afterwards, unless the clip must not have played at all.
  size_t Plays(std::string_view clip) { return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip); }
  // Gives back the game time at which waiting ended, for measuring delays between two events. A
  // timeout fails the test without stopping it, so the checks that follow still run.
  double When(const std::function<bool()>& condition, double timeout = 10.0) {
    EXPECT_TRUE(finger.WaitFor(condition, timeout));
    return Now();
  }

  // Boots the salon and waits for the member and its panel, as the level brings them.
  template <class Member>
  Member& Start(const engine::Ref<SceneObject> UIManager::*panel) {
    // The activity exists before its panel, which follows about 2 s later, so each gets its own
    // wait of 3 s.
    play.Boot();
    When([] { return static_cast<bool>(Member::instance); }, 3.0);
    When([panel] { return Shown(Ui().*panel); }, 3.0);
    return *Member::instance;
  }
};

// One row of the table of activities. Panels and buttons are stored as pointers to UIManager
// members, and the rest as functions, because the table is built before any game has booted and
// each level brings a UIManager of its own. They are resolved when a test reads them.
struct Member {
  const char* name;
  // Null until the activity has spawned and again after it is gone; the test relies on both.
  std::function<EyePaintingLayerBase*()> live;
  engine::Ref<SceneObject> UIManager::*panel;
  engine::Ref<SceneObject> UIManager::*next;
  const char* pattern;  // the button of pattern 1
  std::function<TexturePtr()> chosen;  // what pattern 1 of the member is
};

// Pattern 1 comes from a different place in each row: the simple activity's own eyePaints, the
// first layer's entry 1, and entry 1 in the list of Layer1[0]. The last uses 0 because no first
// layer is played before it, which leaves layer1index at 0.
const Member kMembers[] = {
    {"SimpleEyePaintingLayer", [] { return SimpleEyePaintingLayer::instance.Get(); }, &UIManager::simplePaintLayerPanel,
     &UIManager::simplePaintingLayerNextButton, "simplePaintLayerPanelPattern1",
     [] { return SimpleEyePaintingLayer::instance->eyePaints[1]; }},
    {"EyePaintingLayer1", [] { return EyePaintingLayer1::instance.Get(); }, &UIManager::PaintLayer1Panel,
     &UIManager::PaintingLayer1NextButton, "PaintLayer1PanelPattern1",
     [] { return Game().Layer1[1].layer1; }},
    {"EyePaintingLayer2", [] { return EyePaintingLayer2::instance.Get(); }, &UIManager::PaintLayer2Panel,
     &UIManager::PaintingLayer2NextButton, "PaintLayer2PanelPattern1",
     [] { return Game().Layer1[0].list[1].layer2; }},
};

TEST(EyePaintingTest, EachMemberFromThePickToTheEndOfTheActivity) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    EyePainting level({{m.name, "TestActivity"}});
    level.play.Boot();
    const double spawned = level.When([&] { return m.live() != nullptr; }, 3.0);
    EyePaintingLayerBase& activity = *m.live();
    // paintdone means that no painting is under way. It is true before a pick, false from the pick
    // on, and true again as soon as Next is pressed.
    EXPECT_TRUE(activity.paintdone);
    const double panel = level.When([&] { return Shown(Ui().*m.panel); }, 3.0);
    EXPECT_NEAR(panel - spawned, 2.0, 2 * kFrame);
    EXPECT_TRUE(Game().MAINANIM->IsInState("EyeClose"));
    EXPECT_TRUE(Shown(Game().FACE));
    EXPECT_FALSE(Shown(Game().FACE2));
    const Vec3 camera = Game().maincamera->transform.LocalPosition();
    // The camera has to be at rest here, as strokes make it drift sideways around this x of -2.39.
    EXPECT_NEAR(glm::length(camera - Vec3(-2.39f, 25.77f, 58.45f)), 0.0f, 1e-3f);

    const size_t selections = level.Plays("IngameSelectionSound");
    ASSERT_TRUE(level.play.Press(m.pattern));
    const double picked = level.Now();
    const TexturePtr pattern = m.chosen();
    EXPECT_EQ(level.Plays("IngameSelectionSound"), selections + 1);
    EXPECT_FALSE(activity.paintdone);
    EXPECT_TRUE(Shown(activity.Painter));
    EXPECT_FALSE(Shown(Ui().*m.panel));
    EXPECT_TRUE(Shown(Ui().InfinityIndication));
    const auto& brush = *activity.PAINT->GetComponent<paint::SphereBrush>();
    // The brush lays no single colour: it replaces what lies under it with the chosen pattern's
    // picture, so rubbing brings out the design.
    EXPECT_EQ(brush.blendMode.kind, paint::BlendKind::ReplaceCustom);
    EXPECT_EQ(brush.blendMode.customTexture, pattern);

    // Rubbing straight away: the Next button comes 2 s after the pick, finger down or not.
    const int before = StillToPaint();
    RubAcrossTheEyes(level.finger, activity);
    // More than half must be gone. Starting from 1001, before / 2 is 500, so at most 499 may
    // remain.
    EXPECT_LT(StillToPaint(), before / 2) << "most of the design is on the face";
    EXPECT_EQ(activity.valueChangeVariable, static_cast<float>(StillToPaint()));
    EXPECT_GT(level.Plays("Eyepaint"), 0u);
    // If Next were already showing when the rubbing ends, this would return at once with a later
    // time. The strokes therefore have to fit into the 2 s after the pick, or the check below
    // fails although the button came on time.
    const double offered = level.When([&] { return Shown(Ui().*m.next); }, 3.0);
    EXPECT_NEAR(offered - picked, 2.0, 3 * kFrame);
    EXPECT_TRUE(Shown(Ui().InfinityIndication)) << "the hint is back once the finger lifts";

    const size_t dones = level.Plays("Donebutton");
    ASSERT_TRUE(level.play.Press((Ui().*m.next)->Name()));
    EXPECT_EQ(level.Plays("Donebutton"), dones + 1);
    EXPECT_FALSE(Shown(Ui().*m.next));
    EXPECT_TRUE(activity.paintdone);
    // Painting ends with the press, but the faces change places a little later, so FACE must be
    // seen to go before FACE2 is read.
    level.When([] { return !Shown(Game().FACE); }, 2.0);
    EXPECT_TRUE(Shown(Game().FACE2));
    EXPECT_EQ(DisplayPicture(), pattern) << "the display face shows the whole pattern";
    level.When([] { return Shown(Ui().StencilActivityComplete); }, 3.0);
    // The activity is only disabled at this stage. It still exists until the level moves on, which
    // is why m.live() is checked for null at the very end.
    EXPECT_FALSE(activity.Enabled());

    ASSERT_TRUE(level.play.Press("StencilActivityComplete"));
    EXPECT_TRUE(level.play.HasEvent("D_0_A_0_Completed"));
    EXPECT_FALSE(Shown(Ui().StencilActivityComplete));
    EXPECT_EQ(Ui().currentactivity, 1) << "the strip moved on";
    level.When([] { return static_cast<bool>(testing_support::TestActivity::instance); }, 4.0);
    EXPECT_TRUE(level.play.HasEvent("D_0_A_1_Started"));
    EXPECT_FALSE(m.live()) << "the activity is gone";
  }
}

TEST(EyePaintingTest, ATouchBeforeAPickPaintsAndPlaysNothing) {
  EyePainting level({{"EyePaintingLayer1"}});
  EyePaintingLayer1& activity = level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
  // Kept for a comparison by pointer: a working copy would be another texture even with identical
  // pixels, so an unchanged pointer shows that none was made.
  const TexturePtr shown = FacePicture();
  RubAcrossTheEyes(level.finger, activity);
  EXPECT_EQ(FacePicture(), shown) << "no working copy was even made";
  EXPECT_EQ(level.Plays("Eyepaint"), 0u);
  EXPECT_FALSE(activity.Trailparticle->IsPlaying());
  EXPECT_FALSE(Shown(activity.Painter));
  EXPECT_TRUE(Shown(Ui().PaintLayer1Panel));
}

TEST(EyePaintingTest, NextWithoutPaintingPutsTheWholePatternOnAndLaterTouchesDoNothing) {
  EyePainting level({{"SimpleEyePaintingLayer"}});
  SimpleEyePaintingLayer& activity = level.Start<SimpleEyePaintingLayer>(&UIManager::simplePaintLayerPanel);
  ASSERT_TRUE(level.play.Press("simplePaintLayerPanelPattern3"));
  level.When([] { return Shown(Ui().simplePaintingLayerNextButton); }, 3.0);
  ASSERT_TRUE(level.play.Press("simplePaintingLayerNextButton"));
  // Taken right after Next, when the brush starts to leave by itself. It travels sideways to x
  // -13.3 with y unchanged, so a change in y would mean that the rubbing below still had hold of
  // it.
  const Vec3 leaving = activity.Painter->transform.LocalPosition();
  const size_t strokes = level.Plays("Eyepaint");
  RubAcrossTheEyes(level.finger, activity);
  EXPECT_EQ(level.Plays("Eyepaint"), strokes);
  EXPECT_FALSE(activity.Trailparticle->IsPlaying());
  level.When([] { return Shown(Ui().StencilActivityComplete); }, 4.0);
  const Vec3 gone = activity.Painter->transform.LocalPosition();
  EXPECT_NEAR(gone.x, -13.3f, 1e-3f) << "the brush only left for the side";
  EXPECT_NEAR(gone.y, leaving.y, 1e-4f) << "the finger no longer moved it";
  EXPECT_EQ(DisplayPicture(), activity.eyePaints[3]);
  EXPECT_EQ(activity.currentTex, activity.eyePaints[3]);
}

TEST(EyePaintingTest, TheSecondLayerPaintsOverTheFirstLayersChoice) {
  EyePainting level({{"EyePaintingLayer1", "EyePaintingLayer2"}});
  level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
  ASSERT_TRUE(level.play.Press("PaintLayer1PanelPattern2"));
  // A pick leaves two things for the second layer: the index, which selects the list its patterns
  // come from, and the texture, which the face starts from.
  EXPECT_EQ(Ui().layer1index, 2);
  EXPECT_EQ(Ui().layer1tex, Game().Layer1[2].layer1);
  level.When([] { return Shown(Ui().PaintingLayer1NextButton); }, 3.0);
  ASSERT_TRUE(level.play.Press("PaintingLayer1NextButton"));
  level.When([] { return Shown(Ui().StencilActivityComplete); }, 4.0);
  ASSERT_TRUE(level.play.Press("StencilActivityComplete"));

  level.When([] { return static_cast<bool>(EyePaintingLayer2::instance); }, 5.0);
  EyePaintingLayer2& second = *EyePaintingLayer2::instance;
  level.When([] { return Shown(Ui().PaintLayer2Panel); }, 3.0);
  ASSERT_TRUE(level.play.Press("PaintLayer2PanelPattern0"));
  // The first index is the earlier pick and the second is this one: pattern 2 followed by pattern
  // 0 gives Layer1[2].list[0].
  const TexturePtr wanted = Game().Layer1[2].list[0].layer2;
  EXPECT_EQ(Ui().layer2tex, wanted) << "the second layer comes from the first layer's own list";
  EXPECT_EQ(Ui().layer2index, 0);
  // Compared before the first stroke, while the working copy still equals the picture it was made
  // from.
  EXPECT_TRUE(SamePixels(*Game().FACE->GetComponent<paint::PaintableTexture>()->Working(), *Game().Layer1[2].layer1))
      << "the face starts from the first layer's pattern";
  EXPECT_NE(FacePicture(), Game().Layer1[2].layer1) << "and paints on a copy of it";
  const int before = StillToPaint();
  // Something must be left to paint, since a count of 0 could not fall any further in the check
  // after the rubbing.
  EXPECT_GT(before, 0);
  RubAcrossTheEyes(level.finger, second);
  EXPECT_LT(StillToPaint(), before);
  level.When([] { return Shown(Ui().PaintingLayer2NextButton); }, 3.0);
  ASSERT_TRUE(level.play.Press("PaintingLayer2NextButton"));
  level.When([] { return Shown(Ui().StencilActivityComplete); }, 4.0);
  EXPECT_EQ(DisplayPicture(), wanted);
}

TEST(EyePaintingTest, ASecondLayerAfterAReloadStartsFromAFirstPatternNotABareFace) {
  // Two levels: the first layer in the first, the second layer after the salon reloads.
  EyePainting level({{"EyePaintingLayer1"}, {"EyePaintingLayer2"}});
  level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
  ASSERT_TRUE(level.play.Press("PaintLayer1PanelPattern3"));
  level.When([] { return Shown(Ui().PaintingLayer1NextButton); }, 3.0);
  ASSERT_TRUE(level.play.Press("PaintingLayer1NextButton"));
  level.When([] { return Shown(Ui().StencilActivityComplete); }, 4.0);
  ASSERT_TRUE(level.play.Press("StencilActivityComplete"));
  // The panel alone is not enough: ClaimButton must also have become interactable before it is
  // pressed.
  level.When([] { return Shown(Ui().finishPanel) && Ui().ClaimButton->IsInteractable(); }, 20.0);
  level.finger.Seconds(2.5);
  ASSERT_TRUE(level.play.Press("ClaimButton"));
  level.When([] { return static_cast<bool>(EyePaintingLayer2::instance); }, 10.0);
  level.When([] { return Shown(Ui().PaintLayer2Panel); }, 3.0);
  EXPECT_FALSE(Ui().layer1tex) << "the new salon does not know the earlier choice";
  // Pattern 3 was picked before the reload, but the new UIManager starts with layer1index at 0.
  // Pattern 2 therefore has to give Layer1[0].list[2] on a face that starts from Layer1[0], and
  // not Layer1[3].list[2].
  ASSERT_TRUE(level.play.Press("PaintLayer2PanelPattern2"));
  EXPECT_TRUE(SamePixels(*Game().FACE->GetComponent<paint::PaintableTexture>()->Working(), *Game().Layer1[0].layer1));
  EXPECT_EQ(Ui().layer2tex, Game().Layer1[0].list[2].layer2);
}

TEST(EyePaintingTest, HandlersThatCannotBeCarriedOutChangeNothing) {
  testing_support::ExpectErrorLines({
      "is not an index of Layer1 (4 entries)",
      "PaintLayer2Select: 3 is not an index of the first layer's list (3 entries)",
      "there is no second eye-painting layer to take it",
      "SimplePaintLayerSelect: there is no simple eye painting to take it",
  });
  struct Case {
    const char* handler;
    int index;
    const char* says;
  };
  // Index 4 is the first one past the four entries of Layer1, and -1 lies below them. The last
  // three rows are sent while only a first layer is live, so they are refused because the activity
  // they serve is not there.
  const Case cases[] = {
      {"PaintLayer1Select", 4, "PaintLayer1Select: 4 is not an index of Layer1"},
      {"PaintLayer1Select", -1, "PaintLayer1Select: -1 is not an index"},
      {"PaintLayer2Select", 3, "no second eye-painting layer"},
      {"SimplePaintLayerSelect", 0, "no simple eye painting"},
      {"PaintLayer2Done", 0, "no second eye-painting layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    EyePainting level({{"EyePaintingLayer1"}});
    EyePaintingLayer1& activity = level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
    // Emptied just before the send, so that the message found afterwards can only come from this
    // handler and not from booting the level.
    engine::DebugLog::Clear();
    Ui().Object().Send(c.handler, c.index);
    EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, c.says));
    // A refusal has to come before any side effect: no sound, no stored choice, painting not begun
    // and the panel still open for a proper pick.
    EXPECT_EQ(level.Plays("IngameSelectionSound") + level.Plays("Donebutton"), 0u);
    EXPECT_FALSE(Ui().layer1tex);
    EXPECT_EQ(Ui().layer1index, 0);
    EXPECT_TRUE(activity.paintdone);
    EXPECT_TRUE(Shown(Ui().PaintLayer1Panel));
  }
  // A second layer whose first choice points past the list refuses too.
  EyePainting level({{"EyePaintingLayer2"}});
  level.Start<EyePaintingLayer2>(&UIManager::PaintLayer2Panel);
  // Set by hand to an index past the four entries of Layer1, so the lookup must fail on the first
  // layer's entry, before any pattern list is reached.
  Ui().layer1index = 9;
  engine::DebugLog::Clear();
  Ui().Object().Send("PaintLayer2Select", 0);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "9 is not an index of Layer1"));
  EXPECT_EQ(Ui().layer2index, 0);
  EXPECT_FALSE(Ui().layer2tex);
  // And so does a pick past the first layer's own list, with the second layer there to take it.
  Ui().layer1index = 1;
  // A list's size is the first index past its end, which is 3 for three entries. The lines
  // announced at the top of the test spell out that 3 and the 4 of Layer1, so they have to change
  // together with the lists.
  const int past = static_cast<int>(Game().Layer1[1].list.size());
  engine::DebugLog::Clear();
  Ui().Object().Send("PaintLayer2Select", past);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error,
                                         std::to_string(past) + " is not an index of the first layer's list"));
  EXPECT_EQ(Ui().layer2index, 0);
  EXPECT_FALSE(Ui().layer2tex);
  EXPECT_TRUE(Shown(Ui().PaintLayer2Panel));
  EXPECT_EQ(level.Plays("IngameSelectionSound"), 0u);
}

TEST(EyePaintingTest, NextWithNoPatternToShowKeepsThePaintedFaceAndStillOffersTheEnd) {
  testing_support::ExpectErrorLines({"The whole pattern on the face: no pattern was chosen to show on the face"});
  EyePainting level({{"EyePaintingLayer1"}});
  level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
  ASSERT_TRUE(level.play.Press("PaintLayer1PanelPattern0"));
  level.When([] { return Shown(Ui().PaintingLayer1NextButton); }, 3.0);
  // Emptied only once Next is on offer, so the pick and the painting run as usual and just the
  // step that shows the whole pattern finds nothing. The faces must then not be swapped, but the
  // button that ends the activity still has to appear.
  Ui().layer1tex.reset();  // a pattern list whose entry has no picture
  ASSERT_TRUE(level.play.Press("PaintingLayer1NextButton"));
  level.When([] { return Shown(Ui().StencilActivityComplete); }, 4.0);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "no pattern was chosen to show on the face"));
  EXPECT_TRUE(Shown(Game().FACE)) << "the cat must keep a face";
  EXPECT_TRUE(level.play.Press("StencilActivityComplete"));
}

TEST(EyePaintingTest, NextFinishesOnTheRealClockWhileGameTimeStandsStill) {
  EyePainting level({{"SimpleEyePaintingLayer"}});
  SimpleEyePaintingLayer& activity = level.Start<SimpleEyePaintingLayer>(&UIManager::simplePaintLayerPanel);
  ASSERT_TRUE(level.play.Press("simplePaintLayerPanelPattern2"));
  level.When([] { return Shown(Ui().simplePaintingLayerNextButton); }, 3.0);
  ASSERT_TRUE(level.play.Press("simplePaintingLayerNextButton"));
  // Stopped after the press, while Next is still running. From here game time stands still, and 70
  // frames at 60 a second give it about 1.17 s of real time to finish in.
  level.play.game.World().Time().SetTimeScale(0.0f);
  level.play.game.Frames(70);  // a little over a second of real time
  EXPECT_TRUE(Shown(Game().FACE2));
  EXPECT_FALSE(Shown(Game().FACE));
  EXPECT_EQ(DisplayPicture(), activity.eyePaints[2]);
  level.play.game.World().Time().SetTimeScale(1.0f);
}

TEST(EyePaintingTest, WithAdsOnNextButtonsOnlyNextShowsTheInterstitialAndTheAdBreaksDoNot) {
  struct Case {
    bool ready;
    const char* event;
    size_t shown;
  };
  // With an ad ready, Next shows one and logs the Shown event. With none ready, nothing is shown
  // and the Failed event is logged instead, so the press leaves exactly one event of the expected
  // kind in either case.
  for (const Case& c : {Case{true, "Interstitial_Shown_D_0", 1}, Case{false, "Interstitial_Failed_D_0", 0}}) {
    EyePainting level({{"EyePaintingLayer1"}});
    level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
    auto* ads = testing_support::ScriptedAds::Install();
    ads->interstitialReady = c.ready;
    RemoteConfigController::Instance->adOnNextButton = true;
    // Day 1's ad break after its first activity, and the every-third-start count, hold back.
    LevelManager::Instance->Adds();
    Ui().Object().Send("ShowInterstitial");
    EXPECT_TRUE(ads->shown.empty());
    // The names checked for the ad breaks end in A_0, while those expected from Next stop at D_0,
    // so the two sources cannot be mistaken for each other.
    EXPECT_FALSE(level.play.HasEvent("Interstitial_Shown_D_0_A_0"));
    EXPECT_FALSE(level.play.HasEvent("Interstitial_Failed_D_0_A_0"));

    // The ad break's loading overlay covers the panel until it goes, as it would a player.
    level.When([] { return !Shown(Ui().InGameLoading); }, 3.0);
    ASSERT_TRUE(level.play.Press("PaintLayer1PanelPattern0"));
    level.When([] { return Shown(Ui().PaintingLayer1NextButton); }, 3.0);
    ASSERT_TRUE(level.play.Press("PaintingLayer1NextButton"));
    EXPECT_EQ(ads->shown.size(), c.shown);
    EXPECT_EQ(level.play.CountEvent(c.event), 1) << ::testing::PrintToString(level.play.events);
  }
}

TEST(EyePaintingTest, LeavingTheSalonDuringNextLeavesNothingBehind) {
  EyePainting level({{"EyePaintingLayer1"}});
  level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
  ASSERT_TRUE(level.play.Press("PaintLayer1PanelPattern0"));
  level.When([] { return Shown(Ui().PaintingLayer1NextButton); }, 3.0);
  ASSERT_TRUE(level.play.Press("PaintingLayer1NextButton"));
  // Shared with the callback by value, because the callback stays registered with the scenes and
  // the level is destroyed after this local variable.
  auto loads = std::make_shared<int>(0);
  level.play.game.World().Scenes().loaded.push_back([loads](engine::Scene&) { ++*loads; });
  ASSERT_TRUE(level.play.Press("RestartButton"));  // the salon again at once, the Next still under way
  // Until the reload has happened UIManager::instance may still be the old salon's, so a load has
  // to be counted before the instance means anything.
  level.When([loads] { return *loads > 0 && UIManager::instance; }, 2.0);
  // From here on only the new salon's errors count. The 4 s that follow are as long as the other
  // tests allow Next for bringing up the complete button, so a leftover of the old one would have
  // time to show.
  engine::DebugLog::Clear();
  level.finger.Seconds(4.0);
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(Shown(Ui().StencilActivityComplete)) << "the new salon's complete button stays hidden";
  EXPECT_NE(DisplayPicture(), Game().Layer1[0].layer1);
}

TEST(EyePaintingTest, TheCameraDriftsAgainstTheStrokeAndStaysForAStraightOne) {
  EyePainting level({{"EyePaintingLayer1"}});
  EyePaintingLayer1& activity = level.Start<EyePaintingLayer1>(&UIManager::PaintLayer1Panel);
  ASSERT_TRUE(level.play.Press("PaintLayer1PanelPattern0"));
  const engine::Camera& view = *engine::Camera::Main(level.play.game.World());
  // The finger goes down exactly where PAINT appears on the screen; the conversion to Vec2 drops
  // the depth.
  const Vec2 grip(view.WorldToScreenPoint(activity.PAINT->transform.Position()));
  auto cameraX = [] { return Game().maincamera->transform.LocalPosition().x; };
  level.finger.Down(grip);
  level.finger.Glide(grip + Vec2(0, 80), 20);
  EXPECT_NEAR(cameraX(), -2.39f, 1e-4f) << "a straight stroke up leaves the camera";
  // Targets are measured from grip and not from where the finger is. This stroke covers 60 in 30
  // steps and the next crosses from -60 to 60, which is 120 in 60 steps, so both move 2 a step.
  level.finger.Glide(grip + Vec2(-60, 80), 30);
  EXPECT_GT(cameraX(), -2.39f) << "a stroke to the left draws it towards -1.62";
  level.finger.Glide(grip + Vec2(60, 80), 60);
  EXPECT_LT(cameraX(), -2.39f) << "and one to the right towards -2.65";
  level.finger.Up();
  // Read straight after the lift, because the weight returns to 0 within the second that is waited
  // next.
  EXPECT_GT(activity.blendShapeWeight, 0.0f) << "the bristles were pressed";
  level.finger.Seconds(1.0);
  EXPECT_EQ(activity.blendShapeWeight, 0.0f) << "and spring back";
  EXPECT_EQ(activity.blendInComValue, 0.0f);
}

}  // namespace
