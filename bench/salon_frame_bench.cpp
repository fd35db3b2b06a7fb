#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autoplay/consent_player.h"
#include "app/autoplay/scripted_finger.h"
#include "engine/renderer.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/services/ads/MainThreadDispatcher.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

namespace {

// The game as a player first sees it: the salon's title over the cat and the consent
// dialog, at a phone's size.
class SalonTitle {
 public:
  SalonTitle()
      : directory_(std::filesystem::temp_directory_path() / "catsalon-salon-bench"),
        world_({directory_, 1}),
        runner_(world_) {
    // Each bench starts the game afresh in this one process, as a launch would.
    AnalyticsManager::ResetForLaunch();
    RemoteConfigManager::ResetForLaunch();
    MainThreadDispatcher::ResetForLaunch();
    world_.Platform().SetScreenSize(540, 960);
    RegisterGameScenes(world_);
    world_.Scenes().Load(FirstSceneName());
    runner_.RunUntil([this] { return world_.ActiveScene().Name() == "MainScene" && UIManager::instance; }, 120.0);
    runner_.RunSeconds(3.0);
  }
  ~SalonTitle() { std::filesystem::remove_all(directory_); }

  engine::World& World() { return world_; }
  engine::Runner& Runner() { return runner_; }

 private:
  std::filesystem::path directory_;
  engine::World world_;
  engine::Runner runner_;
};

// The first day's first activity, which begins once the player has given consent: the
// cat's face close up, ready for the eye painting.
class EyePainting : public SalonTitle {
 public:
  EyePainting() : finger_(World(), Runner()) {
    const ConsentPlayer consent(20);
    ready_ = consent.Answer(finger_) == 20 &&
             finger_.WaitFor([] { return static_cast<bool>(EyePaintingLayer1::instance); }, 30.0);
    finger_.Seconds(3.0);
  }

  bool Ready() const { return ready_; }

 private:
  ScriptedFinger finger_;
  bool ready_ = false;
};

void Report(benchmark::State& state, const engine::Renderer& renderer) {
  state.counters["triangles"] = renderer.Stats().triangles;
  state.counters["surfaces"] = renderer.Stats().surfaces;
  state.counters["uiGraphics"] = renderer.Stats().uiGraphics;
}

// Drawn as the game draws (solid surfaces nearest first) and, for the yardstick, in the
// scene's order.
void DrawFrames(benchmark::State& state, engine::World& world) {
  engine::Renderer& renderer = world.Module<engine::Renderer>();
  renderer.SetSolidOrder(state.range(0) ? engine::SolidOrder::NearToFar : engine::SolidOrder::Scene);
  for (auto _ : state) {
    renderer.Render();
    benchmark::DoNotOptimize(renderer.Frame().Data().data());
  }
  Report(state, renderer);
}

// What one frame of the salon costs to draw in the window.
void BM_SalonFrameRender(benchmark::State& state) {
  SalonTitle salon;
  DrawFrames(state, salon.World());
}
BENCHMARK(BM_SalonFrameRender)->ArgName("nearestFirst")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_EyePaintingFrameRender(benchmark::State& state) {
  EyePainting painting;
  if (!painting.Ready()) state.SkipWithError("the eye painting did not begin");
  DrawFrames(state, painting.World());
}
BENCHMARK(BM_EyePaintingFrameRender)->ArgName("nearestFirst")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One step of the salon's game logic, the panels' looks included, without drawing.
void BM_SalonFrameStep(benchmark::State& state) {
  SalonTitle salon;
  for (auto _ : state) salon.World().Frame();
}
BENCHMARK(BM_SalonFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
