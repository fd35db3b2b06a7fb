#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"

namespace engine {

// The scenes of the build, by name and build index, and the loads asked for.
class SceneDirector {
 public:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };

  void Register(std::string name, int buildIndex, SceneBuilder builder);
  const Entry* Find(std::string_view name) const;
  const Entry* Find(int buildIndex) const;
  int SceneCountInBuild() const;

  // Loads happen at the end of the frame; an unknown scene logs an error and changes nothing.
  void Load(std::string_view name);
  void Load(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadAsync(int buildIndex);

  // Frames an asynchronous load spends climbing to 0.9.
  int asyncLoadFrames = 9;

  // Called once the new scene's objects have woken.
  std::vector<std::function<void(Scene&)>> loaded;

 private:
  friend class World;
  std::shared_ptr<AsyncLoad> Queue(const Entry* entry, bool async);

  std::vector<Entry> entries_;
  std::optional<std::string> pendingLoad_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
};

}  // namespace engine
