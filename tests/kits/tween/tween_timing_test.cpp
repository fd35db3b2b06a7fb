/*
 * Pins down when tweens start, step, loop, pause, complete and die, and which callbacks are heard
 * on the way. Tests build a tween with chained settings, advance whole frames and compare the
 * cat's position and the `events` log with hand-worked values. Where a tween may be freed during a
 * test, an engine::Ref is held, since it turns empty once the tween is gone. The last tests cover
 * callbacks that change tweens or throw.
 */
#include <cmath>
#include <limits>

#include "tests/support/expected_errors.h"
#include "tests/kits/tween/tween_fixture.h"

namespace {

using tween::Axis;
using tween::Ease;
using tween::LoopStyle;
using tween_testing::TweenTest;

// OutQuad is 1 - (1 - t)^2, so halfway through the time it has covered 0.75 of the way.
TEST_F(TweenTest, WithoutAStatedEaseATweenFollowsOutQuad) {
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f);
  play.Frames(30);
  EXPECT_NEAR(CatX(), 7.5f, 1e-3f);
  play.Frames(30);
  EXPECT_EQ(CatX(), 10.0f);
}

// A duration that is zero, below zero or not a number must neither divide the progress into
// nonsense nor leave the tween running: one frame writes the exact target, completes and frees it.
TEST_F(TweenTest, ZeroNegativeAndNonsenseDurationsFinishOnTheFirstFrame) {
  const float durations[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                             -std::numeric_limits<float>::infinity()};
  for (float duration : durations) {
    SCOPED_TRACE(duration);
    cat.transform.SetLocalPosition({0, 0, 0});
    events.clear();
    tween::MoveLocal(cat.transform, {1, 2, 3}, duration).WhenComplete(Note("complete"));
    play.Frames(1);
    EXPECT_EQ(cat.transform.LocalPosition(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(Runner().Count(), 0u);
  }
  EXPECT_EQ(Errors(), 0u);
}

// The wait is 30 frames, and the cat is moved to 4 at frame 10. A start value read at creation
// would be 0 and give 5 at the last check, instead of 4 + 6 * 0.5 = 7.
TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEndsNotWhenTheTweenIsMade) {
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f).StartAfter(0.5f).Curve(Ease::Linear).WhenStarted(
      [&] { events.push_back("start at " + std::to_string(static_cast<int>(CatX()))); });
  play.Frames(10);
  cat.transform.SetLocalPosition({4, 0, 0});
  play.Frames(10);
  EXPECT_EQ(CatX(), 4.0f) << "a waiting tween writes nothing";
  EXPECT_TRUE(events.empty());
  play.Frames(40);  // half a second into the run from 4 to 10
  EXPECT_EQ(events, std::vector<std::string>{"start at 4"});
  EXPECT_NEAR(CatX(), 7.0f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct LoopCase {
    int loops;
    LoopStyle style;
    float atOneAndAQuarter;  // seconds into a 1 s linear run from 0 to 10
    float atEnd;
  };
  // At 1.25 s the second loop is a quarter done: a restart reads 2.5, while going back from 10
  // reads 7.5. Back and forth ends at 0 after an even number of loops and at 10 after an odd one.
  const LoopCase cases[] = {
      {2, LoopStyle::Restart, 2.5f, 10.0f},
      {2, LoopStyle::BackAndForth, 7.5f, 0.0f},
      {3, LoopStyle::BackAndForth, 7.5f, 10.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, style " << static_cast<int>(c.style));
    cat.transform.SetLocalPosition({0, 0, 0});
    events.clear();
    tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f)
        .Curve(Ease::Linear)
        .Repeat(c.loops, c.style)
        .WhenComplete(Note("complete"));
    play.Frames(75);
    EXPECT_NEAR(CatX(), c.atOneAndAQuarter, 1e-3f);
    EXPECT_TRUE(events.empty());
    // Runs the rest of the loops: 45 more frames for two loops, 105 for three.
    play.Frames(60 * c.loops - 75);
    EXPECT_EQ(CatX(), c.atEnd);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
  }
}

TEST_F(TweenTest, EndlessLoopsKeepPlayingUntilCompletedAtTheEndOfTheirLoop) {
  tween::Tween& pulse = tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f)
                            .Curve(Ease::Linear)
                            .Repeat(tween::kForever, LoopStyle::BackAndForth)
                            .WhenComplete(Note("complete"));
  engine::Ref<tween::Motion> held(&pulse);
  // Ten full loops and a quarter of the eleventh, which heads outwards like the first, so x is
  // 2.5.
  play.Frames(60 * 10 + 15);
  EXPECT_NEAR(CatX(), 2.5f, 1e-2f);
  play.Frames(60);  // now in an odd loop, heading back
  ASSERT_TRUE(held);
  // Completing an endless tween finishes the loop it is in. This one heads back, so it lands on 0
  // and not on the target of 10.
  held->Complete();
  EXPECT_EQ(CatX(), 0.0f);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
  play.Frames(1);
  EXPECT_FALSE(held) << "a completed tween is freed";
}

// The offset is added to the position at the start: (2, 1, 0) + (3, 0, -1) = (5, 1, -1).
TEST_F(TweenTest, RelativeTargetsAreOffsetsFromTheStart) {
  cat.transform.SetLocalPosition({2, 1, 0});
  tween::MoveLocal(cat.transform, {3, 0, -1}, 0.5f).Relative();
  play.Frames(30);
  EXPECT_EQ(cat.transform.LocalPosition(), engine::Vec3(5, 1, -1));
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
  tween::Tween& walk = tween::MoveLocal(cat.transform, {6, 8, 0}, 99.0f).Speed(5.0f).Curve(Ease::Linear);
  // The distance is known only once the start value has been read, so a frame must run before
  // Duration() is asked. From the origin to (6, 8, 0) is 10 units, which at 5 per second takes 2
  // s; the 99 passed in is replaced.
  play.Frames(1);
  EXPECT_FLOAT_EQ(walk.Duration(), 2.0f);
  play.Frames(59);
  EXPECT_NEAR(CatX(), 3.0f, 1e-3f);
  play.Frames(60);
  EXPECT_EQ(cat.transform.LocalPosition(), engine::Vec3(6, 8, 0));
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScaleAndRealTimeTweensDoNot) {
  engine::SceneObject& panel = play.World().CreateObject("Panel");
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f).Curve(Ease::Linear);
  tween::MoveLocal(panel.transform, Axis::X, 10.0f, 1.0f).Curve(Ease::Linear).RealTime();
  play.World().Time().SetTimeScale(0.0f);
  play.Frames(30);
  EXPECT_EQ(CatX(), 0.0f);
  EXPECT_NEAR(panel.transform.LocalPosition().x, 5.0f, 1e-3f);
  play.World().Time().SetTimeScale(0.5f);
  play.Frames(30);
  // 30 frames at half speed are 0.25 s of game time, hence 2.5. The panel has had 60 frames of
  // real time and is done.
  EXPECT_NEAR(CatX(), 2.5f, 1e-3f);
  EXPECT_EQ(panel.transform.LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, CallbacksRunInOrderAndEachStepSeesTheValueJustWritten) {
  std::vector<float> seen;
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 0.1f)
      .StartAfter(0.1f)
      .WhenStarted(Note("start"))
      .EachStep([&] {
        // Folds repeated steps into one entry to keep the expected list short. Calling back()
        // relies on "start" having been noted before the first step.
        if (events.back() != "step") events.push_back("step");
        seen.push_back(CatX());
      })
      .WhenComplete(Note("complete"))
      .WhenKilled(Note("kill"));
  play.Frames(30);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  ASSERT_GE(seen.size(), 6u);
  EXPECT_EQ(seen.back(), 10.0f);
  // Strictly rising values show that each step is reported after its own write: a callback run
  // before the write would see the previous value.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, KillStopsWhereTheTweenIsOrCompletesItFirst) {
  struct KillCase {
    bool completeFirst;
    float x;
    std::vector<std::string> events;
  };
  const KillCase cases[] = {
      {false, 5.0f, {"kill"}},
      {true, 10.0f, {"step", "complete", "kill"}},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.completeFirst);
    cat.transform.SetLocalPosition({0, 0, 0});
    events.clear();
    tween::Tween& run = tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f).Curve(Ease::Linear);
    play.Frames(30);
    // The callbacks are attached only after half the run, so `events` holds just what Kill itself
    // sets off.
    run.EachStep(Note("step")).WhenComplete(Note("complete")).WhenKilled(Note("kill"));
    run.Kill(c.completeFirst);
    // A second kill in the same frame must do nothing, or "kill" would be noted twice.
    run.Kill();
    EXPECT_NEAR(CatX(), c.x, 1e-3f);
    EXPECT_EQ(events, c.events);
    play.Frames(30);
    EXPECT_NEAR(CatX(), c.x, 1e-3f);
    EXPECT_EQ(Runner().Count(), 0u);
  }
}

TEST_F(TweenTest, PauseHoldsATweenAndRestartReplaysItFromItsFirstStart) {
  tween::Tween& grow = tween::Scale(cat.transform, 3.0f, 1.0f).Curve(Ease::Linear).AutoKill(false);
  engine::Ref<tween::Motion> held(&grow);
  play.Frames(30);
  held->Pause();
  play.Frames(30);
  EXPECT_NEAR(cat.transform.LocalScale().x, 2.0f, 1e-3f);
  held->Resume();
  play.Frames(30);
  EXPECT_EQ(cat.transform.LocalScale(), engine::Vec3(3.0f));
  ASSERT_TRUE(held) << "a tween that is not auto-killed stays after completing";
  EXPECT_TRUE(held->IsComplete());

  held->Restart();
  // Restart writes the first start value at once, before a frame runs. Starting from the current
  // scale of 3 would leave nothing to grow.
  EXPECT_EQ(cat.transform.LocalScale(), engine::Vec3(1.0f));
  play.Frames(30);
  EXPECT_NEAR(cat.transform.LocalScale().x, 2.0f, 1e-3f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
  struct DestroyCase {
    float delay;
    std::vector<std::string> eventsBefore;
  };
  // Without a delay the tween has started before its target goes; with one it is still waiting.
  // Neither case may note "complete" or "kill", even though the 200 extra frames outlast the
  // longest run of 3 s.
  const DestroyCase cases[] = {{0.0f, {"start"}}, {1.0f, {}}};
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.delay);
    events.clear();
    engine::SceneObject& mouse = play.World().CreateObject("Mouse");
    tween::MoveLocal(mouse.transform, Axis::X, 10.0f, 2.0f)
        .StartAfter(c.delay)
        .WhenStarted(Note("start"))
        .WhenComplete(Note("complete"))
        .WhenKilled(Note("kill"));
    play.Frames(10);
    play.World().Destroy(mouse);
    play.Frames(2);
    EXPECT_EQ(Runner().Count(), 0u) << "dropped at once, even while waiting its delay";
    play.Frames(200);
    EXPECT_EQ(events, c.eventsBefore);
    EXPECT_EQ(Runner().Count(), 0u);
  }
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenTest, TweensGoOnWhileTheirTargetIsInactive) {
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f);
  play.Frames(10);
  cat.SetActive(false);
  play.Frames(50);
  EXPECT_EQ(CatX(), 10.0f);
}

// Tweens step in the order they were made, so the first writes 10/60 before the second reads its
// start. Halfway, the second is at 0.167 - 5.083, about -4.917.
TEST_F(TweenTest, TwoTweensOnOnePropertyBothWriteAndTheLaterOneWins) {
  int firstSteps = 0;
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 1.0f).Curve(Ease::Linear).EachStep([&] { ++firstSteps; });
  tween::MoveLocal(cat.transform, Axis::X, -10.0f, 1.0f).Curve(Ease::Linear);
  play.Frames(30);
  EXPECT_EQ(firstSteps, 30);
  // The later tween started from what the earlier one wrote in the first frame.
  const float start = 10.0f / 60.0f;
  EXPECT_NEAR(CatX(), start + (-10.0f - start) * 0.5f, 1e-3f);
}

TEST_F(TweenTest, AnAxisTweenLeavesTheOtherAxesToWhoeverMovesThem) {
  tween::MoveLocal(cat.transform, Axis::Y, 4.0f, 1.0f);
  for (int frame = 1; frame <= 60; ++frame) {
    // Moves x and z before each frame, so the y tween must read those axes afresh at every step.
    // Putting back a position remembered from its start would undo them.
    cat.transform.SetLocalPosition({static_cast<float>(frame), cat.transform.LocalPosition().y, -1.0f});
    play.Frames(1);
  }
  EXPECT_EQ(cat.transform.LocalPosition(), engine::Vec3(60, 4, -1));
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOrStartNewOnes) {
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 0.5f).WhenComplete([&] {
    tween::MoveLocal(cat.transform, Axis::X, 0.0f, 0.5f).WhenComplete(Note("back"));
  });
  engine::SceneObject& mouse = play.World().CreateObject("Mouse");
  tween::Tween& stopper = tween::MoveLocal(mouse.transform, Axis::X, 10.0f, 1.0f).WhenKilled(Note("stopped"));
  // Added after creation because the lambda needs the finished tween's reference. On the default
  // OutQuad, x is 0.975 after three frames and about 1.29 after four, so the kill comes in the
  // fourth, from inside the tween's own step.
  stopper.EachStep([&stopper, &mouse] {
    if (mouse.transform.LocalPosition().x > 1.0f) stopper.Kill();
  });
  play.Frames(30);
  EXPECT_EQ(CatX(), 10.0f);
  play.Frames(30);
  EXPECT_EQ(CatX(), 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"stopped", "back"}));
  EXPECT_LT(mouse.transform.LocalPosition().x, 3.0f);
  EXPECT_EQ(Errors(), 0u);
}

// The throw comes from the start callback, before the run has got anywhere; reaching exactly 10
// after 15 frames shows that it cost the tween no time.
TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
  testing_support::ExpectErrorLines({"A tween callback failed: the bowl is gone"});
  tween::MoveLocal(cat.transform, Axis::X, 10.0f, 0.25f).WhenStarted([] {
    throw engine::MissingObject("the bowl is gone");
  });
  play.Frames(15);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "the bowl is gone"));
  EXPECT_EQ(CatX(), 10.0f);
}

TEST_F(TweenTest, AFailingSetterStopsItsTweenWithOneErrorLine) {
  testing_support::ExpectErrorLines({"A tween failed and was stopped: the object has been destroyed"});
  engine::Ref<engine::SceneObject> bowl(&play.World().CreateObject("Bowl"));
  // This tween is not bound to the bowl, so the runner can't see that the object is gone. The
  // failure surfaces when the empty handle is used, and the tween must be dropped then instead of
  // logging an error in every later frame.
  tween::Value([&] { return bowl->transform.LocalPosition().x; },
               [&](float x) { bowl->transform.SetLocalPosition({x, 0, 0}); }, 5.0f, 1.0f);
  play.Frames(2);
  play.World().Destroy(*bowl);
  play.Frames(10);
  EXPECT_EQ(Errors(), 1u);
  EXPECT_EQ(Runner().Count(), 0u);
}

}  // namespace
