/*
 * Counts the texels of the neighbouring paintable texture that differ from a picture or a colour.
 * Count recounts everything when the remembered texture or revision no longer matches; otherwise
 * it returns the running total. Between such recounts, each painted run arrives through Rewritten,
 * and Followed then records the new revision.
 */
#include "kits/paint/change_counter.h"

#include <cstring>

#include "engine/debug_log.h"
#include "kits/paint/paintable_texture.h"

namespace paint {

namespace {

// Texels read as whole words through memcpy, which the compiler turns into vector loads
// and compares; the loops below then count a row in a few instructions a texel.
uint32_t Bits(const engine::Rgba8* texel) {
  uint32_t bits;
  std::memcpy(&bits, texel, sizeof bits);
  return bits;
}

int CountUnequal(const engine::Rgba8* a, const engine::Rgba8* b, size_t count) {
  int differing = 0;
  for (size_t i = 0; i < count; ++i) differing += Bits(a + i) != Bits(b + i);
  return differing;
}

int CountUnlike(const engine::Rgba8* a, engine::Rgba8 colour, size_t count) {
  const uint32_t bits = Bits(&colour);
  int differing = 0;
  for (size_t i = 0; i < count; ++i) differing += Bits(a + i) != bits;
  return differing;
}

// Maps a texel's centre to the other size, in 64 bits to avoid overflow; the result stays below
// otherSize for a texel within size. From 4 texels to 2, texel 1 gives 3*2/8 = 0 and texel 2 gives
// 5*2/8 = 1.
int Nearest(int texel, int size, int otherSize) {
  return static_cast<int>((2LL * texel + 1) * otherSize / (2LL * size));
}

}  // namespace

void ChangeCounter::Complain(const char* why) {
  if (!complained_) engine::DebugLog::Warning(Describe() + " " + why + "; it counts 0");
  complained_ = true;
}

void ChangeCounter::SetReference(std::shared_ptr<engine::Texture> reference) {
  reference_ = std::move(reference);
  colour_.reset();
  // Forgetting the counted texture makes Follows false, so the next Count starts afresh against
  // the new reference.
  counted_ = nullptr;
}

void ChangeCounter::SetReferenceColour(const engine::Color& colour) {
  reference_.reset();
  colour_ = colour.ToRgba8();
  counted_ = nullptr;
}

bool ChangeCounter::Follows(const PaintableTexture& texture) const {
  return counted_ && counted_ == texture.Current() && countedRevision_ == texture.Revision();
}

void ChangeCounter::Followed(const PaintableTexture& texture) { countedRevision_ = texture.Revision(); }

// Needs a reference or a colour, and the sizes set by Recount. Count checks the first before
// recounting, and setting a new reference stops Follows until then.
int ChangeCounter::Differing(int y, int x0, std::span<const engine::Rgba8> texels) const {
  if (colour_) return CountUnlike(texels.data(), *colour_, texels.size());
  const engine::Texture& reference = *reference_;
  if (reference.Width() == width_ && reference.Height() == height_)
    return CountUnequal(texels.data(), reference.Row(y) + x0, texels.size());
  const engine::Rgba8* row = reference.Row(Nearest(y, height_, reference.Height()));
  int differing = 0;
  for (size_t i = 0; i < texels.size(); ++i)
    differing += Bits(&texels[i]) != Bits(&row[Nearest(x0 + static_cast<int>(i), width_, reference.Width())]);
  return differing;
}

void ChangeCounter::Rewritten(int y, int x0, std::span<const engine::Rgba8> before,
                              std::span<const engine::Rgba8> after) {
  // Only the change in the run matters: 10 differing texels before and 4 after lower the count by
  // 6.
  count_ += Differing(y, x0, after) - Differing(y, x0, before);
}

void ChangeCounter::Recount(const engine::Texture& working) {
  // The sizes come first because Differing uses them to choose between direct and scaled
  // comparison.
  width_ = working.Width();
  height_ = working.Height();
  count_ = 0;
  for (int y = 0; y < height_; ++y) count_ += Differing(y, 0, {working.Row(y), static_cast<size_t>(width_)});
}

int ChangeCounter::Count() {
  auto* texture = GetComponent<PaintableTexture>();
  if (!texture) {
    Complain("has no paintable texture beside it");
    return 0;
  }
  if (!reference_ && !colour_) {
    Complain("has no reference");
    return 0;
  }
  // Asked before Follows, since this call may itself make a new working copy and raise the
  // revision.
  const engine::Texture* working = texture->Working();
  if (!working) return 0;
  if (!Follows(*texture)) {
    Recount(*working);
    counted_ = working;
    countedRevision_ = texture->Revision();
  }
  return count_;
}

float ChangeCounter::Ratio() {
  // Count runs first because it may refresh the sizes used below.
  const int count = Count();
  const int texels = width_ * height_;
  return texels > 0 ? static_cast<float>(count) / static_cast<float>(texels) : 0.0f;
}

}  // namespace paint
