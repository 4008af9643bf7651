#include "console/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct FloatCase {
  int line;
  float value;
  bool fixed;
  int32_t precision;
  bool show_point;
  const char* expected;
};

std::string float_text(float value, bool fixed, int32_t precision, bool show_point) {
  ConsoleFormatState state;
  state.fixed = fixed;
  state.precision = precision;
  state.show_point = show_point;
  return format_float(value, state);
}

// Values are built as floats: the digits past the seventh come from single
// precision, which is what the screens show.
TEST(FormatFloat, NotationPrecisionAndShowPoint) {
  const FloatCase cases[] = {
      // general notation: P significant digits, trailing zeros dropped unless show-point
      {__LINE__, 1.008f, false, 6, false, "1.008"},
      {__LINE__, 1.008f, false, 6, true, "1.00800"},
      {__LINE__, 1.008f, false, 8, true, "1.0080000"},
      {__LINE__, 600.0f, false, 8, false, "600"},
      {__LINE__, 600.0f, false, 8, true, "600.00000"},
      {__LINE__, 600.0f, false, 6, true, "600.000"},
      {__LINE__, 0.0899f, false, 8, false, "0.089900002"},
      {__LINE__, 0.0000899f, false, 8, false, "8.9900001e-05"},
      {__LINE__, 1234567.0f, false, 6, false, "1.23457e+06"},
      {__LINE__, 0.0f, false, 6, true, "0.00000"},
      {__LINE__, 0.0f, false, 6, false, "0"},
      {__LINE__, 123456.0f, false, 6, true, "123456."},
      {__LINE__, 123456.0f, false, 6, false, "123456"},
      {__LINE__, 123.45f, false, 6, true, "123.450"},
      {__LINE__, 123.45f, false, 8, true, "123.45000"},
      {__LINE__, 7.31f, false, 8, false, "7.3099999"},
      {__LINE__, 18.015f, false, 6, false, "18.015"},
      {__LINE__, 18.015f, false, 8, false, "18.014999"},
      {__LINE__, 238.03f, false, 6, true, "238.030"},
      {__LINE__, 12.011f, false, 6, true, "12.0110"},
      // general notation: exponent form from X < -4 or X >= P
      {__LINE__, 0.0001f, false, 6, false, "0.0001"},
      {__LINE__, 100000.0f, false, 6, false, "100000"},
      {__LINE__, 1000000.0f, false, 6, false, "1e+06"},
      {__LINE__, 1000000.0f, false, 6, true, "1.00000e+06"},
      // precision 0 counts as 6 in general notation
      {__LINE__, 1.008f, false, 0, true, "1.00800"},
      {__LINE__, 1234567.0f, false, 0, false, "1.23457e+06"},
      // fixed notation: P digits after the point, at least one digit before it
      {__LINE__, 1.008f, true, 4, false, "1.0080"},
      {__LINE__, 1.008f, true, 4, true, "1.0080"},
      {__LINE__, 0.0000899f, true, 4, true, "0.0001"},
      {__LINE__, 123.45f, true, 4, true, "123.4500"},
      {__LINE__, 123.45f, true, 8, true, "123.44999695"},
      {__LINE__, 600.0f, true, 8, true, "600.00000000"},
      {__LINE__, 7.31f, true, 8, true, "7.30999994"},
      {__LINE__, 18.015f, true, 4, true, "18.0150"},
      // fixed, precision 0: no point unless show-point, which ends the number with it
      {__LINE__, 2.5f, true, 0, false, "2"},
      {__LINE__, 3.75f, true, 0, false, "4"},
      {__LINE__, 3.75f, true, 0, true, "4."},
      // negative values start with a minus sign
      {__LINE__, -1.5f, false, 6, false, "-1.5"},
      {__LINE__, -1.5f, true, 4, true, "-1.5000"},
      {__LINE__, -0.0f, false, 6, false, "-0"},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line);
    EXPECT_EQ(float_text(c.value, c.fixed, c.precision, c.show_point), c.expected);
  }
}

// ---- The C library as the reference ----------------------------------------------

// The formatter takes std::to_chars where its text is printf's, and rebuilds
// printf's "#" flag (show-point) on top of it; printf is the reference for
// every text it writes. General notation with precision 0 is compared with
// %.6g: the format rule counts 0 as 6, where printf would take it as 1.
std::string c_library_text(float value, bool fixed, int precision, bool show_point) {
  if (!fixed && precision == 0) precision = 6;
  const double widened = value;
  // FLT_MAX in fixed notation: a sign, 39 digits, the point and 12 decimals.
  char text[128];
  int length;
  if (fixed) {
    length = show_point ? std::snprintf(text, sizeof text, "%#.*f", precision, widened)
                        : std::snprintf(text, sizeof text, "%.*f", precision, widened);
  } else {
    length = show_point ? std::snprintf(text, sizeof text, "%#.*g", precision, widened)
                        : std::snprintf(text, sizeof text, "%.*g", precision, widened);
  }
  if (length < 0 || static_cast<size_t>(length) >= sizeof text) return "<snprintf failed>";
  return std::string(text, static_cast<size_t>(length));
}

constexpr int MAX_COMPARED_PRECISION = 12;

// Compares every notation, precision and show-point for each value; names the
// first mismatches by the value's bits and returns their count.
size_t count_mismatches(const std::vector<float>& values) {
  constexpr size_t REPORTED = 20;
  size_t mismatches = 0;
  for (const float value : values) {
    for (const bool fixed : {false, true}) {
      for (int precision = 0; precision <= MAX_COMPARED_PRECISION; ++precision) {
        for (const bool show_point : {false, true}) {
          const std::string ours = float_text(value, fixed, precision, show_point);
          const std::string expected = c_library_text(value, fixed, precision, show_point);
          if (ours == expected) continue;
          if (++mismatches <= REPORTED) {
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            ADD_FAILURE() << "bits 0x" << std::hex << bits << std::dec << " ("
                          << static_cast<double>(value) << "), "
                          << (fixed ? "fixed" : "general") << " " << precision
                          << (show_point ? " show-point" : "") << ": wrote \"" << ours
                          << "\", C library \"" << expected << "\"";
          }
        }
      }
    }
  }
  return mismatches;
}

float float_of_bits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The values where a formatter goes wrong first: zeros, the ends of the
// range, denormals, powers of ten and the floats just below them (which round
// up to a new digit), halves at the last digit kept, and values whose
// rounding carries through every digit.
std::vector<float> edge_values() {
  std::vector<float> values = {
      0.0f, 123456.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, float_of_bits(0x00000002),
      float_of_bits(0x00400000), float_of_bits(0x007fffff),  // denormals, the largest last
      9.9999995f, 99.5f, 9.5f, 0.95f, 0.5f, 1.5f, 2.5f, 0.125f, 0.0625f, 999999.5f, 99999.95f,
      0.0000995f, 0.00099999f, 0.99999994f, 16777215.0f, 16777216.0f, 1.008f, 18.015f,
      0.0899f, 0.0000899f, 1234567.0f, 342.132f, 238.03f};
  for (int exponent = -45; exponent <= 38; ++exponent) {
    const float power = static_cast<float>(std::pow(10.0, exponent));
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, FLT_MAX));
  }
  // Most values are written from their digits in 64-bit integers, and the
  // rest by the C library: every power of two, with its neighbours, crosses
  // each edge between the two ways (a shift by 63 or 64 places, a product
  // that no longer fits), and so do the values rounding carries through at
  // the edge of the exponent form ("1.e+02" for 99.5 at two digits).
  for (int exponent = -149; exponent <= 127; ++exponent) {
    const float power = std::ldexp(1.0f, exponent);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, FLT_MAX));
  }
  for (const float carried : {9.5f, 99.5f, 999.5f, 9999.5f, 99999.5f, 999999.5f, 9999999.0f,
                              0.000995f, 0.0000995f, 99999.953125f, 999999.9375f}) {
    values.push_back(carried);
  }
  const size_t count = values.size();
  for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);  // -0 included
  return values;
}

// Random values from a fixed seed, the same on every run: bit patterns over
// the whole range of finite floats, and values like the ones the screens
// show, molar masses from 0.001 to 1000 and masses typed with three decimals.
std::vector<float> random_values(size_t count) {
  std::mt19937 random(20240611u);
  const auto unit = [&random] { return static_cast<double>(random() >> 8) * (1.0 / 16777216.0); };  // [0, 1)
  std::vector<float> values;
  values.reserve(count);
  while (values.size() < count / 2) {
    const float value = float_of_bits(static_cast<uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  while (values.size() < count * 3 / 4) {
    values.push_back(static_cast<float>(std::exp(std::log(0.001) + unit() * std::log(1e6))));
  }
  while (values.size() < count) {
    values.push_back(static_cast<float>(static_cast<double>(random() % 1000000 + 1) / 1000.0));
  }
  return values;
}

// A hundred thousand values, each in every notation, precision and
// show-point: a few seconds in the plain build. CHEMTERM_FORMAT_VALUES asks
// for more (or fewer).
size_t random_value_count() {
  const char* asked = std::getenv("CHEMTERM_FORMAT_VALUES");
  if (asked == nullptr || *asked == '\0') return 100000;
  return static_cast<size_t>(std::strtoull(asked, nullptr, 10));
}

TEST(FormatFloat, EdgeValuesAreWrittenAsTheCLibraryWritesThem) {
  EXPECT_EQ(count_mismatches(edge_values()), 0u);
}

TEST(FormatFloat, RandomValuesAreWrittenAsTheCLibraryWritesThem) {
  EXPECT_EQ(count_mismatches(random_values(random_value_count())), 0u);
}

TEST(FormatFloat, HugePrecisionStaysWithinItsBuffer) {
  const std::string text = float_text(3.0e38f, true, 100000, true);
  EXPECT_EQ(text.substr(0, 12), "300000000549") << "3e38 held as a float";
  EXPECT_GT(text.size(), 300u);
}

TEST(FormatInt, DecimalWithSignOnlyWhenNegative) {
  EXPECT_EQ(format_int(0), "0");
  EXPECT_EQ(format_int(-1), "-1");
  EXPECT_EQ(format_int(1000000), "1000000") << "never grouped";
  EXPECT_EQ(format_int(12), "12");
  EXPECT_EQ(format_int(-7), "-7");
  EXPECT_EQ(format_int(2147483647), "2147483647");
  EXPECT_EQ(format_int(-2147483647 - 1), "-2147483648");
}

// Fill is made visible as '_' in the expectations below by swapping it in.
std::string filled(std::string_view item, ConsoleFormatState& state, bool is_number = false) {
  std::string out;
  state.fill = '_';
  append_item(out, item, state, is_number);
  return out;
}

TEST(AppendItem, FillGoesInFrontUnlessLeftAloneIsOn) {
  struct Case {
    int line;
    bool left, right, internal;
    int32_t width;
    const char* item;
    const char* expected;
  } cases[] = {
      {__LINE__, false, false, false, 4, "12", "__12"},  // no adjustment: in front
      {__LINE__, false, true, false, 4, "12", "__12"},   // right
      {__LINE__, true, false, false, 4, "12", "12__"},   // left
      {__LINE__, true, true, false, 4, "12", "__12"},    // left with right: not left-aligned
      {__LINE__, false, false, false, 0, "12", "12"},    // width 0: no fill
      {__LINE__, false, false, false, 2, "12", "12"},    // exactly the width
      {__LINE__, true, false, false, 1, "1234", "1234"}, // never cut
      {__LINE__, false, false, false, 3, "", "___"},     // empty text: only the fill
      {__LINE__, true, false, false, 3, "", "___"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line);
    ConsoleFormatState state;
    state.left = c.left;
    state.right = c.right;
    state.internal = c.internal;
    state.width = c.width;
    EXPECT_EQ(filled(c.item, state), c.expected);
    EXPECT_EQ(state.width, 0) << "the width lasts for one item";
  }
}

// Internal alone puts a number's fill between its sign and its digits, and a
// text's fill in front of it.
TEST(AppendItem, InternalFillsAfterTheSign) {
  ConsoleFormatState state;
  state.internal = true;
  state.width = 5;
  EXPECT_EQ(filled("-12", state, true), "-__12");
  state.width = 5;
  EXPECT_EQ(filled("ab", state), "___ab");
}

TEST(AppendItem, WidthAppliesToTheNextItemOnly) {
  ConsoleFormatState state;
  set_width(state, 4);
  std::string out;
  append_item(out, "12", state, true);
  append_item(out, "34", state, true);
  EXPECT_EQ(out, "  1234");
}

TEST(FormatChanges, AddKeepsOtherFlagsAndSetReplacesTheAdjustment) {
  ConsoleFormatState state;
  add_flags(state, FORMAT_LEFT);
  add_flags(state, FORMAT_RIGHT);
  EXPECT_TRUE(state.left);
  EXPECT_TRUE(state.right);
  set_adjustment(state, Adjustment::RIGHT);
  EXPECT_FALSE(state.left);
  EXPECT_TRUE(state.right);
  EXPECT_FALSE(state.internal);
  set_adjustment(state, Adjustment::LEFT);
  EXPECT_TRUE(state.left);
  EXPECT_FALSE(state.right);

  add_flags(state, FORMAT_FIXED | FORMAT_SHOW_POINT);
  fixed_off(state);
  EXPECT_FALSE(state.fixed);
  EXPECT_TRUE(state.show_point) << "turning fixed off touches nothing else";
  EXPECT_TRUE(state.left);
}

TEST(FormatChanges, InitialState) {
  const ConsoleFormatState state;
  EXPECT_FALSE(state.left || state.right || state.internal || state.fixed || state.scientific ||
               state.show_point);
  EXPECT_EQ(state.precision, 6);
  EXPECT_EQ(state.width, 0);
  EXPECT_EQ(state.fill, ' ');
}

}  // namespace
