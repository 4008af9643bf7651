// The cells a character takes: the cases below are read off the Unicode
// standard by hand (the code charts' blocks and the East_Asian_Width and
// General_Category values of UAX #11 and the UCD), not taken from the
// table under test.

#include "text/cell_width.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "text/cell_width_table.h"

namespace {

TEST(CellWidth, CodePoints) {
  struct Case {
    const char* what;
    char32_t code_point;
    size_t cells;
  };
  const Case cases[] = {
      {"a letter", U'A', 1},
      {"middle dot, ambiguous: one cell", 0xB7, 1},
      {"subscript two", 0x2082, 1},
      {"soft hyphen, a format character terminals show", 0xAD, 1},
      {"combining acute accent, Mn", 0x301, 0},
      {"combining enclosing circle, Me", 0x20DD, 0},
      {"zero width space, Cf", 0x200B, 0},
      {"variation selector 16, Mn", 0xFE0F, 0},
      {"Hangul jungseong, joins the syllable before", 0x1161, 0},
      {"Hangul choseong, W", 0x1100, 2},
      {"CJK ideograph one", 0x4E00, 2},
      {"CJK ideograph han", 0x6F22, 2},
      {"the last of the CJK block", 0x9FFF, 2},
      {"CJK extension A, first", 0x3400, 2},
      {"ideographic space, F", 0x3000, 2},
      {"hiragana a", 0x3042, 2},
      {"Hangul syllable ga", 0xAC00, 2},
      {"fullwidth Latin A, F", 0xFF21, 2},
      {"halfwidth katakana, H: one cell", 0xFF71, 1},
      {"grinning face emoji, W", 0x1F600, 2},
      {"plane 2, W by default", 0x2A6DF, 2},
      {"plane 3's last, W by default", 0x3FFFD, 2},
      {"private use, A: one cell", 0xE000, 1},
      {"the last code point", 0x10FFFF, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(code_point_cells(c.code_point), c.cells);
  }
}

TEST(CellWidth, CharactersInUtf8) {
  struct Case {
    std::string bytes;
    size_t cells;
    size_t length;
  };
  const Case cases[] = {
      {"H2O", 1, 1},
      {"\xE6\xBC\xA2\xE5\xAD\x97", 2, 3},  // 漢字: the first
      {"\xCC\x81", 0, 2},                  // a combining acute accent
      {"\xF0\x9F\x98\x80", 2, 4},          // U+1F600
      {"\xFF", 1, 1},                      // a byte that begins nothing
      {"\xE6\xBC", 1, 1},                  // a character cut short
      {"\xED\xA0\x80", 1, 3},              // a surrogate, which is no character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    size_t length = 0;
    EXPECT_EQ(character_cells(c.bytes, length), c.cells);
    EXPECT_EQ(length, c.length);
  }
}

// The generated table: each list sorted, its ranges apart, and no code point
// in both.
TEST(CellWidth, TheTableIsSortedAndDisjoint) {
  const auto expect_sorted_apart = [](const CodePointRange* begin, const CodePointRange* end) {
    for (const CodePointRange* range = begin; range != end; ++range) {
      EXPECT_LE(range->first, range->last);
      if (range != begin) {
        EXPECT_GT(range->first, (range - 1)->last + 1);
      }
    }
  };
  expect_sorted_apart(std::begin(ZERO_WIDTH_RANGES), std::end(ZERO_WIDTH_RANGES));
  expect_sorted_apart(std::begin(DOUBLE_WIDTH_RANGES), std::end(DOUBLE_WIDTH_RANGES));
  for (const CodePointRange& zero : ZERO_WIDTH_RANGES) {
    for (const CodePointRange& wide : DOUBLE_WIDTH_RANGES) {
      EXPECT_TRUE(zero.last < wide.first || wide.last < zero.first)
          << static_cast<unsigned>(zero.first) << " " << static_cast<unsigned>(wide.first);
    }
  }
}

}  // namespace
