#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/texture.h"
#include "kits/paint/stroke.h"
#include "kits/paint/texel_spans.h"
#include "kits/paint/texel_writer.h"

namespace paint {

class Paintable;

// The picture of one material slot that brushes paint: a working copy of the slot's
// texture, owned by this object alone and shown on a material of this renderer's own, so
// painting one object never shows on another that shares its material or texture.
//
// The working copy is made when it is first needed (a brush reaches the surface, or a
// counter asks), from what the slot shows at that moment. Whenever the game has since put
// another picture on the slot, the next paint starts a fresh copy from that picture, so
// painting always continues from what the player sees.
class PaintableTexture : public engine::Component {
 public:
  int slot = 0;
  std::string property{engine::Material::kMainTexture};

  // Starts the working copy over as a copy of this picture.
  void SetBaseTexture(std::shared_ptr<engine::Texture> base);

  // The working copy, made if need be; null, with one line in the log, when the slot has
  // nothing to paint on.
  engine::Texture* Working();
  // The working copy as it is, without making one.
  const engine::Texture* Current() const { return working_.get(); }
  // Goes up whenever the working copy changes or is made anew.
  uint64_t Revision() const { return revision_; }

  // Paints the stroke over this slot's part of the paintable's surface; true when a texel
  // was painted.
  bool Paint(const Stroke& stroke, const BrushTip& tip, Paintable& paintable);

 private:
  engine::Material* SlotMaterial();
  void Complain(const std::string& why);

  std::shared_ptr<engine::Texture> working_;
  std::shared_ptr<engine::Texture> pendingBase_;
  uint64_t revision_ = 0;
  TexelSpans spans_;
  bool complained_ = false;
};

}  // namespace paint
