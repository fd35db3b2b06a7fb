/*
 * Times ray and sphere queries, and whole frames, against a grid of a thousand mixed colliders.
 * The benchmarks share one Crowd that is built on first use and never reset, so whatever one of
 * them moves, the later ones find moved. ContactStep, which runs the world, is registered last for
 * that reason to matter least. The query benchmarks walk the same prepared list of rays in the
 * same order.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/colliders.h"
#include "engine/physics.h"
#include "engine/rigid_body.h"
#include "engine/world.h"

namespace {

using engine::Vec3;

constexpr int kSide = 10;  // a cube of 10 x 10 x 10 colliders
constexpr float kSpacing = 2.0f;
constexpr int kRays = 256;

// A salon-sized crowd: boxes, balls and capsules on a grid, every tenth one a trigger, and
// a few falling bodies among them so that contacts have work to do.
struct Crowd {
  Crowd() : world(engine::World::Options{}) {
    // A fixed seed, so that runs of one build meet the same crowd and the same rays.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    int made = 0;
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y)
        for (int z = 0; z < kSide; ++z, ++made) {
          engine::SceneObject& object = world.CreateObject("collider");
          // Centres lie 2 units apart from 0 to 18 on each axis, each shifted by up to 0.3.
          object.transform.SetPosition(Vec3(x, y, z) * kSpacing + Vec3(jitter(random), jitter(random), jitter(random)));
          object.transform.SetEulerAngles({jitter(random) * 90, jitter(random) * 90, 0});
          engine::Collider* collider = nullptr;
          // The shapes take turns along the grid: 334 boxes, 333 balls and 333 capsules.
          switch (made % 3) {
            case 0: collider = &object.AddComponent<engine::BoxCollider>(); break;
            case 1: collider = &object.AddComponent<engine::SphereCollider>(); break;
            default: collider = &object.AddComponent<engine::CapsuleCollider>(); break;
          }
          collider->SetTrigger(made % 10 == 0);
          // Every fiftieth object gets a body, 20 in all. As 50 is a multiple of 10, each of these
          // also has a trigger collider.
          if (made % 50 == 0) object.AddComponent<engine::RigidBody>().SetUseGravity(false);
        }
    const float extent = kSide * kSpacing;
    std::uniform_real_distribution<float> across(0.0f, extent);
    for (int i = 0; i < kRays; ++i) {
      // Rays start 5 units before the grid and end 5 units beyond its extent of 20, so each one
      // passes through its whole depth.
      const Vec3 from(across(random), across(random), -5.0f);
      const Vec3 to(across(random), across(random), extent + 5.0f);
      // The direction is handed over at full length, at least 30 units, not as a unit vector.
      rays.push_back(engine::Ray{from, to - from});
    }
  }

  engine::Physics& Physics() { return world.Module<engine::Physics>(); }

  engine::World world;
  std::vector<engine::Ray> rays;
};

Crowd& SharedCrowd() {
  // Built by the first benchmark that asks. They all ask before their timed loop, so the building
  // is not measured.
  static auto crowd = std::make_unique<Crowd>();
  return *crowd;
}

void AllRayHits(benchmark::State& state) {
  Crowd& crowd = SharedCrowd();
  size_t next = 0;
  size_t hits = 0;
  for (auto _ : state) {
    // The index wraps at kRays, so the 256 rays are reused for as many iterations as are run.
    auto found = crowd.Physics().RaycastAll(crowd.rays[next++ % kRays]);
    hits += found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits per query"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(AllRayHits)->Unit(benchmark::kNanosecond);

// The worst a frame sees: something moved since the last query, so the shapes are read again.
void AllRayHitsAfterAMove(benchmark::State& state) {
  Crowd& crowd = SharedCrowd();
  // All the colliders share this name, so the lookup finds one, and which one does not matter
  // here.
  engine::SceneObject& mover = *crowd.world.FindObject("collider");
  size_t next = 0;
  for (auto _ : state) {
    // Steps of 0.01 forwards and back cancel out, so the object moves on every pass without
    // drifting away from the grid.
    mover.transform.Translate({0.0f, 0.0f, next % 2 == 0 ? 0.01f : -0.01f});
    auto found = crowd.Physics().RaycastAll(crowd.rays[next++ % kRays]);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(AllRayHitsAfterAMove)->Unit(benchmark::kMicrosecond);

void NearestRayHit(benchmark::State& state) {
  Crowd& crowd = SharedCrowd();
  size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(crowd.Physics().Raycast(crowd.rays[next++ % kRays]));
}
BENCHMARK(NearestRayHit)->Unit(benchmark::kNanosecond);

void AllSphereHits(benchmark::State& state) {
  Crowd& crowd = SharedCrowd();
  size_t next = 0;
  for (auto _ : state) {
    // The swept ball is 3 units across, wider than the 2 units between neighbours.
    auto found = crowd.Physics().SphereCastAll(crowd.rays[next++ % kRays], 1.5f);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(AllSphereHits)->Unit(benchmark::kNanosecond);

// One frame of one fixed step: bodies moved, every pair of neighbours checked, contacts told.
void ContactStep(benchmark::State& state) {
  Crowd& crowd = SharedCrowd();
  // Each frame carries on from the state the last one left.
  for (auto _ : state) crowd.world.Frame();
}
BENCHMARK(ContactStep)->Unit(benchmark::kMicrosecond);

}  // namespace
