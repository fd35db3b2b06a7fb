#pragma once

#include "game/core/OwnSceneLoader.h"

// The way into the medical visit.
class LoadMedicalScene : public OwnSceneLoader {
 public:
  LoadMedicalScene() : OwnSceneLoader("Medical scene") {}
  void MedicalScene() { Load(); }

  const engine::MessageTable& Messages() const override;
};
