#pragma once
// Empirical formulas both ways: a formula reduced by the greatest common
// divisor of its counts, and the whole-number formula behind a mass
// composition in percent, with the molecular formula a measured molar mass
// asks for. Pure functions over element symbols and counts; the caller
// reads the formula and supplies the molar masses. Each returns its result
// or a refusal, never printing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class EmpiricalError : uint8_t {
  NONE,                    // not refused
  NO_ELEMENTS,             // no element with a count, or no percentage, at all
  NEGATIVE_COUNT,          // a count below 0; detail: the symbol
  COUNT_TOO_LARGE,         // a count past what is written or held; detail: the symbol
  BAD_SYMBOL,              // a percentage's text does not begin with an element symbol
  NO_EQUALS,               // no "=" right after the symbol
  NOT_A_NUMBER,            // the percentage is not a plain decimal
  TOO_MANY_DECIMALS,       // more than PERCENTAGE_MAX_DECIMALS decimals
  NOT_POSITIVE,            // a percentage of 0, or with a minus sign
  ABOVE_100,               // a percentage above 100
  DUPLICATE_ELEMENT,       // an element given twice; detail: the symbol
  NO_MOLAR_MASS,           // an element without a molar mass above 0; detail: the symbol
  SUM_NOT_100,             // the percentages add up further than 1 from 100; detail: the sum
  NO_WHOLE_RATIO,          // no multiplier from 1 to 6 makes every ratio whole; detail: the ratios
  BAD_MEASURED_MASS,       // a measured molar mass that is not a finite number above 0
  MASS_NOT_NEAR_MULTIPLE,  // the measured molar mass is further than 2 % from every multiple;
                           // detail: the measured mass over the empirical formula's, "%#.4g"
};

/// The English reason, for the front ends to word their messages with.
const char* describe(EmpiricalError error);

struct EmpiricalRefusal {
  EmpiricalError reason;
  std::string detail;  // as each reason says; else empty
  int32_t position;    // a percentage's text: the character to blame, from 1; else 0
};

/// Largest count of a formula worked out here (from percentages, or as a
/// multiple): what can be typed back as a count (8 digits).
constexpr int64_t EMPIRICAL_COUNT_MAX = 99999999;

struct ElementCount {
  std::string symbol;  // "C", "Na"
  int64_t count;
};

/// Writes the elements in the order given, each count but 1 after its symbol: "C6H12O6".
std::string formula_text(const std::vector<ElementCount>& elements);

/// The Hill order: carbon first, hydrogen next and the rest by symbol when
/// there is carbon; without carbon every element by symbol, hydrogen
/// included ("ClNa", "H2O4S").
std::vector<ElementCount> hill_order(std::vector<ElementCount> elements);

// ---- From a formula --------------------------------------------------------------------------

struct EmpiricalFormula {
  EmpiricalRefusal refusal;
  std::vector<ElementCount>
      molecular;  // each element once, counts added, in order of first appearance
  std::vector<ElementCount> empirical;  // the same divided by the multiplier
  int64_t multiplier;                   // the greatest common divisor of the counts
  std::string molecular_text;           // "C2H4O2" for CH3COOH
  std::string empirical_text;           // "CH2O"
  std::string hill_text;                // the molecular formula in the Hill order
};

/// The empirical formula of a formula's counts, given symbol by symbol as
/// they appear (an element may come more than once: CH3COOH). Elements whose
/// counts add up to 0 are left out. Refusals: NEGATIVE_COUNT, COUNT_TOO_LARGE
/// (an element's counts adding up past INT64_MAX), NO_ELEMENTS.
EmpiricalFormula empirical_from_counts(const std::vector<ElementCount>& counts);

// ---- From a mass composition --------------------------------------------------------------------

/// Digits a percentage may have after its point: its exact value is kept in
/// billionths of a percent.
constexpr int32_t PERCENTAGE_MAX_DECIMALS = 9;

struct ElementPercentage {
  std::string symbol;  // "C"
  std::string text;    // the percentage as typed: "40.0"
  double percentage;   // its value, rounded once to a double
  int64_t billionths;  // its exact value, in billionths of a percent
  int32_t decimals;    // digits typed after the point
};

struct PercentageArgument {
  EmpiricalRefusal refusal;
  ElementPercentage element;  // when accepted
};

/// Reads "SYMBOL=NUMBER" ("C=40.0"): a symbol (a capital and up to two small
/// letters), "=", and a plain decimal (digits, optionally "." and digits;
/// a leading "-" is read to be refused). Refusals, at the character to
/// blame: BAD_SYMBOL (no capital first, or a third small letter), NO_EQUALS,
/// NOT_A_NUMBER, TOO_MANY_DECIMALS (at the first decimal too many),
/// NOT_POSITIVE and ABOVE_100 (at the number's first character). Whether
/// the symbol names an element is for the caller to check.
PercentageArgument parse_percentage_argument(std::string_view text);

/// How far from 100 the percentages may add up, as rounded data do.
constexpr int64_t PERCENTAGE_SUM_TOLERANCE = 1;

/// A multiplied ratio counts as whole within this distance of a whole number.
constexpr double WHOLE_RATIO_TOLERANCE = 0.1;

/// The multipliers tried for the ratios, from 1 up.
constexpr int32_t RATIO_MULTIPLIER_MAX = 6;

struct EmpiricalFromPercentages {
  EmpiricalRefusal refusal;
  std::vector<double> ratios;           // moles per 100 g over the smallest, in the order
                                        // given; set also for NO_WHOLE_RATIO
  int32_t multiplier;                   // the smallest multiplier that makes them whole
  std::vector<ElementCount> empirical;  // the rounded multiplied ratios, in the order given
  std::string empirical_text;           // "P2O5"
  double molar_mass;                    // g/mol: each molar mass times its count, added up
};

/// The empirical formula of a mass composition, with `molar_masses[i]` the
/// molar mass of `percentages[i]`'s element in g/mol. The moles per 100 g
/// are divided by the smallest; the formula takes the smallest multiplier
/// from 1 to RATIO_MULTIPLIER_MAX for which every multiplied ratio lies
/// within WHOLE_RATIO_TOLERANCE of a whole number, rounded. Refusals, in
/// this order: NO_ELEMENTS; DUPLICATE_ELEMENT; NO_MOLAR_MASS (also when the
/// lists differ in length: detail empty); SUM_NOT_100 when the exact sum is
/// further than PERCENTAGE_SUM_TOLERANCE from 100 (detail: the sum, with the
/// most decimals typed: "90.0"); NO_WHOLE_RATIO (detail: "Mg 1.000, O 1.100",
/// each ratio "%#.4g"); COUNT_TOO_LARGE when a multiplied ratio passes
/// EMPIRICAL_COUNT_MAX before one makes whole numbers (detail: the symbol
/// with the largest ratio).
EmpiricalFromPercentages empirical_from_percentages(
    const std::vector<ElementPercentage>& percentages, const std::vector<double>& molar_masses);

// ---- The molecular formula from a measured molar mass
// ------------------------------------------------

/// How far, relative to the multiple, a measured molar mass may lie from the
/// multiple of the empirical formula's molar mass that it is taken for.
constexpr double MOLECULAR_MASS_TOLERANCE = 0.02;

struct MolecularFormula {
  EmpiricalRefusal refusal;
  int64_t multiple;                     // n: the molecular formula is n times the empirical one
  std::vector<ElementCount> molecular;  // the empirical counts times n
  std::string molecular_text;           // "C6H12O6"
  double molar_mass;                    // n times the empirical formula's, g/mol
};

/// The multiple n ≥ 1 of the empirical formula (molar mass `empirical_mass`)
/// nearest to `measured_mass`: refused (MASS_NOT_NEAR_MULTIPLE) when
/// |measured − n × empirical| / (n × empirical) passes
/// MOLECULAR_MASS_TOLERANCE. Also, checked first: BAD_MEASURED_MASS;
/// NO_MOLAR_MASS for an empirical mass that is not a finite number above 0,
/// or no elements; COUNT_TOO_LARGE when n or a count times n passes
/// EMPIRICAL_COUNT_MAX, NEGATIVE_COUNT for a count below 0 (detail: the
/// symbol).
MolecularFormula molecular_from_mass(const std::vector<ElementCount>& empirical,
                                     double empirical_mass, double measured_mass);
