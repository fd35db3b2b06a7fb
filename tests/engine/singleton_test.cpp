/*
 * Checks how engine::ClaimSingleton hands out a static reference among components of one type.
 * Solo makes the claim in Wake and stores the answer, so a test reads claimed right after Make,
 * then runs a frame before checking what was destroyed. The cases cover a rival copy, a holder
 * already being destroyed and a scene load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/singleton.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

// The one of its kind, through the engine's own claim, as the game's managers do it.
template <bool kKeep>
class Solo : public Component {
 public:
  // One reference per value of kKeep, so Local and Kept never compete for the same claim.
  static Ref<Solo> instance;
  bool claimed = false;

 protected:
  void Wake() override { claimed = engine::ClaimSingleton(instance, *this, kKeep); }
};
template <bool kKeep>
Ref<Solo<kKeep>> Solo<kKeep>::instance;

using Local = Solo<false>;
using Kept = Solo<true>;

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The references are static and outlast each test's world, so both are emptied before any
    // claim.
    Local::instance.Reset();
    Kept::instance.Reset();
  }
  TestWorld game;

  template <class T>
  T& Make(const std::string& name) {
    return game.World().CreateObject(name).AddComponent<T>();
  }
};

TEST_F(SingletonTest, TheFirstPublishesItselfAndACopyDestroysItsOwnObject) {
  Local& first = Make<Local>("first");
  Local& copy = Make<Local>("copy");
  // Taken before the frame, since the copy's object is gone after it and the plain reference must
  // not be used then.
  Ref<SceneObject> copyObject(copy.Object());
  EXPECT_TRUE(first.claimed);
  EXPECT_FALSE(copy.claimed);
  game.Frames(1);
  EXPECT_FALSE(copyObject);
  EXPECT_EQ(Local::instance.Get(), &first);
}

TEST_F(SingletonTest, AHolderLetGoInTheSameFrameIsReplacedByTheNewCopy) {
  Local& old = Make<Local>("old");
  game.Frames(1);
  game.World().Destroy(old.Object());
  // The old holder is only marked for destruction here, as no frame has run since Destroy, yet the
  // new claim must already succeed.
  Local& fresh = Make<Local>("fresh");
  Ref<Local> freshRef(fresh);
  EXPECT_TRUE(fresh.claimed);
  EXPECT_FALSE(fresh.Object().IsDestroyPending());
  game.Frames(1);
  ASSERT_TRUE(freshRef);
  EXPECT_EQ(Local::instance.Get(), &fresh);
  EXPECT_EQ(game.World().FindAll<Local>().size(), 1u);
}

TEST_F(SingletonTest, AnEmptiedFieldIsClaimedAgainAndAKeptOneOutlivesLoads) {
  game.World().Scenes().Register("Next", 0, [](engine::Scene&) {});
  Kept& kept = Make<Kept>("kept");
  Local& local = Make<Local>("local");
  EXPECT_TRUE(game.World().IsKeptAcrossLoads(kept.Object()));
  EXPECT_FALSE(game.World().IsKeptAcrossLoads(local.Object()));
  game.World().Scenes().Load("Next");
  game.Frames(1);
  EXPECT_EQ(Kept::instance.Get(), &kept);
  EXPECT_FALSE(Local::instance);  // it went with its scene: "not there"
  Local& next = Make<Local>("next");
  EXPECT_TRUE(next.claimed);
  EXPECT_EQ(Local::instance.Get(), &next);
}

}  // namespace
