#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/texture.h"
#include "kits/paint/texel_writer.h"

namespace paint {

class PaintableTexture;

// How much of the paintable texture on its object still differs from a reference: a
// picture (texels compared at the same texture coordinate, whatever the two sizes) or one
// colour. The count is kept up to date from the texels each stroke rewrites, so asking
// costs nothing; only a new reference or a new working copy makes it count every texel.
class ChangeCounter : public engine::Component, public TexelObserver {
 public:
  void SetReference(std::shared_ptr<engine::Texture> reference);
  void SetReferenceColour(const engine::Color& colour);

  // Texels that still differ from the reference; 0, with one line in the log, when there
  // is no reference or nothing to count.
  int Count();
  // The count as a share of all the texels, 0..1.
  float Ratio();

  // Internal to the kit: whether the count matches the texture as it is now, and the
  // note that it matches again after a stroke it has followed.
  bool Follows(const PaintableTexture& texture) const;
  void Followed(const PaintableTexture& texture);
  void Rewritten(int y, int x0, std::span<const engine::Rgba8> before,
                 std::span<const engine::Rgba8> after) override;

 private:
  int Differing(int y, int x0, std::span<const engine::Rgba8> texels) const;
  void Recount(const engine::Texture& working);
  void Complain(const char* why);

  std::shared_ptr<engine::Texture> reference_;
  std::optional<engine::Rgba8> colour_;
  // The texture and revision the count belongs to.
  const engine::Texture* counted_ = nullptr;
  uint64_t countedRevision_ = 0;
  int width_ = 0;
  int height_ = 0;
  int count_ = 0;
  bool complained_ = false;
};

}  // namespace paint
