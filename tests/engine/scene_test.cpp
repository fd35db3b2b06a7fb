/*
 * Loads scenes and instantiates templates in a test world and checks what survives, what wakes and
 * in which order. SetUp registers two scenes, each with a Keeper that claims a static slot and a
 * Marker that logs its waking and destruction. Both write to one shared list of events, so most
 * tests compare that list with the expected sequence. A load only takes effect when a frame ends,
 * so each request is followed by at least one frame before its result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/singleton.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::SceneObject;
using testing_support::TestWorld;

// Shared by all tests here, so SetUp must empty it or one test would see the events of another.
std::vector<std::string> events;

// A component that survives loads and keeps one copy, the way the game's managers do.
class Keeper : public Component {
 public:
  // Static, so it outlives the world of a single test; SetUp resets it to let the first Keeper of
  // the next world claim it.
  static engine::Ref<Keeper> Instance;
  int value = 0;

 protected:
  void Wake() override {
    // A successful claim logs nothing. Only a copy that finds the slot taken leaves an event.
    if (!engine::ClaimSingleton(Instance, *this, true)) events.push_back("duplicate destroyed");
  }
};
engine::Ref<Keeper> Keeper::Instance;

class Marker : public Component {
 public:
  void Wake() override { events.push_back("wake " + Object().Name()); }
  void OnDestroyed() override { events.push_back("destroy " + Object().Name()); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    Keeper::Instance.Reset();
    auto& scenes = game.World().Scenes();
    // The manager is created before the Marker's object, and the expected events rely on that
    // order.
    scenes.Register("Services", 0, [](engine::Scene& scene) {
      scene.CreateObject("manager").AddComponent<Keeper>();
      scene.CreateObject("splash").AddComponent<Marker>();
    });
    scenes.Register("MainScene", 1, [](engine::Scene& scene) {
      scene.CreateObject("manager").AddComponent<Keeper>();
      scene.CreateObject("salon").AddComponent<Marker>();
    });
  }
  TestWorld game;
};

TEST_F(SceneTest, LoadsAreDeferredToTheEndOfTheFrame) {
  game.World().Scenes().Load(0);
  // Until the frame ends the world still has its initial scene, whose build index is -1.
  EXPECT_EQ(game.World().ActiveScene().BuildIndex(), -1);
  game.Frames(1);
  EXPECT_EQ(game.World().ActiveScene().Name(), "Services");
  EXPECT_EQ(game.World().Scenes().SceneCountInBuild(), 2);
  // The Keeper woke as well, but as the first copy it adds no event.
  EXPECT_EQ(events, std::vector<std::string>{"wake splash"});
}

TEST_F(SceneTest, SurvivorsLiveOnAndASecondCopyDestroysItself) {
  game.World().Scenes().Load("Services");
  game.Frames(1);
  // A value that no scene builder sets, so finding 42 after the second load shows that the same
  // Keeper lived on.
  Keeper::Instance->value = 42;
  engine::Ref<Keeper> first = Keeper::Instance;
  game.World().Scenes().Load("MainScene");
  game.Frames(2);
  EXPECT_EQ(game.World().ActiveScene().Name(), "MainScene");
  EXPECT_EQ(Keeper::Instance, first);
  EXPECT_EQ(Keeper::Instance->value, 42);
  // The old scene is torn down before the new one is built: splash goes first, then the second
  // manager finds the slot taken, then salon wakes.
  EXPECT_EQ(events, (std::vector<std::string>{"wake splash", "destroy splash", "duplicate destroyed", "wake salon"}));
  EXPECT_EQ(game.World().FindAll<Keeper>().size(), 1u);
}

TEST_F(SceneTest, UnknownScenesChangeNothing) {
  testing_support::ExpectErrorLines({
      "Cannot load scene 'Nowhere': no such scene in the build",
      "Cannot load scene with build index 9: no such scene in the build",
  });
  game.World().Scenes().Load("Services");
  game.Frames(1);
  game.World().Scenes().Load("Nowhere");
  game.World().Scenes().Load(9);
  // A refused asynchronous load gives a null handle, so callers must test it before use.
  EXPECT_EQ(game.World().Scenes().LoadAsync("Nowhere"), nullptr);
  game.Frames(1);
  EXPECT_EQ(game.World().ActiveScene().Name(), "Services");
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Cannot load scene 'Nowhere'"));
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "build index 9"));
}

TEST_F(SceneTest, AsyncLoadClimbsToNinetyPercentThenActivates) {
  auto load = game.World().Scenes().LoadAsync("MainScene");
  ASSERT_TRUE(load);
  // Holds the load back at 0.9, so that the climb and the switch of scenes can be checked apart.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  // The first frame must give 0.1 and the value may never fall; by the twelfth it must stand at
  // 0.9.
  for (int i = 0; i < 12; ++i) {
    game.Frames(1);
    progress.push_back(load->progress);
  }
  EXPECT_FLOAT_EQ(progress.front(), 0.1f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(game.World().ActiveScene().Name(), "MainScene");
  bool completed = false;
  // The callback writes to a local variable by reference, so it has to fire before the test
  // returns.
  load->completed.push_back([&] { completed = true; });
  load->allowSceneActivation = true;
  game.Frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(game.World().ActiveScene().Name(), "MainScene");
}

// Registering a template also yields a prototype, which has the same children and components as a
// clone but stays inactive. Its Marker therefore never wakes, and the only "wake shower" comes
// from the clone.
TEST_F(SceneTest, TemplatesMakeClonesAndKeepOneSleepingInstance) {
  testing_support::ExpectErrorLines({"Cannot instantiate a template that is not set", "No template named 'Nope'"});
  auto tmpl = game.World().Templates().Register("HairCleaning", [](SceneObject& root) {
    root.CreateChild("shower").AddComponent<Marker>();
  });
  SceneObject* clone = game.World().Templates().Instantiate(tmpl, engine::Vec3(1, 2, 3), engine::Quat(1, 0, 0, 0));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Name(), "HairCleaning(Clone)");
  EXPECT_EQ(clone->transform.Position(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(events, std::vector<std::string>{"wake shower"});
  SceneObject* prototype = tmpl.Prototype();
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->Name(), "HairCleaning");
  EXPECT_NE(prototype->FindChild("shower")->GetComponent<Marker>(), nullptr);
  EXPECT_FALSE(prototype->ActiveInHierarchy());
  game.Frames(3);
  EXPECT_EQ(events, std::vector<std::string>{"wake shower"});  // the sleeping instance never wakes
  // A default-made template yields null, and looking up an unknown name yields a template that
  // tests false.
  EXPECT_EQ(game.World().Templates().Instantiate(engine::Template{}), nullptr);
  EXPECT_FALSE(game.World().Templates().Find("Nope"));
}

TEST_F(SceneTest, TemplateWakeSeesTheWholeTree) {
  struct Parent : Component {
    bool sawChild = false;
    // Looks two levels down by a path with a slash between the names.
    void Wake() override { sawChild = Object().FindChild("child/grandchild") != nullptr; }
  };
  auto tmpl = game.World().Templates().Register("Tree", [](SceneObject& root) {
    // Added before the children exist on purpose: had Wake run at this point, sawChild would stay
    // false. It must wait until the whole tree has been built.
    root.AddComponent<Parent>();
    root.CreateChild("child").CreateChild("grandchild");
  });
  SceneObject* clone = game.World().Templates().Instantiate(tmpl);
  EXPECT_TRUE(clone->GetComponent<Parent>()->sawChild);
}

}  // namespace
