#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/renderer.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneCatalogue.h"

namespace {

// The game as a player first sees it: the salon's title over the cat, at a phone's size.
class SalonTitle {
 public:
  SalonTitle() : directory_(std::filesystem::temp_directory_path() / "catsalon-salon-bench"), world_({directory_, 1}) {
    world_.Platform().SetScreenSize(540, 960);
    RegisterGameScenes(world_);
    world_.Scenes().Load(FirstSceneName());
    engine::Runner runner(world_);
    runner.RunUntil([this] { return world_.ActiveScene().Name() == "MainScene" && UIManager::instance; }, 120.0);
    runner.RunSeconds(3.0);
  }
  ~SalonTitle() { std::filesystem::remove_all(directory_); }

  engine::World& World() { return world_; }

 private:
  std::filesystem::path directory_;
  engine::World world_;
};

// What one frame of the salon costs to draw in the window.
void BM_SalonFrameRender(benchmark::State& state) {
  SalonTitle salon;
  engine::Renderer& renderer = salon.World().Module<engine::Renderer>();
  for (auto _ : state) {
    renderer.Render();
    benchmark::DoNotOptimize(renderer.Frame().Data().data());
  }
  state.counters["triangles"] = renderer.Stats().triangles;
  state.counters["uiGraphics"] = renderer.Stats().uiGraphics;
}
BENCHMARK(BM_SalonFrameRender)->Unit(benchmark::kMillisecond);

// One step of the salon's game logic, the panels' looks included, without drawing.
void BM_SalonFrameStep(benchmark::State& state) {
  SalonTitle salon;
  for (auto _ : state) salon.World().Frame();
}
BENCHMARK(BM_SalonFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
