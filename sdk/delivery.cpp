#include "sdk/delivery.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/debug_log.h"
#include "engine/world.h"

namespace sdk {

namespace {
// Clocks are sums of float steps; an answer due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-7;
// A worker answer is a few posts to the main loop; a frame that waits longer than
// this is stuck on a callback that blocks, and stops waiting rather than hang.
constexpr std::chrono::seconds kWorkerWaitLimit{5};
}  // namespace

const char* DeliveryName(Delivery delivery) {
  switch (delivery) {
    case Delivery::MainLoop: return "main loop";
    case Delivery::Worker: return "worker thread";
    case Delivery::CallerThread: return "caller thread";
  }
  return "main loop";
}

CallbackLane::CallbackLane(engine::World& world, std::string serviceName)
    : world_(world), serviceName_(std::move(serviceName)) {
  world_.AddSystem(engine::FramePhase::AfterStep, [this] { Pump(); });
}

CallbackLane::~CallbackLane() {
  {
    std::lock_guard lock(workerMutex_);
    stopping_ = true;
  }
  workerWake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void CallbackLane::SetDelivery(Delivery delivery) {
  std::lock_guard lock(mutex_);
  delivery_ = delivery;
}

void CallbackLane::SetFrameWaitsForWorker(bool wait) {
  std::lock_guard lock(workerMutex_);
  frameWaits_ = wait;
}

Delivery CallbackLane::GetDelivery() const {
  std::lock_guard lock(mutex_);
  return delivery_;
}

void CallbackLane::Schedule(Latency latency, std::function<void()> work) {
  if (!work) return;
  const engine::Clock& clock = world_.Time();
  std::lock_guard lock(mutex_);
  timed_.push_back({clock.frameCount + std::max(0, latency.frames), clock.unscaledTime + std::max(0.0, latency.seconds),
                    std::move(work)});
}

void CallbackLane::Deliver(std::function<void()> callback) {
  if (!callback) return;
  Delivery delivery;
  {
    std::lock_guard lock(mutex_);
    delivery = delivery_;
    if (delivery == Delivery::MainLoop) {
      mainQueue_.push_back(std::move(callback));
      return;
    }
  }
  if (delivery == Delivery::CallerThread) {
    Run(callback);
    return;
  }
  {
    std::lock_guard lock(workerMutex_);
    if (stopping_) return;  // the game is quitting; nobody is left to hear the answer
    workerQueue_.push_back(std::move(callback));
    ++workerOutstanding_;
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  }
  workerWake_.notify_one();
}

size_t CallbackLane::PendingCount() const {
  std::lock_guard lock(mutex_);
  return timed_.size();
}

void CallbackLane::Pump() {
  const engine::Clock& clock = world_.Time();
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Kept in the order they were scheduled, so equal latencies answer in order.
    std::vector<Timed> waiting;
    for (Timed& item : timed_) {
      if (clock.frameCount >= item.dueFrame && clock.unscaledTime + kTimeEpsilon >= item.dueTime)
        due.push_back(std::move(item.work));
      else
        waiting.push_back(std::move(item));
    }
    timed_.swap(waiting);
  }
  for (const auto& work : due) Run(work);
  // Answers for the main loop, including those the work above has just delivered.
  std::vector<std::function<void()>> answers;
  {
    std::lock_guard lock(mutex_);
    answers.swap(mainQueue_);
  }
  for (const auto& answer : answers) Run(answer);
  WaitForWorker();
}

void CallbackLane::WaitForWorker() {
  std::unique_lock lock(workerMutex_);
  if (!frameWaits_ || workerOutstanding_ == 0) return;
  if (!workerIdle_.wait_for(lock, kWorkerWaitLimit, [this] { return workerOutstanding_ == 0; }))
    engine::DebugLog::Warning(serviceName_ + ": the worker thread is still busy; the frame goes on without it");
}

void CallbackLane::Run(const std::function<void()>& callback) const {
  try {
    callback();
  } catch (const std::exception& error) {
    engine::DebugLog::Error(serviceName_ + ": a callback failed: " + error.what());
  } catch (...) {
    engine::DebugLog::Error(serviceName_ + ": a callback failed with an unknown exception");
  }
}

void CallbackLane::WorkerLoop() {
  for (;;) {
    std::function<void()> next;
    {
      std::unique_lock lock(workerMutex_);
      workerWake_.wait(lock, [this] { return stopping_ || !workerQueue_.empty(); });
      if (stopping_) return;
      next = std::move(workerQueue_.front());
      workerQueue_.pop_front();
    }
    Run(next);
    {
      std::lock_guard lock(workerMutex_);
      --workerOutstanding_;
    }
    workerIdle_.notify_all();
  }
}

}  // namespace sdk
