/*
 * Keeps the object tree consistent: who owns whom, which scene each object belongs to, and whether
 * it is active. Every object sits in exactly one owning list, its parent's children or its scene's
 * roots, and reparenting moves it between them. Activity is cached per object and pushed down the
 * tree by RefreshActivity, which tells the world of each change; the hooks run there may alter the
 * tree, so state is settled before they are called. Components are attached and messaged here too.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <exception>

#include "engine/debug_log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : transform(*this, world), world_(world), scene_(scene), name_(std::move(name)), serial_(world.NextSerial()) {}

SceneObject::~SceneObject() {
  MarkDead();
  // Components go in the order they were attached, while the name, transform and children still
  // exist.
  for (auto& component : components_) component.reset();
}

std::string SceneObject::Describe() const { return name_ + " (SceneObject)"; }

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to switch it off, so it counts as being under an active one.
  RefreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActivity(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Stopping here spares the subtree: a child switched off by itself stays off whatever its parent
  // does, and nothing below it changes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  world_.OnActivityChanged(*this, now);
  // A hook that moved this object or switched it back has passed its own change on.
  if (activeInHierarchy_ != now) return;
  // A child's hook may take it out of this object or add new ones: walk the children as
  // they were, and tell only those still here.
  std::vector<Ref<SceneObject>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(child.get());
  for (const auto& ref : children) {
    SceneObject* child = ref.Get();
    // Passes the current flag rather than the earlier result, since the hook of a previous child
    // may have switched this object again.
    if (child && child->parent_ == this) child->RefreshActivity(activeInHierarchy_);
  }
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    DebugLog::Error("'" + Path() + "' has no child at index " + std::to_string(index));
    return nullptr;
  }
  return children_[static_cast<size_t>(index)].get();
}

// Follows the first child matching each name and never backtracks: with two children "a" where
// only the second holds "b", "a/b" finds nothing. Inactive children count. An empty path gives
// nullptr, and a trailing slash is ignored.
SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
  const SceneObject* current = this;
  while (current && !nameOrPath.empty()) {
    const size_t slash = nameOrPath.find('/');
    const std::string_view part = nameOrPath.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    current = next;
    nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

// The walk starts at the parent, so an object is not its own child; SetParent has to test that
// case separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* object = parent_; object; object = object->parent_)
    if (object == &ancestor) return true;
  return false;
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(world_, scene_, std::move(name));
  child->parent_ = this;
  // The flag is copied without telling the world, as a new object has no components yet.
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  return *children_.back();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    DebugLog::Error("Cannot put '" + Path() + "' under itself");
    return;
  }
  // The world pose is read before the links change, while it still reflects the old parent.
  const Vec3 worldPosition = transform.Position();
  const Quat worldRotation = transform.Rotation();
  const Vec3 worldScale = transform.LossyScale();

  auto& fromList = parent_ ? parent_->children_ : scene_->roots_;
  auto found = std::find_if(fromList.begin(), fromList.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise destroy this object.
  std::unique_ptr<SceneObject> self = std::move(*found);
  fromList.erase(found);

  parent_ = parent;
  if (parent && parent->scene_ != scene_) MoveToScene(parent->scene_);
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    // An object without a parent becomes the last root of the scene it is already in.
    scene_->roots_.push_back(std::move(self));
  }
  transform.ParentChanged();
  if (keepWorldPose) {
    transform.SetPosition(worldPosition);
    transform.SetRotation(worldRotation);
    const Vec3 parentScale = parent ? parent->transform.LossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0 it stays
    // 6 instead of dividing by zero.
    const auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform.SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                             safeDivide(worldScale.z, parentScale.z)});
  }
  // Comes last so that activity hooks find the object in its new list with its pose set.
  RefreshActivity(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::MoveToScene(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->MoveToScene(scene);
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  std::unique_ptr<SceneObject> self = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B, C,
  // then inserts at the end.
  list.insert(list.begin() + to, std::move(self));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.object_ = this;
  added.serial_ = world_.NextSerial();
  added.order_ = added.ExecutionOrder();
  kinds_ |= added.Kinds();
  components_.push_back(std::move(component));
  // The world is told only once the owner, serial, order and kind bits are set and the component
  // is in the list.
  world_.OnComponentAttached(added);
  return added;
}

void SceneObject::Send(std::string_view name, const MessageArg& arg) {
  bool received = false;
  // Indexing and rereading the size lets a handler add components: the vector may reallocate, and
  // the newcomers get the message too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i].get();
    const MessageHandler* handler = component->Messages().Find(name);
    if (!handler) continue;
    // Set before the call, so a handler that throws still counts as a receiver; its exception is
    // logged and the remaining components are still reached.
    received = true;
    try {
      (*handler)(*component, arg);
    } catch (const std::exception& error) {
      DebugLog::Error("Exception in message '" + std::string(name) + "' of " + component->TypeName() + " on '" +
                      Path() + "': " + error.what());
    }
  }
  if (!received) DebugLog::Error("Message '" + std::string(name) + "' on '" + Path() + "' has no receiver");
}

}  // namespace engine
