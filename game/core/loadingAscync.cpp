#include "game/core/loadingAscync.h"

#include <algorithm>

#include "engine/world.h"

namespace {
// A load reads 0.9 once only its activation is left, which is when the bar should be full.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void loadingAscync::Start() { operation_ = GetWorld().Scenes().LoadAsync(sceneName); }

void loadingAscync::Step() {
  if (!operation_ || operation_->isDone) return;
  if (engine::Image* image = loadingImage.Get())
    image->SetFillAmount(std::clamp(operation_->progress / kLoadedProgress, 0.0f, 1.0f));
}
