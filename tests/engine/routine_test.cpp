/*
 * Starts coroutine routines on a component in a small test world and checks when each one runs,
 * waits, resumes and ends. The fixture builds the world, one object named "host" and one Host on
 * it; each test hands a Host coroutine to StartRoutine, advances the world by whole frames and
 * then reads what the coroutine left behind. The traces are the tick counter and the list of
 * marks. Step also adds a mark to that list, so tests that compare the list clear it first, filter
 * out "step" or count only the mark they want.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::Routine;
using engine::SceneObject;
using testing_support::TestWorld;

class Host : public Component {
 public:
  std::vector<std::string> marks;
  int ticks = 0;

  // Never ends by itself. The count goes up before the wait, so after n resumed frames it reads n
  // + 1.
  Routine Ticker() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  }
  // Counts into a number that outlives the component, to see it stop once it is gone.
  Routine TickInto(int& counter) {
    for (;;) {
      ++counter;
      co_await engine::NextFrame();
    }
  }
  // Waits for one second of game time only, so a time scale of zero holds it for good.
  Routine GameThenReal() {
    co_await engine::Seconds(1.0);
    marks.push_back("game");
  }
  Routine Real() {
    co_await engine::RealSeconds(1.0);
    marks.push_back("real");
  }
  Routine Inner() {
    marks.push_back("inner-start");
    co_await engine::Seconds(0.5);
    marks.push_back("inner-end");
  }
  Routine Outer() {
    marks.push_back("outer-start");
    co_await Inner();
    marks.push_back("outer-end");
  }
  Routine Failing() {
    co_await engine::NextFrame();
    throw std::runtime_error("bad step");
  }
  // Resumes in the same frame but after Step, which is why "step" comes before "end-of-frame" in
  // the marks.
  Routine EndOfFrameMark() {
    co_await engine::EndOfFrame();
    marks.push_back("end-of-frame");
  }
  // The coroutine keeps a reference to the caller's flag and reads it again while it waits, so the
  // flag must outlive the routine.
  Routine WaitFor(bool& flag) {
    co_await engine::Until([&flag] { return flag; });
    marks.push_back("until");
  }
  // Stops the routines from within a running one. The current stretch goes on to the next
  // co_await, and from there it is never resumed.
  Routine StopsItself() {
    marks.push_back("before");
    StopAllRoutines();
    co_await engine::NextFrame();
    marks.push_back("after");
  }
  void Step() override { marks.push_back("step"); }
};

// The world is declared first so that it is made before the objects in it.
class RoutineFixture : public ::testing::Test {
 protected:
  TestWorld game;
  // Both pointers are borrowed from the world, and the initialisers run in declaration order: the
  // object needs the world, and the component needs the object.
  SceneObject* object = &game.World().CreateObject("host");
  Host* host = &object->AddComponent<Host>();
};

TEST_F(RoutineFixture, RunsAtOnceThenOncePerFrame) {
  host->StartRoutine(host->Ticker());
  EXPECT_EQ(host->ticks, 1);
  game.Frames(5);
  EXPECT_EQ(host->ticks, 6);
}

TEST_F(RoutineFixture, DestroyStopsRoutines) {
  int ticks = 0;
  host->StartRoutine(host->TickInto(ticks));
  game.Frames(2);
  EXPECT_EQ(ticks, 3);
  game.World().Destroy(*object);
  game.Frames(1);
  // Read one frame after Destroy, so the test does not depend on whether the routine still ticks
  // in the frame of the destruction. From here on host is not touched, only the local counter.
  const int atDestruction = ticks;
  game.Frames(3);
  EXPECT_EQ(ticks, atDestruction);
  EXPECT_EQ(game.World().FindObject("host"), nullptr);
}

TEST_F(RoutineFixture, DeactivationStopsRoutinesButDisablingDoesNot) {
  const auto id = host->StartRoutine(host->Ticker());
  host->SetEnabled(false);
  game.Frames(3);
  // One tick at the start and three more while disabled make 4.
  EXPECT_EQ(host->ticks, 4);
  EXPECT_TRUE(host->IsRoutineRunning(id));
  object->SetActive(false);
  game.Frames(3);
  EXPECT_EQ(host->ticks, 4);
  EXPECT_FALSE(host->IsRoutineRunning(id));
  object->SetActive(true);
  game.Frames(3);
  EXPECT_EQ(host->ticks, 4);  // a stopped routine stays stopped
}

TEST_F(RoutineFixture, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
  host->StartRoutine(host->GameThenReal());
  host->StartRoutine(host->Real());
  game.World().Time().SetTimeScale(0.0f);
  // A frame lasts a sixtieth of a second here, so 61 frames pass the one-second mark with a frame
  // to spare.
  game.Frames(61);
  // With the "step" marks taken away exactly one is left, the real-time one checked next, so the
  // game-time wait has not ended.
  EXPECT_EQ(host->marks.size() - std::count(host->marks.begin(), host->marks.end(), "step"), 1u);
  EXPECT_NE(std::find(host->marks.begin(), host->marks.end(), "real"), host->marks.end());
  game.World().Time().SetTimeScale(1.0f);
  game.Frames(61);
  EXPECT_NE(std::find(host->marks.begin(), host->marks.end(), "game"), host->marks.end());
}

TEST_F(RoutineFixture, GameSecondsResumeOnTheFrameTheTimeHasCome) {
  host->StartRoutine(host->GameThenReal());
  // After 59 frames 59/60 of a second has gone and the wait still holds; the 60th frame completes
  // it.
  game.Frames(59);
  EXPECT_EQ(std::count(host->marks.begin(), host->marks.end(), "game"), 0);
  game.Frames(1);
  EXPECT_EQ(std::count(host->marks.begin(), host->marks.end(), "game"), 1);
}

TEST_F(RoutineFixture, AwaitingAnotherRoutineRunsItInline) {
  host->marks.clear();
  host->StartRoutine(host->Outer());
  // No frame has run yet: StartRoutine itself goes through Outer into Inner, up to the first real
  // wait.
  EXPECT_EQ(host->marks, (std::vector<std::string>{"outer-start", "inner-start"}));
  game.Seconds(0.6);
  std::erase(host->marks, "step");
  EXPECT_EQ(host->marks, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineFixture, AnExceptionEndsOnlyThatRoutineWithAnErrorLine) {
  testing_support::ExpectErrorLines({"Exception in a routine of Host on 'host': bad step"});
  host->StartRoutine(host->Failing());
  host->StartRoutine(host->Ticker());
  game.Frames(3);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "bad step"));
  // The throw comes in the first frame, yet the other routine still gets all three: 1 + 3 = 4.
  EXPECT_EQ(host->ticks, 4);
}

TEST_F(RoutineFixture, EndOfFrameAndConditions) {
  bool flag = false;
  host->marks.clear();
  host->StartRoutine(host->EndOfFrameMark());
  host->StartRoutine(host->WaitFor(flag));
  game.Frames(1);
  EXPECT_EQ(host->marks, (std::vector<std::string>{"step", "end-of-frame"}));
  game.Frames(2);
  flag = true;
  game.Frames(1);
  // Step marks each frame too, so "until" in last place shows that the condition was met after
  // Step of that same frame.
  EXPECT_EQ(host->marks.back(), "until");
}

TEST_F(RoutineFixture, ARoutineMayStopItself) {
  host->marks.clear();
  host->StartRoutine(host->StopsItself());
  game.Frames(2);
  EXPECT_EQ(std::count(host->marks.begin(), host->marks.end(), "after"), 0);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused) {
  testing_support::ExpectErrorLines({"Cannot start a routine on Host of 'host': the object is inactive"});
  object->SetActive(false);
  // An id of 0 means that no routine was started.
  EXPECT_EQ(host->StartRoutine(host->Ticker()), 0u);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "the object is inactive"));
}

}  // namespace
