/*
 * Plays the pedicure from start to finish with a scripted finger and checks what each phase shows,
 * hides and how long it takes. The phases run in a fixed order, soap, shower, dry and cut, and
 * each ends when its tool has met all of its targets: foam spots for the soap and the shower,
 * drops for the cloth, nails for the cutter. The Pedicure fixture boots the level in Start, waits
 * until a tool can be dragged, and moves it with Work, which returns the time the phase ended.
 * Tests subtract such times to check the delays, so a phase can be tested only after the helpers
 * for the earlier ones have run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/rigid_body.h"
#include "engine/settings_store.h"
#include "engine/sprite_renderer.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/NailCutterMovementController.h"
#include "game/activities/grooming/NailPedicureController.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/NailPedicureTemplate.h"
#include "tests/support/activity_level.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::ScriptedAds;
using namespace pedicure_phases;

// Used as the tolerance for measured times: a limit of 3 * kFrame accepts a delay that is off by
// up to 0.05 s.
constexpr double kFrame = 1.0 / 60.0;

using testing_support::Shown;

// The pedicure as the first activity of a level, played with a finger on its tools and the
// complete button; a stand-in activity follows it, so its end shows as a spawn.
class Pedicure : public testing_support::ActivityLevel {
 public:
  explicit Pedicure(std::function<void(engine::SettingsStore&)> before = {})
      : ActivityLevel(testing_support::MainSceneGame::LevelPlan{{"NailPedicureController", "TestActivity"}}) {
    RegisterNailPedicureTemplate(play.game.World());
    // Runs ahead of the boot in Start, so settings changed here are already in the store when the
    // game comes up.
    if (before) before(play.game.Settings());
  }

  // The zero point for the opening delays, taken one frame after the controller appears.
  double started = 0.0;

  // Kept out of the constructor because ASSERT_TRUE needs a function returning void. A failed
  // assertion leaves only this function, not the calling test.
  void Start() {
    play.Boot();
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(NailPedicureController::instance); }, 3.0));
    play.game.Frames(1);
    started = Now();
  }

  NailPedicureController& P() { return *NailPedicureController::instance; }
  UIManager& Ui() { return *UIManager::instance; }
  GameController& Game() { return *GameController::instance; }
  const engine::Camera& View() { return *Game().MainCamera2DActivity->GetComponent<engine::Camera>(); }
  Vec2 Screen(Vec3 world) { return Vec2(View().WorldToScreenPoint(world)); }
  // A tool sliding in or out is visible but not usable, so both flags are checked. The tool must
  // carry a ToolDragCycle; the pointer is not tested.
  bool InHand(const engine::Ref<SceneObject>& tool) {
    const auto* drag = tool->GetComponent<ToolDragCycle>();
    return drag->Enabled() && drag->CanMove;
  }
  // The longest wait is for the cutter, about 10 s after the drying ends, which fits in the 15 s
  // limit.
  void WaitInHand(const engine::Ref<SceneObject>& tool) { When([&] { return InHand(tool); }, 15.0); }

  // One touch on the tool that carries its working end over each target, a frame apiece.
  // Gives the time the phase that was running ended, or the time the finger lifted, and
  // runs `ended` in the frame it ended.
  double Work(const engine::Ref<SceneObject>& tool, const SceneObject& tip, const std::vector<SceneObject*>& targets,
              const std::function<void()>& ended = {}) {
    // Copied before the finger goes down, so that later phase names have the starting one to be
    // compared with.
    const std::string phase(P().PhaseName());
    double left = -1.0;
    // Notes only the first change of phase. A negative time means that none has been seen, so
    // later calls neither move the time nor run the callback again.
    auto watch = [&] {
      if (left >= 0.0 || P().PhaseName() == phase) return;
      left = Now();
      if (ended) ended();
    };
    finger.Down(Screen(tool->transform.Position()));
    for (SceneObject* target : targets) {
      // The target's position is copied, and only its x and y are used. The tip keeps its own
      // depth, so the tool is not pulled towards or away from the camera.
      const Vec3 at = target->transform.Position();
      gestures::CarryTo(finger, View(), *tool, tip, {at.x, at.y, tip.transform.Position().z});
      // The phase may change during the carry or in the frame after it, so both are watched; a
      // single look at the end would give a later time and run the callback too late.
      watch();
      finger.Frames(1);
      watch();
    }
    finger.Frames(1);
    finger.Up();
    // A pass that does not finish the phase, such as soaping only the bottom row, gives the time
    // of lifting.
    return left >= 0.0 ? left : Now();
  }
  // The range is half open, and a negative `to` means up to the last child: with four nails, from
  // = 2 gives nails 2 and 3. Gathering the pointers first keeps the path fixed even if the
  // holder's children change during the pass.
  std::vector<SceneObject*> Children(const engine::Ref<SceneObject>& holder, int from = 0, int to = -1) {
    std::vector<SceneObject*> children;
    for (int i = from; i < (to < 0 ? holder->ChildCount() : to); ++i) children.push_back(holder->Child(i));
    return children;
  }
  // Soap and shower share these spots: soaping enables a spot's sprite renderer, showering
  // deactivates the whole object.
  engine::Ref<SceneObject> FoamSpots() { return P().canvas->FindChild("Foam"); }

  // Like its two neighbours below, waits until the tool can be dragged and returns the time its
  // phase ended. Calling them out of order would leave the wait without a usable tool.
  double SoapAll() {
    WaitInHand(P().soap);
    return Work(P().soap, *P().soap, Children(FoamSpots()));
  }
  double ShowerAll() {
    WaitInHand(P().shower);
    return Work(P().shower, *P().shower, Children(FoamSpots()));
  }
  double DryAll() {
    WaitInHand(P().cloth);
    return Work(P().cloth, *P().cloth, Children(P().drops));
  }
  void CutAll() {
    WaitInHand(P().nailCutter);
    Work(P().nailCutter, *P().nailCutter->FindChild("Blade"), Children(P().nails));
  }
};

TEST(NailPedicureTest, TheTubAndTheSoapComeInAndTheSoapFoamsEverySpot) {
  Pedicure pedicure;
  pedicure.Start();
  NailPedicureController& p = pedicure.P();
  EXPECT_FALSE(Shown(pedicure.Game().MainCamera3D));
  EXPECT_FALSE(Shown(pedicure.Game().MainCamera2D));
  EXPECT_TRUE(Shown(pedicure.Game().MainCamera2DActivity));
  EXPECT_EQ(p.nailsCount, 4);
  EXPECT_EQ(p.hands->GetSprite(), p.skinToneHands.at(static_cast<size_t>(pedicure.Game().skinToneIndex)));
  EXPECT_TRUE(Shown(p.tub));
  EXPECT_TRUE(Shown(p.soap));
  // Visible from the start, but its controller stays off until the slide ends about 2 s later.
  EXPECT_FALSE(p.soap->GetComponent<ShowerMovementController>()->Enabled());

  const double usable = pedicure.When([&] { return pedicure.InHand(p.soap); }, 3.0);
  EXPECT_NEAR(usable - pedicure.started, 2.0, 2 * kFrame);
  EXPECT_FLOAT_EQ(p.soap->transform.LocalPosition().x, -9.64f);
  EXPECT_FLOAT_EQ(p.tub->transform.LocalPosition().y, 11.35f);
  EXPECT_TRUE(Shown(pedicure.Ui().InfinityIndication));

  // The bottom row only: the foam shows where the soap went, and soaping goes on.
  const auto spots = pedicure.FoamSpots();
  auto foamed = [&](int spot) { return spots->Child(spot)->GetComponent<engine::SpriteRenderer>()->Enabled(); };
  pedicure.Work(p.soap, *p.soap, pedicure.Children(spots, 0, 3));
  EXPECT_TRUE(foamed(0));
  EXPECT_FALSE(foamed(spots->ChildCount() - 1)) << "the top of the paw was not soaped";
  EXPECT_TRUE(p.Running(kSoap));
  EXPECT_TRUE(Shown(p.dirt));

  // The second pass goes over the bottom row again as well; spots already foamed do not stop the
  // phase from ending.
  const double soaped = pedicure.Work(p.soap, *p.soap, pedicure.Children(spots));
  for (int i = 0; i < spots->ChildCount(); ++i) EXPECT_TRUE(foamed(i)) << i;
  EXPECT_FALSE(p.Running(kSoap));
  EXPECT_FALSE(p.soap->GetComponent<ShowerMovementController>()->CanMove);
  pedicure.play.game.Frames(2);
  EXPECT_FALSE(Shown(p.dirt));
  EXPECT_TRUE(Shown(p.drops));
  EXPECT_TRUE(Shown(p.shower));
  const double showerReady = pedicure.When([&] { return pedicure.InHand(p.shower); }, 3.0);
  // The shower becomes usable as the soap is leaving, so one delay of 2 s covers both movements.
  EXPECT_NEAR(showerReady - soaped, 2.0, 3 * kFrame);
  EXPECT_FALSE(Shown(p.soap)) << "the soap has slid away";
}

TEST(NailPedicureTest, TheTubFillsOnlyWhileAFingerIsDownAndStopsAtFullSize) {
  Pedicure pedicure;
  pedicure.Start();
  // The filling belongs to the shower phase, so the soap must be done before any case is tried.
  pedicure.SoapAll();
  NailPedicureController& p = pedicure.P();
  pedicure.WaitInHand(p.shower);
  const Vec2 corner{40.0f, 40.0f};  // anywhere: no tool is under it
  struct Case {
    float before;
    bool down;
    float after;
  };
  // The scale grows by 0.01 a frame while it is below 1. From 0.5, two frames give 0.52; from
  // 0.995 the first frame gives 1.005 and the second adds nothing. A scale that is already above 1
  // is left alone, not pulled back.
  for (const Case& c : {Case{0.5f, true, 0.52f}, Case{0.5f, false, 0.5f}, Case{0.995f, true, 1.005f},
                        Case{1.0f, true, 1.0f}, Case{1.2f, true, 1.2f}}) {
    // Both waters are reset for every case, so no growth carries over from the case before.
    p.water->transform.SetLocalScale(Vec3(c.before));
    p.downWater->transform.SetLocalScale(Vec3(c.before));
    // Two frames, the finger down in both or in neither.
    if (c.down) pedicure.finger.Down(corner);
    else pedicure.finger.Frames(1);
    pedicure.finger.Frames(1);
    EXPECT_NEAR(p.water->transform.LocalScale().x, c.after, 1e-4f) << c.before << (c.down ? " down" : " up");
    EXPECT_NEAR(p.downWater->transform.LocalScale().y, c.after, 1e-4f);
    // Lifted here so that the next case can begin with the finger up.
    if (c.down) pedicure.finger.Up();
  }
}

TEST(NailPedicureTest, ShoweringTheFoamBringsTheClothAndWipingTheDropsBringsTheCutterTenSecondsLater) {
  Pedicure pedicure;
  pedicure.Start();
  pedicure.SoapAll();
  NailPedicureController& p = pedicure.P();
  const double showered = pedicure.ShowerAll();
  EXPECT_TRUE(p.PhaseName() == kDry);
  for (const auto& spot : pedicure.FoamSpots()->Children()) EXPECT_FALSE(spot->ActiveSelf());
  EXPECT_FALSE(p.shower->GetComponent<ShowerMovementController>()->CanMove);
  const double clothShown = pedicure.When([&] { return Shown(p.cloth); }, 3.0);
  EXPECT_NEAR(clothShown - showered, 2.0, 3 * kFrame);
  EXPECT_FALSE(Shown(p.shower));
  EXPECT_FALSE(Shown(p.tub));
  const double clothReady = pedicure.When([&] { return pedicure.InHand(p.cloth); }, 5.0);
  // The cloth appears 2 s after the showering and can be used at 4 s, which leaves 2 s for its
  // slide.
  EXPECT_NEAR(clothReady - showered, 4.0, 3 * kFrame);
  EXPECT_FLOAT_EQ(p.cloth->transform.LocalPosition().x, -9.64f);

  const double dried = pedicure.DryAll();
  EXPECT_TRUE(p.PhaseName() == kCut);
  for (const auto& drop : p.drops->Children()) EXPECT_FALSE(drop->ActiveSelf());
  for (const auto& nail : p.nails->Children()) EXPECT_TRUE(nail->Child(0)->ActiveSelf()) << "each nail shows its mark";
  // Two frames past the 2 s mark the cloth must be gone, while the cutter has hardly left its
  // place off to the side.
  pedicure.play.game.Seconds(2.0 + 2 * kFrame);
  EXPECT_FALSE(Shown(p.cloth));
  EXPECT_GT(p.nailCutter->transform.LocalPosition().x, 20.0f) << "the cutter waits 2 s before it moves";
  // About 4 s after the drying by now, when the pillow has arrived but the cutter is not yet
  // usable.
  pedicure.play.game.Seconds(2.0);
  EXPECT_NEAR(p.pillow->transform.LocalPosition().y, 13.26f, 1e-3f);
  const double cutterReady = pedicure.When([&] { return pedicure.InHand(p.nailCutter); }, 12.0);
  EXPECT_NEAR(cutterReady - dried, 10.0, 3 * kFrame);
  EXPECT_FLOAT_EQ(p.nailCutter->transform.LocalPosition().x, 4.0f);
}

TEST(NailPedicureTest, EachNailIsCutOnceAndTheCompleteButtonEndsThePedicure) {
  Pedicure pedicure;
  pedicure.Start();
  // Installed before the complete button is pressed, so the ad shown on leaving the activity is
  // recorded here.
  auto ads = ScriptedAds::Install();
  pedicure.SoapAll();
  pedicure.ShowerAll();
  pedicure.DryAll();
  NailPedicureController& p = pedicure.P();
  pedicure.WaitInHand(p.nailCutter);
  const SceneObject& blade = *p.nailCutter->FindChild("Blade");
  // Twice over the first nail: it counts once.
  pedicure.Work(p.nailCutter, blade, {p.nails->Child(0), p.nails->Child(1), p.nails->Child(0)});
  // Three touches, two different nails: the repeated one raises neither the counter nor the number
  // of cutting sounds.
  EXPECT_EQ(p.counter, 2);
  EXPECT_EQ(pedicure.Plays("NailCutter"), 2u);
  EXPECT_EQ(p.nails->Child(0)->ChildCount(), 0) << "the mark goes with the cut";
  EXPECT_NE(p.nails->Child(0)->GetComponent<engine::RigidBody>(), nullptr) << "the clipping drops away";
  EXPECT_TRUE(p.Running(kCut));

  // Nails 2 and 3 are the ones left, and cutting them brings the counter to 4 and ends the phase.
  const double cut = pedicure.Work(p.nailCutter, blade, pedicure.Children(p.nails, 2));
  EXPECT_EQ(p.counter, 4);
  EXPECT_FALSE(p.nailCutter->GetComponent<NailCutterMovementController>()->Enabled());
  const double complete = pedicure.When([&] { return Shown(pedicure.Ui().StencilActivityComplete); }, 4.0);
  EXPECT_NEAR(complete - cut, 2.0, 3 * kFrame);
  EXPECT_FALSE(Shown(p.nailCutter));
  EXPECT_TRUE(Shown(pedicure.Game().MainCamera3D));
  EXPECT_FALSE(Shown(pedicure.Game().MainCamera2DActivity));

  const std::string completed = "D_0_A_0_Completed";
  // Zero before the press, so the single event counted afterwards must come from the button and
  // not from the last cut.
  EXPECT_EQ(pedicure.play.CountEvent(completed), 0);
  ASSERT_TRUE(pedicure.play.Press("StencilActivityComplete"));
  EXPECT_EQ(pedicure.play.CountEvent(completed), 1);
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"}) << "day 1, first activity: an ad break slot";
  EXPECT_FALSE(Shown(pedicure.Ui().StencilActivityComplete));
  // Waits for the following activity to spawn, so that the last count also covers the handover:
  // the completion must not be reported a second time.
  pedicure.When([] {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  });
  EXPECT_EQ(pedicure.play.CountEvent(completed), 1);
}

// The drops show while the shower is still out, and the shower counts every bubble it
// meets: the drops must be left for the cloth.
TEST(NailPedicureTest, TheShowerLeavesTheDropsForTheCloth) {
  Pedicure pedicure;
  pedicure.Start();
  pedicure.SoapAll();
  NailPedicureController& p = pedicure.P();
  pedicure.WaitInHand(p.shower);
  const auto spots = pedicure.FoamSpots();
  // The drops come first in the path, while foam is still left. A shower that counted them would
  // reach its total early and end with foam still showing.
  std::vector<SceneObject*> sweep = pedicure.Children(p.drops);
  for (SceneObject* spot : pedicure.Children(spots)) sweep.push_back(spot);
  // Stays at -1 if the phase never ends during the sweep, so the check for 0 fails in that case
  // too.
  int foamLeftAtTheEnd = -1;
  // Counted in the frame the phase ends, since the finger may still be sweeping afterwards and
  // clear spots that were left.
  pedicure.Work(p.shower, *p.shower, sweep, [&] {
    foamLeftAtTheEnd = 0;
    for (const auto& spot : spots->Children()) foamLeftAtTheEnd += spot->ActiveSelf();
  });
  EXPECT_EQ(foamLeftAtTheEnd, 0) << "the showering ends with the last foam spot";
  for (const auto& drop : p.drops->Children()) EXPECT_TRUE(drop->ActiveSelf()) << drop->Name();

  // More showering after the end changes nothing.
  pedicure.Work(p.shower, *p.shower, pedicure.Children(p.drops));
  EXPECT_TRUE(p.PhaseName() == kDry);
  for (const auto& drop : p.drops->Children()) EXPECT_TRUE(drop->ActiveSelf()) << drop->Name();

  // Works only if every drop survived both showers: the cloth has to wipe them all for the phase
  // to move on to cutting.
  pedicure.DryAll();
  EXPECT_TRUE(p.PhaseName() == kCut) << "the cloth wiped every drop";
}

}  // namespace
