// The words of the data files as the screens show them: every control
// character a "?", everything else as it is.

#include "screens/data_word.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DataWord, ControlCharactersShowAsQuestionMarks) {
  struct Case {
    std::string word;
    std::string shown;
  };
  const Case cases[] = {
      {"Iron", "Iron"},
      {"", ""},
      {"\x1b]0;pwned\x07\x1b[31mIron", "?]0;pwned??[31mIron"},
      {"Fe\x7f", "Fe?"},
      {"\x01\x1f", "??"},
      {"\xC2\x9B" "31m", "?31m"},        // C1 CSI in UTF-8: one character, one "?"
      {"\xC2\x80\xC2\x9F", "??"},
      {"Caf\xC3\xA9", "Caf\xC3\xA9"},    // other UTF-8 as it is
      {"\xC2\xA0x", "\xC2\xA0x"},        // U+00A0 is no control character
      {"\xC2", "\xC2"},                  // a lead byte alone at the end
      {"\xFF\x80", "\xFF\x80"},          // stray bytes as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.word));
    EXPECT_EQ(shown_data_word(c.word), c.shown);
  }
}

}  // namespace
