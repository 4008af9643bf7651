#pragma once
// The words of formula analysis: the buffer of the typed word, the symbol
// tokens with their atom counts, the character classes, the refusals, and
// the few pieces that every reading of a formula shares: the check of the
// first character and the forming of a symbol.
//
// Two readings of a formula use them. The program runs the one-pass reader,
// analyse_formula (analyse_formula.h), on what analyse_species leaves of a
// typed text once its charge and state symbol are off (charge_state.h), and
// weighs its tokens in chemistry.h.
// The step-by-step reference (stepwise_reading.h, stepwise_expansion.h,
// stepwise_scan.h) states the same rules one step at a time, as they were
// first written; the program does not run it, the tests and the formula fuzz
// target hold the one-pass reader to it.

#include <cstddef>
#include <cstdint>

/// Longest formula the buffer holds; longer words are refused whole.
constexpr size_t FORMULA_MAX_LENGTH = 255;

/// The typed word, shared by every screen for the whole run. After a read it
/// holds the word, after the analysis the text as the analysis leaves it.
struct FormulaBuffer {
  char text[FORMULA_MAX_LENGTH + 1];
};

constexpr size_t SYMBOL_TOKEN_SIZE = 4;  // 1 to 3 letters and the NUL

struct SymbolToken {
  char symbol[SYMBOL_TOKEN_SIZE];  // upper-case first, then lower-case, as typed
  int32_t count;                   // atoms; 1 when no digit follows the symbol
};

/// Counts typed after a symbol have at most this many digits.
constexpr size_t COUNT_MAX_DIGITS = 8;

// Character classes: bytes 128 to 255 belong to none of them. Plain ranges
// rather than <cctype>: those depend on the locale and take an int that must
// be representable as unsigned char, while bytes 128 to 255 are never letters
// or digits here whatever the locale says. Inline: every character of a
// formula is asked about.
inline bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_letter(char c) { return is_upper(c) || is_lower(c); }

// ---- Refusals -------------------------------------------------------------------

/// Why a formula is refused.
enum class RefusalReason : uint8_t {
  NONE,                   // not refused
  TOO_LONG,               // beyond FORMULA_MAX_LENGTH bytes, as typed or once rewritten
  UNEXPECTED_CHARACTER,   // a character that is no part of a formula where it stands
  EMPTY_GROUP,            // a group with nothing in it
  UNBALANCED,             // groups the rewriting alone cannot pair (the step-by-step reference)
  UNCLOSED_BRACKET,       // an opening bracket never closed: at the opening bracket
  WRONG_CLOSING_BRACKET,  // a closing bracket of another kind than the open one: at it
  STRAY_CLOSING_BRACKET,  // a closing bracket with no bracket open: at it
  ZERO_COUNT,             // a count or a multiplier of 0: at the 0
  LEADING_ZERO,           // a count or a multiplier that begins with 0: at the 0
  ROMAN_NUMERAL,          // an oxidation state, "(II)", with no count: at the opening bracket
  DOT_IN_GROUP,           // a hydrate dot inside a group
  BAD_HYDRATE_PART,       // the part after a hydrate dot is not a formula
  COUNT_TOO_LARGE,        // a count or a multiplier, or their product, beyond 32 bits
  BAD_START,              // the text begins with a digit or a lower-case letter
  COUNT_TOO_LONG,         // a count of more than COUNT_MAX_DIGITS digits
  CHARGE_OR_STATE,        // the charge or the state symbol at the end (analyse_species)
  UNKNOWN_SYMBOL,         // no record has the symbol (calculators: none with a known mass)
  NO_MASS,                // the molecular mass comes to 0: not one element to weigh
  TOO_MANY_ENTRIES,       // more matching records than a composition list holds
  SUM_TOO_LARGE,          // the atoms of one element add up beyond 32 bits
  NO_POSITIVE_TOTAL,      // atoms to show, but a molecular mass of 0 or less to divide by
};

/// A refusal and where it is: `position` counts characters from 1 in the text
/// as typed, a multi-byte UTF-8 character as one (text/utf8.h); a fault met
/// in a rewritten text points at the typed character it came from. 0: the
/// whole text is to blame rather than one character of it.
struct Refusal {
  RefusalReason reason;
  int32_t position;
  char symbol[SYMBOL_TOKEN_SIZE] = {};  // UNKNOWN_SYMBOL: the symbol not found; else empty
  int32_t opening = 0;  // WRONG_CLOSING_BRACKET: the position of the bracket left open; else 0
};

inline constexpr Refusal ACCEPTED = {RefusalReason::NONE, 0};

inline bool refused(const Refusal& refusal) { return refusal.reason != RefusalReason::NONE; }

// ---- What every reading shares ---------------------------------------------------

/// False when the text begins with a digit or a lower-case letter.
bool check_formula_start(const char* text);

/// Length of the symbol that starts at text[p]: 0 when text[p] is not an
/// upper-case letter, else 1 to 3 (a capital and up to two small letters).
/// Never looks beyond the terminating NUL.
size_t symbol_length_at(const char* text, size_t p);

/// Hands the symbols of `text` to `on_symbol(const char* symbol, size_t
/// position)` in order, as the element properties screen walks a word: one
/// per upper-case letter, formed by symbol_length_at, without counts;
/// `position` is the byte where the symbol starts. Everything else is passed
/// over.
template <typename OnSymbol>
void for_each_symbol(const char* text, OnSymbol&& on_symbol) {
  for (size_t p = 0; text[p] != '\0'; ++p) {
    const size_t length = symbol_length_at(text, p);
    if (length == 0) continue;
    char symbol[SYMBOL_TOKEN_SIZE] = {};
    for (size_t i = 0; i < length; ++i) symbol[i] = text[p + i];
    on_symbol(static_cast<const char*>(symbol), p);
  }
}
