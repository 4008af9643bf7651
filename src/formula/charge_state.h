#pragma once
// The end of a typed formula: the charge of an ion and a state symbol, taken
// off before the formula is read. A formula may end in a charge, then a
// state symbol, each optional, in that order:
//
//   Fe^3+(aq)  ->  formula "Fe", charge +3, state AQ
//   SO₄²⁻      ->  formula "SO₄", charge -2
//   NaCl(s)    ->  formula "NaCl", state S
//
// Both readers of a formula then read the neutral part alone, so neither
// knows about charges. A spelling that reads two ways with different atoms
// (Fe3+: one Fe with 3+, or three Fe with 1+) is refused with both
// readings, never guessed.
//
// Charges read:
//   ^ then digits and a sign, a sign and digits, or a sign alone  Fe^3+ SO4^-2 NH4^+
//   superscript digits (optional) and a sign                      Fe³⁺ SO₄²⁻ Cl⁻
//   a final sign and digits                                        SO4-2 Fe+3
//   a final sign alone after a letter, a closing bracket or a
//     subscript count                                              Na+ OH- Ca(OH)+ NH₄+
//   a final "-" after a one-digit count in a formula of two or
//     more symbols (capitals): the digit is a count, the charge 1-  NO3- HCO3- MnO4-
//   NH4+ (exactly that formula) as 1+
//   digits after a subscript count and before a final sign         SO₄2-
// where a sign is "+", "-", U+2212 MINUS SIGN, ⁺ or ⁻, and a charge is 1 to
// 99 without a leading 0. State symbols: (s) (l) (g) (aq) (cr).
//
// A text with neither a charge nor a state symbol comes back whole, and so
// does one whose end no rule here reads (a sign after an opening bracket, a
// charge with nothing before it) and one that begins with a charge or a
// caret (+NaCl, -CH3): the readers refuse it with their own reason and
// position, as they refuse every sign and caret. The split is a pure
// function over a fixed-size record: it never allocates.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/formula.h"

/// A state symbol: solid, liquid, gas, aqueous solution, crystal.
enum class StateSymbol : uint8_t { NONE, S, L, G, AQ, CR };

/// The state symbol as written between its brackets ("s", "aq"); "" for NONE.
const char* state_symbol_text(StateSymbol state);

/// The largest charge, either sign.
constexpr int32_t CHARGE_MAX = 99;

/// Why the end of a text is refused.
enum class ChargeStateReason : uint8_t {
  NONE,                     // not refused
  UNCLEAR_CHARGE,           // digits before a final sign that may be the charge or a count
  TWO_SIGNS,                // more than one sign in a row
  SIGN_BEFORE_DIGITS,       // a sign before superscript digits: Fe⁺³
  CHARGE_NOT_AT_END,        // a charge with more of the formula after it: Na+Cl
  BAD_CARET,                // a caret without a charge after it: Fe^, Fe^x, Fe^3
  CHARGE_STARTS_WITH_ZERO,  // Fe^03+
  CHARGE_OF_ZERO,           // Fe^0+
  CHARGE_TOO_LARGE,         // above CHARGE_MAX
  STATE_IN_CAPITALS,        // (S), (L), (G), (I), (AQ), (Aq), (CR) after a formula
  STATE_BEFORE_CHARGE,      // Fe(s)^3+
  TWO_STATES,               // NaCl(s)(aq)
};

/// Bytes of a hint with its NUL: a text of FORMULA_MAX_LENGTH bytes with a
/// caret, up to three digits and a three-byte sign more than it holds.
constexpr size_t CHARGE_HINT_SIZE = FORMULA_MAX_LENGTH + 8;

/// A refusal and what its message shows. `position` counts characters from
/// 1 in the text as typed, a multi-byte UTF-8 character as one.
struct ChargeStateRefusal {
  ChargeStateReason reason = ChargeStateReason::NONE;
  int32_t position = 0;
  // UNCLEAR_CHARGE: the text written with a caret, the digits read as the
  // charge ("Fe^3+", "SO4^2-") and read as a count ("Fe3^+", "SO42^-"). With
  // two or more digits the charge reading takes the last digit as the charge
  // (the last two when the last is 0) and the rest as the count; it is empty
  // when no final digits make a charge from 1 to 99.
  char charge_reading[CHARGE_HINT_SIZE] = {};
  char count_reading[CHARGE_HINT_SIZE] = {};
  // UNCLEAR_CHARGE: the bytes of the element symbol that the digits follow
  // when it is all the formula there is (Fe3+); 0 otherwise.
  size_t symbol_bytes = 0;
  // TWO_SIGNS: the charge written once with a caret ("Ca^2+"), empty when
  // the signs differ or no one charge fits; SIGN_BEFORE_DIGITS: the digits
  // then the sign ("Fe³⁺").
  char spelling[CHARGE_HINT_SIZE] = {};
};

/// A typed text split into its neutral formula, its charge and its state.
struct ChargeStateSplit {
  // Bytes of the neutral formula, a prefix of the text; the whole text when
  // nothing is taken off or the text is refused.
  size_t formula_length = 0;
  int32_t charge = 0;                     // -CHARGE_MAX to CHARGE_MAX, 0 for none or when refused
  StateSymbol state = StateSymbol::NONE;  // NONE when refused
  ChargeStateRefusal refusal;
};

inline bool refused(const ChargeStateRefusal& refusal) {
  return refusal.reason != ChargeStateReason::NONE;
}

/// False when `text` can neither end in a charge or a state symbol nor hold
/// a charge out of place: it has no sign, caret or byte of a longer UTF-8
/// character, and does not end in ")". split_charge_and_state gives such a
/// text back whole; this one scan of its bytes lets a reader of many
/// formulas, most of them plain, skip the split.
bool may_hold_charge_or_state(std::string_view text);

/// Splits `typed` (UTF-8 as typed, any bytes; at most FORMULA_MAX_LENGTH,
/// longer texts come back whole for the readers to refuse) into its neutral
/// formula, its charge and its state symbol, or refuses its end:
///  - CHARGE_NOT_AT_END, BAD_CARET: a sign or a caret anywhere but in the
///    final charge, at the charge's first character;
///  - STATE_IN_CAPITALS, STATE_BEFORE_CHARGE, TWO_STATES: a state symbol
///    where it cannot stand, at its opening bracket;
///  - TWO_SIGNS at the first sign; SIGN_BEFORE_DIGITS at the sign; BAD_CARET
///    at the caret; CHARGE_STARTS_WITH_ZERO, CHARGE_OF_ZERO and
///    CHARGE_TOO_LARGE at the charge's first digit;
///  - UNCLEAR_CHARGE at the first digit: every run of digits right before a
///    final sign that the rules above do not read (Fe3+, SO42-, VO2+,
///    [Fe(CN)6]4-), after a symbol or a closing bracket;
///  - STATE_IN_CAPITALS for a final (S), (L), (G), (I), (AQ), (Aq) or (CR)
///    after a formula, which would otherwise weigh as an element.
/// The refusal met first in that order is given.
ChargeStateSplit split_charge_and_state(std::string_view typed);

/// The refusal in English for an error line, typed bytes made readable as
/// error lines show them: "the charge is unclear: Fe^3+ (one Fe, charge 3+)
/// or Fe3^+ (three Fe, 1+)". Empty when not refused.
std::string describe(const ChargeStateRefusal& refusal);
