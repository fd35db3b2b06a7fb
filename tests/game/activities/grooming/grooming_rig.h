#pragma once

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/world.h"
#include "game/activities/grooming/PedicureWaterLink.h"
#include "game/activities/grooming/ToothCleaningLink.h"
#include "game/core/UIManager.h"
#include "game/services/ads/AdsManager.h"
#include "tests/support/expected_errors.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/test_world.h"

namespace grooming_rig {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Where the drag controllers work: the main camera at the origin looking along +Z, the
// main interface with its touch input object and gesture hint, the ad facade with a
// scripted ad service, and the activity object the controllers sit on. Tools are root
// objects, so their local and world positions are the same numbers.
class GroomingRig {
 public:
  GroomingRig() : camera(MakeCamera()), ui(MakeInterface()), activity(game.World().CreateObject("Activity")) {
    ads = testing_support::ScriptedAds::Install();
    game.Frames(1);
    // The bare interface misses its title screen when it starts; that is not ours to test.
    testing_support::ExpectErrorLines({"UIManager start: the reference is not set"});
    engine::DebugLog::Clear();
  }

  testing_support::TestWorld game;
  engine::Camera& camera;
  UIManager& ui;
  SceneObject& activity;
  testing_support::ScriptedAds* ads;

  engine::World& World() { return game.World(); }

  SceneObject& Tool(const std::string& name, const std::string& tag, Vec3 position, Vec3 size = Vec3(1.0f)) {
    SceneObject& tool = World().CreateObject(name);
    tool.SetTag(tag);
    tool.transform.SetPosition(position);
    tool.AddComponent<engine::BoxCollider>().SetSize(size);
    return tool;
  }

  Vec2 ScreenOf(Vec3 world) const { return Vec2(camera.WorldToScreenPoint(world)); }
  float DepthOf(const SceneObject& object) const { return camera.WorldToScreenPoint(object.transform.Position()).z; }

  // Fingers on the screen points of world positions, a frame each.
  void Press(Vec3 world) { game.Press(ScreenOf(world)); }
  void MoveTo(Vec3 world) { game.MoveTo(ScreenOf(world)); }
  void Release(Vec3 world) { game.Release(ScreenOf(world)); }

  int RewardedRequests() const {
    int count = 0;
    for (const AdsManager::Request& request : AdsManager::Instance->Requests()) count += request.kind == "rewarded";
    return count;
  }

 private:
  engine::Camera& MakeCamera() {
    SceneObject& object = game.World().CreateObject("MainCamera");
    object.SetTag("MainCamera");
    return object.AddComponent<engine::Camera>();
  }
  UIManager& MakeInterface() {
    SceneObject& object = game.World().CreateObject("UIManager");
    UIManager& made = object.AddComponent<UIManager>();
    made.TouchInput = &game.World().CreateObject("TouchInput");
    made.InfinityIndication = &game.World().CreateObject("InfinityIndication");
    return made;
  }
};

// Stand-ins of the activities that the tools report to: they count what they are told.
struct StandInPedicure : PedicureWaterLink {
  int soapDone = 0, clothDone = 0, cleaningSceneDone = 0;
  void SoapDone() override { ++soapDone; }
  void ClothDone() override { ++clothDone; }
  void CleaningSceneDone() override { ++cleaningSceneDone; }
};

struct StandInTeeth : ToothCleaningLink {
  int toothPasteDone = 0, toothCleaningDone = 0;
  void ToothPasteDone() override { ++toothPasteDone; }
  void ToothCleaningDone() override { ++toothCleaningDone; }
};

}  // namespace grooming_rig
