#pragma once
// The one-pass reader: what the program runs to read a typed formula, once
// analyse_species (below) has taken a charge and a state symbol off. A text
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

#include "formula/charge_state.h"
#include "formula/formula.h"

/// A text of FORMULA_MAX_LENGTH bytes holds at most one symbol per byte.
constexpr size_t FORMULA_MAX_TOKENS = FORMULA_MAX_LENGTH;

struct FormulaAnalysis {
  Refusal refusal;  // ACCEPTED, or why and where the text was refused
  // What the formula buffer holds afterwards: the typed text when the refusal
  // came before or during the rewriting, the rewritten text otherwise; empty
  // for a text beyond FORMULA_MAX_LENGTH, which the buffer never holds. (For
  // analyse_species, the typed text is the neutral formula, and the whole
  // text when its end is refused.)
  char text[FORMULA_MAX_LENGTH + 1];
  size_t token_count;  // tokens 0 to token_count - 1, all of the text's when accepted
  SymbolToken tokens[FORMULA_MAX_TOKENS];       // in order of appearance in `text`
  int32_t token_positions[FORMULA_MAX_TOKENS];  // the typed character each symbol came from
  // What analyse_species reads off the end of the text; analyse_formula
  // leaves them as they are. The charge and the state of an accepted text
  // (0 and NONE for a neutral formula without a state symbol), and, when
  // `refusal` is CHARGE_OR_STATE, why and what its message shows
  // (describe, charge_state.h).
  int32_t charge = 0;
  StateSymbol state = StateSymbol::NONE;
  ChargeStateRefusal end_refusal;
};

/// Analyses a typed text (NUL-terminated) as a neutral formula, as
/// analyse_species hands it on once a charge and a state symbol are off:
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

/// What every front end calls on a typed text (the calculator screens, the
/// command line, and each species of an equation): a formula that may end
/// in a charge, then a state symbol (Fe^3+, SO₄²⁻, NaCl(aq)). The end is
/// split off first (split_charge_and_state, charge_state.h); a refused end
/// gives CHARGE_OR_STATE at the position the split names, with its reason
/// and hints in `end_refusal`, and the typed text in `text`. Otherwise the
/// neutral formula, a prefix of the text, is read by analyse_formula, so its
/// refusals have the positions they have in the typed text, and `charge` and
/// `state` hold what the end said. A text without a charge or a state
/// symbol is read exactly as analyse_formula reads it.
void analyse_species(const char* typed, FormulaAnalysis& analysis);

/// True when the typed text with the letter O in place of its character at
/// `position` (counted from 1) is one analyse_species accepts: the hint for
/// a 0 typed where the letter was meant (C02 for CO2, C02^2- for CO2^2-).
bool reads_with_letter_o_at(const char* typed, int32_t position);
