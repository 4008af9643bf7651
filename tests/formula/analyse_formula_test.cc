// The one-pass reader: accepted texts, refusals with their reasons and
// positions, the reading rule on what students type and paste, and the
// agreement with the step-by-step reference on built and random texts.

#include "formula/analyse_formula.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "formula/analysis_support.h"
#include "formula/one_group_cases.h"
#include "formula/stepwise_oracle.h"
#include "formula/tokens.h"

namespace {

std::vector<int32_t> positions_of(const FormulaAnalysis& analysis) {
  return {analysis.token_positions, analysis.token_positions + analysis.token_count};
}

// ---- Analysis: accepted texts ----------------------------------------------------------

using AcceptedCase = RewriteCase;

TEST(AnalyseFormula, ExpandsEveryGroupAndHydratePart) {
  std::vector<AcceptedCase> cases(std::begin(ONE_GROUP_REWRITES), std::end(ONE_GROUP_REWRITES));
  cases.insert(cases.end(), {
      // Every group, not only the last; nested groups from the inside out.
      {"K3(Fe(CN)6)", "K3Fe1C6N6", {{"K", 3}, {"Fe", 1}, {"C", 6}, {"N", 6}}},
      {"Ca(OH)2(NO3)2", "CaO2H2N2O6", {{"Ca", 1}, {"O", 2}, {"H", 2}, {"N", 2}, {"O", 6}}},
      // Square brackets and hydrate dots.
      {"K4[Fe(CN)6]", "K4Fe1C6N6", {{"K", 4}, {"Fe", 1}, {"C", 6}, {"N", 6}}},
      {"CuSO4.5H2O", "CuSO4H10O5", {{"Cu", 1}, {"S", 1}, {"O", 4}, {"H", 10}, {"O", 5}}},
      {"CuSO4\xC2\xB7" "5H2O", "CuSO4H10O5",
       {{"Cu", 1}, {"S", 1}, {"O", 4}, {"H", 10}, {"O", 5}}},
      {"CuSO4.", "CuSO4", {{"Cu", 1}, {"S", 1}, {"O", 4}}},
      // Nothing to rewrite: the text stays as typed.
      {"H2O", "H2O", {{"H", 2}, {"O", 1}}},
      {"", "", {}},
      // What students paste: the buffer holds the text rewritten.
      {"C\u2086H\u2081\u2082O\u2086", "C6H12O6", {{"C", 6}, {"H", 12}, {"O", 6}}},
      {"Ca{OH}2", "CaO2H2", {{"Ca", 1}, {"O", 2}, {"H", 2}}},
      {"CuSO4\u2022" "5H2O", "CuSO4H10O5", {{"Cu", 1}, {"S", 1}, {"O", 4}, {"H", 10}, {"O", 5}}},
  });
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto analysis = analyse(c.typed);
    EXPECT_EQ(describe(analysis->refusal), accepted());
    EXPECT_STREQ(analysis->text, c.text);
    EXPECT_EQ(tokens_of(*analysis), c.tokens);
  }
}

TEST(AnalyseFormula, EachTokenPointsAtTheCharacterItWasTypedAs) {
  struct Case {
    const char* typed;
    std::vector<int32_t> positions;
  };
  const Case cases[] = {
      {"NaCl", {1, 3}},
      {"Al2(SO4)3", {1, 5, 6}},
      {"K3(Fe(CN)6)", {1, 4, 7, 8}},
      {"(NH4)2SO4", {2, 3, 7, 8}},
      // The middle dot is two bytes and one character.
      {"CuSO4\xC2\xB7" "5H2O", {1, 3, 4, 8, 10}},
      // So is each subscript digit, three bytes in UTF-8.
      {"C\u2086H\u2081\u2082O\u2086", {1, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto analysis = analyse(c.typed);
    ASSERT_EQ(describe(analysis->refusal), accepted());
    EXPECT_EQ(positions_of(*analysis), c.positions);
  }
}

TEST(AnalyseFormula, HoldsATextOfTheFullLengthAndRefusesALongerOne) {
  const std::string longest(FORMULA_MAX_LENGTH, 'C');
  const auto full = analyse(longest);
  EXPECT_EQ(describe(full->refusal), accepted());
  EXPECT_EQ(full->token_count, FORMULA_MAX_LENGTH);
  EXPECT_EQ(full->token_positions[FORMULA_MAX_LENGTH - 1], int32_t{FORMULA_MAX_LENGTH});

  const auto longer = analyse(longest + "C");
  EXPECT_EQ(describe(longer->refusal), refusal(RefusalReason::TOO_LONG, 0));
  EXPECT_STREQ(longer->text, "");  // the buffer never holds it
}

// ---- Analysis: refusals ------------------------------------------------------------------

struct RefusedCase {
  std::string typed;
  RefusalReason reason;
  int32_t position;
  std::string text;  // what the buffer holds afterwards
};

TEST(AnalyseFormula, RefusesSayingWhyAndWhere) {
  const std::string middle_dot = "\xC2\xB7";
  const RefusedCase cases[] = {
      // Brackets that do not pair up: the one left open, or the closing one
      // that closes nothing (WRONG_CLOSING_BRACKET has a table of its own).
      {"Ca(OH", RefusalReason::UNCLOSED_BRACKET, 3, "Ca(OH"},
      {"Ca(OH))", RefusalReason::STRAY_CLOSING_BRACKET, 7, "Ca(OH))"},
      {")(", RefusalReason::STRAY_CLOSING_BRACKET, 1, ")("},
      {"[Fe(CN)6", RefusalReason::UNCLOSED_BRACKET, 1, "[Fe(CN)6"},
      // Hydrate parts.
      {"Ca(OH.H2O)2", RefusalReason::DOT_IN_GROUP, 6, "Ca(OH.H2O)2"},
      {"CuSO4.5", RefusalReason::BAD_HYDRATE_PART, 7, "CuSO4.5"},
      {"CuSO4.5.H2O", RefusalReason::BAD_HYDRATE_PART, 7, "CuSO4.5.H2O"},
      {"CuSO4.5h2o", RefusalReason::BAD_HYDRATE_PART, 8, "CuSO4.5h2o"},
      // Beyond 32 bits: a multiplier or a count itself, or the multiplier
      // whose product with a count is.
      {"(H)2147483648", RefusalReason::COUNT_TOO_LARGE, 4, "(H)2147483648"},
      {"(H99999999999)2", RefusalReason::COUNT_TOO_LARGE, 3, "(H99999999999)2"},
      {"(H2)1073741824", RefusalReason::COUNT_TOO_LARGE, 5, "(H2)1073741824"},
      {"((H2)65536)32768", RefusalReason::COUNT_TOO_LARGE, 12, "((H2)65536)32768"},
      {"CuSO4.99999999999H2O", RefusalReason::COUNT_TOO_LARGE, 7, "CuSO4.99999999999H2O"},
      // The rewritten text would not fit the buffer.
      {"(" + std::string(86, 'H') + ")99", RefusalReason::TOO_LONG, 0,
       "(" + std::string(86, 'H') + ")99"},
      // After the rewriting: the buffer holds the rewritten text.
      {"h2o", RefusalReason::BAD_START, 1, "h2o"},
      {"2H2O", RefusalReason::BAD_START, 1, "2H2O"},
      {"()3", RefusalReason::EMPTY_GROUP, 1, "()3"},
      {"H123456789", RefusalReason::COUNT_TOO_LONG, 2, "H123456789"},
      {"NaCl999999999O", RefusalReason::COUNT_TOO_LONG, 5, "NaCl999999999O"},
      // A count that the group's multiplier made too long points at the
      // count as typed inside the group.
      {"Na(H12345678)10", RefusalReason::COUNT_TOO_LONG, 5, "NaH123456780"},
      // Characters, not bytes: a three-byte subscript digit before the fault.
      {"C\u2086H123456789", RefusalReason::COUNT_TOO_LONG, 4, "C6H123456789"},
      {"CuSO4" + middle_dot + "(H99999999999)2", RefusalReason::COUNT_TOO_LARGE, 9,
       "CuSO4" + middle_dot + "(H99999999999)2"},
      {"CuSO4" + middle_dot + "5(H2)12345678", RefusalReason::COUNT_TOO_LONG, 10,
       "CuSO4H123456780"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto analysis = analyse(c.typed);
    EXPECT_EQ(describe(analysis->refusal), refusal(c.reason, c.position));
    EXPECT_EQ(analysis->text, c.text);
  }
}

// ---- Analysis: one pass against the repeated rewriting ----------------------------------

// The analysis reads a text once and then takes one step per group, where
// the calculators used to rewrite the whole text once per group. The old
// way is the reference: the same refusal with the same reason and position,
// the same text left in the buffer, the same tokens at the same positions.

/// Expects the analysis of `typed` to agree with the rewriting; false (after
/// a failure naming the text and what differs) when it does not.
bool agrees_with_rewriting(const std::string& typed) {
  const auto ours = analyse(typed);
  auto reference = std::make_unique<FormulaAnalysis>();
  stepwise_oracle::analyse(typed.c_str(), *reference);
  const char* difference = stepwise_oracle::difference(*ours, *reference);
  if (difference == nullptr) return true;
  ADD_FAILURE() << testing::PrintToString(typed) << ": " << difference << " differs: "
                << describe(ours->refusal) << " \"" << ours->text << "\" "
                << testing::PrintToString(tokens_of(*ours)) << ", rewriting gives "
                << describe(reference->refusal) << " \"" << reference->text << "\" "
                << testing::PrintToString(tokens_of(*reference));
  return false;
}

// Formulas as they are built, with what can go wrong at every step of the
// rewriting: groups of three kinds nested up to eight deep, multipliers and
// counts of every size (0, leading zeros, past 8 digits, past 32 bits),
// hydrate parts with and without digits, empty ones, and lengths around the
// bound of the buffer, before, during and after the rewriting.
class FormulaMaker {
 public:
  explicit FormulaMaker(uint32_t seed) : random_(seed) {}

  std::string formula() {
    std::string text = items(0);
    const int parts = pick(4) == 0 ? static_cast<int>(pick(4)) : 0;
    for (int k = 0; k < parts; ++k) {
      static const char* const DOTS[] = {".", "*", "\xC2\xB7", "\xE2\x80\xA2"};
      text += DOTS[pick(4)];
      if (pick(2) == 0) text += digits();
      if (pick(6) != 0) text += items(1);
    }
    return text;
  }

 private:
  uint32_t pick(uint32_t n) { return static_cast<uint32_t>(random_() % n); }

  std::string digits() {
    static const char* const RUNS[] = {"2", "3", "12", "0", "007", "65536", "32768",
                                       "99999999", "123456789", "2147483647", "2147483648",
                                       "99999999999", "1", "10"};
    return RUNS[pick(sizeof RUNS / sizeof RUNS[0])];
  }

  std::string items(int depth) {
    std::string text;
    const uint32_t count = 1 + pick(depth == 0 ? 6 : 4);
    for (uint32_t i = 0; i < count; ++i) {
      if (depth >= 8 || pick(3) != 0) {
        static const char* const SYMBOLS[] = {"H", "O", "C", "Na", "Cl", "Uuo", "Ab"};
        text += SYMBOLS[pick(sizeof SYMBOLS / sizeof SYMBOLS[0])];
        if (pick(2) == 0) text += digits();
      } else {
        static const char* const OPENS = "([{";
        static const char* const CLOSES = ")]}";
        const uint32_t kind = pick(3);
        text += OPENS[kind];
        text += items(depth + 1);
        if (pick(40) == 0) text += ".H";  // a dot inside a group, now and then
        text += CLOSES[kind];
        if (pick(3) != 0) text += digits();
      }
    }
    return text;
  }

  std::mt19937 random_;
};

TEST(AnalyseFormula, AgreesWithTheRewritingOnBuiltFormulas) {
  FormulaMaker maker(20240613u);
  int failures = 0;
  for (int round = 0; round < 40000 && failures < 10; ++round) {
    std::string text = maker.formula();
    // Long ones too: several formulas end to end, near the bound.
    if (round % 4 == 0) {
      while (text.size() < 180) text += maker.formula();
    }
    if (!agrees_with_rewriting(text)) ++failures;
  }
}

// Any characters at all, from the ones that mean something to the rewriting
// and a few that do not.
TEST(AnalyseFormula, AgreesWithTheRewritingOnRandomTexts) {
  static const char* const PIECES[] = {
      "H", "O", "C", "N", "a", "l", "b", "x", "0", "1", "2", "9", "(", ")", "[", "]",
      "{", "}", ".", "*", "-", "+", " ", "\xC2\xB7", "\xE2\x82\x82", "\xE2\x80\xA2",
      "\xE2\x88\x99", "\xE2\x8B\x85", "\xC2", "\xE2\x82", "\xFF"};
  std::mt19937 random(20240614u);
  int failures = 0;
  for (int round = 0; round < 100000 && failures < 10; ++round) {
    std::string text;
    const size_t pieces = random() % (round % 10 == 0 ? 120 : 24);
    for (size_t i = 0; i < pieces; ++i) text += PIECES[random() % std::size(PIECES)];
    if (!agrees_with_rewriting(text)) ++failures;
  }
}

// Where the rewriting of hydrate parts meets two faults, the first it meets
// going through the text is the one it names: a dot inside a group, or
// digits after a dot with nothing to multiply.
TEST(AnalyseFormula, AgreesWithTheRewritingOnFaultsOfHydrateParts) {
  const char* const texts[] = {
      "CuSO4.5.(H.O)", "CuSO4.(H.O).5", "(H.O)CuSO4.5", "CuSO4.5..(H.O)", "A.5.B(C.D)",
      "A(B.C).5", "A.(B.C)2.5", "A.5", "A.5.", "A..5", "(A.B)", "A.(B.C)", ".5.(A.B)",
      "A.3(B)2.4(C.D)", "A.2B.3.C(D*E)", "A(B.2C)", "A.3(B.25)", "(H.2)O",
  };
  for (const char* text : texts) agrees_with_rewriting(text);
}

// The bound of the buffer at each step: the text as typed, once the hydrate
// parts are groups, in the middle of the rewriting (past the bound, then
// back under it), and at the end.
TEST(AnalyseFormula, AgreesWithTheRewritingAtTheBound) {
  std::vector<std::string> texts;
  for (size_t length = 250; length <= 257; ++length) {
    texts.push_back(std::string(length, 'C'));
    texts.push_back("H" + std::string(length - 1, '['));  // a group opened at every byte
    texts.push_back("H" + std::string(length - 3, 'C') + ".H");
    texts.push_back("((" + std::string(length - 5, 'H') + ")2)");
    texts.push_back("((" + std::string((length - 5) / 2, 'H') + ")2)");
    texts.push_back("(" + std::string((length - 3) / 2, 'H') + ")99");
    std::string parts = "H";
    while (parts.size() + 2 <= length) parts += ".H";
    texts.push_back(parts);
    std::string nested;
    while (nested.size() + 5 <= length) nested = "(C2" + nested + ")1";
    texts.push_back(nested);
  }
  for (const std::string& text : texts) agrees_with_rewriting(text);
}

// ---- The reading rule ------------------------------------------------------------------

// What students type and paste, each with the tokens it reads as, or with
// why and where it is refused. Nothing typed may be passed over: a character
// that belongs to no symbol, count, group or hydrate part is refused.
struct ReadingCase {
  std::string typed;
  std::vector<Token> tokens;  // when accepted
  RefusalReason reason = RefusalReason::NONE;
  int32_t position = 0;
};

ReadingCase reads(std::string typed, std::vector<Token> tokens) {
  return {std::move(typed), std::move(tokens)};
}
ReadingCase refused_at(std::string typed, RefusalReason reason, int32_t position) {
  return {std::move(typed), {}, reason, position};
}

TEST(ReadingRule, WhatStudentsTypeAndPaste) {
  const std::vector<Token> water = {{"H", 2}, {"O", 1}};
  const std::vector<Token> glucose = {{"C", 6}, {"H", 12}, {"O", 6}};
  const std::vector<Token> blue_vitriol = {{"Cu", 1}, {"S", 1}, {"O", 4}, {"H", 10}, {"O", 5}};
  const std::vector<Token> slaked_lime = {{"Ca", 1}, {"O", 2}, {"H", 2}};
  constexpr auto UNEXPECTED = RefusalReason::UNEXPECTED_CHARACTER;
  const ReadingCase cases[] = {
      // Pasted from a web page or a word processor: subscript digits, the
      // hydrate dot in its many spellings, braces as a group.
      reads("H\u2082O", water),
      reads("C\u2086H\u2081\u2082O\u2086", glucose),
      reads("CuSO\u2084\u00B7" "5H\u2082O", blue_vitriol),
      reads("CuSO4\u2022" "5H2O", blue_vitriol),
      reads("CuSO4\u2219" "5H2O", blue_vitriol),
      reads("CuSO4\u22C5" "5H2O", blue_vitriol),
      reads("CuSO4*5H2O", blue_vitriol),
      reads("Ca{OH}2", slaked_lime),
      reads("Ca(OH)\u2082", slaked_lime),
      reads("(NH\u2084)\u2082SO\u2084", {{"N", 2}, {"H", 8}, {"S", 1}, {"O", 4}}),
      reads("Na\u2082CO\u2083\u00B7" "10H\u2082O",
            {{"Na", 2}, {"C", 1}, {"O", 3}, {"H", 20}, {"O", 10}}),
      reads("K4{Fe(CN)6}", {{"K", 4}, {"Fe", 1}, {"C", 6}, {"N", 6}}),
      reads("C\u2082H\u2085OH", {{"C", 2}, {"H", 5}, {"O", 1}, {"H", 1}}),
      // Everything valid reads as before: a dot at the end, two dots, a
      // three-letter symbol.
      reads("CuSO4.", {{"Cu", 1}, {"S", 1}, {"O", 4}}),
      reads("CuSO4..5H2O", blue_vitriol),
      reads("Uuo2", {{"Uuo", 2}}),
      reads("", {}),
      // Everything else is refused where it stands: a letter that is not a
      // hydrate dot, a small letter after a count, a list of two compounds,
      // a sign inside a group, the charge of an ion.
      refused_at("CuSO4x5H2O", UNEXPECTED, 6),
      refused_at("H2o", UNEXPECTED, 3),
      refused_at("NaCl,KCl", UNEXPECTED, 5),
      refused_at("(S-O4)2", UNEXPECTED, 3),
      refused_at("Fe3+", UNEXPECTED, 4),
      refused_at("SO4^2-", UNEXPECTED, 4),
      refused_at("NH4+", UNEXPECTED, 4),
      refused_at("H2O-", UNEXPECTED, 4),
      refused_at("Fe\u00B2\u207A", UNEXPECTED, 3),  // superscript two and plus
      refused_at("H\u2082O\u00B2", UNEXPECTED, 4),
      refused_at("H2O\u2192", UNEXPECTED, 4),  // an arrow
      // States of matter, a sign first, a third small letter, an empty group,
      // digits that count nothing.
      refused_at("CO2(g)", UNEXPECTED, 5),
      refused_at("H2O(l)", UNEXPECTED, 5),
      refused_at("+NaCl", UNEXPECTED, 1),
      refused_at("Uuuuu", UNEXPECTED, 4),
      refused_at("Hello", UNEXPECTED, 4),
      refused_at("H()2", RefusalReason::EMPTY_GROUP, 2),
      refused_at("Ca(OH){}", RefusalReason::EMPTY_GROUP, 7),
      refused_at("Na(2H)", UNEXPECTED, 4),
      // A coefficient, or a small letter first.
      refused_at("2H2O", RefusalReason::BAD_START, 1),
      refused_at("\u2082H", RefusalReason::BAD_START, 1),
      refused_at("h2o", RefusalReason::BAD_START, 1),
      // Hydrate parts that begin with a small letter.
      refused_at("CuSO4.5h2o", RefusalReason::BAD_HYDRATE_PART, 8),
      refused_at("CuSO4\u00B7h2o", RefusalReason::BAD_HYDRATE_PART, 7),
      // Each kind of bracket closes with its own kind.
      refused_at("Ca{OH", RefusalReason::UNCLOSED_BRACKET, 3),
      refused_at("Ca{OH}}", RefusalReason::STRAY_CLOSING_BRACKET, 7),
      // Bytes no text has: a control character, a stray byte.
      refused_at("NaCl\x01", UNEXPECTED, 5),
      refused_at("\xFFH", UNEXPECTED, 1),
      refused_at("H\xE2\x82", UNEXPECTED, 2),  // a subscript cut short
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    const auto analysis = analyse(c.typed);
    EXPECT_EQ(describe(analysis->refusal), refusal(c.reason, c.position));
    EXPECT_EQ(tokens_of(*analysis), c.tokens);
    if (c.reason != RefusalReason::NONE) {
      EXPECT_EQ(analysis->text, c.typed);  // the buffer keeps what was typed
    }
  }
}

// A count, a group's count and a hydrate multiplier never begin with 0: a
// count of 0 drops its element without a word, and a 0 before more digits
// is most often the letter O typed as a digit. Refused at the 0, before
// anything the later steps refuse.
TEST(ReadingRule, NoCountBeginsWithZero) {
  constexpr auto ZERO = RefusalReason::ZERO_COUNT;
  constexpr auto LEADING = RefusalReason::LEADING_ZERO;
  const ReadingCase cases[] = {
      refused_at("C02", LEADING, 2),
      refused_at("H02", LEADING, 2),
      refused_at("H007", LEADING, 2),
      refused_at("H000000007", LEADING, 2),  // not a count of too many digits
      refused_at("NaCl0", ZERO, 5),
      refused_at("H0", ZERO, 2),
      refused_at("H0O", ZERO, 2),
      refused_at("(OH)0", ZERO, 5),
      refused_at("(OH)02", LEADING, 5),
      refused_at("[Fe(CN)0]", ZERO, 8),
      refused_at("CuSO4.0H2O", ZERO, 7),
      refused_at("CuSO4.05H2O", LEADING, 7),
      refused_at("CuSO4.0", ZERO, 7),    // the part's digits with nothing after them come later
      refused_at("Ca(OH.0H)2", ZERO, 7),  // the dot inside the group comes later
      refused_at("H0-", ZERO, 2),         // before the character after it
      refused_at("H123456789O0", ZERO, 12),  // the reading comes before the counts' length
      // Subscript digits are digits.
      refused_at("H\u2080", ZERO, 2),
      refused_at("C\u2080\u2082", LEADING, 2),
      refused_at("H0\u2082", LEADING, 2),
      refused_at("C\u2086H\u2081\u2082O\u2080", ZERO, 7),
      // A 0 after the first digit is a digit like any other.
      reads("C10H8", {{"C", 10}, {"H", 8}}),
      reads("(OH)10", {{"O", 10}, {"H", 10}}),
      reads("Na2CO3.10H2O", {{"Na", 2}, {"C", 1}, {"O", 3}, {"H", 20}, {"O", 10}}),
      reads("H\u2081\u2080", {{"H", 10}}),
      // A 0 first is still a coefficient, refused as before.
      refused_at("0H", RefusalReason::BAD_START, 1),
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    const auto analysis = analyse(c.typed);
    EXPECT_EQ(describe(analysis->refusal), refusal(c.reason, c.position));
    EXPECT_EQ(tokens_of(*analysis), c.tokens);
  }
}

// The hint for a leading 0: the text with the letter O in its place reads.
TEST(ReadingRule, TheLetterOInPlaceOfTheZero) {
  struct Case {
    const char* typed;
    int32_t position;
    bool reads;
  };
  const Case cases[] = {
      {"C02", 2, true},          {"H02", 2, true},        {"(OH)02", 5, true},
      {"C\u2080\u2082", 2, true}, {"H007", 2, false},      {"NaCl,02", 7, false},
      {"C02", 1, false},         {"C02", 4, false},       {"", 1, false},
      // The charge and the state symbol stay: the text reads as a species.
      {"C02^2-", 2, true},       {"C02(g)", 2, true},     {"C03-2(aq)", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.position));
    EXPECT_EQ(reads_with_letter_o_at(c.typed, c.position), c.reads);
  }
}

// An oxidation state in Roman numerals, copied from a name (copper(II)
// sulfate), would weigh as iodine and vanadium: a group of I to VIII alone,
// with no count after it, is refused at its opening bracket.
TEST(ReadingRule, NoOxidationStateInRomanNumerals) {
  constexpr auto ROMAN = RefusalReason::ROMAN_NUMERAL;
  const ReadingCase cases[] = {
      refused_at("Cu(II)SO4", ROMAN, 3),
      refused_at("Fe(III)Cl3", ROMAN, 3),
      refused_at("Fe[III]Cl3", ROMAN, 3),
      refused_at("Fe{II}", ROMAN, 3),
      refused_at("Mn(IV)O2", ROMAN, 3),
      refused_at("Cr(VI)", ROMAN, 3),
      refused_at("(I)", ROMAN, 1),
      refused_at("H(V)", ROMAN, 2),
      refused_at("Os(VII)", ROMAN, 3),
      refused_at("Os(VIII)O4", ROMAN, 3),
      refused_at("K((II))2", ROMAN, 3),  // the inner group has no count
      refused_at("CuSO4.(II)", ROMAN, 7),
      // A count after it makes it a group: here a count of 0.
      refused_at("Cu(II)0", RefusalReason::ZERO_COUNT, 7),
      // With a count the group is a formula's group; anything but I to VIII
      // is one too.
      reads("Ca(V)2", {{"Ca", 1}, {"V", 2}}),
      reads("Fe(II)\u2082", {{"Fe", 1}, {"I", 2}, {"I", 2}}),
      reads("(IIII)", {{"I", 1}, {"I", 1}, {"I", 1}, {"I", 1}}),
      reads("(IX)", {{"I", 1}, {"X", 1}}),
      reads("(VV)", {{"V", 1}, {"V", 1}}),
      reads("(In)", {{"In", 1}}),
      reads("Ca(IO3)2", {{"Ca", 1}, {"I", 2}, {"O", 6}}),
      // Brackets that do not pair are named first.
      refused_at("Cu(II", RefusalReason::UNCLOSED_BRACKET, 3),
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    const auto analysis = analyse(c.typed);
    EXPECT_EQ(describe(analysis->refusal), refusal(c.reason, c.position));
    EXPECT_EQ(tokens_of(*analysis), c.tokens);
  }
}

// Brackets that do not pair up name the bracket to blame: the one left open,
// a closing one of another kind (with the one it meets open), a closing one
// with nothing open.
TEST(ReadingRule, BracketsThatDoNotPairNameTheBracket) {
  struct Case {
    std::string typed;
    std::string refusal;
  };
  const Case cases[] = {
      {"Mg(OH]2", wrong_bracket(6, 3)},
      {"K4(Fe[CN)6]", wrong_bracket(9, 6)},
      {"{Fe(CN)6]", wrong_bracket(9, 1)},
      {"Ca(OH}2", wrong_bracket(6, 3)},
      {"K4[Fe(CN)6", refusal(RefusalReason::UNCLOSED_BRACKET, 3)},
      {"((H", refusal(RefusalReason::UNCLOSED_BRACKET, 2)},  // the innermost
      {"(H2O", refusal(RefusalReason::UNCLOSED_BRACKET, 1)},
      {"H\u2082(OH", refusal(RefusalReason::UNCLOSED_BRACKET, 3)},  // characters, not bytes
      {")H2O", refusal(RefusalReason::STRAY_CLOSING_BRACKET, 1)},
      {"H2O]", refusal(RefusalReason::STRAY_CLOSING_BRACKET, 4)},
      {"Ca(OH)2)", refusal(RefusalReason::STRAY_CLOSING_BRACKET, 8)},
      // When the numbers of "(" and ")" differ the brackets come first;
      // otherwise the first fault in reading order.
      {"H2o(", refusal(RefusalReason::UNCLOSED_BRACKET, 4)},
      {"H2o[", refusal(RefusalReason::UNEXPECTED_CHARACTER, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    const auto analysis = analyse(c.typed);
    EXPECT_EQ(describe(analysis->refusal), c.refusal);
    EXPECT_EQ(analysis->text, c.typed);
  }
}

}  // namespace
