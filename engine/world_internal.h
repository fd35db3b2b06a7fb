#pragma once

// What the world's own files share and nothing else sees: the bookkeeping records
// of routines, delayed calls and timed destruction, and the hook guard.

#include <string>
#include <utility>

#include "engine/hook_guard.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {

// Clocks are sums of float steps; a wait that is due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-7;

// The world of this thread that hooks and engine calls reach through World::Current().
World*& CurrentWorldSlot();

struct World::RoutineSlot {
  Component* owner;
  RoutineId id;
  Routine routine;
  bool stopped = false;
  bool running = false;
};

struct World::PendingCall {
  Component* owner;
  std::string name;
  double due;
  double interval;  // below 0: once
  bool cancelled = false;
};

struct World::TimedDestroy {
  Ref<SceneObject> object;
  Ref<Component> component;
  double due;
};

template <class F>
void World::Guard(Component& component, const char* hook, F&& call) {
  GuardHook(component, hook, std::forward<F>(call));
}

}  // namespace engine
