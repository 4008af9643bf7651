// The command line's text: UTF-8 decoding, arguments made readable for an
// error line, JSON strings, and numbers in plain decimal notation.

#include "cli/text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

TEST(DecodeUtf8, WellFormedSequencesOnly) {
  struct Case {
    std::string bytes;
    size_t length;
    char32_t code_point;  // when length > 0
  };
  const Case cases[] = {
      {"A", 1, U'A'},
      {"\x7F", 1, 0x7F},
      {"\xC2\xB7", 2, 0xB7},
      {"\xE2\x82\x82", 3, 0x2082},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      // A stray continuation byte, a lead byte without its continuation, a
      // sequence cut short, overlong forms, surrogates, beyond U+10FFFF.
      {"\xB7", 0, 0},
      {"\xC2", 0, 0},
      {"\xC2" "A", 0, 0},
      {"\xE2\x82", 0, 0},
      {"\xC0\xAF", 0, 0},
      {"\xE0\x80\xAF", 0, 0},
      {"\xF0\x80\x80\xAF", 0, 0},
      {"\xED\xA0\x80", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0},
      {"\xFF", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    char32_t code_point = 0;
    EXPECT_EQ(decode_utf8(c.bytes, code_point), c.length);
    if (c.length > 0) {
      EXPECT_EQ(code_point, c.code_point);
    }
  }
}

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

}  // namespace
