/*
 * Plays the whole tooth cleaning through a simulated finger and checks its timing, its scene state
 * and its hand-over to the next activity. ToothVisit boots a level, and its helpers follow the
 * order of the work: scrape, brush, rinse, pull the bad teeth, place the new ones. Each tool
 * helper first waits until its tool answers the finger, so the helpers have to be called in that
 * order. The tests reach the running activity through its static instance and find teeth, sockets
 * and tool tips by name or tag. Times are game time, compared with a tolerance of a few frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/debug_log.h"
#include "engine/rigid_body.h"
#include "engine/sprite_renderer.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/CloseUpGestures.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/activities/grooming/ToothCleanerCollisionDetection.h"
#include "game/activities/grooming/ToothCleaningController.h"
#include "game/activities/grooming/ToothPluckerCollisionDetection.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/ToothCleaningTemplate.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using closeup_gestures::HoldOver;
using closeup_gestures::Untouched;
using engine::SceneObject;
using engine::Vec3;
using testing_support::MainSceneGame;
using namespace tooth_phases;

constexpr double kFrame = 1.0 / 60.0;

// An empty reference counts as not shown, so this can be asked of an object that may already be
// gone. An active object under an inactive parent is not shown either.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The tooth cleaning as the first activity of a level, played with a finger through the
// activity camera; a stand-in activity follows it, so its end shows as the next spawn.
class ToothVisit {
 public:
  // The template is registered before Boot because the level spawns its first activity from it.
  // The extra frame after the instance appears means that times taken by a test start slightly
  // later than the spawn.
  ToothVisit() : play({{"ToothCleaningController", "TestActivity"}}), finger(play.game.World(), play.game.Runner()) {
    RegisterToothCleaningTemplate(play.game.World());
    play.Boot();
    EXPECT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(ToothCleaningController::instance); }, 3.0));
    play.game.Frames(1);
  }

  // Has to stay declared before the finger, which is constructed from this game's world and runner
  // and is destroyed before them.
  MainSceneGame play;
  ScriptedFinger finger;

  // Dereferences the static instance, so it may be called only while the activity exists.
  ToothCleaningController& Teeth() { return *ToothCleaningController::instance; }
  GameController& Game() { return *GameController::instance; }
  double Now() { return play.game.World().Time().time; }
  // Returns the game time at which waiting stopped. A timeout is recorded as a failure but does
  // not end the test, so the returned time is then simply the time of giving up.
  double When(const std::function<bool()>& condition, double timeout = 20.0) {
    EXPECT_TRUE(play.game.Runner().RunUntil(condition, timeout));
    return Now();
  }
  bool Running(const char* phase) { return Teeth().Running(phase); }
  SceneObject& Mouth() { return *Teeth().canvas->FindChild("Mouth"); }
  // The result is dereferenced at once, so the name has to exist under the mouth.
  SceneObject& Part(const std::string& name) { return *Mouth().FindChild(name); }
  SceneObject& Tip(const engine::Ref<SceneObject>& tool, const char* name) { return *tool->FindChild(name); }
  ToothPluckerCollisionDetection& Jaws() {
    return *Tip(Teeth().plucker, "Jaws").GetComponent<ToothPluckerCollisionDetection>();
  }
  template <class Controller>
  bool Ready(const engine::Ref<SceneObject>& tool) { return closeup_gestures::Ready<Controller>(tool); }

  // Tool and tip are passed separately because the finger holds the tool while it is the tip that
  // has to reach the targets.
  void Rub(const engine::Ref<SceneObject>& tool, const char* tip, const char* targets) {
    HoldOver(finger, *tool, Tip(tool, tip), Untouched(&Part(targets)));
  }
  void Scrape() {
    When([&] { return Ready<PluckerCollisionControllerPaw>(Teeth().toothCleaner); });
    Rub(Teeth().toothCleaner, "Edge", "TeethDirt");
  }
  void Brush() {
    When([&] { return Ready<PluckerCollisionControllerPaw>(Teeth().toothBrush); });
    Rub(Teeth().toothBrush, "Bristles", "PasteFoam");
  }
  // Goes over the same PasteFoam spots as Brush(), which brings them out, so it makes sense only
  // after brushing. The shower also has a movement controller of its own type, hence the different
  // readiness check.
  void Rinse() {
    When([&] { return Ready<ShowerMovementController>(Teeth().shower); });
    Rub(Teeth().shower, "Head", "PasteFoam");
  }
  // Takes the mouth's direct children by tag, in child order. The pointers are borrowed from the
  // scene, which keeps ownership.
  std::vector<SceneObject*> Sockets() {
    std::vector<SceneObject*> sockets;
    for (const auto& child : Mouth().Children())
      if (child->CompareTag("ReplaceTeeth")) sockets.push_back(child.get());
    return sockets;
  }
  // The plucker's jaws carried to each point in turn, in one touch.
  void Pluck(const std::vector<Vec3>& points) { HoldOver(finger, *Teeth().plucker, Tip(Teeth().plucker, "Jaws"), points); }
  // Each bad tooth gets a touch of its own, from its socket to the tray. Both positions are read
  // just before each touch, after the pause, so the tray is aimed at where it stands by then.
  void PullAll() {
    When([&] { return Ready<PluckerCollisionControllerPaw>(Teeth().plucker); });
    play.game.Seconds(1.2);
    for (SceneObject* socket : Sockets()) Pluck({socket->transform.Position(), Teeth().tray->transform.Position()});
  }
  SceneObject& NewTooth(const std::string& name) { return *Teeth().trayWithTeeth->FindChild(name); }
  // A new tooth has the same name as the socket it belongs to, so one name gives both ends of the
  // move.
  void Place(const std::string& name) {
    Pluck({NewTooth(name).transform.Position(), Part(name).transform.Position()});
  }
  void PlaceAll() {
    for (SceneObject* socket : Sockets()) Place(socket->Name());
  }
};

TEST(ToothCleaningTest, ScrapeBrushRinsePullAndPlaceThenTheCompleteButtonEndsIt) {
  ToothVisit visit;
  auto ads = testing_support::ScriptedAds::Install();
  ToothCleaningController& teeth = visit.Teeth();
  EXPECT_FALSE(Shown(visit.Game().MainCamera3D));
  EXPECT_TRUE(Shown(visit.Game().MainCamera2DActivity));

  // The scraper slides in for 2 s and only then answers the finger.
  const double started = visit.Now();
  EXPECT_FALSE(visit.Ready<PluckerCollisionControllerPaw>(teeth.toothCleaner));
  const double scraperIn = visit.When([&] { return visit.Ready<PluckerCollisionControllerPaw>(teeth.toothCleaner); });
  // The tolerance of three frames is 0.05 s, which leaves room for the frame run by the
  // constructor and for the frame on which readiness is noticed.
  EXPECT_NEAR(scraperIn - started, 2.0, 3 * kFrame);
  EXPECT_FLOAT_EQ(teeth.toothCleaner->transform.LocalPosition().x, -4.0f);
  EXPECT_TRUE(Shown(UIManager::instance->InfinityIndication));

  SceneObject& firstBlob = *visit.Part("TeethDirt").Child(0);
  // The reference empties itself when the object is destroyed, which the wait for !blob below
  // depends on. The plain firstBlob is used only before the rubbing.
  const engine::Ref<SceneObject> blob = &firstBlob;
  const float blobZ = firstBlob.transform.Position().z;
  visit.Rub(teeth.toothCleaner, "Edge", "TeethDirt");
  const auto& scraper = *visit.Tip(teeth.toothCleaner, "Edge").GetComponent<ToothCleanerCollisionDetection>();
  EXPECT_EQ(scraper.dirtCount, scraper.totalDirtCount);
  // Without this, the equality above would also hold for a mouth with no dirt, as 0 == 0.
  EXPECT_GT(scraper.totalDirtCount, 0);
  ASSERT_TRUE(blob);
  EXPECT_NE(blob->GetComponent<engine::RigidBody>(), nullptr) << "the tartar is knocked off, not wiped away";
  EXPECT_GT(blob->transform.Position().z, blobZ) << "flung off the tooth towards the player";
  visit.When([&] { return !blob; }, 4.0);

  // Brushing shows every foam spot; then the brush leaves and the shower comes 2 s later.
  visit.Brush();
  // Taken once the finger has finished brushing. The 4 s checked below run from here until the
  // shower answers the finger, not until it first appears.
  const double brushed = visit.Now();
  EXPECT_FALSE(teeth.dirt->ActiveSelf());
  for (const auto& tooth : teeth.dirtyTeeth) EXPECT_EQ(tooth->FindChild("Stain"), nullptr);
  // Rinse() would do this wait too, but the moment has to be measured, so its two steps are
  // written out here.
  const double showerIn = visit.When([&] { return visit.Ready<ShowerMovementController>(teeth.shower); });
  EXPECT_NEAR(showerIn - brushed, 4.0, 4 * kFrame);

  visit.Rub(teeth.shower, "Head", "PasteFoam");
  const float waterAfter = teeth.water->transform.LocalScale().x;
  EXPECT_GE(waterAfter, 1.0f);
  // Growth may end up to 0.04 above full size; the extra 1e-4 is for float rounding.
  EXPECT_LE(waterAfter, 1.04f + 1e-4f) << "the water stops growing at full size";
  visit.play.game.Seconds(3.0);
  EXPECT_NEAR(teeth.water->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.0f, 0.01f);

  // The plucker pulls the four onto the tray; the new teeth come in their place.
  EXPECT_TRUE(engine::DebugLog::Contains(" Trasy  in functioon called "));
  for (const auto& circle : teeth.teethCircles) EXPECT_TRUE(Shown(circle));
  visit.PullAll();
  // Pulled teeth become children of the tray, so the child count tells how many have landed there.
  EXPECT_EQ(teeth.tray->ChildCount(), 1 + 4) << "its picture and the four bad teeth";
  EXPECT_TRUE(engine::DebugLog::Contains("Teeth tray in function called "));
  EXPECT_TRUE(visit.Jaws().toothPlacing);
  EXPECT_TRUE(visit.Running(kPlace));
  // Straight after the last pull both trays are still moving. The pause lets the new teeth come to
  // rest before their positions are read.
  visit.play.game.Seconds(3.2);

  // A tooth brought to a socket of another name stays in the plucker.
  const std::vector<SceneObject*> sockets = visit.Sockets();
  visit.Pluck({visit.NewTooth(sockets[0]->Name()).transform.Position(), sockets[1]->transform.Position()});
  // Has to be an ASSERT, since the next line dereferences the held tooth.
  ASSERT_TRUE(visit.Jaws().activeTooth);
  EXPECT_EQ(visit.Jaws().activeTooth->Name(), sockets[0]->Name());
  EXPECT_EQ(visit.Jaws().count, 0);
  // The tooth is still in the jaws from the refused attempt, so a single point, its own socket, is
  // enough. The loop below therefore starts at 1.
  visit.Pluck({sockets[0]->transform.Position()});
  for (size_t i = 1; i < sockets.size(); ++i) visit.Place(sockets[i]->Name());
  const double placed = visit.Now();
  for (SceneObject* socket : sockets) {
    // A placed tooth is appended to its socket's children, so the last child is the new one.
    const SceneObject* tooth = socket->Child(socket->ChildCount() - 1);
    EXPECT_EQ(tooth->Name(), socket->Name());
    EXPECT_EQ(tooth->GetComponent<engine::SpriteRenderer>()->SortingLayerName(), "Default");
  }

  // Five seconds later the salon camera is back and the complete button is offered.
  const double offered = visit.When([] { return Shown(UIManager::instance->StencilActivityComplete); }, 7.0);
  EXPECT_NEAR(offered - placed, 5.0, 4 * kFrame);
  EXPECT_TRUE(Shown(visit.Game().MainCamera3D));
  EXPECT_FALSE(Shown(visit.Game().MainCamera2DActivity));
  EXPECT_FALSE(Shown(teeth.plucker));
  EXPECT_FALSE(Shown(UIManager::instance->SwipeUpIndication));

  ASSERT_TRUE(visit.play.Press("StencilActivityComplete"));
  EXPECT_EQ(visit.play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"}) << "day 1, first activity: an ad break slot";
  visit.When([] {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  });
}

TEST(ToothCleaningTest, ANewToothBroughtOntoTheLeavingTrayStaysInThePluckerAndEverySocketIsFilled) {
  ToothVisit visit;
  ToothCleaningController& teeth = visit.Teeth();
  visit.Scrape();
  visit.Brush();
  visit.Rinse();
  visit.PullAll();
  ASSERT_TRUE(Shown(teeth.tray)) << "the old tray is still sliding out";
  const std::vector<SceneObject*> sockets = visit.Sockets();
  const std::string first = sockets[0]->Name();
  // As soon as the new tooth is on screen, while the old tray's left end still is.
  const engine::Camera& view = closeup_gestures::ActivityView();
  // Screen x grows to the right, so more than 10 means the new tooth has come in past the left
  // edge. The check on the tray's left end below makes sure that it has not yet left over the
  // right edge.
  visit.When([&] { return view.WorldToScreenPoint(visit.NewTooth(first).transform.Position()).x > 10.0f; }, 2.0);
  const Vec3 trayLeft = teeth.tray->transform.TransformPoint({-3.0f, 0.0f, 0.0f});
  ASSERT_LT(view.WorldToScreenPoint(trayLeft).x, view.ScreenSize().x);
  // Both trays are moving: the jaws follow the new tooth, then the old tray, frame by frame.
  SceneObject& fresh = visit.NewTooth(first);
  // One touch lasts from here to Up(). Pluck() takes fixed points, which would be out of date
  // while the trays move, so each pass below reads its target afresh.
  visit.finger.Down(engine::Vec2(view.WorldToScreenPoint(teeth.plucker->transform.Position())));
  const SceneObject& jaws = visit.Tip(teeth.plucker, "Jaws");
  for (int i = 0; i < 3; ++i) gestures::CarryTo(visit.finger, view, *teeth.plucker, jaws, fresh.transform.Position());
  for (int i = 0; i < 3; ++i)
    gestures::CarryTo(visit.finger, view, *teeth.plucker, jaws, teeth.tray->transform.TransformPoint({-3.0f, 0.0f, 0.0f}));
  visit.finger.Up();
  ASSERT_TRUE(visit.Jaws().activeTooth);
  EXPECT_EQ(visit.Jaws().activeTooth->Name(), first);
  EXPECT_EQ(visit.Jaws().count, 0);
  EXPECT_EQ(teeth.tray->FindChild(first), nullptr);

  visit.play.game.Seconds(3.2);
  // Lifting the finger did not drop the tooth, and it is still held after the 3.2 s, so it needs
  // no second pick-up from the tray.
  visit.Pluck({sockets[0]->transform.Position()});
  for (size_t i = 1; i < sockets.size(); ++i) visit.Place(sockets[i]->Name());
  for (SceneObject* socket : sockets) EXPECT_EQ(socket->Child(socket->ChildCount() - 1)->Name(), socket->Name());
  visit.When([] { return Shown(UIManager::instance->StencilActivityComplete); }, 7.0);
}

TEST(ToothCleaningTest, ToolsAreDeadWhileTheyComeAndGo) {
  ToothVisit visit;
  ToothCleaningController& teeth = visit.Teeth();
  // Half way in, the scraper is on screen but a press on it takes nothing.
  visit.play.game.Seconds(1.5);
  const engine::Camera& view = closeup_gestures::ActivityView();
  visit.finger.Down(engine::Vec2(view.WorldToScreenPoint(teeth.toothCleaner->transform.Position())));
  // The slide takes 2 s and the press comes at 1.5 s. Two frames give the tool time to take the
  // press if it were going to.
  visit.play.game.Frames(2);
  visit.finger.Up();
  EXPECT_FALSE(teeth.toothCleaner->GetComponent<PluckerCollisionControllerPaw>()->currentMoveAbleObject);

  visit.Scrape();
  // On its way out it is no longer taken either.
  EXPECT_FALSE(teeth.toothCleaner->GetComponent<PluckerCollisionControllerPaw>()->Enabled());
  // Reads as an implication: if the brush already answers the finger, its phase must be running.
  EXPECT_TRUE(visit.Running(kBrush) || !visit.Ready<PluckerCollisionControllerPaw>(teeth.toothBrush));
  visit.When([&] { return !Shown(teeth.toothCleaner); }, 3.0);
}

}  // namespace
