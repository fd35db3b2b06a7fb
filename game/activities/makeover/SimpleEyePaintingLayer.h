#pragma once

#include <vector>

#include "game/activities/makeover/EyePaintingLayerBase.h"

// One layer of eye painting, its patterns offered from its own list.
class SimpleEyePaintingLayer : public EyePaintingLayerBase {
 public:
  static engine::Ref<SimpleEyePaintingLayer> instance;
  std::vector<TexturePtr> eyePaints;
  TexturePtr currentTex;

  void Layer1Selecter(int index);

 protected:
  bool ClaimInstance() override;
  void ExtraStartStep() override;
  const MemberParts& Parts() const override;
  TexturePtr EndTexture() const override { return currentTex; }
};
