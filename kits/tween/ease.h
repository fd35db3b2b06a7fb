#pragma once

namespace tween {

// The shape of a tween's progress over its duration. "In" curves start slowly, "Out"
// curves end slowly, "InOut" curves do both; Back overshoots, Elastic springs, Bounce
// lands like a dropped ball, Flash blinks between the start and the end.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash,
};

// What a tween uses when its code states no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How often a Flash tween reaches its end before it settles there.
inline constexpr int kDefaultFlashes = 3;

// Eased progress for linear progress t in 0..1. Every curve gives exactly 0 at 0 and 1 at
// 1; Back and Elastic leave 0..1 in between. Flash reaches 1 `flashes` times, dropping
// back to 0 between, and ends on 1.
float Evaluate(Ease ease, float t, int flashes = kDefaultFlashes);

}  // namespace tween
