/*
 * Measures what one World::Frame costs while a fixed number of endless tweens runs.
 * FrameWithTweens builds the world, asks a callback for one tween per index, makes each loop back
 * and forth, and then times the frames. The benchmarks differ in that callback: it tweens floats
 * in a vector, local positions of separate objects, or world positions of children sharing one
 * parent.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/world.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/value_tweens.h"

namespace {

// Tweens that never finish, so every frame measured carries the same load.
template <class Make>
void FrameWithTweens(benchmark::State& state, Make make) {
  engine::World world({});
  const auto count = state.range(0);
  for (int64_t i = 0; i < count; ++i)
    make(world, i).Curve(tween::Ease::InOutSine).Repeat(tween::kForever, tween::LoopStyle::BackAndForth);
  // One frame runs untimed, so work done only in the tweens' first frame stays out of the result.
  world.Frame();
  for (auto _ : state) world.Frame();
  // The rate is tweens times iterations over elapsed time, and the inversion turns it into time
  // per tween. With 10000 tweens and 500 microseconds a frame, that is 50 nanoseconds.
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FloatTweens(benchmark::State& state) {
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
  FrameWithTweens(state, [&](engine::World&, int64_t i) -> tween::Tween& {
    // The vector has its full size from the start and never grows, so these pointers stay valid
    // while the tweens run.
    float* value = &values[static_cast<size_t>(i)];
    return tween::Value([value] { return *value; }, [value](float v) { *value = v; }, 100.0f, 5.0f);
  });
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void LocalPositionTweens(benchmark::State& state) {
  FrameWithTweens(state, [](engine::World& world, int64_t i) -> tween::Tween& {
    engine::SceneObject& object = world.CreateObject("coin");
    return tween::MoveLocal(object.transform, {static_cast<float>(i), 10.0f, 0.0f}, 5.0f);
  });
}
BENCHMARK(LocalPositionTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// World positions go through the parent's matrix on every read and write.
void WorldPositionTweensUnderAParent(benchmark::State& state) {
  engine::SceneObject* pile = nullptr;
  FrameWithTweens(state, [&](engine::World& world, int64_t i) -> tween::Tween& {
    // The parent is made on the first call because the world exists only inside FrameWithTweens.
    if (!pile) pile = &world.CreateObject("pileOfCoins");
    engine::SceneObject& coin = pile->CreateChild("coin");
    return tween::Move(coin.transform, {static_cast<float>(i), 10.0f, 0.0f}, 5.0f);
  });
}
BENCHMARK(WorldPositionTweensUnderAParent)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
