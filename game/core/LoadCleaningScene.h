#pragma once

#include "game/core/OwnSceneLoader.h"

// The way into the soap bath.
class LoadCleaningScene : public OwnSceneLoader {
 public:
  LoadCleaningScene() : OwnSceneLoader("CleaningScene") {}
  void CleaningScene() { Load(); }

  const engine::MessageTable& Messages() const override;
};
