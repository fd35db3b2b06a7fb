/*
 * Checks sequences: how tweens, waits and callbacks are laid out in time, and what looping,
 * nesting, killing and refusal do to them. The tests build a sequence on the cat and dog, run a
 * counted number of frames at 60 a second, and compare positions and the noted events. Frame
 * counts often stop one short of a boundary and then step over it, to pin the moment at which
 * something happens.
 */
#include "tests/support/expected_errors.h"
#include "tests/kits/tween/tween_fixture.h"

namespace {

using tween::Axis;
using tween::Ease;
using tween::LoopStyle;
using tween_testing::TweenTest;

class SequenceTest : public TweenTest {
 protected:
  engine::SceneObject& dog = play.World().CreateObject("Dog");

  float CatY() const { return cat.transform.LocalPosition().y; }
  // Linear, so that the cat's position at a given frame can be worked out by simple proportion.
  tween::Tween& WalkCat(float to, float duration) {
    return tween::MoveLocal(cat.transform, Axis::X, to, duration).Curve(Ease::Linear);
  }
  tween::Sequence& NewSequence() { return tween::NewSequence(play.World()); }
};

TEST_F(SequenceTest, TweensPlacedOneAfterAnotherEachStartFromWhereThePreviousLeftOff) {
  cat.transform.SetLocalPosition({0, 1, 0});
  tween::Sequence& bob = NewSequence();
  for (float y : {1.1f, 0.9f, 1.1f, 0.9f})
    bob.Then(tween::MoveLocal(cat.transform, Axis::Y, y, 0.2f).Curve(Ease::Linear));
  bob.Then(tween::MoveLocal(cat.transform, Axis::Y, 1.1f, 0.5f).Curve(Ease::Linear))
      .Call(Note("bobbed"))
      .WhenComplete(Note("complete"));
  play.Frames(12);
  EXPECT_NEAR(CatY(), 1.1f, 1e-4f);
  // Now 18 frames in, halfway from 1.1 down to 0.9. Had the second tween taken its start when it
  // was placed, at y = 1, the cat would be at 0.95. The whole run is 4 * 12 + 30 = 78 frames.
  play.Frames(6);
  EXPECT_NEAR(CatY(), 1.0f, 1e-4f);
  play.Frames(59);
  EXPECT_TRUE(events.empty());
  play.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"bobbed", "complete"}));
  EXPECT_NEAR(CatY(), 1.1f, 1e-6f);
  EXPECT_EQ(Runner().Count(), 0u);
}

TEST_F(SequenceTest, TweensPlacedAlongsideOrAtATimeOverlapAndWaitsPushTheEnd) {
  tween::Sequence& pounce = NewSequence();
  // The walk fills 0 to 1 second, the scale starts along with it, and the dog moves from 0.25 to
  // 0.75. Placing things at a time leaves the end alone, so the wait runs from 1 to 1.5 and the
  // last call comes at frame 90.
  pounce.Then(WalkCat(10.0f, 1.0f))
      .Alongside(tween::Scale(cat.transform, 2.0f, 0.5f))
      .At(0.25f, tween::MoveLocal(dog.transform, Axis::Y, 4.0f, 0.5f).Curve(Ease::Linear))
      .CallAt(0.1f, Note("early call"))
      .Wait(0.5f)
      .Call(Note("done"));
  EXPECT_FLOAT_EQ(pounce.Duration(), 1.5f);
  play.Frames(6);
  EXPECT_EQ(events, std::vector<std::string>{"early call"});
  play.Frames(24);
  // At half a second the dog is halfway through its own tween: (0.5 - 0.25) / 0.5 * 4 = 2.
  EXPECT_NEAR(cat.transform.LocalPosition().x, 5.0f, 1e-3f);
  EXPECT_EQ(cat.transform.LocalScale(), engine::Vec3(2.0f));
  EXPECT_NEAR(dog.transform.LocalPosition().y, 2.0f, 1e-3f);
  play.Frames(59);
  EXPECT_EQ(events.size(), 1u);
  play.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"early call", "done"}));
}

TEST_F(SequenceTest, LoopingSequencesRewindOrPlayBack) {
  struct LoopCase {
    LoopStyle style;
    engine::Vec2 atOneAndAQuarter;  // cat's x, dog's x
    engine::Vec2 atEnd;
    int passesOverTheCall;
  };
  // One pass lasts a second, so 1.25 seconds is 0.25 into a restarted pass, with the cat at 5 and
  // the dog back at 0. Played backwards it is the 0.75 point again, with the cat at 10 and the dog
  // at 10.
  const LoopCase cases[] = {
      {LoopStyle::Restart, {5, 0}, {10, 20}, 2},
      {LoopStyle::BackAndForth, {10, 10}, {0, 0}, 1},
  };
  const auto xs = [&] { return engine::Vec2(cat.transform.LocalPosition().x, dog.transform.LocalPosition().x); };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // The restarting case ends with the animals at 10 and 20, so they are put back before the next
    // one.
    cat.transform.SetLocalPosition({0, 0, 0});
    dog.transform.SetLocalPosition({0, 0, 0});
    int calls = 0;
    tween::Sequence& pace = NewSequence();
    pace.Then(WalkCat(10.0f, 0.5f))
        .Then(tween::MoveLocal(dog.transform, Axis::X, 20.0f, 0.5f).Curve(Ease::Linear))
        .CallAt(0.75f, [&] { ++calls; })
        .Repeat(2, c.style);
    play.Frames(75);
    EXPECT_NEAR(xs().x, c.atOneAndAQuarter.x, 1e-3f);
    EXPECT_NEAR(xs().y, c.atOneAndAQuarter.y, 1e-3f);
    play.Frames(45);
    EXPECT_EQ(xs(), c.atEnd);
    EXPECT_EQ(calls, c.passesOverTheCall) << "point callbacks run when passed going forwards";
    // An empty runner also means that nothing is left to call the lambda once `calls` goes out of
    // scope.
    EXPECT_EQ(Runner().Count(), 0u);
  }
}

TEST_F(SequenceTest, ASequencePlacedInAnotherPlaysAndRewindsWithIt) {
  tween::Sequence& walk = NewSequence();
  walk.Then(WalkCat(10.0f, 0.5f)).Then(WalkCat(20.0f, 0.5f));
  tween::Sequence& outer = NewSequence();
  outer.Then(walk)
      .Then(tween::MoveLocal(dog.transform, Axis::X, 5.0f, 0.5f).Curve(Ease::Linear))
      .Repeat(2)
      .WhenComplete(Note("complete"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  play.Frames(105);  // a quarter of a second into the second loop
  // The inner sequence has gone back to its first leg, 0 to 10, and is halfway through it.
  EXPECT_NEAR(cat.transform.LocalPosition().x, 5.0f, 1e-3f);
  EXPECT_EQ(dog.transform.LocalPosition().x, 0.0f);
  play.Frames(75);
  EXPECT_EQ(cat.transform.LocalPosition().x, 20.0f);
  EXPECT_EQ(dog.transform.LocalPosition().x, 5.0f);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, AKilledSequenceKillsItsChildren) {
  tween::Sequence& chase = NewSequence();
  chase.Then(WalkCat(10.0f, 1.0f).WhenKilled(Note("cat tween killed")))
      .Then(tween::MoveLocal(dog.transform, Axis::X, 10.0f, 1.0f).WhenKilled(Note("dog tween killed")))
      .WhenKilled(Note("sequence killed"));
  play.Frames(30);
  chase.Kill();
  // The children are told before the sequence, including the dog's tween, whose turn had not come
  // yet.
  EXPECT_EQ(events, (std::vector<std::string>{"cat tween killed", "dog tween killed", "sequence killed"}));
  // Together with the first 30, these frames cover the full two seconds, so a surviving dog tween
  // would have reached 10.
  play.Frames(90);
  EXPECT_NEAR(cat.transform.LocalPosition().x, 5.0f, 1e-3f);
  EXPECT_EQ(dog.transform.LocalPosition().x, 0.0f);
  EXPECT_EQ(Runner().Count(), 0u);
}

TEST_F(SequenceTest, ChildrenOfAGoneOrKilledTargetDropOutAndTheSequencePlaysOn) {
  engine::SceneObject& mouse = play.World().CreateObject("Mouse");
  tween::Sequence& romp = NewSequence();
  romp.Then(tween::MoveLocal(mouse.transform, Axis::X, 10.0f, 0.5f))
      .Alongside(tween::MoveLocal(dog.transform, Axis::X, 10.0f, 0.5f).WhenKilled(Note("dog tween killed")))
      .Then(WalkCat(10.0f, 0.5f))
      .WhenComplete(Note("complete"));
  play.Frames(10);
  play.World().Destroy(mouse);
  EXPECT_EQ(tween::KillTweensOf(dog), 1);
  const float dogX = dog.transform.LocalPosition().x;
  // Lost children leave their time in place: the cat's walk still runs from 0.5 to 1 second and
  // ends on frame 60.
  play.Frames(50);
  EXPECT_EQ(dog.transform.LocalPosition().x, dogX);
  EXPECT_EQ(cat.transform.LocalPosition().x, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"dog tween killed", "complete"}));
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(SequenceTest, ATweenThatHasStartedOrIsPlacedAlreadyCannotJoinASequence) {
  testing_support::ExpectErrorLines({"A tween can join one sequence only, and only before it has started"});
  tween::Tween& running = WalkCat(10.0f, 1.0f);
  play.Frames(1);
  tween::Sequence& late = NewSequence();
  late.Then(running);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "join one sequence only"));
  tween::Tween& placed = tween::Scale(dog.transform, 2.0f, 1.0f);
  late.Then(placed);
  // Refused because `placed` already belongs to `late`; the next line is refused because a
  // sequence cannot hold itself. With the running tween that makes three errors, and `late` keeps
  // the one second of its single child.
  NewSequence().Then(placed);
  late.Then(late);
  EXPECT_EQ(Errors(), 3u);
  EXPECT_FLOAT_EQ(late.Duration(), 1.0f);
  play.Frames(60);
  EXPECT_EQ(cat.transform.LocalPosition().x, 10.0f) << "the refused tween plays on by itself";
  EXPECT_EQ(dog.transform.LocalScale(), engine::Vec3(2.0f));
}

}  // namespace
