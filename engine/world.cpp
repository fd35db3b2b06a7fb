#include "engine/world.h"

#include <algorithm>
#include <exception>

#include "engine/debug_log.h"
#include "engine/hook_guard.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"

namespace engine {

namespace {
thread_local World* current = nullptr;
// Clocks are sums of float steps; a wait that is due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-7;
constexpr int kMaxStartPasses = 16;

}  // namespace

bool World::RunsBefore(const Component* a, const Component* b) {
  if (a->order_ != b->order_) return a->order_ < b->order_;
  if (a->object_->Serial() != b->object_->Serial()) return a->object_->Serial() < b->object_->Serial();
  return a->serial_ < b->serial_;
}

struct World::RoutineSlot {
  Component* owner;
  RoutineId id;
  Routine routine;
  bool stopped = false;
  bool running = false;
};

struct World::PendingCall {
  Component* owner;
  std::string name;
  double due;
  double interval;  // below 0: once
  bool cancelled = false;
};

struct World::TimedDestroy {
  Ref<SceneObject> object;
  Ref<Component> component;
  double due;
};

World::World(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      templates_(*this),
      activeScene_(std::make_unique<Scene>(*this, "", -1)),
      survivors_(std::make_unique<Scene>(*this, "(kept across loads)", -1)),
      prototypes_(std::make_unique<Scene>(*this, "(templates)", -1)) {
  clock_.fixedDeltaTime = options_.fixedDeltaTime;
  settings_ = options_.dataDirectory.empty() ? SettingsStore::InMemory()
                                             : std::make_unique<SettingsStore>(options_.dataDirectory);
  previous_ = current;
  current = this;
}

World::~World() {
  // Tear down with hooks, as a quitting game would, while this world is still current.
  World* before = current;
  current = this;
  for (Scene* scene : {activeScene_.get(), survivors_.get()}) {
    while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
  }
  Compact();
  deadComponents_.clear();
  deadObjects_.clear();
  routines_.clear();
  prototypes_.reset();
  // Last, in reverse order of making, since later modules may use earlier ones.
  while (!modules_.empty()) modules_.pop_back();
  settings_->Save();
  current = before == this ? previous_ : before;
}

World& World::Current() {
  if (!current) throw MissingObject("no world is running");
  return *current;
}

World* World::CurrentOrNull() { return current; }

SceneObject& World::CreateObject(std::string name) { return activeScene_->CreateObject(std::move(name)); }

SceneObject* World::FindObject(std::string_view name) const {
  if (SceneObject* found = activeScene_->FindObject(name)) return found;
  return survivors_->FindObject(name);
}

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
  survivors_->roots_.push_back(std::move(*found));
  from->roots_.erase(found);
  root->MoveToScene(survivors_.get());
}

bool World::IsKeptAcrossLoads(const SceneObject& object) const { return object.OwnerScene() == survivors_.get(); }

template <class F>
void World::Guard(Component& component, const char* hook, F&& call) {
  GuardHook(component, hook, std::forward<F>(call));
}

// ---- life cycle -------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
  if (IsBuilding()) {
    buildWake_.push_back(&component);
    return;
  }
  if (component.Object().ActiveInHierarchy()) Activate(component);
}

void World::Activate(Component& component) {
  component.woken_ = true;
  incoming_.push_back(&component);
  Guard(component, "Wake", [&] { component.Wake(); });
  if (component.destroyPending_ || component.Object().IsDestroyPending()) return;
  if (component.enabled_ && component.Object().ActiveInHierarchy()) {
    Guard(component, "OnEnabled", [&] { component.OnEnabled(); });
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.push_back(&component);
    }
  }
}

void World::Build(const std::function<void()>& build, SceneObject* root) {
  (void)root;
  ++buildDepth_;
  try {
    build();
  } catch (const std::exception& error) {
    DebugLog::Error(std::string("Building objects failed: ") + error.what());
  }
  --buildDepth_;
  if (buildDepth_ > 0) return;
  std::vector<Component*> waking;
  waking.swap(buildWake_);
  std::stable_sort(waking.begin(), waking.end(), RunsBefore);
  for (Component* component : waking)
    if (!component->woken_ && component->Object().ActiveInHierarchy()) Activate(*component);
}

void World::OnActivityChanged(SceneObject& object, bool nowActive) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (nowActive) {
      if (!component.woken_) {
        if (IsBuilding()) buildWake_.push_back(&component);
        else Activate(component);
      } else if (component.enabled_) {
        Guard(component, "OnEnabled", [&] { component.OnEnabled(); });
        if (!component.started_ && !component.startQueued_) {
          component.startQueued_ = true;
          startQueue_.push_back(&component);
        }
      }
    } else {
      if (component.woken_ && component.enabled_) Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
      StopRoutinesOf(component);
    }
  }
}

void World::OnEnabledChanged(Component& component) {
  if (!component.woken_ || !component.Object().ActiveInHierarchy()) return;
  if (component.enabled_) {
    Guard(component, "OnEnabled", [&] { component.OnEnabled(); });
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.push_back(&component);
    }
  } else {
    Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
  }
}

// ---- the frame ----------------------------------------------------------------

void World::Frame() { Frame(clock_.fixedDeltaTime); }

void World::Frame(double realDelta) {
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
  ProcessDestroys();
  ProcessSceneLoads();
  settings_->CommitFrame();
  current = before;
}

void World::AddSystem(FramePhase phase, std::function<void()> system) {
  systems_[static_cast<int>(phase)].push_back(std::move(system));
}

void World::RunSystems(FramePhase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      list[i]();
    } catch (const std::exception& error) {
      DebugLog::Error(std::string("Engine system failed: ") + error.what());
    }
  }
}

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
    queue.swap(startQueue_);
    std::stable_sort(queue.begin(), queue.end(), RunsBefore);
    for (Component* component : queue) {
      component->startQueued_ = false;
      if (component->started_ || component->destroyPending_ || component->Object().IsDestroyPending()) continue;
      if (!component->IsActiveAndEnabled()) continue;  // queued again when it is switched on
      component->started_ = true;
      Guard(*component, "Start", [&] { component->Start(); });
    }
  }
}

void World::RunSteps(bool late) {
  MergeIncoming();
  const size_t count = ordered_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = ordered_[i];
    if (!component->started_ || !component->enabled_ || component->destroyPending_) continue;
    const SceneObject& object = *component->object_;
    if (!object.activeInHierarchy_ || object.destroyPending_) continue;
    if (late) Guard(*component, "LateStep", [&] { component->LateStep(); });
    else Guard(*component, "Step", [&] { component->Step(); });
  }
}

// ---- routines and calls by name ----------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  if (!owner.Object().ActiveInHierarchy()) {
    DebugLog::Error("Cannot start a routine on " + owner.TypeName() + " of '" + owner.Object().Path() +
                    "': the object is inactive");
    return 0;
  }
  auto slot = std::make_unique<RoutineSlot>(RoutineSlot{&owner, ++nextRoutineId_, std::move(routine)});
  RoutineSlot& placed = *slot;
  routines_.push_back(std::move(slot));
  placed.running = true;
  placed.routine.ResumeLeaf();
  placed.running = false;
  if (placed.routine.Finished() || placed.stopped) {
    if (auto failure = placed.routine.Promise().failure) {
      Guard(owner, "a routine", [&] { std::rethrow_exception(failure); });
    }
    placed.stopped = true;
    placed.routine = Routine();
  }
  return placed.id;
}

void World::StopRoutine(Component& owner, RoutineId id) {
  for (auto& slot : routines_)
    if (slot->owner == &owner && slot->id == id && !slot->stopped) {
      slot->stopped = true;
      if (!slot->running) slot->routine = Routine();
    }
}

void World::StopRoutinesOf(Component& owner) {
  for (auto& slot : routines_)
    if (slot->owner == &owner && !slot->stopped) {
      slot->stopped = true;
      if (!slot->running) slot->routine = Routine();
    }
}

bool World::IsRoutineRunning(const Component& owner, RoutineId id) const {
  for (const auto& slot : routines_)
    if (slot->owner == &owner && slot->id == id) return !slot->stopped;
  return false;
}

void World::RunRoutines(bool endOfFrame) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.stopped) continue;
    const RoutineWait& wait = slot.routine.Promise().wait;
    using Kind = RoutineWait::Kind;
    if ((wait.kind == Kind::EndOfFrame) != endOfFrame) continue;
    if (!endOfFrame && clock_.frameCount <= wait.suspendedFrame) continue;
    bool due = true;
    if (wait.kind == Kind::GameSeconds) due = clock_.time + kTimeEpsilon >= wait.deadline;
    else if (wait.kind == Kind::RealSeconds) due = clock_.unscaledTime + kTimeEpsilon >= wait.deadline;
    else if (wait.kind == Kind::Until) {
      due = false;
      bool failed = true;
      Guard(*slot.owner, "a routine's wait", [&] {
        due = wait.condition && wait.condition();
        failed = false;
      });
      if (failed) {
        slot.stopped = true;
        slot.routine = Routine();
        continue;
      }
    }
    if (!due) continue;
    slot.running = true;
    slot.routine.ResumeLeaf();
    slot.running = false;
    if (slot.routine.Finished()) {
      if (auto failure = slot.routine.Promise().failure)
        Guard(*slot.owner, "a routine", [&] { std::rethrow_exception(failure); });
      slot.stopped = true;
    }
    if (slot.stopped) slot.routine = Routine();
  }
  std::erase_if(routines_, [](const auto& slot) { return slot->stopped && !slot->running; });
}

void World::ScheduleCall(Component& owner, std::string name, double delay, double interval) {
  if (!owner.Messages().Find(name)) {
    DebugLog::Error(owner.TypeName() + " on '" + owner.Object().Path() + "' has no method '" + name + "' to call");
    return;
  }
  const double safeDelay = std::isfinite(delay) && delay > 0.0 ? delay : 0.0;
  calls_.push_back(std::make_unique<PendingCall>(PendingCall{&owner, std::move(name), clock_.time + safeDelay, interval}));
}

void World::CancelCalls(Component& owner, std::string_view name) {
  for (auto& call : calls_)
    if (call->owner == &owner && (name.empty() || call->name == name)) call->cancelled = true;
}

bool World::IsCallPending(const Component& owner, std::string_view name) const {
  for (const auto& call : calls_)
    if (!call->cancelled && call->owner == &owner && (name.empty() || call->name == name)) return true;
  return false;
}

void World::RunCalls() {
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    PendingCall& call = *calls_[i];
    if (call.cancelled || clock_.time + kTimeEpsilon < call.due) continue;
    if (call.interval >= 0.0) call.due = clock_.time + call.interval;
    else call.cancelled = true;
    Component& owner = *call.owner;
    if (owner.destroyPending_) continue;
    const std::string name = call.name;  // the call may schedule more and move the list
    Guard(owner, ("call of " + name).c_str(), [&] { owner.Receive(name); });
  }
  std::erase_if(calls_, [](const auto& call) { return call->cancelled; });
}

// ---- destruction and loads --------------------------------------------------

void World::Destroy(SceneObject& object, double delaySeconds) {
  if (object.OwnerScene() == prototypes_.get()) {
    DebugLog::Error("A template's own instance cannot be destroyed: '" + object.Path() + "'");
    return;
  }
  if (std::isfinite(delaySeconds) && delaySeconds > 0.0) {
    timedDestroys_.push_back(std::make_unique<TimedDestroy>(TimedDestroy{&object, nullptr, clock_.time + delaySeconds}));
    return;
  }
  if (object.destroyPending_) return;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.destroyPending_ = true;
    for (const auto& child : o.children_) mark(*child);
  };
  mark(object);
  objectsToDestroy_.emplace_back(&object);
}

void World::Destroy(Component& component, double delaySeconds) {
  if (std::isfinite(delaySeconds) && delaySeconds > 0.0) {
    timedDestroys_.push_back(std::make_unique<TimedDestroy>(TimedDestroy{nullptr, &component, clock_.time + delaySeconds}));
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentsToDestroy_.emplace_back(&component);
}

void World::Bury(Component& component) {
  if (component.woken_ && component.enabled_ && component.Object().ActiveInHierarchy())
    Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
  if (component.woken_) Guard(component, "OnDestroyed", [&] { component.OnDestroyed(); });
  StopRoutinesOf(component);
  CancelCalls(component, {});
  component.destroyPending_ = true;
  component.MarkDead();
}

void World::DestroyNow(Component& component) {
  if (!component.IsAlive()) return;
  Bury(component);
  auto& list = component.Object().components_;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (found == list.end()) return;
  deadComponents_.push_back(std::move(*found));
  list.erase(found);
}

void World::DestroyNow(SceneObject& object) {
  if (!object.IsAlive()) return;
  std::vector<SceneObject*> tree;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    o.destroyPending_ = true;
    tree.push_back(&o);
    for (const auto& child : o.children_) collect(*child);
  };
  collect(object);
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& component = *o->components_[i];
      if (component.woken_ && component.enabled_ && o->activeInHierarchy_)
        Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
    }
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& component = *o->components_[i];
      if (component.woken_) Guard(component, "OnDestroyed", [&] { component.OnDestroyed(); });
      StopRoutinesOf(component);
      CancelCalls(component, {});
      component.destroyPending_ = true;
      component.MarkDead();
    }
  for (SceneObject* o : tree) o->MarkDead();
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (found == list.end()) return;
  deadObjects_.push_back(std::move(*found));
  list.erase(found);
}

void World::Compact() {
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  std::erase_if(ordered_, dead);
  std::erase_if(incoming_, dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(buildWake_, dead);
  std::erase_if(routines_, [](const auto& slot) { return !slot->owner->IsAlive() && !slot->running; });
  std::erase_if(calls_, [](const auto& call) { return !call->owner->IsAlive(); });
}

void World::ProcessDestroys() {
  for (auto& timed : timedDestroys_) {
    if (clock_.time + kTimeEpsilon < timed->due) continue;
    if (SceneObject* object = timed->object.Get()) Destroy(*object);
    if (Component* component = timed->component.Get()) Destroy(*component);
    timed->due = -1.0;
  }
  std::erase_if(timedDestroys_, [](const auto& timed) { return timed->due < 0.0; });

  bool any = false;
  // A destroy hook may destroy more; keep going until nothing is left to do.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    any = true;
    std::vector<Ref<Component>> components;
    components.swap(componentsToDestroy_);
    for (auto& ref : components)
      if (Component* component = ref.Get()) DestroyNow(*component);
    std::vector<Ref<SceneObject>> objects;
    objects.swap(objectsToDestroy_);
    for (auto& ref : objects)
      if (SceneObject* object = ref.Get()) DestroyNow(*object);
  }
  if (!any) return;
  Compact();
  deadComponents_.clear();
  deadObjects_.clear();
}

void World::SwitchScene(const SceneDirector::Entry& entry) {
  Scene& old = *activeScene_;
  while (!old.roots_.empty()) DestroyNow(*old.roots_.back());
  ProcessDestroys();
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
    scenes_.pendingLoad_.reset();
    if (const SceneDirector::Entry* entry = scenes_.Find(name)) SwitchScene(*entry);
  }
  const float stepSize = 0.9f / static_cast<float>(std::max(1, scenes_.asyncLoadFrames));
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

// ---- application events ---------------------------------------------------------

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
