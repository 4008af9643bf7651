#pragma once
// A chemical equation as typed, split into its arrow and its species: which
// side each species stands on, its typed coefficient, and where its formula
// lies in the text. Pure: no element table; each species' formula is read
// afterwards, on its own, by the formula reader.
//
// The rules, as a student writes equations:
//  - Exactly one arrow: "=", "==", "=>", "->", "-->", "\u2192", "\u27F6",
//    "<=>", "<->", "\u21CC"; the longest spelling is taken where several
//    begin at one character.
//  - A "+" right after a blank, or first on its side, separates species. A
//    "+" right after any other character is read by what follows it:
//      nothing, or blanks and then the end of its side or another "+": a
//        charge sign of the species before ("Fe^3+ + e-", "... = Fe^2+");
//      another "+" ("Fe^3++e-"), or a state symbol "(s)" "(l)" "(g)"
//        "(aq)" "(cr)" ("Na+(aq)"): a charge sign;
//      digits, then the end of its side, blanks and the end, a "+" (after
//        blanks, or directly when that "+" is placed in its turn), or a
//        state symbol: the charge's digits ("Fe+3 + e- = Fe+2");
//      a blank and then anything else: a separator;
//      a capital letter, "(", "[", "{" or the electron's "e", directly or
//        after digits (a coefficient) and blanks: a separator ("Fe+O2",
//        "H2+2O2");
//      anything else: the "+" cannot be placed and the equation is refused
//        there.
//  - "-" never separates. A "-->" right after a species reads two ways
//    ("Cl-->Cl2": Cl- -> Cl2, or Cl --> Cl2) and is refused with both.
//  - A coefficient is 1 to 9 digits first in a species, followed by a blank
//    or directly by the formula ("2H2", "2 H2"); digits with nothing after
//    them are no coefficient and stay the species' text.
//  - The electron is "e-", "e\u207B" or "e^-" ("\u2212", the minus sign,
//    counts as "-").
//
// Positions count characters from 1 as character_length_at (formula.h) does:
// a well-formed UTF-8 sequence is one character, any other byte one of its
// own. A refusal at position 0 blames the whole text.

#include <cstddef>
#include <cstdint>

#include "formula/formula.h"
#include "text/utf8.h"

/// Species an equation may hold, on both sides together.
constexpr size_t EQUATION_MAX_SPECIES = 32;
/// Bytes of a species' formula (its typed coefficient not counted): what the
/// formula reader holds.
constexpr size_t EQUATION_SPECIES_MAX_BYTES = FORMULA_MAX_LENGTH;
/// Digits of a typed coefficient.
constexpr size_t EQUATION_COEFFICIENT_MAX_DIGITS = 9;
/// Bytes of a whole equation: far beyond 32 species of 255 bytes with their
/// coefficients, and small enough that every position fits 32 bits.
constexpr size_t EQUATION_MAX_BYTES = 65536;
/// Arrows a refusal names one by one; more are counted.
constexpr size_t EQUATION_ARROWS_NAMED = 8;
/// A refusal's detail text with its NUL: two readings of a species and an
/// arrow, or the arrows named.
constexpr size_t EQUATION_DETAIL_SIZE = 2 * EQUATION_SPECIES_MAX_BYTES + 32;

enum class Side : uint8_t { REACTANT, PRODUCT };

/// A piece of the typed text.
struct EquationPart {
  size_t offset;     // its first byte
  size_t length;     // its bytes
  int32_t position;  // its first character, counted from 1
};

struct EquationSpecies {
  Side side;
  EquationPart formula;          // as typed, without its coefficient and the blanks around
  int64_t coefficient;           // as typed, 1 to 999999999; 0 when none was typed
  int32_t coefficient_position;  // the coefficient's first digit; 0 when none was typed
  bool electron;                 // e-, e\u207B, e^- (charge -1, no elements)
};

enum class EquationRefusalReason : uint8_t {
  NONE,                  // split
  TOO_LONG,              // beyond EQUATION_MAX_BYTES (position 0)
  NO_ARROW,              // no arrow at all (position 0)
  SEVERAL_ARROWS,        // at the second arrow; detail: every arrow found, "= and ->"
  SHELL_ARROW,           // no arrow and the text ends in "-": the shell took "->" or
                         // "-->" for a redirection (at that "-")
  UNCLEAR_ARROW,         // "-->" right after a species (at the arrow); detail: both
                         // readings, "Cl- -> or Cl -->"
  EMPTY_SIDE,            // nothing before or after the arrow (at the arrow)
  EMPTY_SPECIES,         // a "+" with no species before or after it (at that "+")
  UNPLACED_PLUS,         // a "+" that neither separates nor ends a charge (at it)
  TOO_MANY_SPECIES,      // the species beyond EQUATION_MAX_SPECIES (at its first character)
  SPECIES_TOO_LONG,      // a formula beyond EQUATION_SPECIES_MAX_BYTES (at its first character)
  ZERO_COEFFICIENT,      // a typed coefficient of 0 (at its first digit)
  COEFFICIENT_TOO_LONG,  // more than EQUATION_COEFFICIENT_MAX_DIGITS digits (at the first)
  BLANK_IN_SPECIES,      // a blank inside a species' formula (at that blank)
};

struct EquationRefusal {
  EquationRefusalReason reason;
  int32_t position;                   // from 1; 0 blames the whole text
  char detail[EQUATION_DETAIL_SIZE];  // NUL-terminated; empty where the reason says enough
};

struct Equation {
  EquationRefusal refusal;  // NONE, or why and where the text was refused
  EquationPart arrow;       // as typed; valid when split
  size_t species_count;     // species 0 to species_count - 1, reactants first, as typed
  EquationSpecies species[EQUATION_MAX_SPECIES];
};

/// Splits a typed equation (NUL-terminated UTF-8) into its arrow and its
/// species, by the rules above. The first fault met from the left ends the
/// splitting, except that the arrows are looked for first: no arrow, several
/// arrows, and a text too long are found before any species. On a refusal
/// the species found so far stay in `equation`, and nothing else is valid.
void split_equation(const char* text, Equation& equation);

/// True when the spelling (exactly these bytes) is the electron's.
bool is_electron_spelling(const char* text, size_t length);
