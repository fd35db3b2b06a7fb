// One frame, phase by phase: input, starts, steps, routines, calls, late steps and
// the end of the frame; and the application's focus and pause events.
#include <algorithm>
#include <exception>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "engine/world_internal.h"

namespace engine {

namespace {
// A Start hook may wake components that queue starts of their own; each pass takes one such wave.
// What is still queued after the last pass stays in startQueue_ for the next frame.
constexpr int kMaxStartPasses = 16;
}  // namespace

void World::Frame() { Frame(clock_.fixedDeltaTime); }

// Starts come before steps because RunSteps passes over components that have not started. The
// previous current world is put back at the end, so one world's frame may run inside another's.
void World::Frame(double realDelta) {
  World*& current = CurrentWorldSlot();
  World* before = current;
  current = this;
  clock_.Advance(realDelta);
  dispatcher_.RunPending();
  input_.BeginFrame(inputSource_ ? inputSource_->Collect() : std::vector<FingerEvent>{});
  RunSystems(FramePhase::AfterInput);
  RunStarts();
  RunSystems(FramePhase::BeforeStep);
  RunSteps(false);
  RunRoutines(false);
  RunCalls();
  RunSystems(FramePhase::AfterStep);
  RunSteps(true);
  RunSystems(FramePhase::AfterLateStep);
  RunRoutines(true);
  RunSystems(FramePhase::EndOfFrame);
  // Destruction waits until the frame's hooks, routines and calls are over, and comes before a
  // scene load builds anything new.
  ProcessDestroys();
  ProcessSceneLoads();
  settings_->CommitFrame();
  current = before;
}

void World::AddSystem(FramePhase phase, std::function<void()> system) {
  systems_[static_cast<int>(phase)].push_back(std::move(system));
}

// Each system has its own try block, so one that throws does not keep the next ones from running.
void World::RunSystems(FramePhase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      list[i]();
    } catch (const std::exception& error) {
      DebugLog::Error(std::string("Engine system failed: ") + error.what());
    } catch (...) {
      // Escaping the frame would leave this world current and the frame half run.
      DebugLog::Error("Engine system failed with an exception of unknown type");
    }
  }
}

// Relies on ordered_ being sorted by RunsBefore already: only the newcomers are sorted, then the
// two runs are merged. With orders 0 and 5 in place and 3 arriving, the result is 0, 3, 5.
void World::MergeIncoming() {
  if (incoming_.empty()) return;
  auto before = RunsBefore;
  std::stable_sort(incoming_.begin(), incoming_.end(), before);
  const size_t middle = ordered_.size();
  ordered_.insert(ordered_.end(), incoming_.begin(), incoming_.end());
  std::inplace_merge(ordered_.begin(), ordered_.begin() + static_cast<std::ptrdiff_t>(middle), ordered_.end(), before);
  incoming_.clear();
}

void World::RunStarts() {
  for (int pass = 0; pass < kMaxStartPasses && !startQueue_.empty(); ++pass) {
    std::vector<Component*> queue;
    // Start hooks append to the emptied startQueue_, not to the list being walked.
    queue.swap(startQueue_);
    std::stable_sort(queue.begin(), queue.end(), RunsBefore);
    for (Component* component : queue) {
      // Cleared before the checks, so a component skipped here as disabled can be queued again
      // when it is enabled.
      component->startQueued_ = false;
      if (component->started_ || component->destroyPending_ || component->Object().IsDestroyPending()) continue;
      if (!component->IsActiveAndEnabled()) continue;  // queued again when it is switched on
      // Set before the hook: a Start that switches its own component off and on must not queue a
      // second start.
      component->started_ = true;
      Guard(*component, "Start", [&] { component->Start(); });
    }
  }
}

// Components woken by a step land in incoming_, so ordered_ does not grow under the loop. The late
// pass merges them but skips them as not started; their first Step comes next frame at the
// earliest.
void World::RunSteps(bool late) {
  MergeIncoming();
  const size_t count = ordered_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = ordered_[i];
    if (late ? component->lateStepsNothing_ : component->stepsNothing_) continue;
    if (!component->started_ || !component->enabled_ || component->destroyPending_) continue;
    const SceneObject& object = *component->object_;
    if (!object.activeInHierarchy_ || object.destroyPending_) continue;
    if (late) Guard(*component, "LateStep", [&] { component->LateStep(); });
    else Guard(*component, "Step", [&] { component->Step(); });
  }
}

// Unlike steps, this also reaches components that are disabled, inactive or not yet started; being
// awake is enough. The loop walks a copy, and the IsAlive check passes over those an earlier hook
// has killed.
void World::SendApplicationFocus(bool focused) {
  MergeIncoming();
  std::vector<Component*> all = ordered_;
  for (Component* component : all)
    if (component->IsAlive() && component->woken_)
      Guard(*component, "OnApplicationFocus", [&] { component->OnApplicationFocus(focused); });
}

void World::SendApplicationPause(bool paused) {
  MergeIncoming();
  std::vector<Component*> all = ordered_;
  for (Component* component : all)
    if (component->IsAlive() && component->woken_)
      Guard(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
}

}  // namespace engine
