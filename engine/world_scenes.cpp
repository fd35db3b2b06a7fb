// Scene switching: objects kept across loads, the deferred load at the end of the
// frame, and asynchronous loads with their progress.
#include <algorithm>
#include <exception>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "engine/world_internal.h"

namespace engine {

// Keeps the whole tree the object belongs to, by moving its root to the survivors scene, which
// SwitchScene does not empty.
void World::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  if (root->OwnerScene() == survivors_.get()) return;
  Scene* from = root->OwnerScene();
  if (from != activeScene_.get()) {
    DebugLog::Error("Only objects of the loaded scene can be kept across loads: '" + object.Path() + "'");
    return;
  }
  auto found = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
  // Ownership moves first; the emptied place is then erased, so the old scene's teardown no longer
  // meets this root.
  survivors_->roots_.push_back(std::move(*found));
  from->roots_.erase(found);
  root->MoveToScene(survivors_.get());
}

bool World::IsKeptAcrossLoads(const SceneObject& object) const { return object.OwnerScene() == survivors_.get(); }

// The new scene is built inside Build, so its components wake only after the builder has returned,
// and the listeners hear of it after that.
void World::SwitchScene(const SceneDirector::Entry& entry) {
  Scene& old = *activeScene_;
  while (!old.roots_.empty()) DestroyNow(*old.roots_.back());
  ProcessDestroys();
  // ProcessDestroys returns early when nothing was queued, and the roots above were destroyed
  // directly, so the cleanup is done here too. Compact goes first: it drops the plain pointers to
  // dead components before their memory is freed.
  Compact();
  deadComponents_.clear();
  deadObjects_.clear();
  activeScene_ = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
  Build([&] { entry.builder(*activeScene_); }, nullptr);
  for (auto& listener : scenes_.loaded) {
    try {
      listener(*activeScene_);
    } catch (const std::exception& error) {
      DebugLog::Error(std::string("A scene-loaded listener failed: ") + error.what());
    }
  }
}

void World::ProcessSceneLoads() {
  if (scenes_.pendingLoad_) {
    const std::string name = *scenes_.pendingLoad_;
    // Cleared before the switch, so a load requested while the new scene is built or wakes is kept
    // for the next frame.
    scenes_.pendingLoad_.reset();
    if (const SceneDirector::Entry* entry = scenes_.Find(name)) SwitchScene(*entry);
  }
  // With asyncLoadFrames at 3 each frame adds 0.3 and the third reaches 0.9, where the load waits
  // for allowSceneActivation. The lower bound of 1 prevents a division by zero.
  const float stepSize = 0.9f / static_cast<float>(std::max(1, scenes_.asyncLoadFrames));
  // A copy, because the loop erases from the original and callbacks may change it.
  std::vector<std::shared_ptr<AsyncLoad>> loads = scenes_.asyncLoads_;
  for (auto& load : loads) {
    load->progress = std::min(0.9f, load->progress + stepSize);
    if (load->progress + 1e-6f < 0.9f || !load->allowSceneActivation) continue;
    load->progress = 0.9f;
    std::erase(scenes_.asyncLoads_, load);
    if (const SceneDirector::Entry* entry = scenes_.Find(load->sceneName)) SwitchScene(*entry);
    load->progress = 1.0f;
    load->isDone = true;
    for (auto& done : load->completed) {
      try {
        done();
      } catch (const std::exception& error) {
        DebugLog::Error(std::string("A scene-load completion failed: ") + error.what());
      }
    }
    break;  // one scene switch per frame
  }
}

}  // namespace engine
