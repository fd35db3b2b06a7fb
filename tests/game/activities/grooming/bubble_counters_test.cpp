#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio.h"
#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/sprite_renderer.h"
#include "game/activities/grooming/ClothCollisionDetection.h"
#include "game/activities/grooming/ShowerCollisionDetection.h"
#include "game/activities/grooming/soapCollisionDetection.h"
#include "game/activities/grooming/toothBrushCollisionDetection.h"
#include "tests/game/activities/grooming/grooming_rig.h"

namespace {

using grooming_rig::GroomingRig;
using grooming_rig::SceneObject;
using grooming_rig::StandInPedicure;
using grooming_rig::StandInTeeth;
using grooming_rig::Vec3;

constexpr int kSpots = 4;

// A tool with its counter, reaching into a row of bubble spots (each with a sprite that
// the foaming counters switch on), and the two activities it may report to.
struct CounterRig : GroomingRig {
  explicit CounterRig(const std::function<BubbleCounter&(SceneObject&)>& add)
      : tool(Tool("Tool", "Untagged", {-10, 0, 10})),
        spots(World().CreateObject("Spots")),
        pedicure(World().CreateObject("NailPedicure").AddComponent<StandInPedicure>()),
        teeth(World().CreateObject("ToothCleaning").AddComponent<StandInTeeth>()) {
    tool.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    // The spots stand at x = 0, 3, 6 and 9 and the tool rests at x = -10, so it can leave the
    // whole row between touches.
    for (int i = 0; i < kSpots; ++i) {
      SceneObject& spot = spots.CreateChild("Spot" + std::to_string(i));
      spot.SetTag("Bubble");
      spot.transform.SetPosition({static_cast<float>(i) * 3.0f, 0, 10});
      spot.AddComponent<engine::BoxCollider>();
      spot.AddComponent<engine::SpriteRenderer>().SetEnabled(false);
    }
    World().CreateObject("NotABubble").AddComponent<engine::BoxCollider>();
    // The tool is put to sleep before its counter is added, so the counter starts with Bubbles and
    // both links already set.
    tool.SetActive(false);
    counter = &add(tool);
    counter->Bubbles = &spots;
    PedicureWaterLink::live = &pedicure;
    ToothCleaningLink::live = &teeth;
    teeth.water = &World().CreateObject("water");
    teeth.water->transform.SetLocalScale(Vec3(0.9f));
  }
  // The links are static and outlive the rig. Without the reset they would still refer to this
  // rig's activities when the next one is built.
  ~CounterRig() {
    PedicureWaterLink::live.Reset();
    ToothCleaningLink::live.Reset();
  }

  // The tool enters (its counter starts) and passes over each spot, then back over the first.
  void Sweep(int spotsTouched = kSpots) {
    tool.SetActive(true);
    game.Frames(1);
    for (int i = 0; i < spotsTouched; ++i) Touch(i);
    Touch(0);
  }
  // One frame on the spot and one frame away, so that each call is a new contact, even when the
  // same spot is touched twice in a row.
  void Touch(int spot) {
    tool.transform.SetPosition(spots.Child(spot)->transform.Position());
    game.Frames(1);
    tool.transform.SetPosition({-10, 0, 10});
    game.Frames(1);
  }

  SceneObject& tool;
  SceneObject& spots;
  StandInPedicure& pedicure;
  StandInTeeth& teeth;
  BubbleCounter* counter = nullptr;
};

template <class Counter>
std::function<BubbleCounter&(SceneObject&)> Add(const std::function<void(Counter&)>& set = {}) {
  // The function keeps its own copy of set, because the default argument is a temporary that is
  // gone once Add has returned. An empty set leaves the counter as it was made.
  return [set](SceneObject& tool) -> BubbleCounter& {
    Counter& counter = tool.AddComponent<Counter>();
    if (set) set(counter);
    return counter;
  };
}

struct Row {
  const char* name;
  std::function<BubbleCounter&(SceneObject&)> add;
  std::function<int(const CounterRig&)> reports;  // how often the right activity was told
  bool spotsGo;                                   // a counted spot is made inactive
  bool foamShows;                                 // a counted spot's sprite is switched on
};

TEST(BubbleCountersTest, EachCountsEverySpotOnceAndReportsOnceToItsActivity) {
  const Row rows[] = {
      {"soap", Add<soapCollisionDetection>(), [](const CounterRig& r) { return r.pedicure.soapDone; }, false, true},
      {"cloth", Add<ClothCollisionDetection>(), [](const CounterRig& r) { return r.pedicure.clothDone; }, true, false},
      {"tooth brush", Add<toothBrushCollisionDetection>(),
       [](const CounterRig& r) { return r.teeth.toothPasteDone; }, false, true},
      {"pedicure shower", Add<ShowerCollisionDetection>(),
       [](const CounterRig& r) { return r.pedicure.cleaningSceneDone; }, true, false},
      {"tooth shower", Add<ShowerCollisionDetection>([](ShowerCollisionDetection& c) { c.teethShower = true; }),
       [](const CounterRig& r) { return r.teeth.toothCleaningDone; }, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new rig for each row, so the report counts start from zero.
    CounterRig rig(row.add);
    // This touches spots 0, 1, 2 and 0 again, which must count 3. The separate touch of spot 3
    // below makes it 4 and sets off the report.
    rig.Sweep(kSpots - 1);
    EXPECT_EQ(rig.counter->bubbleCount, kSpots - 1) << "the second pass over the first spot counts nothing";
    EXPECT_EQ(row.reports(rig), 0);
    EXPECT_EQ(rig.spots.Child(0)->ActiveSelf(), !row.spotsGo);
    EXPECT_EQ(rig.spots.Child(0)->GetComponent<engine::SpriteRenderer>()->Enabled(), row.foamShows);
    rig.Touch(kSpots - 1);
    EXPECT_EQ(rig.counter->bubbleCount, kSpots);
    EXPECT_EQ(row.reports(rig), 1);
    // The row's own report is already known to be 1, so a sum of 1 over the five counts leaves 0
    // for the other four.
    const int others = rig.pedicure.soapDone + rig.pedicure.clothDone + rig.pedicure.cleaningSceneDone +
                       rig.teeth.toothPasteDone + rig.teeth.toothCleaningDone;
    EXPECT_EQ(others, 1) << "only its own activity is told";
  }
}

// The cloth and the showers come after another tool that may have switched the spots'
// colliders off: they switch them all on again when they enter.
TEST(BubbleCountersTest, TheClothAndTheShowersCountSpotsAnEarlierToolHadTouched) {
  for (const auto& add : {Add<ClothCollisionDetection>(), Add<ShowerCollisionDetection>()}) {
    CounterRig rig(add);
    // Switched off before Sweep wakes the tool, since the counter must find them off when it
    // enters.
    for (const auto& spot : rig.spots.Children()) spot->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    rig.Sweep();
    EXPECT_EQ(rig.counter->bubbleCount, kSpots);
  }
  CounterRig soap(Add<soapCollisionDetection>());
  // With spot 0 off, the sweep over 0, 1, 2, 3 and 0 again can count just three.
  soap.spots.Child(0)->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  soap.Sweep();
  EXPECT_EQ(soap.counter->bubbleCount, kSpots - 1) << "the soap counts only what is still there";
}

TEST(BubbleCountersTest, WithNoActivityPublishedACounterCountsAndTellsNoOne) {
  CounterRig rig(Add<soapCollisionDetection>());
  // The rig's constructor has published the activity, so the link can be emptied only after it.
  PedicureWaterLink::live.Reset();
  rig.Sweep();
  EXPECT_EQ(rig.counter->bubbleCount, kSpots);
  EXPECT_EQ(rig.pedicure.soapDone, 0);
  EXPECT_FALSE(engine::DebugLog::Contains(engine::LogLevel::Error, "soap"));
}

TEST(BubbleCountersTest, TheToothShowerFillsTheRinsingWaterUpToItsFullSize) {
  CounterRig rig(Add<ShowerCollisionDetection>([](ShowerCollisionDetection& c) { c.teethShower = true; }));
  rig.Sweep();
  // 0.9 grows by 0.04 while below 1: 0.94, 0.98, 1.02, then it stays.
  EXPECT_NEAR(rig.teeth.water->transform.LocalScale().x, 1.02f, 1e-5f);
  // The fourth spot adds no water, yet it still counts.
  EXPECT_EQ(rig.counter->bubbleCount, kSpots);
}

TEST(BubbleCountersTest, TheFoamSoundPlaysOnlyWithSoundEffectsOn) {
  for (const int sound : {0, 1}) {
    CounterRig rig(Add<soapCollisionDetection>());
    rig.game.Settings().SetInt("Sound", sound);
    auto& source = rig.tool.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Make("Foam", 0.5f);
    // The cast holds because this rig's counter was made by Add with the same type.
    static_cast<soapCollisionDetection*>(rig.counter)->bubbleSound = &source;
    rig.Sweep();
    // The stored value reads the other way round from what one might expect: 0 means sound on and
    // gives one play for each of the four spots, 1 means off and gives none.
    EXPECT_EQ(rig.World().Module<engine::AudioMixer>().Plays().Count("Foam"), sound == 0 ? size_t{kSpots} : 0u);
  }
}

}  // namespace
