/*
 * Collects tasks under a lock and runs them in posting order on the thread that calls RunPending,
 * logging a task's exception so the rest still run.
 */
#include "engine/dispatcher.h"

#include <exception>

#include "engine/debug_log.h"

namespace engine {

void MainLoopDispatcher::Post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
}

size_t MainLoopDispatcher::RunPending() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the queue in one step, so posts made while tasks run wait for the next
    // call.
    tasks.swap(queue_);
  }
  for (auto& task : tasks) {
    try {
      task();
    } catch (const std::exception& error) {
      DebugLog::Error(std::string("Main-loop task failed: ") + error.what());
    } catch (...) {
      DebugLog::Error("Main-loop task failed with an unknown exception");
    }
  }
  return tasks.size();
}

size_t MainLoopDispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
