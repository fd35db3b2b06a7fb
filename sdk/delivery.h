#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class World;
}

namespace sdk {

// Which thread a stand-in calls the game back on. Real mobile services answer on
// threads of their own, so the game must never assume the main loop.
enum class Delivery {
  MainLoop,      // inside the frame, on the main thread
  Worker,        // on the service's own background thread
  CallerThread,  // on whichever thread finished the work (a server push from a test thread)
};

const char* DeliveryName(Delivery delivery);

// How long an asynchronous answer takes: at least this many frames and this many
// seconds of real (unscaled) time, so a paused game still hears back.
struct Latency {
  int frames = 1;
  double seconds = 0.0;
};

// The timing and threading shared by the stand-ins: work scheduled on the main thread
// comes due after its latency, and its answer is delivered on the chosen thread.
// The frame loop drives it; nothing here reads a wall clock.
class CallbackLane {
 public:
  CallbackLane(engine::World& world, std::string serviceName);
  ~CallbackLane();
  CallbackLane(const CallbackLane&) = delete;
  CallbackLane& operator=(const CallbackLane&) = delete;

  void SetDelivery(Delivery delivery);
  Delivery GetDelivery() const;
  // With this on (the default) each frame waits until the worker has delivered what
  // it was given, so that a headless run with worker answers is still the same run
  // every time; the answers still come on the worker's thread. Race tests turn it off.
  void SetFrameWaitsForWorker(bool wait);

  // Main thread only: `work` runs on the main thread once the latency has passed.
  void Schedule(Latency latency, std::function<void()> work);
  // Any thread: runs `callback` on the chosen thread, now or as soon as that thread can.
  void Deliver(std::function<void()> callback);

  // Scheduled work that has not come due yet.
  size_t PendingCount() const;

 private:
  struct Timed {
    int64_t dueFrame;
    double dueTime;
    std::function<void()> work;
  };

  void Pump();
  void WaitForWorker();
  void Run(const std::function<void()>& callback) const;
  void WorkerLoop();

  engine::World& world_;
  std::string serviceName_;

  mutable std::mutex mutex_;
  Delivery delivery_ = Delivery::MainLoop;
  std::vector<Timed> timed_;
  std::vector<std::function<void()>> mainQueue_;

  std::mutex workerMutex_;
  std::condition_variable workerWake_;
  std::condition_variable workerIdle_;
  std::deque<std::function<void()>> workerQueue_;
  size_t workerOutstanding_ = 0;  // queued or running
  bool frameWaits_ = true;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace sdk
