/*
 * Turns linear progress into eased progress for the tweens. Evaluate settles both ends itself and
 * then picks one formula by ease, so the formulas below only have to hold strictly between 0 and
 * 1. The power, bounce and flash families share small helpers, while the other curves are written
 * out in the switch. Nothing here keeps state: the result depends on the arguments alone.
 */
#include "kits/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;

// Plain repeated multiplication, so a negative base works too: OutBack passes t - 1. An exponent
// of 0 or less gives 1.
float Power(float t, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}

// The power curves differ only in their exponent.
float InPower(float t, int exponent) { return Power(t, exponent); }
float OutPower(float t, int exponent) { return 1.0f - Power(1.0f - t, exponent); }
// The factor 2^(exponent - 1) makes the halves meet at 0.5. With exponent 2 and t = 0.5, the first
// formula gives 2 * 0.25 = 0.5 and the second 1 - 1 / 2 = 0.5.
float InOutPower(float t, int exponent) {
  if (t < 0.5f) return Power(2.0f, exponent - 1) * Power(t, exponent);
  return 1.0f - Power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

float OutBounce(float t) {
  constexpr float strength = 7.5625f;
  constexpr float width = 2.75f;
  if (t < 1.0f / width) return strength * t * t;
  if (t < 2.0f / width) {
    t -= 1.5f / width;
    return strength * t * t + 0.75f;
  }
  if (t < 2.5f / width) {
    t -= 2.25f / width;
    return strength * t * t + 0.9375f;
  }
  t -= 2.625f / width;
  return strength * t * t + 0.984375f;
}

// A triangle wave with `flashes` peaks, the last at t = 1: up, down, up ... up.
float FlashCurve(float t, int flashes) {
  // A count below 1 is treated as 1, which leaves a single rising leg. Three flashes give 5 legs,
  // so t = 0.25 lands at 1.25: leg 1, a falling one, with the result 0.75.
  const int legs = 2 * std::max(1, flashes) - 1;
  const float along = t * static_cast<float>(legs);
  // The cap keeps t = 1 at the end of the last rising leg instead of opening a leg past it.
  const int leg = std::min(legs - 1, static_cast<int>(along));
  const float within = along - static_cast<float>(leg);
  return leg % 2 == 0 ? within : 1.0f - within;
}

}  // namespace

// The negated comparison also sends NaN to 0. Without the early returns some curves would miss
// their ends: InExpo at 0 would give 2^-10.
float Evaluate(Ease ease, float t, int flashes) {
  // The ends are exact for every curve, so a finished tween lands on its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    // Negative until t reaches about 0.63, which is the pull backwards; t = 0.5 gives about
    // -0.088.
    case Ease::InBack: return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack:
      return 1.0f + (kBackOvershoot + 1.0f) * Power(t - 1.0f, 3) + kBackOvershoot * Power(t - 1.0f, 2);
    case Ease::InOutBack: {
      constexpr float c = kInOutBackOvershoot;
      if (t < 0.5f) return Power(2.0f * t, 2) * ((c + 1.0f) * 2.0f * t - c) / 2.0f;
      return (Power(2.0f * t - 2.0f, 2) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    // At t = 0.5 the wave is sin(-pi / 2) = -1, so both branches give 0.5 and join without a jump.
    case Ease::InOutElastic: {
      const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
      if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f;
      return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Flash: return FlashCurve(t, flashes);
  }
  // Reached only by a value that matches no case; it plays as linear.
  return t;
}

}  // namespace tween
