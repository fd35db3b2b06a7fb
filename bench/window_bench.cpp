#include <benchmark/benchmark.h>

#include <string>

#include "app/window/game_window.h"
#include "engine/texture.h"

namespace {

// One frame at the window's size shown again and again, through each way of showing it;
// the CPU counted is the whole process's, the GL's worker threads included. Needs a
// display (xvfb-run for a virtual one).
void PresentFrame(benchmark::State& state, GameWindow::Presenter presenter) {
  std::string failure;
  auto window = GameWindow::Open({540, 960, presenter}, failure);
  if (!window) {
    state.SkipWithError(("no window: " + failure).c_str());
    return;
  }
  auto frame = engine::Texture::Create(540, 960, "Frame");
  for (int y = 0; y < frame->Height(); ++y)
    for (int x = 0; x < frame->Width(); ++x)
      frame->SetPixel(x, y, engine::Rgba8{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 120, 255});
  for (auto _ : state) window->Present(*frame, false);
  state.SetLabel(window->PresentPath());
}
BENCHMARK_CAPTURE(PresentFrame, AnyRenderer, GameWindow::Presenter::AnyRenderer)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PresentFrame, Cheapest, GameWindow::Presenter::Cheapest)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
