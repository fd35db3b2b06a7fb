/*
 * Runs an Animator and an event-recording component on one object through simulated game time,
 * then compares what was recorded and where the animator stands. A test hands over a controller
 * description, moves the world on with Frames, Seconds or one long Frame, and reads the current
 * state, its normalized time and the sink's notes. Clip events travel from the animator by method
 * name through the sink's message table, and some of those methods act back on the animator while
 * it is still handing out events. Bad names, types and numbers are expected to end in an error
 * line with the animator's state unchanged.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Component;
using engine::ConditionTest;
using engine::DebugLog;
using engine::LogLevel;
using engine::SceneObject;
using testing_support::TestWorld;

// What the scenes' event receivers do: note each call with the game time it came at.
class EventSink : public Component {
 public:
  // One received call: the method's name with its argument as text, and the world's clock when it
  // arrived.
  struct Heard {
    std::string what;
    double time;
  };
  std::vector<Heard> heard;
  // Where Next sends the animator; the controller in use must have a state of this name, or Play
  // only logs an error.
  std::string nextState = "Walk";

  // The time is the world's clock at the call, not the event's position in its clip, so an event
  // is noted up to a frame late and events fired within one frame get the same time.
  void Note(std::string what) { heard.push_back({std::move(what), GetWorld().Time().time}); }
  void Blink() { Note("Blink"); }
  void Count(int n) { Note("Count " + std::to_string(n)); }
  // std::to_string prints a float with six decimals, so 0.5 is noted as "Scale 0.500000".
  void Scale(float f) { Note("Scale " + std::to_string(f)); }
  void Say(std::string text) { Note("Say " + text); }
  // An empty reference is noted as "none" instead of being followed.
  void Point(engine::Ref<SceneObject> object) { Note("Point " + (object ? object->Name() : "none")); }
  void Enter() { Note("Enter"); }
  void Leave() { Note("Leave"); }
  // The entrance scene's pattern: an event that moves its own animator on.
  void Next() {
    Note("Next");
    // Runs while the animator is still going through the old clip's events, so Play has to cope
    // with being called from inside that walk. The sink needs an Animator on its own object, since
    // the result is used unchecked.
    GetComponent<Animator>()->Play(nextState);
  }
  void SwitchOff() {
    Note("SwitchOff");
    GetComponent<Animator>()->SetEnabled(false);
  }

  // Drops the times, so that a whole sequence can be compared in one expectation, order and count
  // included.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Heard& h : heard) names.push_back(h.what);
    return names;
  }

  // Maps the names that clip events carry to methods, chained to the base component's table. A new
  // handler must be added here as well, or its event ends as "has no receiver", as 'Purr' does
  // below.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(&Component::Messages(), {
        engine::Message("Blink", &EventSink::Blink),
        engine::Message("Count", &EventSink::Count),
        engine::Message("Scale", &EventSink::Scale),
        engine::Message("Say", &EventSink::Say),
        engine::Message("Point", &EventSink::Point),
        engine::Message("Enter", &EventSink::Enter),
        engine::Message("Leave", &EventSink::Leave),
        engine::Message("Next", &EventSink::Next),
        engine::Message("SwitchOff", &EventSink::SwitchOff),
    });
    return table;
  }
};

using Names = std::vector<std::string>;

// Fixture with one object, 'Cat', carrying the sink and the animator. The animator starts without
// a controller; a test gives it one through Make or MakeClip.
class AnimatorTest : public ::testing::Test {
 protected:
  // A cat that idles in a loop, jumps on a trigger, and walks while a bool is set.
  std::shared_ptr<AnimatorController> CatController() {
    auto controller = std::make_shared<AnimatorController>();
    // Hunger starts at 0.5, above the 0.25 that Idle -> Sleep asks for, so setting Mood to 3 is
    // not enough by itself to leave Idle.
    controller->parameters = {{"Jump", AnimatorParameterType::Trigger},
                              {"Walking", AnimatorParameterType::Bool},
                              {"Mood", AnimatorParameterType::Int},
                              {"Hunger", AnimatorParameterType::Float, 0.5f}};
    controller->states = {{"Idle", 1.0f, true}, {"Jump", 0.5f, false}, {"Walk", 2.0f, true}, {"Sleep", 1.0f, false}};
    controller->defaultState = "Idle";
    // The entry with an empty source name is not tied to a named state; the trigger tests take it
    // from Idle. Jump -> Idle has no conditions and leaves at exit time 1.0, the end of the clip.
    // Idle -> Sleep has two conditions, and both must hold.
    controller->transitions = {
        {"", "Jump", {{"Jump", ConditionTest::IsSet}}},
        {"Jump", "Idle", {}, 1.0f},
        {"Idle", "Walk", {{"Walking", ConditionTest::IsSet}}},
        {"Walk", "Idle", {{"Walking", ConditionTest::IsClear}}},
        {"Idle", "Sleep", {{"Mood", ConditionTest::Equals, 3.0f}, {"Hunger", ConditionTest::Less, 0.25f}}},
    };
    return controller;
  }

  // Setting a controller puts the animator into its default state at once, with the parameters at
  // their starting values, so one test may call this repeatedly and start afresh each time.
  Animator& Make(std::shared_ptr<const AnimatorController> controller) {
    animator.SetController(std::move(controller));
    return animator;
  }

  // One state with the given events, as a scene's single-clip animator.
  Animator& MakeClip(float length, bool loop, std::vector<AnimationEvent> events) {
    auto controller = std::make_shared<AnimatorController>();
    // No default state is named here, so the animator begins in the first one listed; Clip must
    // stay ahead of Walk for the events to fire.
    controller->states = {{"Clip", length, loop, 1.0f, std::move(events)}, {"Walk", 1.0f, true}};
    return Make(controller);
  }

  // Members are built in the order they are declared and the later ones are made from this world,
  // so it has to come first.
  TestWorld game;
  SceneObject& cat = game.World().CreateObject("Cat");
  EventSink& sink = cat.AddComponent<EventSink>();
  Animator& animator = cat.AddComponent<Animator>();
};

// The events are listed out of time order on purpose: they must arrive sorted by time, each with
// its own kind of argument. The last sits exactly on the clip's end at 1.0 and must still fire.
TEST_F(AnimatorTest, EventsCallTheirMethodWithTheirArgumentAtTheirTime) {
  SceneObject& crown = game.World().CreateObject("Crown");
  MakeClip(1.0f, false,
           {{0.75f, "Say", std::string("meow")},
            {0.25f, "Count", 3},
            {0.5f, "Scale", 0.5f},
            {0.9f, "Point", engine::Ref<SceneObject>(crown)},
            {1.0f, "Blink"}});
  game.Seconds(2.0);

  EXPECT_EQ(sink.Names(), (Names{"Count 3", "Scale 0.500000", "Say meow", "Point Crown", "Blink"}));
  const double expected[] = {0.25, 0.5, 0.75, 0.9, 1.0};
  // An event fires in the frame that passes its time, so it may be noted up to one frame of 1/60 s
  // late.
  for (size_t i = 0; i < sink.heard.size(); ++i) EXPECT_NEAR(sink.heard[i].time, expected[i], 1.0 / 60.0);
}

// Blink comes after the failing event, so hearing it shows that the missing receiver did not stop
// the clip.
TEST_F(AnimatorTest, AnEventNobodyReceivesIsAnErrorAndTheClipGoesOn) {
  testing_support::ExpectErrorLines({"Message 'Purr' on 'Cat' has no receiver"});
  MakeClip(1.0f, false, {{0.2f, "Purr"}, {0.4f, "Blink"}});
  game.Seconds(0.5);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Message 'Purr' on 'Cat' has no receiver"));
  EXPECT_EQ(sink.Names(), (Names{"Blink"}));
}

TEST_F(AnimatorTest, ALongFrameFiresEveryPassedEventOncePerPassInOrder) {
  // In 0.35 s this 0.1 s loop passes 0.02, 0.07, 0.12, 0.17, 0.22, 0.27 and 0.32, which makes four
  // Enter and three Leave in turn. The position is 0.35 / 0.1 = 3.5 passes, so the normalized time
  // is 0.5.
  MakeClip(0.1f, true, {{0.07f, "Leave"}, {0.02f, "Enter"}});
  game.World().Frame(0.35);  // a stall: three and a half loops in one frame
  EXPECT_EQ(sink.Names(), (Names{"Enter", "Leave", "Enter", "Leave", "Enter", "Leave", "Enter"}));
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);

  sink.heard.clear();
  game.World().Frame(0.05);  // to 0.40: the 0.37 event of the fourth pass
  EXPECT_EQ(sink.Names(), (Names{"Leave"}));
}

TEST_F(AnimatorTest, ANonLoopingClipFiresItsEventsOnceAndHoldsItsEnd) {
  MakeClip(1.0f, false, {{0.1f, "Enter"}, {0.6f, "Blink"}, {0.3f, "Leave"}});
  // One frame five times as long as the clip: the events still come once each and in time order,
  // and the rest of the frame does not start another pass.
  game.World().Frame(5.0);
  EXPECT_EQ(sink.Names(), (Names{"Enter", "Leave", "Blink"}));
  game.Seconds(3.0);
  EXPECT_EQ(sink.heard.size(), 3u);
  // Compared exactly, because the position is held at the end and does not build up over the
  // further three seconds.
  EXPECT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, AnEventAtTimeZeroFiresOnEachEntryOfItsState) {
  MakeClip(1.0f, true, {{0.0f, "Enter"}});
  game.Frames(1);  // the default state is entered before the first frame
  EXPECT_EQ(sink.Names(), (Names{"Enter"}));

  game.Seconds(0.5);
  animator.Play("Clip");  // already playing: carries on, no new entry
  game.Frames(1);
  EXPECT_EQ(sink.heard.size(), 1u);

  // Giving a start time makes this a new entry even though the state is already playing, so the
  // event at 0 is due again.
  animator.Play("Clip", 0.0f);
  game.Frames(1);
  EXPECT_EQ(sink.heard.size(), 2u);
  game.Seconds(0.5);  // not yet back round to 0
  EXPECT_EQ(sink.heard.size(), 2u);
  game.Seconds(0.6);  // the loop passes time 0 again
  EXPECT_EQ(sink.heard.size(), 3u);
}

// Without a start time, Play on the current state leaves its position untouched, hence the exact
// comparison with halfway. With one it jumps there, and 0.0 counts as a given time, not as a
// missing one.
TEST_F(AnimatorTest, PlayCarriesOnAPlayingStateUnlessGivenAStartTime) {
  Make(CatController());
  game.Seconds(0.5);
  const float halfway = animator.NormalizedTime();
  EXPECT_NEAR(halfway, 0.5f, 1e-4f);

  animator.Play("Idle");
  EXPECT_EQ(animator.NormalizedTime(), halfway);
  animator.Play("Idle", 0.75f);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);
  animator.Play("Idle", 0.0f);
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
  animator.Play("Sleep", 7.0f);  // clamped to the clip's end
  EXPECT_EQ(animator.CurrentStateName(), "Sleep");
  EXPECT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, AStateRunsForItsLengthOfGameTimeFromTheFrameItIsEntered) {
  Make(CatController());
  // Idle runs for a while first, so that any of its time carried over into Jump would show in the
  // counts below.
  game.Seconds(0.3);
  animator.Play("Jump");
  // Jump lasts 0.5 s, which is 30 frames of 1/60 s: 15 frames bring it to 0.5, after 29 it still
  // plays, and the 30th reaches the end.
  game.Frames(15);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
  game.Frames(14);
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  game.Frames(1);  // 0.5 s in: the exit-time transition back to idle
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionOnceAndIsUsedUp) {
  Make(CatController());
  game.Frames(3);
  animator.SetTrigger("Jump");
  game.Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  // Exactly 0: the frame that takes the transition does not also move the new state on.
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);

  game.Seconds(0.5);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  // Were the trigger still set, the transition would be taken again within this second.
  game.Seconds(1.0);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");  // the trigger was spent on the first jump

  animator.SetTrigger("Jump");
  // Withdrawn before a frame has looked at it, so the jump never starts.
  animator.ResetTrigger("Jump");
  game.Frames(2);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

// Each case sets parameters from a fresh start and runs one frame. The two middle cases satisfy
// just one of the two conditions on Idle -> Sleep and must stay in Idle.
TEST_F(AnimatorTest, ParameterConditionsChooseTheTransition) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  const Case cases[] = {
      {"bool set", [](Animator& a) { a.SetBool("Walking", true); }, "Walk"},
      {"int matches, float too high", [](Animator& a) { a.SetInteger("Mood", 3); }, "Idle"},
      {"float low, int wrong", [](Animator& a) { a.SetFloat("Hunger", 0.1f); }, "Idle"},
      {"both hold",
       [](Animator& a) {
         a.SetInteger("Mood", 3);
         a.SetFloat("Hunger", 0.1f);
       },
       "Sleep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The animator is shared by the cases; without a new controller the second one would begin in
    // Walk with Walking still set.
    Make(CatController());
    c.set(animator);
    game.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), c.expected);
  }

  // The way back: Walking takes the animator from Idle to Walk, and clearing it fulfils the
  // IsClear condition of Walk -> Idle.
  Make(CatController());
  animator.SetBool("Walking", true);
  game.Frames(2);
  animator.SetBool("Walking", false);
  game.Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreErrorsThatChangeNothing) {
  testing_support::ExpectErrorLines({
      "Animator on 'Cat' has no state 'Dance' to play",
      "Animator on 'Cat' has no trigger parameter 'Pounce'",
      "Animator on 'Cat': parameter 'Mood' is of type integer, not bool",
      "Animator on 'Cat': parameter 'Walking' is of type bool, not integer",
      "Animator on 'Cat': float parameter 'Hunger' must be a number",
      "Animator on 'Cat': speed must be a number of at least 0",
      "Animator on 'Cat' has no bool parameter 'Nope'",
  });
  Make(CatController());
  // A value that a refused call would visibly disturb, but not the 3 that Idle -> Sleep tests for.
  animator.SetInteger("Mood", 2);
  // Moves off the start, so that a refused Play("Dance", 0.0f) which still rewound the clip would
  // be noticed.
  game.Seconds(0.25);
  const float before = animator.NormalizedTime();

  animator.Play("Dance");
  animator.Play("Dance", 0.0f);
  animator.SetTrigger("Pounce");
  animator.SetBool("Mood", true);     // an integer, not a bool
  animator.SetInteger("Walking", 5);  // a bool, not an integer
  animator.SetFloat("Hunger", std::nanf(""));
  animator.SetSpeed(-1.0f);

  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Animator on 'Cat' has no state 'Dance'"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "has no trigger parameter 'Pounce'"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "parameter 'Mood' is of type integer, not bool"));
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(animator.NormalizedTime(), before);
  EXPECT_EQ(animator.GetInteger("Mood"), 2);
  EXPECT_FALSE(animator.GetBool("Walking"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Hunger"), 0.5f);
  EXPECT_EQ(animator.Speed(), 1.0f);
  // Reading an unknown parameter gives false and also logs an error, so this line must run before
  // the log is searched for 'Nope'.
  EXPECT_FALSE(animator.GetBool("Nope"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "has no bool parameter 'Nope'"));
}

TEST_F(AnimatorTest, ABadDescriptionIsReportedAndTheRestStillWorks) {
  testing_support::ExpectErrorLines({
      "Animator on 'Cat': state 'Idle' is unnamed or named twice; left out",
      "Animator on 'Cat': state 'Broken' has a bad length; it is held as a pose",
      "Animator on 'Cat': transition 'Idle' -> 'Nowhere' names a state it does not have; left out",
      "Animator on 'Cat': transition 'Idle' -> 'Jump' has neither conditions nor an exit time; left out",
      "Animator on 'Cat': transition 'Idle' -> 'Jump' tests parameter 'Walking' in a way it cannot be tested; left out",
      "Animator on 'Cat': default state 'Missing' does not exist; using 'Idle'",
  });
  // The faulty entries are appended to a working controller, so the sound Idle comes before its
  // double and is the one kept. The errors are looked for straight after Make, before a frame has
  // run, because the description is checked when it is set.
  auto controller = CatController();
  controller->states.push_back({"Idle", 1.0f});
  controller->states.push_back({"Broken", -3.0f});
  controller->transitions.push_back({"Idle", "Nowhere", {{"Jump", ConditionTest::IsSet}}});
  controller->transitions.push_back({"Idle", "Jump", {}});
  controller->transitions.push_back({"Idle", "Jump", {{"Walking", ConditionTest::Greater, 1.0f}}});
  controller->defaultState = "Missing";
  Make(controller);

  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "state 'Idle' is unnamed or named twice"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "state 'Broken' has a bad length"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "'Idle' -> 'Nowhere' names a state it does not have"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "has neither conditions nor an exit time"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "tests parameter 'Walking' in a way it cannot be tested"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "default state 'Missing' does not exist"));
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  // Had the Idle -> Jump transition without conditions been kept, these frames would give it the
  // chance to fire.
  game.Frames(2);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.Play("Broken");  // a pose: at its end at once, and never moving
  game.Frames(2);
  EXPECT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndASwitchedOffAnimatorHoldsItsPose) {
  Make(CatController());
  animator.SetSpeed(2.0f);
  // 0.25 s at double speed is 0.5 s of the one-second Idle clip. Speed 0 is accepted too and
  // simply stops the clip's time.
  game.Seconds(0.25);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);

  animator.SetSpeed(0.0f);
  game.Seconds(0.5);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);

  // Back to normal speed first, so that the hold that follows comes from the switch-off and not
  // from speed 0.
  animator.SetSpeed(1.0f);
  animator.SetEnabled(false);
  animator.SetTrigger("Jump");
  game.Seconds(0.5);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  animator.SetEnabled(true);  // carries on where it was, the trigger still waiting
  game.Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
}

// Unlike switching off the component, which keeps the state and a waiting trigger, deactivating
// the object resets state, position and parameters. The reset already shows before another frame
// runs.
TEST_F(AnimatorTest, AReactivatedObjectStartsOverFromTheDefaultState) {
  Make(CatController());
  animator.SetBool("Walking", true);
  game.Seconds(0.5);
  // Fatal if it fails: returning to Idle proves nothing unless the animator had left it.
  ASSERT_EQ(animator.CurrentStateName(), "Walk");

  cat.SetActive(false);
  game.Seconds(1.0);
  cat.SetActive(true);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
  EXPECT_FALSE(animator.GetBool("Walking"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Hunger"), 0.5f);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldClipsEvents) {
  auto controller = std::make_shared<AnimatorController>();
  controller->states = {{"Talk", 1.0f, false, 1.0f, {{0.2f, "Next"}, {0.4f, "Blink"}}},
                        {"Walk", 1.0f, true, 1.0f, {{0.0f, "Enter"}}}};
  Make(controller);
  // Next at 0.2 plays Walk, so Blink at 0.4 is dropped although the frame reaches 0.5. Walk's
  // event at 0 fires in this same frame, but the time left over is not spent on Walk, which stays
  // at 0.
  game.World().Frame(0.5);  // one frame over both of Talk's events
  EXPECT_EQ(sink.Names(), (Names{"Next", "Enter"}));
  EXPECT_EQ(animator.CurrentStateName(), "Walk");
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheAnimatorOffStopsItThere) {
  MakeClip(1.0f, false, {{0.2f, "SwitchOff"}, {0.3f, "Blink"}});
  // The event at 0.2 switches the animator off from inside its own event walk, and Blink at 0.3
  // must not follow although this frame covers it.
  game.World().Frame(0.5);
  EXPECT_EQ(sink.Names(), (Names{"SwitchOff"}));
  animator.SetEnabled(true);
  game.Frames(1);
  EXPECT_EQ(sink.Names(), (Names{"SwitchOff"}));  // 0.3 already lay behind the pose
}

TEST_F(AnimatorTest, StatesThatKeepBouncingAreCutOffForTheFrame) {
  auto controller = std::make_shared<AnimatorController>();
  controller->states = {{"Ping", 0.0f, false, 1.0f, {{0.0f, "Enter"}}}, {"Pong", 0.0f}};
  // Both states have length 0 and an exit time of 0, so each may be left as soon as it is entered.
  // An exit time of 0 is a real one, unlike the omitted one that gets a transition left out above.
  controller->transitions = {{"Ping", "Pong", {}, 0.0f}, {"Pong", "Ping", {}, 0.0f}};
  Make(controller);
  game.Frames(1);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Warning, "keeps switching states within one frame"));
  // Only Ping has an event, so the count limits how often one frame may go round; the sink is not
  // cleared, so the limit after two frames is 16.
  EXPECT_LE(sink.heard.size(), 8u);
  game.Frames(1);  // and the game goes on
  EXPECT_LE(sink.heard.size(), 16u);
}

// With no controller, frames pass without effect, the state name is empty and the time is 0; only
// asking for a state is an error.
TEST_F(AnimatorTest, AnAnimatorWithoutAControllerIsHarmless) {
  testing_support::ExpectErrorLines({"Animator on 'Cat' has no state 'Idle' to play"});
  game.Frames(2);
  animator.Play("Idle");
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "has no state 'Idle'"));
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

}  // namespace
