/*
 * Computes eased progress from linear progress and translates between curves and their names. Both
 * Evaluate overloads end in one switch: the short one first picks default parameters, the long one
 * pins the ends and then dispatches to a closed form or a helper above. The helpers hold no state
 * and rely on those pinned ends, because several formulas only come close to 0 or 1 there.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolas of equal steepness, each shifted to the middle of its bounce and raised so that
// neighbours meet at 1. As n is d squared, the first reaches 1 exactly at t = 1/d. For t = 0.5 the
// second applies: t becomes about -0.045, and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic curve start at 0 for amplitude a and period p.
float ElasticShift(float& a, float p) {
  // The amplitude is passed by reference because the caller multiplies by the raised value
  // afterwards. Below 1, asin(1 / a) would have no result; at exactly 1 it gives the same quarter
  // period as this shortcut.
  if (a < 1.0f) {
    a = 1.0f;
    return p / 4.0f;
  }
  return p / kTwoPi * std::asin(1.0f / a);
}

// Runs on t - 1, so the wave grows towards the end. At t = 1 the shift makes the sine -1/a, which
// the amplitude and the leading minus turn into 1. A period of zero or less selects the default.
float InElastic(float t, float a, float p) {
  if (p <= 0.0f) p = 0.3f;
  float s = ElasticShift(a, p);
  t -= 1.0f;
  return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (p <= 0.0f) p = 0.3f;
  float s = ElasticShift(a, p);
  return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

// Rescales t to -1..1 so the growing and the decaying wave meet in the middle: at 0 the sine is
// -1/a, and both branches give 0.5.
float InOutElastic(float t, float a, float p) {
  if (p <= 0.0f) p = 0.45f;
  float s = ElasticShift(a, p);
  t = 2.0f * t - 1.0f;
  if (t < 0.0f) return -0.5f * a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p);
  return 0.5f * a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

// The flashes are timed by the linear t even when base is eased, so they stay evenly spaced. With
// base and t at 0.25 and two flashes, the sine is 1: period 0 gives 1, while period 1 fades it to
// 0.25 + 0.75 * 0.75 = 0.8125.
float Flash(float base, float t, float count, float period) {
  float n = std::max(1.0f, std::round(count));
  float decay = 1.0f;
  if (period > 0.0f) decay = std::pow(1.0f - t, period);
  if (period < 0.0f) decay = std::pow(t, -period);
  return base + (1.0f - base) * std::fabs(std::sin(kPi * n * t)) * decay;
}

float InOutPower(float t, int power) {
  if (t < 0.5f) return std::pow(2.0f, float(power - 1)) * std::pow(t, float(power));
  return 1.0f - std::pow(-2.0f * t + 2.0f, float(power)) / 2.0f;
}

struct NamedEase {
  Ease ease;
  const char* name;
};

// Serves both lookups, so a curve added to Ease needs a row here; without it, Name reports "Unset"
// and FromName can't find it.
constexpr NamedEase kNames[] = {
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
};

}  // namespace

// Elastic and flash curves read the first parameter as an amplitude or a flash count, so they get
// 1; the back overshoot of 1.70158 would round to two flashes. Period 0 means the elastic default
// or undamped flashes.
float Easing::Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return Evaluate(ease, t, 1.0f, 0.0f);
    default:
      return Evaluate(ease, t, kDefaultOvershoot, 0.0f);
  }
}

// The first test is negated so that NaN also gives 0. Without the pinned ends InExpo, for one,
// would start at 2^-10, about 0.001.
float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  // Exact ends for every curve, so a finished tween lands exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
      return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    // The overshoot is enlarged because each half covers only half the range. The c terms cancel
    // at t = 0.5, where both formulas give 0.5.
    case Ease::InOutBack: {
      float c = s * 1.525f;
      if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
      float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return InElastic(t, s, period);
    case Ease::OutElastic:
      return OutElastic(t, s, period);
    case Ease::InOutElastic:
      return InOutElastic(t, s, period);
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Flash:
      return Flash(t, t, s, period);
    case Ease::InFlash:
      return Flash(t * t, t, s, period);
    case Ease::OutFlash:
      return Flash(1.0f - (1.0f - t) * (1.0f - t), t, s, period);
    case Ease::InOutFlash:
      return Flash(InOutPower(t, 2), t, s, period);
  }
  // Every enumerator has a case above, so only a value cast from outside the enumeration gets
  // here, and it moves linearly.
  return t;
}

const char* Easing::Name(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "Unset";
}

// The match is exact and case-sensitive, and name must not be null. An unknown name can't be told
// apart from "Unset".
Ease Easing::FromName(const char* name) {
  for (const auto& n : kNames)
    if (std::strcmp(n.name, name) == 0) return n.ease;
  return Ease::Unset;
}

}  // namespace engine
