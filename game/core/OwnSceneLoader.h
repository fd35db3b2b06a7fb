#pragma once

#include "engine/component.h"

// Goes to a scene of its own as soon as it starts, or when asked by name. An activity
// that lives in such a scene carries one where it means to leave the salon.
class OwnSceneLoader : public engine::Component {
 protected:
  explicit OwnSceneLoader(const char* scene) : scene_(scene) {}
  void Start() override;
  void Load();

 private:
  const char* scene_;
};
