// The command line's text: arguments made readable for an error line, JSON
// strings, and numbers in plain decimal notation.

#include "text/append.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(AppendReadable, WhatATerminalShowsStaysTheRestIsWrittenOut) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"H2O-", "H2O-"},
      {"C\u2086H\u2081\u2082O\u2086", "C\u2086H\u2081\u2082O\u2086"},
      {"\u00B2\u2192\u00E9", "\u00B2\u2192\u00E9"},
      // Control characters, DEL, C1 controls, stray bytes.
      {"a\x01\x1B[31m\x7F", "a\\x01\\x1B[31m\\x7F"},
      {"\xC2\x85", "\\xC2\\x85"},
      {"\xFF\xC2", "\\xFF\\xC2"},
      // What changes the layout of a line: a right-to-left override, a
      // zero-width space, the line separator.
      {"H\u202EO", "H\\xE2\\x80\\xAEO"},
      {"\u200B", "\\xE2\\x80\\x8B"},
      {"\u2028", "\\xE2\\x80\\xA8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::string out = "[";
    append_readable(out, c.bytes);
    EXPECT_EQ(out, "[" + c.shown);
  }
}

TEST(AppendJsonString, EscapesWhatJsonNeedsAndReplacesBrokenBytes) {
  struct Case {
    std::string bytes;
    std::string json;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"H2O", "\"H2O\""},
      {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
      {std::string("\0\x1F\x7F", 3), "\"\\u0000\\u001f\\u007f\""},
      {"\t\n\r", "\"\\u0009\\u000a\\u000d\""},
      {"C\u2086\u00B7\U0001F600", "\"C\u2086\u00B7\U0001F600\""},
      {"\u2028\u2029", "\"\\u2028\\u2029\""},
      {"\xFF" "A", "\"\\ufffdA\""},
      {"\xE2\x82" "A", "\"\\ufffd\\ufffdA\""},
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::string out;
    append_json_string(out, c.bytes);
    EXPECT_EQ(out, c.json);
  }
}

TEST(AppendNumbers, PlainDecimalNotation) {
  struct Fixed {
    double value;
    int decimals;
    const char* text;
  };
  const Fixed fixed[] = {
      {18.0149993896484375, 3, "18.015"},
      {58.44000244140625, 3, "58.440"},
      {100.0, 2, "100.00"},
      {13.81f - 273.15, 2, "-259.34"},
      {-0.004, 2, "0.00"},  // no minus sign on a zero
      {-0.0, 3, "0.000"},
      {1e20, 3, "100000000000000000000.000"},
      {INFINITY, 3, "inf"},
  };
  for (const Fixed& c : fixed) {
    SCOPED_TRACE(c.text);
    std::string out;
    append_fixed(out, c.value, c.decimals);
    EXPECT_EQ(out, c.text);
  }
  struct Shortest {
    float value;
    const char* text;
  };
  const Shortest shortest[] = {
      {1.008f, "1.008"},
      {4.0026f, "4.0026"},
      {294.0f, "294"},
      {0.00008988f, "0.00008988"},
      {7.31f, "7.31"},
      {-2.5f, "-2.5"},
      {1e-7f, "0.0000001"},
      // Fixed notation writes the integer digits of a large value exactly.
      {FLT_MAX, "340282346638528859811704183484516925440"},
  };
  for (const Shortest& c : shortest) {
    SCOPED_TRACE(c.text);
    std::string out;
    append_shortest(out, c.value);
    EXPECT_EQ(out, c.text);
  }
  std::string integers;
  append_integer(integers, -2);
  append_integer(integers, 118);
  EXPECT_EQ(integers, "-2118");
}

// ---- std::to_chars as the reference ------------------------------------------------

// The numbers used to be written by std::to_chars, in fixed notation with
// the decimals asked for, or without a precision for the shortest text that
// reads back. It is the reference for every text: over the whole range of
// floats, the values the program shows, and the powers of two and of ten
// with their neighbours (where the shortest text is found the long way, or
// where the values that read back are narrower below than above).
std::vector<float> reference_values() {
  std::vector<float> values = {0.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1.008f, 4.0026f, 0.00008988f,
                               294.0f, 7.31f, 16777216.0f, 16777217.0f, 3e20f, 0.1f, 0.5f};
  for (int exponent = -149; exponent <= 127; ++exponent) {
    const float power = std::ldexp(1.0f, exponent);
    values.insert(values.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, FLT_MAX)});
  }
  for (int exponent = -45; exponent <= 38; ++exponent) {
    const auto power = static_cast<float>(std::pow(10.0, exponent));
    values.insert(values.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, FLT_MAX)});
  }
  std::mt19937 random(20240612u);
  for (int i = 0; i < 20000; ++i) {
    const auto bits = static_cast<uint32_t>(random());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    values.push_back(static_cast<float>(random() % 1000000) / 1000.0f);
  }
  const size_t count = values.size();
  for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

std::string reference_shortest(float value) {
  char text[128];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

std::string reference_fixed(double value, int decimals) {
  char text[400];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string written(text, result.ptr);
  if (written.front() == '-' && written.find_first_not_of("-0.") == std::string::npos) {
    written.erase(0, 1);
  }
  return written;
}

TEST(AppendNumbers, WritesWhatToCharsWrites) {
  size_t mismatches = 0;
  for (const float value : reference_values()) {
    std::string shortest;
    append_shortest(shortest, value);
    if (shortest != reference_shortest(value) && ++mismatches <= 20) {
      ADD_FAILURE() << "shortest of " << value << ": wrote " << shortest << ", to_chars "
                    << reference_shortest(value);
    }
    // The figures the command line computes: floats and the doubles made
    // from them (degrees Celsius).
    for (const double figure : {static_cast<double>(value), static_cast<double>(value) - 273.15}) {
      for (int decimals = 0; decimals <= 4; ++decimals) {
        std::string fixed;
        append_fixed(fixed, figure, decimals);
        if (fixed != reference_fixed(figure, decimals) && ++mismatches <= 20) {
          ADD_FAILURE() << figure << " with " << decimals << " decimals: wrote " << fixed
                        << ", to_chars " << reference_fixed(figure, decimals);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

}  // namespace
