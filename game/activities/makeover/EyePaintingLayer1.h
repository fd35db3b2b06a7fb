#pragma once

#include "game/activities/makeover/EyePaintingLayerBase.h"

// The first layer of the two-layer eye painting, its patterns the first level of the
// game controller's pattern lists.
class EyePaintingLayer1 : public EyePaintingLayerBase {
 public:
  static engine::Ref<EyePaintingLayer1> instance;

  void Layer1Selecter(TexturePtr currenttex) { Arm(currenttex); }

 protected:
  bool ClaimInstance() override;
  void ExtraStartStep() override;
  const MemberParts& Parts() const override;
  TexturePtr EndTexture() const override;
};
