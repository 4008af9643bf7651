// Exact numbers as decimal text: ratios correctly rounded, ties away from
// zero, and scaled integers written out without trailing zeros.

#include "text/exact_decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ratio(UInt128 numerator, UInt128 denominator, int decimals) {
  std::string out = "=";
  append_rounded_ratio(out, numerator, denominator, decimals);
  return out.substr(1);
}

std::string scaled(UInt128 units, int scale) {
  std::string out;
  append_scaled_decimal(out, units, scale);
  return out;
}

TEST(ExactDecimal, RatiosRoundToNearestWithTiesAwayFromZero) {
  struct Case {
    uint64_t numerator, denominator;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {180156, 1000, 3, "180.156"},
      {20165, 10000, 3, "2.017"},   // a tie: up
      {20155, 10000, 3, "2.016"},   // a tie: up, not to even
      {20164, 10000, 3, "2.016"},
      {20166, 10000, 3, "2.017"},
      {1, 3, 2, "0.33"},
      {2, 3, 2, "0.67"},
      {1, 8, 2, "0.13"},            // 0.125: a tie
      {1, 200, 2, "0.01"},          // 0.005: a tie
      {1, 201, 2, "0.00"},
      {9995, 100, 1, "100.0"},      // the carry reaches the whole part
      {99999, 1000, 2, "100.00"},
      {0, 7, 3, "0.000"},
      {7, 7, 2, "1.00"},
      {5, 2, 0, "3"},
      {4, 2, 0, "2"},
      {1, 10, 0, "0"},
      {1, 1, 18, "1.000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numerator << " / " << c.denominator);
    EXPECT_EQ(ratio(c.numerator, c.denominator, c.decimals), c.text);
  }
  // Beyond 64 bits: 2^100 / 10^4 with 3 decimals.
  const UInt128 big = static_cast<UInt128>(1) << 100;
  EXPECT_EQ(ratio(big, 10000, 3), "126765060022822940149670320.538");
  // A denominator above 2^127: the remainder is compared without doubling.
  const UInt128 huge = (static_cast<UInt128>(1) << 127) + 1;
  EXPECT_EQ(ratio(huge / 2 + 1, huge, 0), "1");
  EXPECT_EQ(ratio(huge / 2, huge, 0), "0");
}

TEST(ExactDecimal, ScaledIntegersWithoutTrailingZeros) {
  EXPECT_EQ(scaled(10080, 4), "1.008");
  EXPECT_EQ(scaled(2940000, 4), "294");
  EXPECT_EQ(scaled(40026, 4), "4.0026");
  EXPECT_EQ(scaled(1, 9), "0.000000001");
  EXPECT_EQ(scaled(0, 4), "0");
  EXPECT_EQ(scaled(123, 0), "123");
  EXPECT_EQ(scaled(1005, 2), "10.05");
  EXPECT_EQ(scaled(static_cast<UInt128>(999999999999999999), 9), "999999999.999999999");
}

TEST(ExactDecimal, PowersOfTen) {
  EXPECT_TRUE(power_of_ten(0) == 1);
  EXPECT_TRUE(power_of_ten(4) == 10000);
  EXPECT_TRUE(power_of_ten(38) / power_of_ten(19) == power_of_ten(19));
}

}  // namespace
