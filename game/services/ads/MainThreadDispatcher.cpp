/*
 * Keeps one process-wide queue of actions that Enqueue fills and the live component's Step runs.
 */
#include "game/services/ads/MainThreadDispatcher.h"

#include <memory>

#include "engine/world.h"

namespace {
// Built on first use, so work can be queued before any dispatcher component exists.
std::unique_ptr<engine::MainLoopDispatcher>& Queue() {
  static std::unique_ptr<engine::MainLoopDispatcher> queue = std::make_unique<engine::MainLoopDispatcher>();
  return queue;
}
}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (action) ExecutionQueue().Post(std::move(action));
}

engine::MainLoopDispatcher& MainThreadDispatcher::ExecutionQueue() { return *Queue(); }

// Drops the old queue with its pending actions; a reference taken earlier from ExecutionQueue must
// not be used afterwards.
void MainThreadDispatcher::ResetForLaunch() { Queue() = std::make_unique<engine::MainLoopDispatcher>(); }

void MainThreadDispatcher::OnEnabled() {
  if (GetWorld().FindAll<MainThreadDispatcher>().size() >= 2) {
    GetWorld().Destroy(Object());
    return;
  }
  GetWorld().KeepAcrossLoads(Object());
}

void MainThreadDispatcher::Step() { ExecutionQueue().RunPending(); }
