#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/dispatcher.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/scene_director.h"
#include "engine/templates.h"

namespace engine {

class Component;
class SceneObject;
class SettingsStore;

// An engine service that lives as long as its world (physics, audio, UI, tweens...).
// Made on first use; it may hook into the frame with AddSystem from its constructor.
// Modules outlive every object, so components may unregister from them when destroyed.
class WorldModule {
 public:
  virtual ~WorldModule() = default;
};

// Where engine services and kits hook into the frame, in this order within a frame.
enum class FramePhase {
  AfterInput,     // the input snapshot is fresh (UI hit testing)
  BeforeStep,     // starts have run (fixed steps, contacts)
  AfterStep,      // steps, routines and delayed calls have run (animators, tweens, audio)
  AfterLateStep,  // late steps have run (cameras follow, then rendering)
  EndOfFrame,     // after end-of-frame routines, before destruction and scene loads
};

// Everything one run of the game has: the clock, chance, input, scenes, templates,
// the settings store, the device, and the objects of the loaded scene. One world is
// current at a time; tests make a fresh one for each case.
class World {
 public:
  struct Options {
    std::filesystem::path dataDirectory;  // empty: settings kept in memory only
    uint64_t seed = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
  };

  explicit World(Options options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  Clock& Time() { return clock_; }
  const Clock& Time() const { return clock_; }
  Random& Rng() { return random_; }
  InputState& Input() { return input_; }
  void SetInputSource(InputSource* source) { inputSource_ = source; }
  ScriptedInput& Script() { return scriptedInput_; }
  SceneDirector& Scenes() { return scenes_; }
  TemplateLibrary& Templates() { return templates_; }
  SettingsStore& Settings() { return *settings_; }
  Device& Platform() { return device_; }
  MainLoopDispatcher& Dispatcher() { return dispatcher_; }
  const std::filesystem::path& DataDirectory() const { return options_.dataDirectory; }

  // The loaded scene; before any load, an empty scene with no name and index -1.
  Scene& ActiveScene() { return *activeScene_; }
  SceneObject& CreateObject(std::string name);
  SceneObject* FindObject(std::string_view name) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const;

  // Moves a root object (or the root of a child's tree) out of the scene so that loads
  // leave it alive.
  void KeepAcrossLoads(SceneObject& object);
  bool IsKeptAcrossLoads(const SceneObject& object) const;

  // Destruction happens at the end of the frame, or once a delay of game time has
  // passed; asking twice changes nothing.
  void Destroy(SceneObject& object, double delaySeconds = 0.0);
  void Destroy(Component& component, double delaySeconds = 0.0);

  // Runs one frame of the given real length (the fixed step when omitted).
  void Frame();
  void Frame(double realDelta);

  void AddSystem(FramePhase phase, std::function<void()> system);

  // The world's one instance of a module type, made on first use as M(World&).
  template <class M>
  M& Module();

  void SendApplicationFocus(bool focused);
  void SendApplicationPause(bool paused);

  // Internal to the engine: component life cycle.
  void OnComponentAttached(Component& component);
  void OnActivityChanged(SceneObject& object, bool nowActive);
  void OnEnabledChanged(Component& component);
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Component& owner, RoutineId id);
  void StopRoutinesOf(Component& owner);
  bool IsRoutineRunning(const Component& owner, RoutineId id) const;
  void ScheduleCall(Component& owner, std::string name, double delay, double interval);
  void CancelCalls(Component& owner, std::string_view name);
  bool IsCallPending(const Component& owner, std::string_view name) const;
  bool IsBuilding() const { return buildDepth_ > 0; }
  uint64_t NextSerial() { return ++serial_; }
  // Counts every change of a transform or a collider's shape, so that what is derived
  // from where things are (the physics' world shapes) knows when to look again.
  void NotePoseChange() { ++poseChanges_; }
  uint64_t PoseChanges() const { return poseChanges_; }
  Scene& PrototypeHolder() { return *prototypes_; }
  // Builds objects without waking them, then wakes the whole tree at once, so that a
  // component's wake can reach its siblings and children. A builder that throws gets
  // one error line; the tree under root (when given) is then destroyed before anything
  // in it wakes, and the answer is false.
  bool Build(const std::function<void()>& build, SceneObject* root);

 private:
  struct RoutineSlot;
  struct PendingCall;
  struct TimedDestroy;

  void RunStarts();
  void RunSteps(bool late);
  void RunRoutines(bool endOfFrame);
  void RunCalls();
  void RunSystems(FramePhase phase);
  void MergeIncoming();
  void ProcessDestroys();
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void ProcessSceneLoads();
  void SwitchScene(const SceneDirector::Entry& entry);
  void WakeTree(SceneObject& root);
  void Activate(Component& component);
  static bool RunsBefore(const Component* a, const Component* b);
  void Bury(Component& component);
  // A component's routines and calls end and its handles read empty; no hooks.
  void Forget(Component& component);
  std::unique_ptr<SceneObject> Unlink(SceneObject& object);
  void Compact();
  template <class F>
  void Guard(Component& component, const char* hook, F&& call);
  template <class F>
  void ForEachObject(F&& visit) const;

  Options options_;
  Clock clock_;
  Random random_;
  InputState input_;
  ScriptedInput scriptedInput_;
  InputSource* inputSource_ = &scriptedInput_;
  SceneDirector scenes_;
  TemplateLibrary templates_;
  std::unique_ptr<SettingsStore> settings_;
  Device device_;
  MainLoopDispatcher dispatcher_;
  uint64_t serial_ = 0;
  uint64_t poseChanges_ = 0;
  int buildDepth_ = 0;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> prototypes_;

  std::vector<Component*> ordered_;
  std::vector<Component*> incoming_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> buildWake_;
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  RoutineId nextRoutineId_ = 0;
  std::vector<std::unique_ptr<PendingCall>> calls_;
  std::vector<Ref<SceneObject>> objectsToDestroy_;
  std::vector<Ref<Component>> componentsToDestroy_;
  std::vector<std::unique_ptr<TimedDestroy>> timedDestroys_;
  // A deque, since a module made during a frame adds its system while the list runs.
  std::deque<std::function<void()>> systems_[5];
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldModule>>> modules_;
  World* previous_ = nullptr;
};

template <class M>
M& World::Module() {
  const std::type_index key(typeid(M));
  for (auto& [type, module] : modules_)
    if (type == key) return static_cast<M&>(*module);
  auto made = std::make_unique<M>(*this);
  M& placed = *made;
  modules_.emplace_back(key, std::move(made));
  return placed;
}

template <class F>
void World::ForEachObject(F&& visit) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
    visit(object);
    for (const auto& child : object.Children()) walk(*child);
  };
  for (const Scene* scene : {activeScene_.get(), survivors_.get()})
    for (const auto& root : scene->Roots()) walk(*root);
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
  std::vector<T*> found;
  ForEachObject([&](SceneObject& object) {
    if (object.IsDestroyPending() || (!includeInactive && !object.ActiveInHierarchy())) return;
    for (T* component : object.GetComponents<T>()) found.push_back(component);
  });
  return found;
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
  auto all = FindAll<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine

#include "engine/scene_object.h"
