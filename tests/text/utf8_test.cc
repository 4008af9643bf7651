// UTF-8: decoding one character, and finding a character by the position
// refusals give.

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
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
      {"\xC2"
       "A",
       0, 0},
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

// The console's UTF-16 in UTF-8: each length of sequence at its edges, a
// surrogate pair, a high surrogate at the end left for the next units (and
// read whole with them), and lone halves as U+FFFD. The expected bytes are
// written out by hand from RFC 3629's table.
TEST(Utf16AsUtf8, EveryLengthPairsAndLoneHalves) {
  struct Case {
    const char* what;
    std::u16string units;
    std::string utf8;
    size_t taken;
  };
  const Case cases[] = {
      {"ASCII and a line end", u"H2O\r\n", "H2O\r\n", 5},
      {"middle dot, two bytes", u"CuSO4\u00B75H2O", "CuSO4\xC2\xB7" "5H2O", 10},
      {"the edges of two and three bytes", u"\u0080\u07FF\u0800\uFFFF",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", 4},
      {"subscript two, three bytes", u"H\u2082O", "H\xE2\x82\x82O", 3},
      {"a pair: U+1F600", u"a\xD83D\xDE00" u"b", "a\xF0\x9F\x98\x80" "b", 4},
      {"the last pair: U+10FFFF", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF", 2},
      {"a high surrogate at the end waits", u"ab\xD83D", "ab", 2},
      {"a high surrogate before no low one", u"\xD83Dx", "\xEF\xBF\xBDx", 2},
      {"a lone low surrogate", u"\xDE00x", "\xEF\xBF\xBDx", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "<";
    EXPECT_EQ(append_utf16_as_utf8(out, c.units), c.taken);
    EXPECT_EQ(out, "<" + c.utf8);
  }
  // The high surrogate left over, read again with the units that follow.
  std::string out;
  const std::u16string first = u"x\xD83D";
  const size_t taken = append_utf16_as_utf8(out, first);
  EXPECT_EQ(append_utf16_as_utf8(out, first.substr(taken) + u"\xDE00y"), 3u);
  EXPECT_EQ(out, "x\xF0\x9F\x98\x80y");
}

TEST(TypedCharacters, FindsEachCharacterByItsPosition) {
  const std::string typed = "H\u2082O\xFF-";  // H, subscript two, O, a stray byte, minus
  struct Case {
    int32_t position;
    size_t offset, length;
  };
  const Case cases[] = {{1, 0, 1},
                        {2, 1, 3},
                        {3, 4, 1},
                        {4, 5, 1},
                        {5, 6, 1},
                        // Outside the text: the end, nothing to show.
                        {6, 7, 0},
                        {0, 7, 0},
                        {-1, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const TypedCharacter found = typed_character_at(typed.c_str(), c.position);
    EXPECT_EQ(found.offset, c.offset);
    EXPECT_EQ(found.length, c.length);
  }
}

}  // namespace
