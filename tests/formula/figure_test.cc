// Figures written as printf's "%#.4g" writes them, from the exact value of
// the double: literal rows first, then the C library itself as the oracle
// over values from every part of the double range.

#include "formula/figure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printf_text(double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%#.4g", value);
  return {text, static_cast<size_t>(length)};
}

/// Checks one value against snprintf, and that nothing is written past the
/// length returned.
void expect_as_printf(double value) {
  char text[FIGURE_TEXT_SIZE + 8];
  for (char& c : text) c = '_';
  const size_t length = write_figure(text, value);
  ASSERT_LE(length, FIGURE_TEXT_SIZE) << printf_text(value);
  EXPECT_EQ(std::string(text, length), printf_text(value))
      << "bits " << std::bit_cast<uint64_t>(value);
  for (size_t i = length; i < sizeof text; ++i) ASSERT_EQ(text[i], '_') << "stray byte at " << i;
}

TEST(Figure, WritesFourSignificantDigitsWithThePointShown) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      // The figures of the amount calculations.
      {10 / 58.44, "0.1711"},
      {0.05, "0.05000"},
      {1.0301e23, "1.030e+23"},
      {14.61, "14.61"},
      {100, "100.0"},
      // The point is written even when no decimal follows it.
      {2000, "2000."},
      {1234, "1234."},
      // Fixed notation from 1e-4 on; below it, and from 1e4 on, the exponent form.
      {0.0001, "0.0001000"},
      {0.00009999, "9.999e-05"},
      {9999, "9999."},
      {10000, "1.000e+04"},
      // A tie in binary goes to the even digit; a carry past 9999 moves the exponent.
      {1234.5, "1234."},
      {1235.5, "1236."},
      {12.125, "12.12"},
      {12.375, "12.38"},
      {99995, "1.000e+05"},
      // From the fixed form without decimals into the exponent form, the C
      // library keeps no decimals.
      {9999.5, "1.e+04"},
      // Just above the tie in binary: up to the next power of ten, one decimal less.
      {99.995, "100.0"},
      {0.00099995, "0.001000"},
      // Three-digit exponents, the ends of the range, zeros, infinities and NaNs.
      {1e-300, "1.000e-300"},
      {DBL_MAX, "1.798e+308"},
      {DBL_MIN, "2.225e-308"},
      {std::numeric_limits<double>::denorm_min(), "4.941e-324"},
      {0.0, "0.000"},
      {-0.0, "-0.000"},
      {-2.5, "-2.500"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(figure_text(c.value), c.text);
    expect_as_printf(c.value);
  }
}

TEST(Figure, MatchesPrintfAtEveryPowerOfTenAndItsNeighbours) {
  for (int exponent = -323; exponent <= 308; ++exponent) {
    const double power = std::pow(10.0, exponent);
    SCOPED_TRACE(exponent);
    expect_as_printf(power);
    expect_as_printf(std::nextafter(power, 0.0));
    expect_as_printf(std::nextafter(power, DBL_MAX));
    // Where four digits round up to the next power: 9.9995 × 10^k and around.
    const double edge = 9.9995 * power;
    expect_as_printf(edge);
    expect_as_printf(std::nextafter(edge, 0.0));
    expect_as_printf(std::nextafter(edge, DBL_MAX));
  }
}

TEST(Figure, MatchesPrintfOnTiesInBinary) {
  // n / 2^k with a fifth significant digit of 5 and nothing after it: exact
  // ties, which go to the even digit.
  for (int shift = 1; shift <= 12; ++shift) {
    for (int64_t n = 10001; n < 20000; n += 2) {
      const double value = std::ldexp(static_cast<double>(n), -shift);
      expect_as_printf(value);
      if (HasFailure()) return;
    }
  }
}

TEST(Figure, MatchesPrintfOnRandomDoubles) {
  std::mt19937_64 random(20240527);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    const double value = std::bit_cast<double>(bits);
    expect_as_printf(value);
    if (HasFailure()) return;
  }
  // Values of the size amounts have: uniform in the logarithm from 1e-30 to 1e60.
  std::uniform_real_distribution<double> logarithm(-30, 60);
  for (int i = 0; i < 100000; ++i) {
    expect_as_printf(std::pow(10.0, logarithm(random)));
    if (HasFailure()) return;
  }
}

TEST(Figure, TypedFiguresKeepTheirTextAndComputedOnesAreWritten) {
  const Figure typed = typed_figure(0.25, "0.25");
  EXPECT_EQ(typed.text, "0.25");
  EXPECT_TRUE(typed.as_typed);
  EXPECT_EQ(typed.value, 0.25);
  const Figure computed = computed_figure(0.25);
  EXPECT_EQ(computed.text, "0.2500");
  EXPECT_FALSE(computed.as_typed);
}

}  // namespace
