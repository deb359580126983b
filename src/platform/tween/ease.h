#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the eased progress.
// The standard families (sine, quad, cubic, quart, quint, expo, circ, back, elastic, bounce), each
// as in, out and in-out, follow the usual closed forms; every curve gives exactly 0 at 0 and 1 at 1.
//
// Parameters (the overload without them uses each curve's own defaults):
//   back     overshoot = how far it goes past the ends (default 1.70158, about 10 %)
//   elastic  amplitude (default 1; values below 1 count as 1) and period (default 0.3, in-out 0.45)
//   flash    overshoot = number of flashes (rounded, at least 1; default 1) and period = decay
//
// Flash curves: the value moves along a base curve (Flash: linear, InFlash: in-quad, OutFlash:
// out-quad, InOutFlash: in-out-quad) and flashes n times to the full end value on the way:
//   f(t) = b(t) + (1 - b(t)) * |sin(pi * n * t)| * d(t)
// d(t) shapes the flashes: period 0 keeps them at full strength (each one touches the end value),
// period p > 0 fades them as (1 - t)^p, period p < 0 lets them grow as t^-p. The value stays within
// [b(t), 1], so a flash never overshoots the end.
namespace engine {

enum class Ease {
  Unset,  // the tween system's default ease
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

class Easing {
 public:
  static constexpr float kDefaultOvershoot = 1.70158f;

  // t is clamped to [0, 1]. Unset evaluates as OutQuad (the usual default).
  static float Evaluate(Ease ease, float t);
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
  // The name used in logs and files ("OutQuad"), and the reverse lookup (Unset when unknown).
  static const char* Name(Ease ease);
  static Ease FromName(const char* name);
};

}  // namespace engine
