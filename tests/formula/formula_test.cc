// The words every reading of a formula shares: character classes, the
// first-character check and the length of a symbol.

#include "formula/formula.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace {

// ---- Character classes ------------------------------------------------------

TEST(FormulaClasses, AgreeWithTheCLocaleForEveryByte) {
  // The C locale makes the library's classes the plain ASCII ones, so the comparison below checks
  // the predicates against that table and not against whatever locale the test runner happens to
  // have.
  std::setlocale(LC_CTYPE, "C");
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    // The int goes to std::isupper and the others unchanged because they need a value in unsigned
    // char range, while the predicates take a char; bytes 128 to 255 therefore reach them as
    // whatever char they convert to, which is negative where char is signed.
    const char c = static_cast<char>(byte);
    EXPECT_EQ(is_upper(c), std::isupper(byte) != 0);
    EXPECT_EQ(is_lower(c), std::islower(byte) != 0);
    EXPECT_EQ(is_digit(c), std::isdigit(byte) != 0);
    EXPECT_EQ(is_letter(c), std::isalpha(byte) != 0);
  }
}

TEST(FormulaClasses, HighBytesBelongToNoClass) {
  // Pinned apart from the C library: a Latin-1 locale would call 0xC0 a letter.
  for (int byte = 128; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const char c = static_cast<char>(byte);
    EXPECT_FALSE(is_upper(c) || is_lower(c) || is_digit(c) || is_letter(c));
  }
}

// ---- First character ----------------------------------------------------------

TEST(FormulaStart, RefusesOnlyADigitOrALowerCaseLetterFirst) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // The check only excludes a bad first character and does not prove a formula: the empty text, a
  // sign, a bracket and a leading byte above 127 all pass it.
  const Case cases[] = {
      {"h2o", false}, {"2H2O", false}, {"0", false},   {"z", false},
      {"", true},     {"(OH)2", true}, {"+H", true},   {"H2O", true},
      {"-", true},    {"\xC2\xB7", true}, {")", true}, {"Zn", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(check_formula_start(c.text), c.accepted);
  }
}

// ---- Symbols ----------------------------------------------------------------------

TEST(SymbolLength, AtEachPosition) {
  struct Case {
    const char* text;
    size_t position;
    size_t length;
  };
  // A length of 0 means no symbol starts there, as at a lower-case letter or a digit. Otherwise a
  // capital takes the lower-case letters after it, at most two, since "Uuoo" gives 3. A digit ends
  // the symbol, so "Ha2b" gives 2.
  const Case cases[] = {
      {"NaCl", 0, 2}, {"NaCl", 1, 0}, {"NaCl", 2, 2}, {"CO", 0, 1},
      {"Uuoo", 0, 3}, {"H2", 1, 0},   {"Ha2b", 0, 2}, {"(C", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.position));
    EXPECT_EQ(symbol_length_at(c.text, c.position), c.length);
  }
}

}  // namespace
