#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

// The objects of one loaded scene (or of the engine's own holders: the objects that
// survive loads, and the inactive instances of templates).
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene();

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  World& GetWorld() const { return world_; }

  SceneObject& CreateObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  SceneObject* FindObject(std::string_view name) const;

 private:
  friend class SceneObject;
  friend class World;

  World& world_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous load in flight: progress climbs from 0 to 0.9 over a few frames,
// then the scene is switched in at the end of a frame (when activation is allowed)
// and the load reads done with progress 1.
struct AsyncLoad {
  std::string sceneName;
  int buildIndex = -1;
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
  std::vector<std::function<void()>> completed;
};

}  // namespace engine
