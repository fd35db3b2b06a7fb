#pragma once

#include "game/activities/makeover/EyePaintingLayerBase.h"

// The second layer of the two-layer eye painting: it starts with the first layer's
// pattern on the face and offers the second patterns that belong to that first choice.
class EyePaintingLayer2 : public EyePaintingLayerBase {
 public:
  static engine::Ref<EyePaintingLayer2> instance;

  void Layer2Selecter(TexturePtr currenttex) { Arm(currenttex); }

 protected:
  bool ClaimInstance() override;
  void ExtraStartStep() override;
  const MemberParts& Parts() const override;
  TexturePtr EndTexture() const override;
};
