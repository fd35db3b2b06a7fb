/*
 * Times the engine's frame loop over many small components, access to a component through a Ref,
 * and frames that have many waiting routines. Each benchmark builds its own world before its timed
 * loop. The two that time frames run one frame first, which keeps the cost of the first frame out
 * of the figures.
 */
#include <benchmark/benchmark.h>

#include "engine/runner.h"
#include "engine/world.h"

namespace {

// The smallest useful per-frame step: touch one field so the call cannot vanish.
class Spinner : public engine::Component {
 public:
  float angle = 0.0f;

 protected:
  void Step() override { angle += 1.0f; }
};

class Waiter : public engine::Component {
 public:
  engine::Routine Loop() {
    // The loop has no end, so the routines are still waiting however many iterations the library
    // chooses to run.
    for (;;) co_await engine::NextFrame();
  }
};

void FrameWithObjects(benchmark::State& state) {
  engine::World world({});
  const auto count = state.range(0);
  for (int64_t i = 0; i < count; ++i) world.CreateObject("spinner").AddComponent<Spinner>();
  world.Frame();
  for (auto _ : state) world.Frame();
  // The count is multiplied by the iterations, divided by the time and inverted, giving seconds
  // per component: 1000 components in a 5 us frame show as 5n.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void HandleDereference(benchmark::State& state) {
  engine::World world({});
  engine::Ref<Spinner> handle(world.CreateObject("spinner").AddComponent<Spinner>());
  for (auto _ : state) {
    handle->angle += 1.0f;
    // Keeps the compiler from dropping the handle's lookup as unused.
    benchmark::DoNotOptimize(handle.Get());
  }
}
BENCHMARK(HandleDereference);

void RoutineResume(benchmark::State& state) {
  engine::World world({});
  const auto count = state.range(0);
  for (int64_t i = 0; i < count; ++i) {
    auto& waiter = world.CreateObject("waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Loop());
  }
  world.Frame();
  for (auto _ : state) world.Frame();
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
