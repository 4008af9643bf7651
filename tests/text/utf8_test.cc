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
