#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main loop from any thread; it runs at the start of the next
// frame, outside the lock, so a task may post more work (which waits a frame).
class MainLoopDispatcher {
 public:
  void Post(std::function<void()> task);
  // Runs what was posted before this call; returns how many tasks ran.
  size_t RunPending();
  size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
