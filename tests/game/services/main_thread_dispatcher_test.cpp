/*
 * Drives the dispatcher's static queue through whole frames of a test world and checks when queued
 * actions run, what a throwing action does to the ones behind it, and that neither a worker thread
 * nor a scene load upsets the queue. Each test adds a dispatcher component, enqueues through the
 * static call and then steps frames to drain. Because the queue is static and shared by the tests,
 * each of them goes through Launch to start from an empty one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/debug_log.h"
#include "game/services/ads/MainThreadDispatcher.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

// The destructor body runs before the member world is destroyed, so the queue is cleared while the
// dispatcher component still exists.
struct Launch {
  Launch() { MainThreadDispatcher::ResetForLaunch(); }
  ~Launch() { MainThreadDispatcher::ResetForLaunch(); }
  testing_support::TestWorld game;
};

TEST(MainThreadDispatcherTest, ActionsRunNextFrameAndWhatTheyEnqueueWaitsAnotherFrame) {
  testing_support::ExpectErrorLines({"Main-loop task failed: an action fell over"});
  Launch launch;
  engine::World& world = launch.game.World();
  world.CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
  std::vector<std::string> ran;
  // An empty function goes in first; the actions behind it must still run in order.
  MainThreadDispatcher::Enqueue({});
  MainThreadDispatcher::Enqueue([&] {
    ran.push_back("first");
    // One that renews itself must not freeze the frame.
    MainThreadDispatcher::Enqueue([&] { ran.push_back("renewed"); });
  });
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("an action fell over"); });
  MainThreadDispatcher::Enqueue([&] { ran.push_back("after the fall"); });
  launch.game.Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the fall"}));
  size_t failures = 0;
  for (const auto& line : engine::DebugLog::Lines())
    failures += line.level == engine::LogLevel::Error && line.text.find("an action fell over") != std::string::npos;
  EXPECT_EQ(failures, 1u);
  launch.game.Frames(1);
  EXPECT_EQ(ran.back(), "renewed");
}

TEST(MainThreadDispatcherTest, AWorkerEnqueuesWhileAnActionRuns) {
  Launch launch;
  launch.game.World().CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
  std::atomic<bool> handedOver{false};
  bool heardInTime = false;
  // Declared outside the action so that it outlives the action and can be joined after the frame.
  std::thread worker;
  MainThreadDispatcher::Enqueue([&] {
    // Were the queue's lock held through the drain, the worker would wait for this action.
    worker = std::thread([&] {
      MainThreadDispatcher::Enqueue([] {});
      handedOver = true;
    });
    // The deadline turns a deadlock into a failed expectation: the action gives up after five
    // seconds, the drain ends and the worker can finish.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!handedOver && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    heardInTime = handedOver;
  });
  launch.game.Frames(1);
  worker.join();
  EXPECT_TRUE(heardInTime);
  // The worker's empty action arrived during the drain, so it stays pending until the second
  // frame.
  EXPECT_EQ(MainThreadDispatcher::ExecutionQueue().PendingCount(), 1u);
  launch.game.Frames(1);
  EXPECT_EQ(MainThreadDispatcher::ExecutionQueue().PendingCount(), 0u);
}

TEST(MainThreadDispatcherTest, OneDispatcherDrainsAndSurvivesLoadsAndANewLaunchStartsEmpty) {
  {
    Launch launch;
    engine::World& world = launch.game.World();
    world.Scenes().Register("Next", 1, [](engine::Scene& scene) {
      scene.CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    });
    world.CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    world.Scenes().Load("Next");
    launch.game.Frames(2);
    EXPECT_EQ(world.FindAll<MainThreadDispatcher>().size(), 1u);
    int runs = 0;
    MainThreadDispatcher::Enqueue([&] { ++runs; });
    launch.game.Frames(2);
    EXPECT_EQ(runs, 1);
    // Still queued when this block ends, so it would fail the test if the next launch ran it.
    MainThreadDispatcher::Enqueue([] { FAIL() << "left from the launch before"; });
  }
  Launch next;
  next.game.World().CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
  next.game.Frames(2);
}

}  // namespace
