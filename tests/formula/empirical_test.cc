// Empirical formulas both ways: a formula's counts reduced, the Hill order,
// a mass composition read and turned into a whole-number formula, and the
// molecular formula a measured molar mass asks for. Molar masses come from
// the reference table; the expected ratios were worked out apart from this
// code, in exact fractions.

#include "formula/empirical.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Maps each refusal reason to its enumerator's name, so a whole refusal can be compared as one
// string and a failing test prints a readable reason.
const char* error_name(EmpiricalError error) {
  switch (error) {
    case EmpiricalError::NONE:
      return "NONE";
    case EmpiricalError::NO_ELEMENTS:
      return "NO_ELEMENTS";
    case EmpiricalError::NEGATIVE_COUNT:
      return "NEGATIVE_COUNT";
    case EmpiricalError::COUNT_TOO_LARGE:
      return "COUNT_TOO_LARGE";
    case EmpiricalError::BAD_SYMBOL:
      return "BAD_SYMBOL";
    case EmpiricalError::NO_EQUALS:
      return "NO_EQUALS";
    case EmpiricalError::NOT_A_NUMBER:
      return "NOT_A_NUMBER";
    case EmpiricalError::TOO_MANY_DECIMALS:
      return "TOO_MANY_DECIMALS";
    case EmpiricalError::NOT_POSITIVE:
      return "NOT_POSITIVE";
    case EmpiricalError::ABOVE_100:
      return "ABOVE_100";
    case EmpiricalError::DUPLICATE_ELEMENT:
      return "DUPLICATE_ELEMENT";
    case EmpiricalError::NO_MOLAR_MASS:
      return "NO_MOLAR_MASS";
    case EmpiricalError::SUM_NOT_100:
      return "SUM_NOT_100";
    case EmpiricalError::NO_WHOLE_RATIO:
      return "NO_WHOLE_RATIO";
    case EmpiricalError::BAD_MEASURED_MASS:
      return "BAD_MEASURED_MASS";
    case EmpiricalError::MASS_NOT_NEAR_MULTIPLE:
      return "MASS_NOT_NEAR_MULTIPLE";
  }
  // Reached only for a value that no case names, such as an integer cast to the enum; this gives
  // such a value a text instead of leaving the function without a return.
  return "?";
}

/// "SUM_NOT_100 (90.0) at 0".
std::string refusal_text(const EmpiricalRefusal& refusal) {
  // The detail goes in parentheses only when it is not empty, so a refusal without one reads
  // "NO_MOLAR_MASS at 0". The position is always appended, which is why an accepted result
  // compares as "NONE at 0".
  std::string text = error_name(refusal.reason);
  if (!refusal.detail.empty()) text += " (" + refusal.detail + ")";
  return text + " at " + std::to_string(refusal.position);
}

// ---- From a formula ---------------------------------------------------------------------------

TEST(Empirical, AFormulaReducedByTheGreatestCommonDivisor) {
  // One formula given as the reader's tokens, which may repeat an element, with the expected
  // reduced formula, molecular formula, multiplier and Hill order.
  struct Case {
    std::vector<ElementCount> tokens;  // as the formula reader hands them over
    const char* empirical;
    const char* molecular;
    int64_t multiplier;
    const char* hill;
  };
  // Worked example: C6, H12 and O6 have a greatest common divisor of 6, which gives CH2O with
  // multiplier 6. In the last case O0 is dropped first, so the divisor of H2 alone is 2, which
  // gives "H" with multiplier 2.
  const Case cases[] = {
      {{{"C", 6}, {"H", 12}, {"O", 6}}, "CH2O", "C6H12O6", 6, "C6H12O6"},
      // CH3COOH: repeated elements added up in order of first appearance.
      {{{"C", 1}, {"H", 3}, {"C", 1}, {"O", 1}, {"O", 1}, {"H", 1}}, "CH2O", "C2H4O2", 2, "C2H4O2"},
      // Without carbon, every element by symbol, hydrogen included.
      {{{"Na", 1}, {"Cl", 1}}, "NaCl", "NaCl", 1, "ClNa"},
      {{{"H", 2}, {"O", 1}}, "H2O", "H2O", 1, "H2O"},
      {{{"H", 2}, {"S", 1}, {"O", 4}}, "H2SO4", "H2SO4", 1, "H2O4S"},
      {{{"Hg", 2}, {"Cl", 2}}, "HgCl", "Hg2Cl2", 2, "Cl2Hg2"},
      {{{"N", 2}, {"O", 4}}, "NO2", "N2O4", 2, "N2O4"},
      // With carbon: C, then H, then the rest by symbol (Cl before N, N before Na).
      {{{"Br", 1}, {"C", 2}, {"H", 5}}, "BrC2H5", "BrC2H5", 1, "C2H5Br"},
      {{{"Na", 1}, {"N", 1}, {"Cl", 1}, {"H", 1}, {"C", 1}}, "NaNClHC", "NaNClHC", 1, "CHClNNa"},
      // An element with no atoms is left out.
      {{{"H", 2}, {"O", 0}}, "H", "H2", 2, "H2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.molecular);
    const EmpiricalFormula formula = empirical_from_counts(c.tokens);
    EXPECT_EQ(refusal_text(formula.refusal), "NONE at 0");
    EXPECT_EQ(formula.empirical_text, c.empirical);
    EXPECT_EQ(formula.molecular_text, c.molecular);
    EXPECT_EQ(formula.multiplier, c.multiplier);
    EXPECT_EQ(formula.hill_text, c.hill);
  }
}

TEST(Empirical, FormulaCountsThatAreRefused) {
  // An empty list and a list whose counts are all zero both count as no elements. The position is
  // 0 because counts carry no place in a typed text.
  EXPECT_EQ(refusal_text(empirical_from_counts({}).refusal), "NO_ELEMENTS at 0");
  EXPECT_EQ(refusal_text(empirical_from_counts({{"H", 0}, {"O", 0}}).refusal), "NO_ELEMENTS at 0");
  EXPECT_EQ(refusal_text(empirical_from_counts({{"H", 2}, {"O", -1}}).refusal),
            "NEGATIVE_COUNT (O) at 0");
  // The two C tokens are added up, and INT64_MAX + 1 overflows, so the refusal names the element
  // whose total overflowed.
  EXPECT_EQ(refusal_text(empirical_from_counts({{"C", INT64_MAX}, {"H", 1}, {"C", 1}}).refusal),
            "COUNT_TOO_LARGE (C) at 0");
}

// ---- A percentage as typed
// ------------------------------------------------------------------------

TEST(Empirical, APercentageIsASymbolAnEqualsSignAndAPlainDecimal) {
  struct Case {
    const char* typed;
    const char* symbol;
    const char* text;
    // The value scaled by 10^9 as an integer, so 39.34 becomes 39340000000. The last case, with
    // nine decimals, is the smallest value that can be held, 1 billionth.
    int64_t billionths;
    int32_t decimals;
  };
  const Case cases[] = {
      {"C=40.0", "C", "40.0", 40000000000, 1},     {"Na=39.34", "Na", "39.34", 39340000000, 2},
      {"Uue=100", "Uue", "100", 100000000000, 0},  {"Fe=069.94", "Fe", "069.94", 69940000000, 2},
      {"O=0.000000001", "O", "0.000000001", 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const PercentageArgument argument = parse_percentage_argument(c.typed);
    EXPECT_EQ(refusal_text(argument.refusal), "NONE at 0");
    EXPECT_EQ(argument.element.symbol, c.symbol);
    EXPECT_EQ(argument.element.text, c.text);
    EXPECT_EQ(argument.element.billionths, c.billionths);
    EXPECT_EQ(argument.element.decimals, c.decimals);
    // The double kept alongside the integer form must equal exactly what std::stod reads from the
    // same text.
    EXPECT_EQ(argument.element.percentage, std::stod(c.text));
  }
}

TEST(Empirical, APercentageThatCannotBeReadIsRefusedWhereItBreaks) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  // Positions count characters from 1 and point at the character where reading stopped. "Abcd=1"
  // breaks at its fourth letter, "CO=40" at the second capital, and "C=40." at 6, one past the end
  // where a digit was missing. "C=1.0000000001" breaks at 14, its tenth decimal digit. The range
  // refusals point at 3, where the number begins.
  const Case cases[] = {
      {"", "BAD_SYMBOL at 1"},          {"c=40", "BAD_SYMBOL at 1"},
      {"=40", "BAD_SYMBOL at 1"},       {"Abcd=1", "BAD_SYMBOL at 4"},
      {"C", "NO_EQUALS at 2"},          {"C:40", "NO_EQUALS at 2"},
      {"C 40", "NO_EQUALS at 2"},       {"CO=40", "NO_EQUALS at 2"},
      {"C=", "NOT_A_NUMBER at 3"},      {"C=x", "NOT_A_NUMBER at 3"},
      {"C=.5", "NOT_A_NUMBER at 3"},    {"C=40.", "NOT_A_NUMBER at 6"},
      {"C=40.0%", "NOT_A_NUMBER at 7"}, {"C=4e1", "NOT_A_NUMBER at 4"},
      {"C=+40", "NOT_A_NUMBER at 3"},   {"C=1.0000000001", "TOO_MANY_DECIMALS at 14"},
      {"C=0", "NOT_POSITIVE at 3"},     {"C=0.000", "NOT_POSITIVE at 3"},
      {"C=-5", "NOT_POSITIVE at 3"},    {"C=100.000000001", "ABOVE_100 at 3"},
      {"C=101", "ABOVE_100 at 3"},      {"C=99999999999999999999999999", "ABOVE_100 at 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(refusal_text(parse_percentage_argument(c.typed).refusal), c.expected);
  }
}

// ---- From a mass composition --------------------------------------------------------------------

struct Composition {
  // Parallel vectors: molar_masses[i] belongs to percentages[i].
  std::vector<ElementPercentage> percentages;
  std::vector<double> molar_masses;
};

/// Reads "C=40.0" and the like, each with the molar mass that follows it.
Composition composition(const std::vector<std::pair<const char*, double>>& typed) {
  Composition read;
  for (const auto& [text, molar_mass] : typed) {
    const PercentageArgument argument = parse_percentage_argument(text);
    // EXPECT rather than ASSERT: a text that cannot be read is reported, but its element is still
    // pushed, so the two vectors keep the same length.
    EXPECT_EQ(argument.refusal.reason, EmpiricalError::NONE) << text;
    read.percentages.push_back(argument.element);
    read.molar_masses.push_back(molar_mass);
  }
  return read;
}

EmpiricalFromPercentages from(const Composition& read) {
  return empirical_from_percentages(read.percentages, read.molar_masses);
}

TEST(Empirical, APercentCompositionGivesTheSmallestWholeNumberFormula) {
  struct Case {
    std::vector<std::pair<const char*, double>> typed;
    const char* formula;
    int32_t multiplier;
    double molar_mass;  // added up by hand
    // Each ratio is an element's moles divided by the smallest moles, so the smallest is 1. For
    // P2O5: 43.64 / 30.974 = 1.40892 and 56.36 / 15.999 = 3.52272, a ratio of 2.50029. Multiplier
    // 2 brings it to 5, and 2 × 30.974 + 5 × 15.999 = 141.943.
    std::vector<double> ratios;
  };
  const Case cases[] = {
      // Rounding the ratio 2.50 alone would give PO3.
      {{{"P=43.64", 30.974}, {"O=56.36", 15.999}}, "P2O5", 2, 141.943, {1, 2.50029180903}},
      {{{"Fe=69.94", 55.845}, {"O=30.06", 15.999}}, "Fe2O3", 2, 159.687, {1, 1.50021949649}},
      {{{"C=40.0", 12.011}, {"H=6.7", 1.0080}, {"O=53.3", 15.999}},
       "CH2O",
       1,
       30.026,
       {1, 1.99587549603, 1.00035361585}},
      {{{"K=26.58", 39.098}, {"Cr=35.35", 51.996}, {"O=38.07", 15.999}},
       "K2Cr2O7",
       2,
       294.181,
       {1, 1.00004386226, 3.50017375522}},
      {{{"Al=52.93", 26.982}, {"O=47.07", 15.999}}, "Al2O3", 2, 101.961, {1, 1.49976634545}},
      {{{"N=30.45", 14.007}, {"O=69.55", 15.999}}, "NO2", 1, 46.005, {1, 1.99968748047}},
      // The smallest amount need not be the first; the sum 101.00 is within 1 of 100.
      {{{"Na=40.34", 22.990}, {"Cl=60.66", 35.45}}, "NaCl", 1, 58.44, {1.0254411851, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const EmpiricalFromPercentages result = from(composition(c.typed));
    EXPECT_EQ(refusal_text(result.refusal), "NONE at 0");
    EXPECT_EQ(result.empirical_text, c.formula);
    EXPECT_EQ(result.multiplier, c.multiplier);
    // The molar mass is that of the whole-number formula, checked to 1e-9; the ratios are checked
    // to 1e-10 below.
    EXPECT_NEAR(result.molar_mass, c.molar_mass, 1e-9);
    ASSERT_EQ(result.ratios.size(), c.ratios.size());
    for (size_t i = 0; i < c.ratios.size(); ++i) {
      EXPECT_NEAR(result.ratios[i], c.ratios[i], 1e-10) << i;
    }
  }
}

TEST(Empirical, LabDataWithoutAWholeNumberRatioAreRefusedWithTheirRatios) {
  // Mg 58 %, O 42 %: O / Mg = 1.10008, which no multiplier up to 6 brings
  // within 0.1 of a whole number (Mg9O10 is not guessed).
  const EmpiricalFromPercentages result = from(composition({{"Mg=58", 24.305}, {"O=42", 15.999}}));
  // 58 / 24.305 = 2.38634 and 42 / 15.999 = 2.62516, a ratio of 1.10008. The detail lists each
  // element's ratio to three decimals.
  EXPECT_EQ(refusal_text(result.refusal), "NO_WHOLE_RATIO (Mg 1.000, O 1.100) at 0");
  ASSERT_EQ(result.ratios.size(), 2u);
  EXPECT_NEAR(result.ratios[1], 1.10007953083, 1e-10);
}

TEST(Empirical, CompositionsThatAreRefused) {
  struct Case {
    Composition read;
    const char* expected;
  };
  Composition mismatched = composition({{"C=50", 12.011}, {"O=50", 15.999}});
  // Dropping O's molar mass leaves two percentages with one mass, a refusal that names no element.
  mismatched.molar_masses.pop_back();
  // Read together with the accepted cases, these cases show the sum must lie from 99 to 101
  // inclusive: 101.00 and 99.00 pass, while 101.01 and 98.99 are refused.
  const Case cases[] = {
      {{}, "NO_ELEMENTS at 0"},
      {composition({{"C=40", 12.011}, {"C=60", 12.011}}), "DUPLICATE_ELEMENT (C) at 0"},
      {composition({{"C=50", 12.011}, {"Xx=50", 0}}), "NO_MOLAR_MASS (Xx) at 0"},
      {mismatched, "NO_MOLAR_MASS at 0"},
      // The sum, exactly, with the most decimals typed.
      {composition({{"C=40.0", 12.011}, {"H=6.7", 1.0080}, {"O=43.3", 15.999}}),
       "SUM_NOT_100 (90.0) at 0"},
      {composition({{"Na=40.35", 22.990}, {"Cl=60.66", 35.45}}), "SUM_NOT_100 (101.01) at 0"},
      {composition({{"Na=38.33", 22.990}, {"Cl=60.66", 35.45}}), "SUM_NOT_100 (98.99) at 0"},
      // H / U comes to 2.4e12: no count of a formula is that large.
      {composition({{"H=99.99999999", 1.0080}, {"U=0.00000001", 238.03}}),
       "COUNT_TOO_LARGE (H) at 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(refusal_text(from(c.read).refusal), c.expected);
  }
  // 99 is within 1 of 100: accepted.
  EXPECT_EQ(refusal_text(from(composition({{"Na=38.34", 22.990}, {"Cl=60.66", 35.45}})).refusal),
            "NONE at 0");
}

// ---- The molecular formula from a measured molar mass
// ----------------------------------------------

TEST(Empirical, AMeasuredMolarMassGivesTheNearestMultiple) {
  const std::vector<ElementCount> ch2o = {{"C", 1}, {"H", 2}, {"O", 1}};
  // The empirical mass is passed beside the counts rather than worked out from them.
  const double ch2o_mass = 30.026;  // 12.011 + 2 × 1.0080 + 15.999
  struct Case {
    double measured;
    const char* expected;  // the formula, or the refusal
  };
  // The multiple is measured / 30.026, rounded to the nearest whole number and at least 1, and is
  // accepted within 2 % of that multiple of 30.026. A refused multiple is shown to four
  // significant figures: 183.8 gives 6.121 and 10 gives 0.3330. The value 29.5 gives 0.9825, which
  // rounds to 1 and lies within 2 % of 30.026, so it is accepted.
  const Case cases[] = {
      {180.16, "C6H12O6"},
      {90.08, "C3H6O3"},
      {30.03, "CH2O"},
      // 2 % either side of 6 × 30.026 = 180.156: 176.553 to 183.759.
      {183.7, "C6H12O6"},
      {176.6, "C6H12O6"},
      {183.8, "MASS_NOT_NEAR_MULTIPLE (6.121) at 0"},
      {176.5, "MASS_NOT_NEAR_MULTIPLE (5.878) at 0"},
      {45, "MASS_NOT_NEAR_MULTIPLE (1.499) at 0"},
      // Below the empirical formula's own mass: the multiple is still 1.
      {10, "MASS_NOT_NEAR_MULTIPLE (0.3330) at 0"},
      {29.5, "CH2O"},
      {0, "BAD_MEASURED_MASS at 0"},
      {-180, "BAD_MEASURED_MASS at 0"},
      {INFINITY, "BAD_MEASURED_MASS at 0"},
      {NAN, "BAD_MEASURED_MASS at 0"},
      {1e30, "COUNT_TOO_LARGE (C) at 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measured);
    const MolecularFormula result = molecular_from_mass(ch2o, ch2o_mass, c.measured);
    // One expected column covers both outcomes: the molecular text when accepted, otherwise the
    // refusal text.
    EXPECT_EQ(result.refusal.reason == EmpiricalError::NONE ? result.molecular_text
                                                            : refusal_text(result.refusal),
              c.expected);
  }
  const MolecularFormula glucose = molecular_from_mass(ch2o, ch2o_mass, 180.16);
  EXPECT_EQ(glucose.multiple, 6);
  // The molar mass is 6 × 30.026 = 180.156, worked from the empirical mass, not the measured
  // 180.16.
  EXPECT_NEAR(glucose.molar_mass, 180.156, 1e-9);

  // A zero empirical mass is refused before anything is divided by it.
  EXPECT_EQ(refusal_text(molecular_from_mass(ch2o, 0, 180.16).refusal), "NO_MOLAR_MASS at 0");
  // 24.02 / 12.011 = 1.99983 rounds to 2, and 2 × 99999999 = 199999998 atoms of C is refused as
  // too large.
  EXPECT_EQ(refusal_text(molecular_from_mass({{"C", 99999999}}, 12.011, 24.02).refusal),
            "COUNT_TOO_LARGE (C) at 0");
}

TEST(Empirical, EveryRefusalHasItsOwnWords) {
  std::vector<std::string> seen;
  // The loop walks the enum as integers from 1 to MASS_NOT_NEAR_MULTIPLE, so it covers every
  // reason only while NONE is 0 and the values run without gaps.
  for (int error = 1; error <= static_cast<int>(EmpiricalError::MASS_NOT_NEAR_MULTIPLE); ++error) {
    const std::string text = describe(static_cast<EmpiricalError>(error));
    SCOPED_TRACE(text);
    // Each reason must have words other than "refused" and words no earlier reason has used,
    // checked against the texts collected so far.
    EXPECT_NE(text, "refused");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0);
    seen.push_back(text);
  }
}

}  // namespace
