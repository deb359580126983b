/*
 * Checks how Format turns numbers into text under digit patterns and letter formats, and how it
 * treats text, booleans and doubled braces.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/format.h"

using engine::Format;

// Ties round away from zero, not to even: 2.5 gives 3 and -1.5 gives -2. A negative that rounds to
// zero loses its sign, and the unknown format Z falls back to plain output.
TEST(FormatNumbers, DigitPatternsAndStandardFormats) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {2.4712, "{0:0.00}", "2.47"}, {3, "{0:0.00}", "3.00"},
      {0.005, "{0:0.00}", "0.01"},  {-0.001, "{0:0.00}", "0.00"},
      {-1.5, "{0:0}", "-2"},        {2.5, "{0:0}", "3"},
      {7, "{0:00}", "07"},          {1234567.891, "{0:#,0.#}", "1,234,567.9"},
      {0.5, "{0:#.##}", ".5"},      {12.3, "{0:x 0.0 m}", "x 12.3 m"},
      {1234.5, "{0:N0}", "1,235"},  {1234.5, "{0:N2}", "1,234.50"},
      {2.0 / 3, "{0:F3}", "0.667"}, {2.0 / 3, "{0:F}", "0.67"},
      {42, "{0:D4}", "0042"},       {42, "{0:Z}", "42"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Format(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
  EXPECT_EQ(Format("{0:0.00}", 3), "3.00");  // integers take number formats too
}

TEST(FormatNumbers, TextIgnoresFormatsAndBracesEscape) {
  EXPECT_EQ(Format("{0:0.00}", "abc"), "abc");
  // 1.25f is exact in binary, so this is a true tie and rounds up to 1.3.
  EXPECT_EQ(Format("{{0}} is {0:0.0}", 1.25f), "{0} is 1.3");
  EXPECT_EQ(Format("{0:0.00} and {1}", 1.0, true), "1.00 and True");
}
