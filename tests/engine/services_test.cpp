/*
 * Exercises four engine services on their own: seeded random numbers, the main-loop dispatcher,
 * link opening and the clock. The random and link tests need no world, while the others advance a
 * TestWorld frame by frame, since posted work and time only move on with its frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/device.h"
#include "engine/dispatcher.h"
#include "engine/random.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
  engine::Random a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // Both generators must be asked for the same things in the same order to stay in step. Whole
    // numbers leave out the upper bound, so 3 to 6 gives 3, 4 and 5, while fractions may reach
    // theirs.
    const int value = a.Range(3, 6);
    EXPECT_EQ(value, b.Range(3, 6));
    EXPECT_GE(value, 3);
    EXPECT_LT(value, 6);
    seen.insert(value);
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(a.Range(5, 5), 5);  // an empty range gives its start
  EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(DispatcherTest, WorkFromManyThreadsRunsOnceEachOnTheMainLoop) {
  TestWorld game;
  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> ran{0};
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  // Eight threads with 250 posts each make the 2000 runs awaited below.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i)
        game.World().Dispatcher().Post([&] {
          ++ran;
          if (std::this_thread::get_id() != mainThread) ++offMain;
        });
    });
  while (ran < 2000) game.Frames(1);
  // Joined only after the frames have run all the work, so posting and running overlap. The two
  // extra frames that follow would show a task that ran twice.
  for (auto& thread : threads) thread.join();
  game.Frames(2);
  EXPECT_EQ(ran.load(), 2000);
  EXPECT_EQ(offMain.load(), 0);
}

TEST(DispatcherTest, WorkPostedByWorkWaitsAFrameAndFailuresAreLogged) {
  testing_support::ExpectErrorLines({"Main-loop task failed: callback broke"});
  TestWorld game;
  int second = 0;
  game.World().Dispatcher().Post([&] {
    // Posted before the throw, so it must still run although the task that posted it fails, and
    // not until the next frame.
    game.World().Dispatcher().Post([&] { ++second; });
    throw std::runtime_error("callback broke");
  });
  game.Frames(1);
  EXPECT_EQ(second, 0);
  game.Frames(1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "callback broke"));
}

TEST(DeviceTest, OnlyPlainWebLinksAreOpened) {
  testing_support::ExpectErrorLines({"Refused to open a link that is not a plain http or https address"});
  engine::Device device;
  struct Case {
    const char* link;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
  };
  // The scheme may be in capitals, but a missing host, a space or a line break is refused. Only
  // the two accepted links are recorded.
  for (const auto& c : cases) EXPECT_EQ(device.OpenLink(c.link), c.opened) << c.link;
  EXPECT_EQ(device.OpenedLinks().size(), 2u);
}

TEST(ClockTest, TimeScaleAffectsGameTimeOnly) {
  testing_support::ExpectErrorLines({"Clock: time scale must be a finite number of at least 0"});
  TestWorld game;
  game.World().Time().SetTimeScale(0.5f);
  // Sixty frames are one real second, hence half a second of game time at scale 0.5.
  game.Frames(60);
  EXPECT_NEAR(game.World().Time().time, 0.5, 1e-6);
  EXPECT_NEAR(game.World().Time().unscaledTime, 1.0, 1e-6);
  EXPECT_EQ(game.World().Time().frameCount, 60);
  game.World().Time().SetTimeScale(-1.0f);
  // The negative scale is refused and the former one stays in force.
  EXPECT_FLOAT_EQ(game.World().Time().timeScale, 0.5f);
}

}  // namespace
