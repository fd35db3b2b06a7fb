/*
 * Rewrites a stroke's runs of texels one at a time. SpanPainter settles once per stroke which
 * shortcuts hold, then for each run finds the new texels, shows them to the observers beside the
 * old ones, and only then writes them. That order matters, because the observers' view of the old
 * texels is the texture's own memory.
 */
#include "kits/paint/texel_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace paint {

namespace {

constexpr engine::Rgba8 kWhite{255, 255, 255, 255};

// NaN and both infinities become 0, so an infinite opacity paints nothing.
float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// The custom texel at the same texture coordinate: the one whose centre is nearest.
int Nearest(int texel, int size, int otherSize) {
  // Scales the texel's centre in whole numbers and rounds down: texel 1 of 4 has its centre at
  // 3/8, which in a size of 8 gives texel 3. The result stays below otherSize, and the 64-bit
  // product keeps large sizes from overflowing.
  return static_cast<int>((2LL * texel + 1) * otherSize / (2LL * size));
}

class SpanPainter {
 public:
  SpanPainter(engine::Texture& texture, const Stroke& stroke, const BrushTip& tip)
      : texture_(texture),
        stroke_(stroke),
        kind_(tip.mode.kind),
        channels_(tip.mode.channels),
        colour_(tip.mode.color.ToRgba8()),
        custom_(tip.mode.NeedsCustomTexture() ? tip.mode.customTexture.get() : nullptr),
        opacity_(Unit(tip.opacity)),
        hardness_(Unit(tip.hardness)),
        radius_(static_cast<float>(stroke.Radius())),
        fullWeights_(WeighChannels(tip.mode.channels, 255)) {
    // The spans already lie inside the stroke, so a tip that is opaque and hard to its rim needs
    // no distance per texel.
    solid_ = opacity_ >= 1.0f && hardness_ >= 1.0f;
    const bool wholeChannels = fullWeights_ == ChannelWeights{255, 255, 255, 255};
    // Existing texels can be ignored only when every channel is written in full; a masked channel
    // must keep its old value.
    replaces_ = solid_ && wholeChannels && (kind_ == BlendKind::Replace || kind_ == BlendKind::ReplaceCustom);
    sameSize_ = custom_ && custom_->Width() == texture.Width() && custom_->Height() == texture.Height();
    // The common case of a revealing brush: whole rows of the picture are copied as they are.
    copiesRows_ = replaces_ && sameSize_ && colour_ == kWhite;
  }

  void Paint(const TexelSpan& span, const TexelPlane& plane, std::span<TexelObserver* const> observers) {
    const auto count = static_cast<size_t>(span.x1 - span.x0 + 1);
    engine::Rgba8* row = texture_.Row(span.y) + span.x0;
    const engine::Rgba8* after = nullptr;
    if (copiesRows_) {
      after = custom_->Row(span.y) + span.x0;
    } else {
      // The new texels are built apart from the row, so the observers still find the old ones in
      // place. The buffer is kept from run to run to save allocations.
      scratch_.resize(count);
      Fill(span, plane, row, scratch_.data());
      after = scratch_.data();
    }
    for (TexelObserver* observer : observers) observer->Rewritten(span.y, span.x0, {row, count}, {after, count});
    // The source may be the destination itself when a texture serves as its own custom texture,
    // and memmove allows such overlap.
    std::memmove(row, after, count * sizeof(engine::Rgba8));
  }

 private:
  void Fill(const TexelSpan& span, const TexelPlane& plane, const engine::Rgba8* row, engine::Rgba8* out) const {
    const engine::Rgba8* customRow = nullptr;
    if (custom_)
      customRow = custom_->Row(sameSize_ ? span.y : Nearest(span.y, texture_.Height(), custom_->Height()));
    for (int i = 0; i <= span.x1 - span.x0; ++i) {
      const uint32_t strength = solid_ ? 255 : Strength(plane.At(span.x0 + i, span.y));
      if (strength == 0) {
        out[i] = row[i];
        continue;
      }
      engine::Rgba8 source = colour_;
      if (customRow) {
        const int x = span.x0 + i;
        const engine::Rgba8 texel = customRow[sameSize_ ? x : Nearest(x, texture_.Width(), custom_->Width())];
        source = colour_ == kWhite ? texel : engine::Modulate(texel, colour_);
      }
      out[i] = replaces_ ? source
                         : BlendTexel(kind_, row[i], source, solid_ ? fullWeights_ : WeighChannels(channels_, strength));
    }
  }

  // Full strength within the hard core, fading to nothing at the radius.
  uint32_t Strength(const engine::Vec3& point) const {
    const float distance = std::sqrt(stroke_.DistanceSquared(point));
    // Spans are cut in doubles but distances measured in floats, so a texel at the rim can come
    // out just beyond the radius. The negated test also turns away NaN.
    if (!(distance <= radius_)) return 0;
    const float t = distance / radius_;
    // With hardness 1 the first case takes every remaining point, so the division by zero is not
    // reached. With hardness 0.5, a point at 0.75 of the radius gets 0.25 / 0.5 = 0.5, which at
    // full opacity rounds to 128.
    const float falloff = t <= hardness_ ? 1.0f : (1.0f - t) / (1.0f - hardness_);
    return static_cast<uint32_t>(std::lround(opacity_ * falloff * 255.0f));
  }

  engine::Texture& texture_;
  const Stroke& stroke_;
  BlendKind kind_;
  engine::Vec4 channels_;
  engine::Rgba8 colour_;
  const engine::Texture* custom_;
  float opacity_;
  float hardness_;
  float radius_;
  ChannelWeights fullWeights_;
  bool solid_ = false;
  bool replaces_ = false;
  bool sameSize_ = false;
  bool copiesRows_ = false;
  std::vector<engine::Rgba8> scratch_;
};

}  // namespace

void WriteSpans(engine::Texture& texture, const TexelSpans& spans, const Stroke& stroke,
                const BrushTip& tip, std::span<TexelObserver* const> observers) {
  SpanPainter painter(texture, stroke, tip);
  for (const TexelSpan& span : spans.runs) painter.Paint(span, spans.planes[static_cast<size_t>(span.plane)], observers);
}

}  // namespace paint
