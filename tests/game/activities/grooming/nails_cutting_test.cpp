/*
 * Plays the hand care from its first step to the hand-over to the next activity, driving it with a
 * scripted finger and pressing its Done buttons as a player would. Every test builds its own
 * HandCare and calls Start, which boots the game, waits for the controller and notes the time from
 * which the first delay is measured. From there a test presses its way to the step it needs,
 * because a step opens only after the one before it is finished. Results are read back from the
 * controller, the UI manager, the sound plays and the piece detectors in the slots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/ui_rect.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/NailCollisionDetector.h"
#include "game/activities/grooming/NailPrfTriggerCheck.h"
#include "game/activities/grooming/NailsCuttingController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/NailsCuttingTemplate.h"
#include "kits/paint/paintable_texture.h"
#include "kits/touch/finger_down_spawner.h"
#include "tests/support/activity_level.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::ScriptedAds;
using namespace nails_cutting_phases;

constexpr double kFrame = 1.0 / 60.0;

using testing_support::Shown;

// Matches the whole line, spaces included, and adds each comparison as 0 or 1.
int LogLines(std::string_view text) {
  int count = 0;
  for (const engine::LogLine& line : engine::DebugLog::Lines()) count += line.text == text;
  return count;
}

// The hand care as the first activity of a level, played with a finger on its tools, its
// buttons and its panel; a stand-in activity follows it, so its end shows as a spawn.
class HandCare : public testing_support::ActivityLevel {
 public:
  // The template is registered and the settings are changed here, before Start boots the game, so
  // a value written by `before` is already stored when the activity first appears.
  explicit HandCare(std::function<void(engine::SettingsStore&)> before = {})
      : ActivityLevel(testing_support::MainSceneGame::LevelPlan{{"NailsCuttingController", "TestActivity"}}) {
    RegisterNailsCuttingTemplate(play.game.World());
    if (before) before(play.game.Settings());
  }

  double started = 0.0;

  // ASSERT_TRUE in a helper returns from the helper alone, so if the controller does not appear
  // within 3 s the failure is recorded but the calling test carries on. `started` is read after
  // one extra frame.
  void Start() {
    play.Boot();
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(NailsCuttingController::instance); }, 3.0));
    play.game.Frames(1);
    started = Now();
  }

  // Dereferences the live instance, so it may be called only after Start has found the controller.
  NailsCuttingController& C() { return *NailsCuttingController::instance; }
  UIManager& Ui() { return *UIManager::instance; }
  const engine::Camera& View() { return *GameController::instance->MainCamera2D->GetComponent<engine::Camera>(); }
  Vec2 Screen(Vec3 world) { return Vec2(View().WorldToScreenPoint(world)); }

  // Rubs the tool's working end over the hand in one touch.
  void Rub(const engine::Ref<SceneObject>& tool, const engine::Ref<SceneObject>& tip) {
    gestures::Sweep(finger, View(), *tool, tip.Get(), gestures::Zigzag(C().HandCleanPlane->transform.Position()));
  }
  // Waits for the step's Done, gives how long after `since` it came, and presses it.
  double PressDone(const engine::Ref<SceneObject>& done, double since) {
    const double shown = When([&] { return Shown(done); }, 15.0);
    EXPECT_TRUE(play.Press(done->Name()));
    return shown - since;
  }
  // Only passes through the first three steps: the delays PressDone returns are dropped, so the
  // `since` values do not matter here. It returns once the design step is running.
  void ToDesign() {
    PressDone(Ui().HandCleaningDone, started);
    PressDone(Ui().HandHairsDone, Now());
    PressDone(Ui().NailCuttingDOne, Now());
    When([&] { return C().Running(kDesign); });
  }

  // Slots are numbered by their child order under Nailtable, and Detector(i) sits on the same
  // object as Slot(i).
  SceneObject& Slot(int i) { return *C().Nailtable->Child(i); }
  NailCollisionDetector& Detector(int i) { return *Slot(i).GetComponent<NailCollisionDetector>(); }
  SceneObject& Item(int i) { return *play.game.World().FindObject("NailItem" + std::to_string(i)); }
  Vec2 Middle(const SceneObject& element) {
    const engine::ScreenRect rect = element.GetComponent<engine::RectBox>()->ScreenRectangle();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  }
  // Takes a piece out of the item and carries it by way of the points to the last one,
  // the finger still down.
  void CarryPiece(int item, const std::vector<Vec2>& way) {
    Vec2 from = Middle(Item(item));
    finger.Down(from);
    for (const Vec2 to : way) {
      for (int step = 1; step <= 8; ++step) finger.MoveTo(glm::mix(from, to, static_cast<float>(step) / 8.0f));
      from = to;
    }
  }
  // Leaves out pieces already marked for destruction, which the search can still return, so a
  // piece that has been let go no longer counts.
  int Pieces() {
    int count = 0;
    for (const auto* piece : play.game.World().FindAll<NailPrfTriggerCheck>()) count += !piece->Object().IsDestroyPending();
    return count;
  }
};

TEST(NailsCuttingTest, EachStepEndsOnItsOwnDoneShownAfterItsOwnDelay) {
  HandCare care;
  care.Start();
  NailsCuttingController& c = care.C();
  EXPECT_TRUE(c.HandCleaning);
  EXPECT_TRUE(Shown(GameController::instance->MainCamera2D));
  EXPECT_FALSE(Shown(GameController::instance->MainCamera3D));
  // Rubbing waits until the cloth's local x is exactly 0, its place at the end of its entrance. A
  // sweep begun earlier would aim at a tool that is not there yet.
  care.When([&] { return care.finger.WaitFor([&] { return c.CleaningCloth->transform.LocalPosition().x == 0.0f; }, 2.0); });
  care.Rub(c.CleaningCloth, c.HandCleanPainter);
  care.Rub(c.CleaningCloth, c.HandCleanPainter);
  EXPECT_TRUE(c.Running(kClean)) << "no amount of wiping ends the step";

  // The button is held as a pointer to a UIManager member, so the table names the buttons and `.*`
  // picks each one from the live manager inside the loop.
  struct Step {
    engine::Ref<SceneObject> UIManager::*done;
    double after;
    const char* next;
  };
  // The first delay runs from the start of the activity, the later ones from the press that ended
  // the step before. Cleaning offers its button 10.5 s after the start, and straightening 7.0 s
  // after that press.
  double since = care.started;
  for (const Step& step : {Step{&UIManager::HandCleaningDone, 10.5, kStraighten}, Step{&UIManager::HandHairsDone, 7.0, kCut},
                           Step{&UIManager::NailCuttingDOne, 7.1, kDesign}}) {
    const engine::Ref<SceneObject> done = care.Ui().*step.done;
    const double shown = care.When([&] { return Shown(done); }, 15.0);
    // Two frames are about 0.033 s, which allows for the frame on which a timer happens to fire.
    EXPECT_NEAR(shown - since, step.after, 2 * kFrame) << done->Name();
    ASSERT_TRUE(care.play.Press(done->Name()));
    // Taken after the press, so the time the press itself uses is not charged to the next step.
    since = care.Now();
    EXPECT_FALSE(Shown(done));
    care.When([&] { return c.Running(step.next); });
  }
  EXPECT_FALSE(Shown(c.CleaningCloth));
  EXPECT_FALSE(Shown(c.NailCutter)) << "the clipper goes at once";
  EXPECT_TRUE(Shown(care.Ui().NailSelectionPanel));
  // Comparing the parent's address proves the trimmed paw was moved under the cat itself, not just
  // shown near it.
  EXPECT_EQ(c.NailCuttingPlane->transform.Parent(), &GameController::instance->Cat->transform);
}

TEST(NailsCuttingTest, TheClothWipesTheCleanPawIn) {
  HandCare care;
  care.Start();
  NailsCuttingController& c = care.C();
  care.When([&] { return care.finger.WaitFor([&] { return c.CleaningCloth->transform.LocalPosition().x == 0.0f; }, 2.0); });
  care.play.game.Seconds(2.0);
  // The dirt is the second material of the plane, index 1. It is sampled at every fourth pixel
  // both ways, one texel in 16, so 200 hits stand for roughly 3200 dirty texels.
  const auto dirt = c.HandCleanPlane->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(1)->MainTexture();
  int dirty = 0;
  for (int y = 0; y < dirt->Height(); y += 4)
    for (int x = 0; x < dirt->Width(); x += 4) dirty += dirt->GetPixel(x, y).a > 0;
  EXPECT_GT(dirty, 200) << "the paw starts dirty";
  care.Rub(c.CleaningCloth, c.HandCleanPainter);
  // Read after the rub, because the working texture exists only once something has been painted; a
  // null here means the cloth never touched the layer.
  const auto* working = c.HandCleanPlane->GetComponent<paint::PaintableTexture>()->Current();
  ASSERT_NE(working, nullptr) << "the wipe painted the dirt layer";
  // The clean picture depends on the cat's skin tone, so the comparison must use the same index as
  // the game. `at` throws on an index out of range instead of reading past the end.
  const auto& clean = *c.CleanNails.at(static_cast<size_t>(GameController::instance->skinToneIndex));
  ASSERT_EQ(working->Width(), clean.Width());
  int painted = 0, clear = 0;
  for (int y = 0; y < working->Height(); y += 4)
    for (int x = 0; x < working->Width(); x += 4) {
      const engine::Rgba8 texel = working->GetPixel(x, y);
      // Full opacity is required as well as an equal colour; otherwise texels that are transparent
      // in both pictures would pass as wiped.
      if (texel == clean.GetPixel(x, y) && texel.a == 255) ++painted;
      else if (texel.a == 0) ++clear;
    }
  EXPECT_GT(painted, 200) << "where the cloth went, the dirt layer shows the clean paw";
}

TEST(NailsCuttingTest, TheClipperClipsOnlyWhenMovedSidewaysAlongTheNails) {
  HandCare care;
  care.Start();
  NailsCuttingController& c = care.C();
  care.PressDone(care.Ui().HandCleaningDone, care.started);
  care.PressDone(care.Ui().HandHairsDone, care.Now());
  // The step can be running before the clipper may be used, so the finger waits for this flag.
  care.When([&] { return c.NailCutteractive; });
  struct Case {
    float y;
    bool sideways;
    bool clips;
  };
  const Vec2 middle{270.0f, 480.0f};
  care.finger.Down(middle);
  // The cases close in on the height band from both sides: -3.3 clips and -3.4 does not, -2.3
  // clips and -1.5 does not. The second case is inside the band but still, which shows that height
  // alone is not enough.
  for (const Case& k : {Case{-2.75f, true, true}, Case{-2.75f, false, false}, Case{-3.3f, true, true},
                        Case{-2.3f, true, true}, Case{-1.5f, true, false}, Case{-3.4f, true, false}}) {
    care.finger.Frames(1);  // still: the clippings stop
    EXPECT_FALSE(c.NailCutterPartcles->IsPlaying());
    Vec3 at = c.NailCutter->transform.LocalPosition();
    // The height is set directly instead of by dragging, so each case tests an exact value. The
    // finger stays down through the whole loop, and z is kept as it was.
    c.NailCutter->transform.SetLocalPosition({0.0f, k.y, at.z});
    // Counted before the move, so only a sound started by this very case can make the comparison
    // below true.
    const size_t before = care.Plays("Nailcutting");
    care.finger.MoveTo(care.finger.Position() + (k.sideways ? Vec2(6.0f, 0.0f) : Vec2(0.0f, 0.0f)));
    EXPECT_EQ(c.NailCutterPartcles->IsPlaying(), k.clips) << k.y << (k.sideways ? " sideways" : " still");
    EXPECT_EQ(care.Plays("Nailcutting") > before, k.clips) << k.y;
  }
  care.finger.Up();
  care.play.game.Frames(1);
  EXPECT_FALSE(c.NailCutterPartcles->IsPlaying());
}

TEST(NailsCuttingTest, PiecesSnapIntoFreeSlotsAndVanishAnywhereElse) {
  HandCare care;
  care.Start();
  care.ToDesign();
  NailsCuttingController& c = care.C();
  // On a free slot: it settles into the slot's place in half a second.
  care.CarryPiece(0, {care.Screen(care.Slot(0).transform.Position())});
  ASSERT_TRUE(care.Detector(0).HIT);
  // Kept so that the end of the next part can prove this same piece is still in the slot after
  // another was dropped on it.
  engine::Ref<SceneObject> placed = care.Detector(0).Nail;
  care.finger.Up();
  // Halfway through the half second the piece must still be visibly off its place, which rules out
  // a jump. The extra frame added to the second wait lets the movement finish.
  care.play.game.Seconds(0.25);
  EXPECT_GT(glm::distance(placed->transform.LocalPosition(), care.Detector(0).position), 0.01f);
  care.play.game.Seconds(0.25 + kFrame);
  EXPECT_LT(glm::distance(placed->transform.LocalPosition(), care.Detector(0).position), 1e-3f);
  EXPECT_EQ(care.Detector(0).counter, 1);
  EXPECT_EQ(care.Pieces(), 1);

  // Let go over nothing, over the filled slot, or in the bin (by the side of the paw, clear
  // of the free slots): gone.
  const Vec2 belowThePaw{270.0f, 230.0f}, bySide{520.0f, 230.0f};
  const Vec2 bin = care.Screen(c.Nailtable->transform.Parent()->Object().FindChild("NailBin")->transform.Position());
  const Vec2 filled = care.Screen(care.Slot(0).transform.Position());
  // The one piece expected after each drop is the one already placed in slot 0, so a count of 2
  // would mean the dropped piece survived.
  for (const std::vector<Vec2>& way : {std::vector<Vec2>{belowThePaw}, {filled}, {bySide, bin}}) {
    care.CarryPiece(1, way);
    care.finger.Up();
    care.play.game.Frames(2);
    EXPECT_EQ(care.Pieces(), 1) << way.back().x << ", " << way.back().y;
  }
  EXPECT_EQ(care.Detector(0).Nail, placed);

  // A piece that touched a free slot and was carried off before the finger lifted still
  // takes the slot: the slot stops feeling anything once it has been touched.
  care.CarryPiece(2, {care.Screen(care.Slot(1).transform.Position())});
  // Carries the piece 120 pixels off the slot before the lift, so the slot can win only by having
  // remembered the earlier touch.
  care.finger.MoveTo(care.finger.Position() + Vec2(0.0f, 120.0f));
  care.finger.Up();
  care.play.game.Seconds(0.6);
  ASSERT_TRUE(care.Detector(1).Nail);
  EXPECT_LT(glm::distance(care.Detector(1).Nail->transform.LocalPosition(), care.Detector(1).position), 1e-3f);
}

TEST(NailsCuttingTest, TheLastDoneComesASecondAfterTheLastNailAndEndsTheCareOnce) {
  HandCare care;
  care.Start();
  auto ads = ScriptedAds::Install();
  care.ToDesign();
  NailsCuttingController& c = care.C();
  // Fills every slot, taking pieces from items 0 to 3 in turn: slot 5 gets its piece from item 1.
  // Item 4 is locked until an ad is watched, so it is kept out of the round.
  for (int i = 0; i < c.Nailtable->ChildCount(); ++i) {
    care.CarryPiece(i % 4, {care.Screen(care.Slot(i).transform.Position())});
    care.finger.Up();
    care.play.game.Frames(1);
  }
  // The loop runs on for a moment after the last slot is filled, so two frames are taken off the
  // start time. The tolerance of three frames, 0.05 s, covers what remains.
  const double filled = care.Now() - 2 * kFrame;
  const double offered = care.When([&] { return Shown(care.Ui().HairBraidColorDone); }, 3.0);
  EXPECT_NEAR(offered - filled, 1.0, 3 * kFrame);
  EXPECT_FALSE(Shown(care.Ui().NailSelectionPanel));
  EXPECT_EQ(c.Nailtable->transform.Parent(), &GameController::instance->Cat->transform);
  EXPECT_EQ(LogLines(" Naicontroller done "), 1);

  ASSERT_TRUE(care.play.Press("HairBraidColorDone"));
  EXPECT_FALSE(Shown(care.Ui().HairBraidColorDone));
  EXPECT_FALSE(c.HandCleanPlane->transform.Parent()->Object().ActiveSelf()) << "the close-up's set is put away";
  EXPECT_TRUE(Shown(c.NailCuttingPlane)) << "the trimmed paw stays on the cat";
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"}) << "day 1, first activity: an ad break slot";
  EXPECT_FALSE(care.play.HasEvent("D_0_A_0_Completed"));
  // The button is already hidden, so the second press is made by calling the manager directly. If
  // it were acted on, a second ad would show in the count below.
  care.Ui().HaidBraiActivityDone();
  care.When([] {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  });
  EXPECT_EQ(ads->shown.size(), 1u) << "a second press changes nothing";
  EXPECT_TRUE(Shown(GameController::instance->Cat->FindChild("Nailtable"))) << "the new nails stay on the cat";

}

TEST(NailsCuttingTest, ALockedPieceOpensForAWatchedAdForThisVisitOnly) {
  struct Case {
    bool filled;
    bool opens;
  };
  for (const Case& k : {Case{true, true}, Case{false, false}}) {
    HandCare care;
    care.Start();
    auto ads = ScriptedAds::Install();
    // Decides whether a rewarded ad can be shown, and has to be set before the badge is pressed.
    // Without an ad the badge must stay and the item remain shut.
    ads->rewardedReady = k.filled;
    care.ToDesign();
    const int locked = 4;
    SceneObject& badge = *care.Item(locked).FindChild("NailAdBadge" + std::to_string(locked));
    // A disabled spawner means that a finger put down on the item takes no piece from it.
    ASSERT_FALSE(care.Item(locked).GetComponent<touch::FingerDownSpawner>()->Enabled());
    ASSERT_TRUE(care.play.Press(badge.Name()));
    care.play.game.Seconds(1.0);
    EXPECT_EQ(!badge.ActiveSelf(), k.opens);
    EXPECT_EQ(care.Item(locked).GetComponent<touch::FingerDownSpawner>()->Enabled(), k.opens);
    EXPECT_EQ(care.play.StoredInt("NailItem4"), 0) << "nothing of the unlock is saved";
  }
}

TEST(NailsCuttingTest, TheHandCaresOwnSoundFollowsTheSoundSwitch) {
  // The stored value works backwards: 0 means sound on and 1 means off, so the ambience is
  // expected once for 0 and not at all for 1.
  for (const int off : {0, 1}) {
    HandCare care([off](engine::SettingsStore& store) { store.SetInt("Sound", off); });
    care.Start();
    care.play.game.Seconds(2.1);
    EXPECT_EQ(care.Plays("HandCareAmbience"), off ? 0u : 1u) << "Sound " << off;
  }
}

}  // namespace
