#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/dispatcher.h"

// Runs work handed over from any thread on the main loop, on the next frame. The one
// live dispatcher drains the queue every frame and survives scene loads; a second one
// destroys itself.
class MainThreadDispatcher : public engine::Component {
 public:
  // A missing action is ignored.
  static void Enqueue(std::function<void()> action);
  // The queue every dispatcher drains. Actions run outside its lock, so an action may
  // enqueue more (run on the next frame), and one that throws stops only itself.
  static engine::MainLoopDispatcher& ExecutionQueue();
  // A fresh launch starts with nothing queued.
  static void ResetForLaunch();

 protected:
  void OnEnabled() override;
  void Step() override;
};
