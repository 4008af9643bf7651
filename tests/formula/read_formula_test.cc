// Reading the typed word into the formula buffer.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/memory_device.h"
#include "formula/read_formula.h"

namespace {

// The buffer is zeroed and then given a leftover word, so a read that failed to clear or terminate
// the buffer would leave "Stale" visible.
FormulaBuffer stale_buffer() {
  FormulaBuffer buffer;
  std::memset(buffer.text, 0, sizeof buffer.text);
  std::strcpy(buffer.text, "Stale");  // a word left by an earlier screen
  return buffer;
}

TEST(FormulaRead, TwoWordsOnOneLineGoToTwoReads) {
  // Leading blanks are skipped and each read takes one word, so the second word on the line stays
  // pending for the next read.
  MemoryDevice device("  H2O NaCl\n");
  Console console(device);
  FormulaBuffer buffer = stale_buffer();
  ASSERT_EQ(read_formula(console, buffer), FormulaRead::STORED);
  EXPECT_STREQ(buffer.text, "H2O");
  ASSERT_EQ(read_formula(console, buffer), FormulaRead::STORED);
  EXPECT_STREQ(buffer.text, "NaCl");
}

TEST(FormulaRead, EndOfInputLeavesTheBufferEmpty) {
  // Both empty input and whitespace-only input give ENDED with the buffer emptied, not left
  // holding the stale word.
  const char* const inputs[] = {"", "   \n\t\n"};
  for (const char* input : inputs) {
    SCOPED_TRACE(std::string("input \"") + input + "\"");
    MemoryDevice device(input);
    Console console(device);
    FormulaBuffer buffer = stale_buffer();
    EXPECT_EQ(read_formula(console, buffer), FormulaRead::ENDED);
    EXPECT_STREQ(buffer.text, "");
  }
}

TEST(FormulaRead, TheLastWordBeforeTheEndIsStillTaken) {
  MemoryDevice device("CuSO4.5H2O");
  Console console(device);
  FormulaBuffer buffer = stale_buffer();
  // A word ended by the end of input rather than by whitespace is still STORED; only the read
  // after it reports ENDED.
  EXPECT_EQ(read_formula(console, buffer), FormulaRead::STORED);
  EXPECT_STREQ(buffer.text, "CuSO4.5H2O");
  EXPECT_EQ(read_formula(console, buffer), FormulaRead::ENDED);
  EXPECT_STREQ(buffer.text, "");
}

TEST(FormulaRead, HoldsLongWordsAndRefusesLongerOnesWhole) {
  struct Case {
    size_t length;
    FormulaRead result;
  };
  // FORMULA_MAX_LENGTH is the longest word kept. One character more is refused whole, and the
  // buffer is emptied rather than holding a cut-off prefix.
  const Case cases[] = {
      {24, FormulaRead::STORED},
      {FORMULA_MAX_LENGTH, FormulaRead::STORED},
      {FORMULA_MAX_LENGTH + 1, FormulaRead::TOO_LONG},
      {5000, FormulaRead::TOO_LONG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    std::string word = "Na";
    while (word.size() < c.length) word += "Cl";
    // The word is built from repeated "Cl" and trimmed to the exact length, so an odd length ends
    // in a lone 'C'; only the length matters here.
    word.resize(c.length);
    MemoryDevice device(word + " KBr\n");
    // Seven-byte chunks make a long word arrive over several device reads, so the word must be
    // assembled across them.
    device.set_chunk(7);  // the word arrives in several pieces
    Console console(device);
    FormulaBuffer buffer = stale_buffer();
    ASSERT_EQ(read_formula(console, buffer), c.result);
    EXPECT_EQ(buffer.text, c.result == FormulaRead::STORED ? word : std::string());
    // Nothing of the word stays pending: the next read takes the next word.
    ASSERT_EQ(read_formula(console, buffer), FormulaRead::STORED);
    EXPECT_STREQ(buffer.text, "KBr");
  }
}

}  // namespace
