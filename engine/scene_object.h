#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace engine {

class Scene;
class World;

// A node of a scene: a name, a tag, a layer, an active flag, a transform, ordered
// children and components. Scenes own their root objects; objects own the rest.
class SceneObject : public Handleable {
 public:
  SceneObject(World& world, Scene* scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform transform;

  SceneObject* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Out of range gives nullptr and an error line.
  SceneObject* Child(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  SceneObject* FindChild(std::string_view nameOrPath) const;
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  SceneObject& CreateChild(std::string name);
  bool IsChildOf(const SceneObject& ancestor) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }

  // Runs the named method on every component whose table has it; when none has it,
  // an error line says so and nothing else happens.
  void Send(std::string_view name, const MessageArg& arg = {});

  World& GetWorld() const { return world_; }
  Scene* OwnerScene() const { return scene_; }
  uint64_t Serial() const { return serial_; }
  bool IsDestroyPending() const { return destroyPending_; }

  // "<name> (SceneObject)": the printed form of an object, which saved keys depend on.
  std::string Describe() const;
  // Names from the root down, joined by '/'.
  std::string Path() const;

 private:
  friend class World;
  friend class Scene;

  Component& Attach(std::unique_ptr<Component> component);
  void RefreshActivity(bool parentActive);
  void MoveToScene(Scene* scene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  template <class T>
  bool MayHold() const;

  World& world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  uint64_t serial_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The kinds of every component this object has held; one removed leaves its bit, which
  // only means a search that finds nothing.
  uint32_t kinds_ = 0;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be added to objects");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  Attach(std::move(component));
  return added;
}

// A component class of one of the engine's kinds: an object that never held one is
// not searched for it.
template <class T>
concept OfComponentKind = requires { { T::kKind } -> std::convertible_to<uint32_t>; };

template <class T>
bool SceneObject::MayHold() const {
  if constexpr (OfComponentKind<T>) return (kinds_ & T::kKind) != 0;
  return true;
}

template <class T>
T* SceneObject::GetComponent() const {
  if (!MayHold<T>()) return nullptr;
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  if (!MayHold<T>()) return found;
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  return found;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (MayHold<T>()) {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        out.push_back(typed);
        if (firstOnly) return;
      }
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* object = this; object; object = object->parent_)
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
