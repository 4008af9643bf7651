#pragma once
// Quantities as students type them: a number and a unit, joined ("10g",
// "0.1M", "2.5e-3mol") or as two texts ("10", "g"). One grammar for every
// amount calculation; each quantity is converted to the unit of the column
// it is shown in.
//
// Numbers: an optional "-", digits, optionally "." and digits, optionally
// "e" or "E", an optional sign and digits: 10, 0.25, 2.5e-3, 1e23. A minus
// sign belongs to the grammar so that "-5g" is refused as not positive rather
// than as no number.
//
// Units, case-sensitive except the litre's "l" (mL and ml, mol/L and mol/l):
//   mass           g, mg, kg                           column: g
//   amount         mol, mmol                           column: mol
//   particles      particles                           column: particles
//   volume         L, mL, uL, µL, cm3, dm3             column: mL
//   concentration  M, mM, mol/L, mol/dm3               column: mol/L (M is the same unit)
//   concentration  g/L, by mass: to mol/L once a molar mass is known
// The micro sign is U+00B5; the Greek small mu, U+03BC, which keyboards give
// for the same letter, is taken as well.
//
// The typed number is read as a decimal, rounded once to the nearest double
// (with the C library's strtod, in the "C" locale the program keeps), and
// kept as typed: a figure given in its column's unit is written as typed.

#include <cstdint>
#include <string>
#include <string_view>

/// Avogadro's constant, exact by the definition of the mole: particles per mol.
constexpr double AVOGADRO_PER_MOL = 6.02214076e23;

/// Largest quantity accepted, in the unit it is typed in.
constexpr double QUANTITY_MAX = 1e30;

enum class QuantityKind : uint8_t {
  MASS,                 // g
  AMOUNT,               // mol
  PARTICLES,            // particles
  VOLUME,               // mL
  CONCENTRATION_MOLAR,  // mol/L
  CONCENTRATION_MASS,   // g/L, turned into mol/L by a molar mass
};

enum class QuantityError : uint8_t {
  NONE,          // not refused
  NOT_A_NUMBER,  // the text does not begin with a number of the grammar
  NO_UNIT,       // a number without a unit
  UNKNOWN_UNIT,  // a unit outside the list; detail: the unit as typed
  NOT_POSITIVE,  // zero or below
  NOT_FINITE,    // beyond what a double holds
  TOO_LARGE,     // past QUANTITY_MAX of its unit
  TOO_SMALL,     // above zero, but below the smallest normal double (about 2.2e-308)
};

/// The English reason, for the front ends to word their messages with.
const char* describe(QuantityError error);

struct QuantityRefusal {
  QuantityError reason;
  std::string detail;  // UNKNOWN_UNIT: the unit as typed; else empty
  // The character to blame, counted from 1 in the quantity as typed; for a
  // quantity typed as two texts, in the number, one blank and the unit
  // ("10 kG": the unit is at 4). 0: none.
  int32_t position;
};

struct Quantity {
  QuantityRefusal refusal;  // reason NONE when accepted; nothing below is set otherwise
  QuantityKind kind;
  double value;             // in the column's unit (CONCENTRATION_MASS: g/L)
  std::string number_text;  // the number as typed: "0.25", "2.5e-3"
  std::string unit_text;    // the unit as typed: "mL", "µL"
  bool in_column_unit;      // typed in the column's unit: its figure is written as typed
};

inline bool refused(const Quantity& quantity) {
  return quantity.refusal.reason != QuantityError::NONE;
}

/// Bytes at the front of `text` that form a number of the grammar, greedily
/// ("2.5e-3mol": 6); 0 when it does not begin with one. A "." or an exponent
/// mark without digits after it ends no number: "5.g" and "5eg" give 0.
size_t number_length(std::string_view text);

/// True when the whole text is a number: a quantity typed as two texts,
/// whose unit is the next text.
bool is_bare_number(std::string_view text);

/// A quantity typed as one text, number and unit joined ("10g", "0.1M").
/// Refusals: NOT_A_NUMBER (at the first character that breaks the number),
/// NO_UNIT (after the number) when the text is a number alone, UNKNOWN_UNIT
/// (at the unit), and for the value NOT_POSITIVE, NOT_FINITE, TOO_LARGE and
/// TOO_SMALL (at 1); the number is checked before the unit.
Quantity parse_quantity(std::string_view text);

/// A quantity typed as two texts, the number and the unit ("10", "g"); the
/// same refusals. An empty unit is NO_UNIT.
Quantity parse_quantity(std::string_view number, std::string_view unit);

struct ParsedNumber {
  QuantityRefusal refusal;  // as for a quantity; UNKNOWN_UNIT at what follows the number
  double value;
};

/// A number of the grammar alone, with no unit (a measured molar mass): the
/// refusals of a quantity's number, and UNKNOWN_UNIT (detail: the rest) when
/// anything follows it.
ParsedNumber parse_number(std::string_view text);
