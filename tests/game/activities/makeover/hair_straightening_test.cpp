#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/mesh_renderer.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/FrontHairGestures.h"
#include "game/activities/makeover/HairColliderController.h"
#include "game/activities/makeover/HairStraighteningController.h"
#include "game/activities/makeover/HairStraighteningController2D.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/ToolManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/HairLocks.h"
#include "game/scenes/activities/HairStraighteningTemplates.h"
#include "kits/paint/paintable_texture.h"
#include "kits/touch/selectable.h"
#include "tests/support/expected_errors.h"
#include "tests/game/activities/makeover/hair_level.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::HairLevel;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;

constexpr double kFrame = 1.0 / 60.0;
const Vec2 kFingerStart{270.0f, 480.0f};
const Vec3 kBrushRest{-2.5f, -5.9f, 5.000004f};

// An empty reference counts as not shown, so a wait can ask about an object that has not been made
// yet. An object that is itself switched on still counts as hidden while a parent is off.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
UIManager& Ui() { return *UIManager::instance; }
GameController& Game() { return *GameController::instance; }

// A level that starts with one of the straightenings, played through its buttons and a finger.
class Straightening : public HairLevel {
 public:
  explicit Straightening(std::string first) : HairLevel(MainSceneGame::LevelPlan{{std::move(first), "TestActivity2D"}}) {
    RegisterHairStraightening2DTemplate(play.game.World());
    RegisterHairStraightening3DTemplate(play.game.World());
  }

};

bool Taken(const HairStraighteningController2D& s) { return s.HairBrush->GetComponent<touch::Selectable>()->IsSelected(); }

TEST(HairStraighteningTest, APickedBrushIsTakenHalfASecondLaterAndDoneLeavesStraightHairOnTheCat) {
  Straightening level("HairStraighteningController2D");
  level.play.Boot();
  // The instance is tested first because it is null until the activity spawns; the reference on
  // the next line relies on this wait having succeeded.
  level.When([] { return HairStraighteningController2D::instance && Shown(Ui().hairBrushToolSelectionPanel_front); }, 3.0);
  HairStraighteningController2D& s = *HairStraighteningController2D::instance;
  EXPECT_FALSE(Shown(Game().MainCamera3D));
  EXPECT_FALSE(Shown(Game().ActiveHairs));
  // The rough hair is on material slot 1. After Done the same slot, and slot 0 with it, must hold
  // the straight hair.
  EXPECT_EQ(s.SpritePlane->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(1)->MainTexture(), s.RoughHairs);

  ASSERT_TRUE(level.play.Press("FrontHairBrush2"));
  // Both later delays count from this moment: the brush is taken at 0.5 s and Done is offered at
  // 5.0 s, however long the strokes in between last.
  const double picked = level.Now();
  EXPECT_EQ(level.Plays("IngameSelectionSound"), 1u);
  EXPECT_FALSE(Shown(Ui().hairBrushToolSelectionPanel_front));
  EXPECT_TRUE(Shown(s.HairBrush));
  EXPECT_TRUE(s.HairStraightening);
  EXPECT_EQ(ToolManager::instance->activeHairBrushMesh, ToolManager::instance->hairBrushMeshes[2]);
  EXPECT_FALSE(Taken(s));
  const double taken = level.When([&] { return Taken(s); }, 1.0);
  EXPECT_NEAR(taken - picked, 0.5, 2 * kFrame);

  // Strokes comb, and the brush, still in hand, goes back to its rest at each lift.
  level.finger.Down(kFingerStart);
  level.finger.MoveTo(kFingerStart + Vec2(-40.0f, -30.0f));
  EXPECT_GT(level.Plays("HairComb"), 0u);
  EXPECT_GT(glm::distance(s.HairBrush->transform.LocalPosition(), kBrushRest), 0.5f);
  level.finger.Up();
  // The lifted brush needs a little time to travel home, so its place is checked after a quarter
  // of a second and not in the frame of the lift.
  level.finger.Seconds(0.25);
  EXPECT_LT(glm::distance(s.HairBrush->transform.LocalPosition(), kBrushRest), 1e-3f);
  EXPECT_TRUE(Taken(s)) << "selected once, it follows every stroke until Done";
  level.finger.Down(kFingerStart);
  level.finger.MoveTo(kFingerStart + Vec2(-60.0f, -90.0f));
  EXPECT_GT(glm::distance(s.HairBrush->transform.LocalPosition(), kBrushRest), 0.5f);
  level.finger.Up();

  const double offered = level.When([] { return Shown(Ui().HairStraighteningDone); }, 6.0);
  EXPECT_NEAR(offered - picked, 5.0, 2 * kFrame);
  // The ad recorder has to be in place before Done is pressed, because the press itself asks for
  // the interstitial.
  auto ads = ScriptedAds::Install();
  // The plane is held by a reference of its own because it outlives its role here: Done moves it
  // under FrontHairSprite, and the last check looks at it once the next activity runs, when s is
  // no longer used.
  engine::Ref<SceneObject> plane = s.SpritePlane;
  ASSERT_TRUE(level.play.Press("HairStraighteningDone"));
  EXPECT_EQ(level.play.CountEvent("D_0_A_0_Completed"), 1);
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"});
  EXPECT_FALSE(Taken(s));
  EXPECT_FALSE(Shown(Ui().HairStraighteningDone));
  EXPECT_EQ(plane->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture(), s.StraightHairs);
  EXPECT_EQ(plane->GetComponent<engine::SurfaceRenderer>()->SharedMaterial(1)->MainTexture(), s.StraightHairs);
  level.finger.Seconds(2.1);
  EXPECT_NEAR(s.HairBrush->transform.LocalPosition().x, -12.0f, 1e-3f);
  EXPECT_EQ(plane->Parent(), Game().FrontHairSprite.Get());
  EXPECT_TRUE(Game().FrontHairSprite->ActiveSelf());
  level.When([&] { return level.NextActivityRuns(); }, 4.0);
  EXPECT_TRUE(Shown(plane));
}

// The salon variant with its brush handed over: the intro is over.
HairStraighteningController& Brushing(Straightening& level) {
  level.play.Boot();
  // Waiting for the Brush step, and not just for the instance, means the camera flight and the
  // brush's entrance are behind the caller. The returned reference is good only while this
  // activity lives.
  level.When([] {
    return HairStraighteningController::instance && HairStraighteningController::instance->Running("Brush");
  }, 5.0);
  return *HairStraighteningController::instance;
}

// Carries the brush's reach onto a lock, seen through the salon camera, for one frame.
void BrushOver(Straightening& level, const SceneObject& target) {
  // Callers put the finger down first. One frame is enough for the meeting with the lock but not
  // for the tween it starts, so they wait 0.6 s before reading a weight.
  const HairStraighteningController& s = *HairStraighteningController::instance;
  gestures::CarryTo(level.finger, *engine::Camera::Main(level.play.game.World()), *s.hairBrush, *s.haircollider,
                    target.transform.Position());
}

// Blend shape 0 of this mesh belongs to the right side and 1 to the left; the weight starts at 100
// and falls as the hair is laid flatter.
engine::SkinnedMeshRenderer& Locks() { return *Game().ActiveHairs->Child(0)->GetComponent<engine::SkinnedMeshRenderer>(); }
// The name is the side followed by the index, so side "HairLeft" and 2 give "HairLeft2". The
// result is dereferenced at once, so the child must exist.
SceneObject& Lock(const char* side, int i) { return *Game().ActiveHairs->FindChild(side + std::to_string(i)); }

TEST(HairStraighteningTest, TheBrushFliesInAndEachLockItMeetsLaysItsSideFlatter) {
  Straightening level("HairStraighteningController");
  HairStraighteningController& s = Brushing(level);
  EXPECT_FALSE(s.hairAnimator->Enabled());
  EXPECT_FLOAT_EQ(Locks().GetBlendShapeWeight(0), 100.0f);
  EXPECT_FLOAT_EQ(Locks().GetBlendShapeWeight(1), 100.0f);
  HairColliderController& brush = *s.haircollider->GetComponent<HairColliderController>();

  // Another tag, beyond the left locks, changes nothing and its collider stays on.
  SceneObject& stray = Game().ActiveHairs->CreateChild("Stray");
  stray.SetTag("Bubble");
  // Only x is scaled, which moves the stray sideways while it keeps the height and depth of the
  // first left lock, where the brush can reach it.
  stray.transform.SetLocalPosition(Lock("HairLeft", 0).transform.LocalPosition() * Vec3(5.0f, 1.0f, 1.0f));
  stray.AddComponent<engine::BoxCollider>().SetSize({0.05f, 1.1f, 1.0f});
  level.finger.Down(kFingerStart);
  BrushOver(level, stray);
  level.finger.Seconds(0.6);
  EXPECT_FLOAT_EQ(Locks().GetBlendShapeWeight(1), 100.0f);
  EXPECT_TRUE(stray.GetComponent<engine::BoxCollider>()->Enabled());
  stray.SetActive(false);

  struct Hit {
    const char* side;
    int lock;
    int shape;
    float weight;  // the side's weight once the hit's tween is over
  };
  // Each hit tweens its side to the current target and then lowers that target by 100 / 4 = 25.
  // Four left locks therefore show 100, 75, 50 and 25. The right lock in the middle still gets
  // 100, which shows that the sides keep separate targets.
  const Hit hits[] = {{"HairLeft", 0, 1, 100.0f}, {"HairLeft", 1, 1, 75.0f}, {"HairRight", 0, 0, 100.0f},
                      {"HairLeft", 2, 1, 50.0f},  {"HairLeft", 3, 1, 25.0f}};
  for (const Hit& hit : hits) {
    SCOPED_TRACE(std::string(hit.side) + std::to_string(hit.lock));
    BrushOver(level, Lock(hit.side, hit.lock));
    level.finger.Seconds(0.6);
    EXPECT_NEAR(Locks().GetBlendShapeWeight(hit.shape), hit.weight, 1e-3f);
    EXPECT_FALSE(Lock(hit.side, hit.lock).GetComponent<engine::BoxCollider>()->Enabled()) << "a lock counts once";
  }
  // The target runs one step ahead of the mesh: after the fourth left lock the weight shown is 25
  // while leftBlend is already 0. One hit on the right leaves its target at 75.
  EXPECT_FLOAT_EQ(brush.leftBlend, 0.0f) << "the last lock of a side brings the next target to 0, no lower";
  EXPECT_FLOAT_EQ(brush.rightBlend, 75.0f);
  level.finger.Up();
}

TEST(HairStraighteningTest, TheSalonCameraFliesInToTheHairInTwoSecondsAndStaysThereWhileItIsBrushed) {
  Straightening level("HairStraighteningController");
  level.play.Boot();
  const double spawned = level.When([] { return static_cast<bool>(HairStraighteningController::instance); }, 3.0);
  const engine::Transform& camera = Game().maincamera->transform;
  // A quaternion and its negative are the same turn, so the absolute value of the dot product is
  // compared. A value above 1 - 1e-6 allows a difference of about 0.16 degrees.
  const auto atTheHair = [&] {
    return glm::distance(camera.LocalPosition(), Vec3(0.13f, 28.9f, 69.23f)) < 1e-3f &&
           std::fabs(glm::dot(camera.LocalRotation(), engine::QuatFromEuler({16.211f, -180.0f, 0.0f}))) > 1.0f - 1e-6f;
  };
  EXPECT_NEAR(level.When(atTheHair, 3.0) - spawned, 2.0, 2 * kFrame);
  level.When([] { return HairStraighteningController::instance->Running("Brush"); }, 3.0);
  level.finger.Down(kFingerStart);
  // The strokes swing from side to side and drift down, from (-120, 0) through (120, -20) to (120,
  // -100) off the start, so a camera that followed the finger would be seen to move.
  for (int stroke = 0; stroke < 6; ++stroke) {
    level.finger.MoveTo(kFingerStart + Vec2(stroke % 2 ? 120.0f : -120.0f, -20.0f * stroke));
    level.finger.Seconds(0.3);
  }
  level.finger.Up();
  level.finger.Seconds(1.0);
  EXPECT_TRUE(atTheHair()) << "nothing takes the camera away while the hair is brushed";
}

TEST(HairStraighteningTest, ALockCountThatIsNotPositiveIsAnErrorAndBrushingLeavesTheHairAsItIs) {
  // The expected line is announced before the level exists, since the activity logs it on its own,
  // ahead of any stroke.
  testing_support::ExpectErrorLines({"totalColliderEachSide is 0"});
  Straightening level("HairStraighteningController");
  level.play.Boot();
  level.When([] { return static_cast<bool>(HairStraighteningController::instance); }, 3.0);
  HairColliderController& brush = *HairStraighteningController::instance->haircollider->GetComponent<HairColliderController>();
  // The count is changed after the spawn but before the brush is handed over, because the error
  // must already be logged, exactly once, when the Brush step begins.
  brush.totalColliderEachSide = 0;
  level.When([] { return HairStraighteningController::instance->Running("Brush"); }, 5.0);
  EXPECT_EQ(testing_support::ErrorLinesWith("totalColliderEachSide is 0"), 1u);
  level.finger.Down(kFingerStart);
  // One lock on each side is tried, so neither the weights on the mesh nor the targets kept for
  // the next hit may leave 100.
  for (const char* side : {"HairLeft", "HairRight"}) {
    BrushOver(level, Lock(side, 1));
    level.finger.Seconds(0.6);
  }
  level.finger.Up();
  EXPECT_FLOAT_EQ(Locks().GetBlendShapeWeight(0), 100.0f);
  EXPECT_FLOAT_EQ(Locks().GetBlendShapeWeight(1), 100.0f);
  EXPECT_FLOAT_EQ(brush.leftBlend, 100.0f);
  EXPECT_FLOAT_EQ(brush.rightBlend, 100.0f);
}

TEST(HairStraighteningTest, TheSharedDoneButtonEndsTheSalonVariantOnce) {
  Straightening level("HairStraighteningController");
  // Installed before the activity starts, so an ad asked for at any point of the salon variant
  // would be recorded, and the empty list at the end covers the whole run.
  auto ads = ScriptedAds::Install();
  HairStraighteningController& s = Brushing(level);
  const double offered = level.When([] { return Shown(Ui().HairStraighteningDone); }, 6.0);
  EXPECT_NEAR(offered - level.play.game.World().Time().time, 0.0, kFrame);
  ASSERT_TRUE(level.play.Press("HairStraighteningDone"));
  EXPECT_FALSE(Shown(Ui().HairStraighteningDone));
  EXPECT_FALSE(s.haircollider->GetComponent<engine::BoxCollider>()->Enabled());
  // The first press has hidden the button, so the message goes straight to the UI object. It must
  // end in a warning and not in a second ending.
  Ui().Object().Send("HairstraighteningDonePressed");  // a second press, as a stale listener would make it
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "Done while the brush is not in use"));
  level.finger.Seconds(2.1);
  EXPECT_NEAR(s.hairBrush->transform.LocalPosition().x, 15.0f, 1e-3f);
  level.When([&] { return level.NextActivityRuns(); }, 4.0);
  EXPECT_EQ(LevelManager::Instance->CurrentActivityNum, 1);
  EXPECT_FALSE(level.play.HasEvent("D_0_A_0_Completed")) << "the salon variant reports nothing";
  EXPECT_TRUE(ads->shown.empty());
  EXPECT_FALSE(engine::DebugLog::Contains(engine::LogLevel::Warning, "has already ended"));
}

}  // namespace
