/*
 * Blends one texel in two stages: the kind gives the fully blended colour, then each channel moves
 * from the old value towards it by its own weight. WeighChannels prepares those weights from the
 * mask and strength, keeping them within 0..255 for a strength in that range.
 */
#include "kits/paint/blend_mode.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

uint32_t Weight(float channel, uint32_t strength) {
  // NaN would pass through the clamp, so non-finite channels count as 0. A channel of 0.5 at
  // strength 255 gives 128.
  const float clamped = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
  return engine::Div255(static_cast<uint32_t>(std::lround(clamped * 255.0f)) * strength);
}

uint8_t Saturate(uint32_t value) { return static_cast<uint8_t>(std::min<uint32_t>(value, 255)); }

engine::Rgba8 Add(engine::Rgba8 texel, engine::Rgba8 source) {
  const auto lift = [&](uint8_t channel) { return engine::Div255(uint32_t{channel} * source.a); };
  return {Saturate(texel.r + lift(source.r)), Saturate(texel.g + lift(source.g)), Saturate(texel.b + lift(source.b)),
          Saturate(uint32_t{texel.a} + source.a)};
}

uint8_t Mix(uint8_t from, uint8_t to, uint32_t weight) {
  // The two factors sum to 255, so weight must not exceed 255 or the subtraction wraps. From 100
  // to 200 at weight 51 gives 120.
  return static_cast<uint8_t>(engine::Div255(uint32_t{from} * (255 - weight) + uint32_t{to} * weight));
}

}  // namespace

ChannelWeights WeighChannels(const engine::Vec4& channels, uint32_t strength) {
  return {Weight(channels.x, strength), Weight(channels.y, strength), Weight(channels.z, strength),
          Weight(channels.w, strength)};
}

engine::Rgba8 BlendTexel(BlendKind kind, engine::Rgba8 texel, engine::Rgba8 source, const ChannelWeights& weights) {
  engine::Rgba8 blended = source;
  switch (kind) {
    case BlendKind::AlphaBlend: blended = engine::BlendOver(texel, source); break;
    case BlendKind::Multiply: blended = engine::Modulate(texel, source); break;
    case BlendKind::Additive: blended = Add(texel, source); break;
    case BlendKind::Replace:
    case BlendKind::ReplaceCustom: break;
  }
  return {Mix(texel.r, blended.r, weights[0]), Mix(texel.g, blended.g, weights[1]), Mix(texel.b, blended.b, weights[2]),
          Mix(texel.a, blended.a, weights[3])};
}

}  // namespace paint
