// Hooks and builders that change the world while the engine is walking it: a child
// leaving mid-walk, an effect let go by its dying owner, a call due on an object on its
// way out, a builder that throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

// Shared by the probes of a test and kept in the order their hooks run, so one comparison checks
// both what ran and when. It outlives a single test, which is why SetUp empties it.
std::vector<std::string> journal;

// Journals its hooks as "<object>.<hook>" and runs what a case asks of it on disable,
// on destroy, or on the named call.
class Probe : public Component {
 public:
  std::function<void(Probe&)> onDisabled;
  std::function<void(Probe&)> onDestroyed;

  void Ping() { journal.push_back(Object().Name() + ".ping"); }
  // Chains to the base component's table and adds "Ping", the name CallLater is given below. The
  // table is returned by reference, so it is a static local, built on the first call.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(&Component::Messages(), {engine::Message("Ping", &Probe::Ping)});
    return table;
  }

 protected:
  void Wake() override { journal.push_back(Object().Name() + ".wake"); }
  void Start() override { journal.push_back(Object().Name() + ".start"); }
  void Step() override { journal.push_back(Object().Name() + ".step"); }
  // The line is journaled before the callback runs, so whatever the callback sets off comes after
  // it. An empty callback is skipped, since calling an empty std::function throws.
  void OnDisabled() override {
    journal.push_back(Object().Name() + ".disable");
    if (onDisabled) onDisabled(*this);
  }
  void OnDestroyed() override {
    journal.push_back(Object().Name() + ".destroy");
    if (onDestroyed) onDestroyed(*this);
  }
};

class ReentrancyTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  TestWorld game;

  // A parent with three children, all woken and stepping.
  SceneObject& Family() {
    SceneObject& parent = game.World().CreateObject("parent");
    for (const char* name : {"a", "b", "c"}) parent.CreateChild(name).AddComponent<Probe>();
    // This frame lets the probes wake, start and step; clearing the journal afterwards leaves a
    // case with only the lines it causes itself.
    game.Frames(1);
    journal.clear();
    return parent;
  }
  // Dereferences both lookups unchecked, so the child must still be under this parent when it is
  // called.
  static Probe& ProbeOf(SceneObject& parent, const char* child) {
    return *parent.FindChild(child)->GetComponent<Probe>();
  }
  bool RootsAreAllAlive() {
    for (const auto& root : game.World().ActiveScene().Roots())
      if (!root->IsAlive()) return false;
    return true;
  }
};

TEST_F(ReentrancyTest, AChildLeavingInItsDisableLetsEverySiblingBeDisabled) {
  SceneObject& parent = Family();
  // Takes "a" out of the parent's children while SetActive(false) is still working through them; a
  // walk that lost its place here would skip "b".
  ProbeOf(parent, "a").onDisabled = [](Probe& self) { self.Object().SetParent(nullptr); };
  parent.SetActive(false);
  EXPECT_FALSE(parent.FindChild("b")->ActiveInHierarchy());
  game.Frames(1);
  // "a" has left and steps on its own; "b" and "c" are disabled and silent.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "b.disable", "c.disable", "a.step"}));
  EXPECT_TRUE(game.World().FindObject("a")->ActiveInHierarchy());
}

TEST_F(ReentrancyTest, AnEffectLetGoByItsDyingOwnerDiesWithItAndLeavesNoDeadRoot) {
  SceneObject& parent = Family();
  Ref<SceneObject> effect(parent.FindChild("b"));
  // Runs while the parent is already being destroyed, so "b" leaves for the top level in the
  // middle of the teardown.
  ProbeOf(parent, "a").onDestroyed = [&](Probe&) { effect->SetParent(nullptr); };
  game.World().Destroy(parent);
  game.Frames(1);
  EXPECT_FALSE(effect);
  EXPECT_TRUE(RootsAreAllAlive());
  EXPECT_EQ(game.World().ActiveScene().Roots().size(), 0u);
  // A scene load after it must get through its teardown too.
  game.World().Scenes().Register("Next", 0, [](engine::Scene& scene) { scene.CreateObject("next"); });
  game.World().Scenes().Load("Next");
  game.Frames(1);
  EXPECT_EQ(game.World().ActiveScene().Name(), "Next");
}

TEST_F(ReentrancyTest, ASceneLoadWhoseTeardownLetsAChildGoFinishes) {
  game.World().Scenes().Register("Next", 0, [](engine::Scene& scene) { scene.CreateObject("next"); });
  SceneObject& parent = Family();
  // "c" reaches back through the parent to its first sibling, so the object that leaves is not the
  // one whose hook is running.
  ProbeOf(parent, "c").onDestroyed = [](Probe& self) { self.Object().Parent()->FindChild("a")->SetParent(nullptr); };
  game.World().Scenes().Load("Next");
  game.Frames(1);
  EXPECT_EQ(game.World().ActiveScene().Name(), "Next");
  EXPECT_TRUE(RootsAreAllAlive());
  ASSERT_EQ(game.World().ActiveScene().Roots().size(), 1u);
}

TEST_F(ReentrancyTest, WhatADestroyHookMakesUnderTheDyingTreeGoesWithIt) {
  SceneObject& parent = Family();
  Ref<SceneObject> late;
  ProbeOf(parent, "a").onDestroyed = [&](Probe& self) {
    SceneObject& made = self.Object().CreateChild("late");
    made.AddComponent<Probe>();
    late = &made;
  };
  game.World().Destroy(parent);
  game.Frames(1);
  EXPECT_FALSE(late);
  // A second frame gives a probe that outlived the tree the chance to step, which the count below
  // would show.
  game.Frames(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.step"), 0);
}

TEST_F(ReentrancyTest, ACallDueOnAnObjectMarkedForDestructionDoesNotRun) {
  SceneObject& parent = Family();
  ProbeOf(parent, "a").CallLater("Ping", 0.0);
  // "b" is the control: it has the same call with the same zero delay, and its ping shows that due
  // calls did run in this frame.
  ProbeOf(parent, "b").CallLater("Ping", 0.0);
  game.World().Destroy(*parent.FindChild("a"));
  game.Frames(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.ping"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.ping"), 1);
}

struct ThrownCase {
  const char* label;
  std::function<void()> thrower;
  const char* line;
};

TEST_F(ReentrancyTest, AThrowingBuilderLeavesNoCloneAndLaterObjectsStillWake) {
  const std::vector<ThrownCase> cases = {
      {"a standard exception", [] { throw std::runtime_error("no such bone"); },
       "Building 'Broken(Clone)' failed: no such bone"},
      {"anything else", [] { throw 42; }, "Building 'Broken(Clone)' failed with an exception of unknown type"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const ThrownCase& c = cases[i];
    SCOPED_TRACE(c.label);
    journal.clear();
    // Its sleeping instance, asked for below, fails the same way under the template's own name.
    testing_support::ExpectErrorLines({c.line, "Building 'Broken' failed"});
    // The builder makes a child before it throws, so there is a half-built tree to clear away, not
    // just an empty root.
    auto tmpl = game.World().Templates().Register("Broken", [&](SceneObject& root) {
      root.CreateChild("half").AddComponent<Probe>();
      c.thrower();
    });
    // Null from the start, so the null check alone would also pass if Instantiate threw;
    // EXPECT_NO_THROW rules that out.
    SceneObject* clone = nullptr;
    EXPECT_NO_THROW(clone = game.World().Templates().Instantiate(tmpl));
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(testing_support::ErrorLinesWith(c.line), 1u);
    const std::string after = "after" + std::to_string(i);
    game.World().CreateObject(after).AddComponent<Probe>();
    game.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{after + ".wake", after + ".start", after + ".step"}));
    EXPECT_EQ(game.World().FindObject("Broken(Clone)"), nullptr);
    EXPECT_EQ(game.World().FindObject("half"), nullptr);
    // Its sleeping instance is not kept half-built either.
    EXPECT_EQ(tmpl.Prototype(), nullptr);
    // The cases share one world. Without this the first pass's object would step during the second
    // and put "after0.step" into its journal.
    game.World().Destroy(*game.World().FindObject(after));
    game.Frames(1);
  }
}

TEST_F(ReentrancyTest, ASystemThatThrowsAnythingCostsOnlyItsOwnTurn) {
  testing_support::ExpectErrorLines({"Engine system failed with an exception of unknown type"});
  int turns = 0;
  // Throws in both frames, in the same phase as the counter. Two turns counted and two error lines
  // show that the throw ends neither the phase nor the system's later turns.
  game.World().AddSystem(engine::FramePhase::AfterStep, [] { throw 42; });
  game.World().AddSystem(engine::FramePhase::AfterStep, [&turns] { ++turns; });
  game.World().CreateObject("after").AddComponent<Probe>();
  EXPECT_NO_THROW(game.Frames(2));
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.step"), 2);
  EXPECT_EQ(testing_support::ErrorLinesWith("unknown type"), 2u);
}

}  // namespace
