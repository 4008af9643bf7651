// The one decimal writer, against the standard library's own on the values
// at the edges of each width.

#include "text/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

template <typename Integer>
std::string by_the_library(Integer value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

TEST(WriteDecimal, AgreesWithTheLibraryAtEveryEdge) {
  std::vector<uint64_t> values = {0, std::numeric_limits<uint64_t>::max()};
  // Each power of ten from 1 to 10^18 adds the values beside a change in digit count, e.g. 999,
  // 1000, 1001 and 9999 for 1000; the bound keeps power * 10 from overflowing.
  for (uint64_t power = 1; power <= UINT64_MAX / 10; power *= 10) {
    values.insert(values.end(), {power - 1, power, power + 1, power * 10 - 1});
  }
  for (const uint64_t value : values) {
    SCOPED_TRACE(value);
    // write_decimal returns the end of what it wrote, so the pair of pointers makes the text, and
    // decimal_digits must match its length.
    char text[DECIMAL_TEXT_SIZE];
    EXPECT_EQ(std::string(text, write_decimal(text, value)), by_the_library(value));
    EXPECT_EQ(decimal_digits(value), static_cast<int>(by_the_library(value).size()));
  }
}

TEST(WriteDecimal, SignedValuesWithTheirSign) {
  // The int64 minimum has no positive counterpart, so its sign and digits are checked apart from
  // any negation inside int64.
  const int64_t values[] = {0,
                            1,
                            -1,
                            9,
                            -10,
                            2147483647,
                            -2147483648,
                            std::numeric_limits<int64_t>::max(),
                            std::numeric_limits<int64_t>::min()};
  for (const int64_t value : values) {
    SCOPED_TRACE(value);
    char text[DECIMAL_TEXT_SIZE];
    EXPECT_EQ(std::string(text, write_signed_decimal(text, value)), by_the_library(value));
  }
}

TEST(WriteDecimal, DigitsWithZerosInFront) {
  char text[8];
  // The digit count fixes the width: 42 in five digits gets three zeros in front.
  EXPECT_EQ(std::string(text, write_digits(text, 42, 5)), "00042");
  EXPECT_EQ(std::string(text, write_digits(text, 0, 1)), "0");
}

}  // namespace
