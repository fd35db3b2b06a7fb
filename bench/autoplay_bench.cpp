#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/autoplay/autoplay.h"
#include "app/picture_threads.h"
#include "engine/world.h"
#include "game/scenes/SceneCatalogue.h"

namespace {

// The autoplay prints its timeline as it goes; the bench's own lines are all that is wanted.
class QuietStandardOutput {
 public:
  QuietStandardOutput() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
  }
  ~QuietStandardOutput() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

// Whole days played as `catsalon --autoplay --days N` plays them, all in: the world made,
// every scene built, every frame's logic and the finish pictures, without a window.
void AutoplayDays(benchmark::State& state) {
  KeepPictureDrawingOnOneThread();
  const auto directory = std::filesystem::temp_directory_path() / "catsalon-autoplay-bench";
  double wallSeconds = 0.0, gameSeconds = 0.0, frames = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(directory);
    const auto started = std::chrono::steady_clock::now();
    {
      QuietStandardOutput quiet;
      engine::World world({directory, 0});
      RegisterGameScenes(world);
      world.Scenes().Load(FirstSceneName());
      AutoplayOptions options;
      options.days = static_cast<int>(state.range(0));
      options.dataDirectory = directory;
      if (RunAutoplay(world, options) != 0) state.SkipWithError("the autoplay did not finish its levels");
      gameSeconds += world.Time().time;
      frames += static_cast<double>(world.Time().frameCount);
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  std::filesystem::remove_all(directory);
  state.counters["us_per_frame"] = wallSeconds * 1e6 / frames;
  state.counters["game_time_per_wall_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(AutoplayDays)->Arg(2)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
