#pragma once
// The one-pass reader: what the program runs to read a typed formula. A text
// is read once, character by character, recording its symbols, counts,
// groups and hydrate parts; then each group is expanded once, from the
// innermost, by multiplying the counts it holds. Nothing here allocates:
// the result lives in a fixed-size record the caller provides.
//
// The result is, byte for byte and refusal for refusal, what the
// step-by-step reference gives (stepwise_reading.h, stepwise_expansion.h,
// stepwise_scan.h): the tests and the formula fuzz target compare the two.

#include <cstddef>
#include <cstdint>

#include "formula/formula.h"

/// A text of FORMULA_MAX_LENGTH bytes holds at most one symbol per byte.
constexpr size_t FORMULA_MAX_TOKENS = FORMULA_MAX_LENGTH;

struct FormulaAnalysis {
  Refusal refusal;  // ACCEPTED, or why and where the text was refused
  // What the formula buffer holds afterwards: the typed text when the refusal
  // came before or during the rewriting, the rewritten text otherwise; empty
  // for a text beyond FORMULA_MAX_LENGTH, which the buffer never holds.
  char text[FORMULA_MAX_LENGTH + 1];
  size_t token_count;  // tokens 0 to token_count - 1, all of the text's when accepted
  SymbolToken tokens[FORMULA_MAX_TOKENS];       // in order of appearance in `text`
  int32_t token_positions[FORMULA_MAX_TOKENS];  // the typed character each symbol came from
};

/// Analyses a typed text (NUL-terminated) as both calculator screens and the
/// command line read it:
///  1. TOO_LONG (position 0) beyond FORMULA_MAX_LENGTH bytes;
///  2. when the numbers of "(" and ")" differ, the first fault of the
///     brackets alone (first_bracket_fault, reading_rule.h);
///  3. the reading rule: subscript digits, the other hydrate dots and braces
///     stand for digits, "." and parentheses, and every character that is no
///     part of a formula is refused (UNEXPECTED_CHARACTER, BAD_START,
///     BAD_HYDRATE_PART, EMPTY_GROUP, the bracket faults, ZERO_COUNT,
///     LEADING_ZERO, ROMAN_NUMERAL);
///  4. when the text holds a group, a square bracket or a hydrate dot, every
///     group, bracket and hydrate part expanded (DOT_IN_GROUP,
///     BAD_HYDRATE_PART, COUNT_TOO_LARGE, TOO_LONG);
///  5. BAD_START when the expanded text begins with a digit or a lower-case
///     letter;
///  6. the tokens: COUNT_TOO_LONG at a count of more than COUNT_MAX_DIGITS
///     digits.
/// The first refusal met ends the analysis. An accepted text has given every
/// character it holds to a symbol, a count, a group or a hydrate part, and
/// every count and multiplier in it begins with a digit from 1 to 9.
void analyse_formula(const char* typed, FormulaAnalysis& analysis);

/// True when the typed text with the letter O in place of its character at
/// `position` (counted from 1) is a formula analyse_formula accepts: the
/// hint for a 0 typed where the letter was meant (C02 for CO2).
bool reads_with_letter_o_at(const char* typed, int32_t position);
