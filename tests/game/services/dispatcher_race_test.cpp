/*
 * Stress test for handing work from several producer threads to the main thread, which drains the
 * dispatcher's queue by ticking frames and then checks each producer's sequence.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "game/services/ads/MainThreadDispatcher.h"
#include "tests/support/test_world.h"

namespace {

// Producers on several threads enqueue while frames tick: every action runs once, on
// the main thread, in the order its producer enqueued it.
TEST(DispatcherRaceTest, ActionsFromManyThreadsRunOnceOnTheMainThreadInTheirProducersOrder) {
  constexpr int kThreads = 6;
  constexpr int kEach = 200;
  // The dispatcher's state is static and outlives a world, so it is reset here and again at the
  // end to keep actions from leaking between tests.
  MainThreadDispatcher::ResetForLaunch();
  {
    testing_support::TestWorld game;
    game.World().CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    const std::thread::id main = std::this_thread::get_id();
    // Written only on the main thread, by the actions.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offThread{0};
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
      producers.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i) {
          MainThreadDispatcher::Enqueue([&, t, i] {
            if (std::this_thread::get_id() != main) ++offThread;
            seen[t].push_back(i);
          });
          // Yields at 0, 50, 100 and 150, which encourages the producers to interleave.
          if (i % 50 == 0) std::this_thread::yield();
        }
        ++done;
      });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // An empty queue alone does not mean the end, since a producer may still be adding, so both
    // conditions are needed. The deadline turns a stuck queue into a failed check.
    while ((done < kThreads || MainThreadDispatcher::ExecutionQueue().PendingCount() > 0) &&
           std::chrono::steady_clock::now() < deadline)
      game.Frames(1);
    for (auto& producer : producers) producer.join();
    game.Frames(1);
    EXPECT_EQ(offThread, 0);
    for (int t = 0; t < kThreads; ++t) {
      ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
      for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
  }
  MainThreadDispatcher::ResetForLaunch();
}

}  // namespace
