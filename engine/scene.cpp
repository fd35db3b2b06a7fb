/*
 * Owns the root objects of a scene and finds active objects by name, descending from each root
 * through its children.
 */
#include "engine/scene.h"

#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because deleting the roots needs the complete SceneObject type, which the header
// only declares.
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<SceneObject>(world_, this, std::move(name)));
  return *roots_.back();
}

SceneObject* Scene::FindObject(std::string_view name) const {
  // Breadth of a scene is small; a plain depth-first walk over active objects will do.
  std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& object) -> SceneObject* {
    // An inactive object, or one waiting to be destroyed, hides its whole subtree, even a child
    // whose name matches.
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return nullptr;
    if (object.Name() == name) return &object;
    for (const auto& child : object.Children())
      if (SceneObject* found = walk(*child)) return found;
    return nullptr;
  };
  for (const auto& root : roots_)
    if (SceneObject* found = walk(*root)) return found;
  return nullptr;
}

}  // namespace engine
