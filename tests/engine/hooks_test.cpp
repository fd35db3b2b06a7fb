/*
 * Pins down when a component's hooks run, in what order, and what destruction does to them.
 * Recorder components write a line into the shared journal for each hook, the tests drive a
 * TestWorld frame by frame, and the journal is then compared with the expected sequence. Adding a
 * component to an active object wakes and enables it at once, while Start, Step and LateStep wait
 * for a frame. Destroy ends the steps right away, but the object is freed at the end of the frame.
 * Later tests cover handles, exceptions, searches through the tree and the order of freeing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui_rect.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::SceneObject;
using testing_support::TestWorld;

// Shared by all the tests and by the components of whichever world is alive. The fixture empties
// it before each test, and tests clear it again after their setup when only later hooks matter.
std::vector<std::string> journal;

// Writes every hook it receives into the journal as "<label>.<hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
  // The callbacks run after the journal line is written, so a hook that throws still leaves its
  // entry. On an active object AddComponent wakes the component before it returns, so onWake has
  // to be set inside World::Build to be in time.
  std::function<void(Recorder&)> onWake;
  std::function<void(Recorder&)> onStep;
  std::function<void(Recorder&)> onPause;

 protected:
  // Public callers cannot reach the hooks; the world calls them through Component.
  void Wake() override {
    journal.push_back(label_ + ".wake");
    if (onWake) onWake(*this);
  }
  void OnEnabled() override { journal.push_back(label_ + ".enable"); }
  void Start() override { journal.push_back(label_ + ".start"); }
  void Step() override {
    journal.push_back(label_ + ".step");
    if (onStep) onStep(*this);
  }
  void LateStep() override { journal.push_back(label_ + ".late"); }
  void OnDisabled() override { journal.push_back(label_ + ".disable"); }
  void OnDestroyed() override { journal.push_back(label_ + ".destroy"); }
  void OnApplicationFocus(bool focused) override { journal.push_back(label_ + (focused ? ".focus" : ".blur")); }
  void OnApplicationPause(bool paused) override {
    journal.push_back(label_ + (paused ? ".pause" : ".resume"));
    if (onPause) onPause(*this);
  }

 private:
  std::string label_;
};

// A Recorder that runs ahead of the plain ones, since a lower execution order goes first. It is
// also a subclass, which the search tests use to see that looking for Recorder finds it too.
class EarlyRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  int ExecutionOrder() const override { return -100; }
};

// The world is a member, so each test gets a new one, made before SetUp empties the journal and
// destroyed after the test body.
class HookTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  TestWorld game;
};

TEST_F(HookTest, LifeCycleRunsInOrderAndStartsOnce) {
  SceneObject& object = game.World().CreateObject("cat");
  auto& recorder = object.AddComponent<Recorder>("a");
  // No frame has run yet: waking and enabling happen inside AddComponent.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.wake", "a.enable"}));
  game.Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.wake", "a.enable", "a.start", "a.step", "a.late", "a.step",
                                               "a.late"}));
  journal.clear();
  // Destroy marks the object and leaves it in memory, which is why the reference taken on the next
  // line is still set.
  game.World().Destroy(object);
  EXPECT_TRUE(engine::Ref<Recorder>(recorder));  // still there until the frame ends
  game.Frames(1);
  // Marked for destruction, it takes no more steps; it goes at the end of the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(HookTest, OrderIsExecutionOrderThenSceneOrderThenComponentOrder) {
  SceneObject& first = game.World().CreateObject("first");
  SceneObject& second = game.World().CreateObject("second");
  first.AddComponent<Recorder>("first1");
  second.AddComponent<EarlyRecorder>("second-early");
  first.AddComponent<Recorder>("first2");
  second.AddComponent<Recorder>("second1");
  // Drops the wake and enable lines, so the indices below count from the first Start.
  journal.clear();
  game.Frames(1);
  // The first four entries are all starts and the next four all steps: each component due in this
  // frame has started before any of them steps. The order also shows that first2 precedes second1
  // because its object was made first, while the execution order lifts second-early above both
  // objects.
  const std::vector<std::string> starts(journal.begin(), journal.begin() + 4);
  EXPECT_EQ(starts, (std::vector<std::string>{"second-early.start", "first1.start", "first2.start", "second1.start"}));
  const std::vector<std::string> steps(journal.begin() + 4, journal.begin() + 8);
  EXPECT_EQ(steps, (std::vector<std::string>{"second-early.step", "first1.step", "first2.step", "second1.step"}));
}

TEST_F(HookTest, StartWaitsUntilEnabledAndActive) {
  SceneObject& object = game.World().CreateObject("cat");
  // Made inactive before the component is added, as otherwise AddComponent would wake it at once.
  object.SetActive(false);
  auto& recorder = object.AddComponent<Recorder>("a");
  recorder.SetEnabled(false);
  game.Frames(1);
  EXPECT_TRUE(journal.empty());  // an inactive object does not even wake
  // Activating the object wakes its component although that is disabled; enabling, Start and the
  // steps still wait for SetEnabled.
  object.SetActive(true);
  game.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.wake"}));
  recorder.SetEnabled(true);
  game.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.wake", "a.enable", "a.start", "a.step", "a.late"}));
  // Switching off and on again writes a disable and an enable, which the clear below removes. What
  // remains shows that Start is not repeated.
  recorder.SetEnabled(false);
  recorder.SetEnabled(true);
  journal.clear();
  game.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.step", "a.late"}));  // no second start
}

TEST_F(HookTest, DeactivatingAParentSilencesTheChildren) {
  SceneObject& parent = game.World().CreateObject("parent");
  SceneObject& child = parent.CreateChild("child");
  child.AddComponent<Recorder>("child");
  game.Frames(1);
  journal.clear();
  // The child keeps its own active flag but counts as inactive through its parent. Its component
  // is told once, at the change, and not again in the three frames that follow.
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  game.Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.disable"}));
  parent.SetActive(true);
  // The enable arrives inside SetActive, with no frame in between.
  EXPECT_EQ(journal.back(), "child.enable");
}

TEST_F(HookTest, DestroyInsideWakeSkipsStartAndStep) {
  SceneObject& object = game.World().CreateObject("copy");
  engine::World& world = game.World();
  // Build holds back Wake until the callback returns, which leaves time to set onWake on the new
  // component. Without it the component would wake inside AddComponent with no callback yet.
  world.Build(
      [&] {
        auto& recorder = object.AddComponent<Recorder>("copy");
        recorder.onWake = [&](Recorder& self) { world.Destroy(self.Object()); };
      },
      &object);
  engine::Ref<SceneObject> handle(object);
  game.Frames(2);
  // OnDisabled arrives here without an OnEnabled before it, so a component's OnDisabled must not
  // assume that OnEnabled ran.
  EXPECT_EQ(journal, (std::vector<std::string>{"copy.wake", "copy.disable", "copy.destroy"}));
  EXPECT_FALSE(handle);
}

TEST_F(HookTest, HandlesReadEmptyAfterDestructionAndThrowWhenUsed) {
  SceneObject& object = game.World().CreateObject("cat");
  auto& recorder = object.AddComponent<Recorder>();
  engine::Ref<SceneObject> objectRef(object);
  engine::Ref<Recorder> componentRef(recorder);
  // A handle to the base class made from one to the subclass follows the same component and
  // empties along with it.
  engine::Ref<Component> baseRef = componentRef;
  game.World().Destroy(object);
  game.World().Destroy(object);  // twice is harmless
  game.Frames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(baseRef);
  // Using a handle whose object is gone throws instead of reading freed memory, and a handle that
  // was never set throws the same type.
  EXPECT_THROW((void)objectRef->Name(), engine::MissingObject);
  engine::Ref<Recorder> unset;
  EXPECT_THROW((void)unset->Enabled(), engine::MissingObject);
}

TEST_F(HookTest, DelayedDestroyWaitsForGameTime) {
  SceneObject& object = game.World().CreateObject("cat");
  engine::Ref<SceneObject> handle(object);
  // The delay is counted in game time: after 0.45 seconds the object is still there, and after
  // 0.55 the half second has passed.
  game.World().Destroy(object, 0.5);
  game.Seconds(0.45);
  EXPECT_TRUE(handle);
  game.Seconds(0.1);
  EXPECT_FALSE(handle);
}

TEST_F(HookTest, DestroyingOneComponentLeavesTheObject) {
  SceneObject& object = game.World().CreateObject("cat");
  auto& recorder = object.AddComponent<Recorder>("a");
  object.AddComponent<Recorder>("b");
  game.Frames(1);
  journal.clear();
  game.World().Destroy(recorder);
  game.Frames(1);
  EXPECT_EQ(object.Components().size(), 1u);
  // The destroyed component takes no step in this frame, while its neighbour steps as usual. Its
  // disable and destroy lines come after the late step, when the frame ends.
  EXPECT_EQ(journal, (std::vector<std::string>{"b.step", "b.late", "a.disable", "a.destroy"}));
}

TEST_F(HookTest, ExceptionInAHookIsLoggedWithObjectComponentAndHook) {
  testing_support::ExpectErrorLines({"Exception in Step of Recorder on 'cat': index 7 of 3"});
  SceneObject& object = game.World().CreateObject("cat");
  auto& recorder = object.AddComponent<Recorder>("a");
  int steps = 0;
  // Throws in each frame. The component is not switched off for it, so the count reaches 3 and the
  // component after it steps each time as well.
  recorder.onStep = [&](Recorder&) {
    ++steps;
    throw std::out_of_range("index 7 of 3");
  };
  object.AddComponent<Recorder>("b");
  game.Frames(3);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Exception in Step of Recorder on 'cat': index 7 of 3"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.step"), 3);  // the others go on
}

TEST_F(HookTest, MissingObjectThrownInAHookSkipsOnlyThatStep) {
  testing_support::ExpectErrorLines({"Exception in Step of Recorder on 'cat': the reference is not set"});
  SceneObject& object = game.World().CreateObject("cat");
  auto& recorder = object.AddComponent<Recorder>("a");
  // Never set, so the arrow throws before SetName is reached. The rest of that step is skipped,
  // which the flag after it shows.
  engine::Ref<SceneObject> gone;
  bool after = false;
  recorder.onStep = [&](Recorder&) {
    gone->SetName("x");
    after = true;
  };
  game.Frames(1);
  EXPECT_FALSE(after);
  EXPECT_TRUE(engine::DebugLog::Contains("the reference is not set"));
}

TEST_F(HookTest, FocusReachesWokenComponents) {
  game.World().CreateObject("a").AddComponent<Recorder>("a");
  game.Frames(1);
  journal.clear();
  // The hook is called during this send, so the journal is read without running another frame.
  game.World().SendApplicationFocus(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.blur"}));
}

TEST_F(HookTest, PauseAndResumeReachEveryWokenComponentEvenPastOneThatFails) {
  testing_support::ExpectErrorLines({"Exception in OnApplicationPause of Recorder on 'a': the save is locked"});
  auto& failing = game.World().CreateObject("a").AddComponent<Recorder>("a");
  // The callback throws after its line is in the journal, so a.pause and a.resume still appear,
  // and b must be told after each failure.
  failing.onPause = [](Recorder&) { throw std::runtime_error("the save is locked"); };
  SceneObject& asleep = game.World().CreateObject("asleep");
  asleep.SetActive(false);
  asleep.AddComponent<Recorder>("asleep");  // never woken: told of nothing
  game.World().CreateObject("b").AddComponent<Recorder>("b");
  game.Frames(1);
  journal.clear();
  game.World().SendApplicationPause(true);
  game.World().SendApplicationPause(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.pause", "b.pause", "a.resume", "b.resume"}));
  // One failure for the pause and one for the resume: an earlier exception does not keep a
  // component from being told next time.
  EXPECT_EQ(testing_support::ErrorLinesWith("the save is locked"), 2u);
}

// The order among objects is the order they were made in, not their place in the tree,
// and moving an object among its siblings does not change it.
TEST_F(HookTest, ObjectsRunInCreationOrderWhateverTheirPlaceInTheTree) {
  // Made in the order parent, later, child, second. Components are then added in another order and
  // siblings moved, so a run that followed either of those would give a different list.
  SceneObject& parent = game.World().CreateObject("parent");
  SceneObject& later = game.World().CreateObject("later");
  SceneObject& child = parent.CreateChild("child");
  SceneObject& second = parent.CreateChild("second");
  second.AddComponent<Recorder>("second");
  child.AddComponent<Recorder>("child");
  later.AddComponent<Recorder>("later");
  parent.AddComponent<Recorder>("parent");
  second.SetSiblingIndex(0);
  later.SetSiblingIndex(0);
  journal.clear();
  game.Frames(1);
  const std::vector<std::string> steps = {"parent.step", "later.step", "child.step", "second.step"};
  std::vector<std::string> seen;
  for (const std::string& line : journal)
    if (line.ends_with(".step")) seen.push_back(line);
  EXPECT_EQ(seen, steps);
  // Shows that the move among siblings did take place, so the unchanged order above is not owed to
  // a call without effect.
  EXPECT_EQ(parent.Child(0), &second);
}

TEST_F(HookTest, FindsComponentsOnObjectsChildrenAndParents) {
  SceneObject& root = game.World().CreateObject("root");
  SceneObject& child = root.CreateChild("child");
  SceneObject& hidden = child.CreateChild("hidden");
  hidden.SetActive(false);
  auto& early = hidden.AddComponent<EarlyRecorder>("e");
  auto& plain = child.AddComponent<Recorder>("p");
  // Searches downwards pass over inactive objects unless given true. The hidden EarlyRecorder is
  // therefore missing here and found two lines below.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &plain);
  EXPECT_EQ(root.GetComponentInChildren<EarlyRecorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<EarlyRecorder>(true), &early);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The search upwards begins with the object itself: the leaf has no Recorder and gets its
  // parent's, while hidden gets its own even though it is inactive.
  EXPECT_EQ(child.CreateChild("leaf").GetComponentInParent<Recorder>(), &plain);
  EXPECT_EQ(hidden.GetComponentInParent<Recorder>(), &early);
  EXPECT_EQ(game.World().FindAll<Recorder>().size(), 1u);
  EXPECT_EQ(game.World().FindAll<Recorder>(true).size(), 2u);
  EXPECT_EQ(game.World().FindObject("child"), &child);
  EXPECT_EQ(game.World().FindObject("hidden"), nullptr);  // inactive objects are not found by name
}

// Writes its label into the journal when it is freed.
class Goner : public Component {
 public:
  explicit Goner(std::string label) : label_(std::move(label)) {}
  // Written by the destructor and not by OnDestroyed, so the journal shows the order in which
  // memory is released.
  ~Goner() override { journal.push_back(label_); }

 private:
  std::string label_;
};

// Lets its object's children go when it is disabled, as an effect let go by its owner.
class LetsGo : public Component {
 protected:
  // Letting go of child 0 shortens the list and moves the next child to the front, so the loop
  // ends when none are left. Counting an index upwards would skip every other child.
  void OnDisabled() override {
    while (Object().ChildCount() > 0) Object().Child(0)->SetParent(nullptr);
  }
};

// Steps only late, and counts it: the frame loop passes over its empty step, not its late one.
class LateOnly : public Component {
 public:
  int late = 0;

 protected:
  // Overrides no other hook, which makes it the case where a loop that looked at Step alone would
  // leave the component out.
  void LateStep() override { ++late; }
};

// Adds nothing to RectBox; it exists so that a search for the engine's class has a subclass to
// find.
class Sheet : public engine::RectBox {};

TEST_F(HookTest, WhatALetGoTreeTakesWithItIsFreedInTheOrderItWasMadeWhereverItLies) {
  // Objects made after others were freed take their places in memory, so the later ones
  // lie lower: an order by address would free them backwards.
  std::vector<SceneObject*> fillers;
  for (int i = 0; i < 12; ++i) fillers.push_back(&game.World().CreateObject("filler"));
  // The fillers go in one batch, and the frame after it frees them before the owner and its
  // children are made.
  for (SceneObject* filler : fillers) game.World().Destroy(*filler);
  game.Frames(1);
  SceneObject& owner = game.World().CreateObject("owner");
  owner.AddComponent<LetsGo>();
  std::vector<std::string> made;
  // Each label is noted as its child is made, so the list doubles as the expected order of
  // freeing.
  for (int i = 0; i < 12; ++i) {
    made.push_back("child" + std::to_string(i));
    owner.CreateChild(made.back()).AddComponent<Goner>(made.back());
  }
  game.Frames(1);
  journal.clear();
  // Destroying the owner disables it, and LetsGo then takes all twelve children out from under it.
  // They must still be freed along with it, from child0 to child11, although they are no longer in
  // its tree.
  game.World().Destroy(owner);
  game.Frames(1);
  EXPECT_EQ(journal, made);
}

TEST_F(HookTest, AClassWithOnlyALateStepStepsLateEveryFrame) {
  auto& counter = game.World().CreateObject("counter").AddComponent<LateOnly>();
  game.Frames(3);
  EXPECT_EQ(counter.late, 3);
  // The disabled frame adds nothing, so three frames before it and two after make 5.
  counter.SetEnabled(false);
  game.Frames(1);
  counter.SetEnabled(true);
  game.Frames(2);
  EXPECT_EQ(counter.late, 5);
}

TEST_F(HookTest, EngineKindsAreFoundThroughSubclassesAndNotOnceDestroyed) {
  SceneObject& panel = game.World().CreateObject("panel");
  SceneObject& leaf = panel.CreateChild("leaf");
  EXPECT_EQ(leaf.GetComponentInParent<engine::RectBox>(), nullptr);
  auto& sheet = panel.AddComponent<Sheet>();
  EXPECT_EQ(panel.GetComponent<engine::RectBox>(), &sheet);
  EXPECT_EQ(leaf.GetComponentInParent<engine::RectBox>(), &sheet);
  EXPECT_EQ(panel.GetComponentsInChildren<engine::RectBox>().size(), 1u);
  // Both lookups have found the sheet by now. Once the frame has freed it, a search must come back
  // empty and not return what it found earlier.
  game.World().Destroy(sheet);
  game.Frames(1);
  EXPECT_EQ(panel.GetComponent<engine::RectBox>(), nullptr);
  auto& again = panel.AddComponent<engine::RectBox>();
  // The new box is found from the leaf as well, so the earlier removal leaves no lasting mark on
  // the search upwards.
  EXPECT_EQ(leaf.GetComponentInParent<engine::RectBox>(), &again);
}

}  // namespace
