/*
 * Compares Easing::Evaluate with reference formulas in double precision, then checks the optional
 * curve parameters, the flash curves and the lookup by name. Curves() pairs the standard eases
 * with their references, and both the formula test and the name test walk that table, so an entry
 * added there is covered by both. The flash curves are not in the table and have checks of their
 * own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/ease.h"

using engine::Ease;
using engine::Easing;

namespace {

// The usual closed forms, written out independently of the implementation.
constexpr double kPi = 3.14159265358979323846;
// Four parabolas with the same steepness. Since n = d * d, the first reaches 7.5625 / 7.5625 = 1
// at x = 1 / d, and the later ones dip to 0.75, 0.9375 and 0.984375 between touches of 1. For x =
// 0.5 the second applies: 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
double OutBounceRef(double x) {
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
  if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
  return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}
// c1 is the overshoot of the back curves and c2 its larger form for InOutBack. c3 - c1 = 1 makes
// InBack end on 1. c4 gives the elastic curves a period of 0.3, because x is multiplied by 10 and
// 3 / 10 = 0.3; c5 does the same for InOutElastic with 4.5 / 20 = 0.225.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

struct Curve {
  Ease ease;
  std::function<double(double)> reference;
};

// The table is a static local, built on the first call, so the returned reference stays valid for
// the tests that share it.
const std::vector<Curve>& Curves() {
  static const std::vector<Curve> curves = {
      {Ease::Linear, [](double x) { return x; }},
      {Ease::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
      {Ease::OutSine, [](double x) { return std::sin(x * kPi / 2); }},
      {Ease::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
      {Ease::InQuad, [](double x) { return x * x; }},
      {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
      {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
      {Ease::InCubic, [](double x) { return x * x * x; }},
      {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
      {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
      {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
      {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
      {Ease::InOutQuart,
       [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
      {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
      {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
      {Ease::InOutQuint,
       [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
      {Ease::InExpo, [](double x) { return std::pow(2, 10 * x - 10); }},
      {Ease::OutExpo, [](double x) { return 1 - std::pow(2, -10 * x); }},
      {Ease::InOutExpo,
       [](double x) { return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2; }},
      {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
      {Ease::OutCirc, [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
      {Ease::InOutCirc,
       [](double x) {
         // Each half is the one-sided curve at double speed and half height: x = 0.25 gives (1 -
         // sqrt(1 - 0.25)) / 2, about 0.067.
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                        : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
       }},
      {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
      {Ease::OutBack, [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
      {Ease::InOutBack,
       [](double x) {
         // The halves meet at x = 0.5: the first gives 1 * (c2 + 1 - c2) / 2 = 0.5, the second (-1
         // + 2) / 2 = 0.5.
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
       }},
      {Ease::InElastic, [](double x) { return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); }},
      {Ease::OutElastic, [](double x) { return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; }},
      {Ease::InOutElastic,
       [](double x) {
         // At x = 0.5 the sine is sin(-1.125 * c5) = sin(-pi / 2) = -1, so the halves give 1 / 2
         // and -1 / 2 + 1, both 0.5.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
       }},
      {Ease::InBounce, [](double x) { return 1 - OutBounceRef(1 - x); }},
      {Ease::OutBounce, [](double x) { return OutBounceRef(x); }},
      {Ease::InOutBounce,
       [](double x) {
         // The first half runs the bounce backwards: x = 0.25 gives (1 - OutBounceRef(0.5)) / 2 =
         // (1 - 0.765625) / 2 = 0.1171875.
         return x < 0.5 ? (1 - OutBounceRef(1 - 2 * x)) / 2 : (1 + OutBounceRef(2 * x - 1)) / 2;
       }},
  };
  return curves;
}

}  // namespace

TEST(Ease, StandardCurvesMatchTheirFormulasAndHitTheEndsExactly) {
  // The ends are left out because some references miss them: InExpo gives 2^-10, about 0.001, at x
  // = 0, where Evaluate has to return exactly 0.
  const double points[] = {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9};
  for (const Curve& c : Curves()) {
    SCOPED_TRACE(Easing::Name(c.ease));
    EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
    for (double x : points)
      EXPECT_NEAR(Easing::Evaluate(c.ease, float(x)), c.reference(x), 2e-5) << "at " << x;
    // Outside [0, 1] the progress is clamped.
    EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
  }
}

// The third argument is the overshoot for back and the amplitude for elastic, the fourth the
// elastic period. By the reference formula, InBack at 0.3 with overshoot 3 gives 4 * 0.027 - 3 *
// 0.09 = -0.162, against about -0.080 by default.
TEST(Ease, ParametersChangeBackAndElastic) {
  // Overshoot 0 turns back into a plain cubic.
  EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f, 0.0f), 0.125f, 1e-6f);
  // A larger overshoot dips further below the start.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.0f, 0.0f), Easing::Evaluate(Ease::InBack, 0.3f));
  // Elastic with amplitude 1 and the default period is the standard curve; another period differs.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.3f),
                  Easing::Evaluate(Ease::OutElastic, 0.3f));
  // The standard curve is at 1 - 0.125 = 0.875 here. The absolute difference is used because only
  // a change matters, not its direction.
  EXPECT_GT(std::fabs(Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.6f) -
                      Easing::Evaluate(Ease::OutElastic, 0.3f)),
            0.01f);
}

TEST(Ease, FlashCurvesFlashToTheEndAndSettleThere) {
  // Three flashes at full strength: the value touches the end at t = 1/6, 1/2, 5/6 and returns to
  // the base curve in between (t = 1/3, 2/3).
  for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    SCOPED_TRACE(Easing::Name(e));
    EXPECT_EQ(Easing::Evaluate(e, 0.0f, 3.0f, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f, 3.0f, 0.0f), 1.0f);
    for (float peak : {1.0f / 6, 0.5f, 5.0f / 6})
      EXPECT_NEAR(Easing::Evaluate(e, peak, 3.0f, 0.0f), 1.0f, 1e-5f);
    // Sweeps the points between the ends, since checks at the peaks alone would miss a value that
    // leaves the range on the way.
    for (int i = 1; i < 100; ++i) {
      float v = Easing::Evaluate(e, float(i) / 100, 3.0f, 0.0f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
  // At t = 1/3 the flash is at zero strength and the base curve shows through: t itself for Flash,
  // t * t = 1/9 for InFlash.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f / 3, 3.0f, 0.0f), 1.0f / 3, 1e-5f);
  EXPECT_NEAR(Easing::Evaluate(Ease::InFlash, 1.0f / 3, 3.0f, 0.0f), 1.0f / 9, 1e-5f);
  // A positive period fades the flashes, a negative one makes them grow.
  float fading1 = Easing::Evaluate(Ease::Flash, 1.0f / 6, 3.0f, 2.0f);
  float fading3 = Easing::Evaluate(Ease::Flash, 5.0f / 6, 3.0f, 2.0f);
  // With a period of 0 this same peak reaches 1, so falling short shows that fading already
  // weakens the first flash.
  EXPECT_LT(fading1, 1.0f);
  // The linear base, 5/6 and 1/6, is taken off so that the heights of the flashes themselves are
  // compared.
  EXPECT_LT(fading3 - 5.0f / 6, fading1 - 1.0f / 6);
  EXPECT_LT(Easing::Evaluate(Ease::Flash, 1.0f / 6, 3.0f, -2.0f),
            Easing::Evaluate(Ease::Flash, 5.0f / 6, 3.0f, -2.0f));
}

TEST(Ease, NamesRoundTrip) {
  for (const Curve& c : Curves()) EXPECT_EQ(Easing::FromName(Easing::Name(c.ease)), c.ease);
  EXPECT_EQ(Easing::FromName("OutFlash"), Ease::OutFlash);
  // An unknown name gives Unset instead of throwing, so a caller has to test for that value.
  EXPECT_EQ(Easing::FromName("NoSuchCurve"), Ease::Unset);
}
