/*
 * Turns element counts into empirical, molecular and Hill-order texts. It also reads
 * "SYMBOL=NUMBER" percentages exactly, finds the whole-number formula behind a mass composition,
 * and scales an empirical formula to a measured molar mass. A caller collects the
 * ElementPercentage records from parse_percentage_argument and adds molar masses for
 * empirical_from_percentages. That result's empirical counts and molar mass can then go to
 * molecular_from_mass. No state is shared between calls; each result carries an EmpiricalRefusal
 * with a reason, detail and position rather than printing.
 */
#include "formula/empirical.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>

#include "formula/figure.h"

namespace {

// Detail and position default to empty and 0; only parse_percentage_argument sets a position.
EmpiricalRefusal refusal_of(EmpiricalError reason, std::string detail = {}, int32_t position = 0) {
  return {reason, std::move(detail), position};
}

// NaN fails both comparisons, an infinity exceeds DBL_MAX, and 0 or a negative fails the first, so
// only finite values above 0 pass.
bool is_positive_finite(double value) { return value > 0 && value <= DBL_MAX; }

/// The whole number nearest to `value` (0 or more, within 64 bits), halves up.
int64_t nearest_whole(double value) {
  // Callers pass only values from 0 to EMPIRICAL_COUNT_MAX, so the cast fits. For such values
  // truncation is the floor, and the fractional part decides: 2.5 gives 3, 2.49 gives 2.
  const auto whole = static_cast<int64_t>(value);
  return value - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

}  // namespace

// Each enumerator returns from the switch; the text after it is reached only by a value outside
// the enumeration.
const char* describe(EmpiricalError error) {
  switch (error) {
    case EmpiricalError::NONE:
      return "accepted";
    case EmpiricalError::NO_ELEMENTS:
      return "no elements";
    case EmpiricalError::NEGATIVE_COUNT:
      return "a count below 0";
    case EmpiricalError::COUNT_TOO_LARGE:
      return "a count too large";
    case EmpiricalError::BAD_SYMBOL:
      return "not an element symbol";
    case EmpiricalError::NO_EQUALS:
      return "'=' is needed after the element symbol";
    case EmpiricalError::NOT_A_NUMBER:
      return "not a number";
    case EmpiricalError::TOO_MANY_DECIMALS:
      return "more than 9 decimals";
    case EmpiricalError::NOT_POSITIVE:
      return "not positive";
    case EmpiricalError::ABOVE_100:
      return "above 100 %";
    case EmpiricalError::DUPLICATE_ELEMENT:
      return "an element given twice";
    case EmpiricalError::NO_MOLAR_MASS:
      return "no molar mass for the element";
    case EmpiricalError::SUM_NOT_100:
      return "the percentages do not add up to 100";
    case EmpiricalError::NO_WHOLE_RATIO:
      return "no whole-number ratio of atoms";
    case EmpiricalError::BAD_MEASURED_MASS:
      return "the molar mass is not a number above 0";
    case EmpiricalError::MASS_NOT_NEAR_MULTIPLE:
      return "the molar mass is not within 2 % of a multiple of the empirical formula's";
  }
  return "refused";
}

// ---- Formulas as text
// ----------------------------------------------------------------------------

std::string formula_text(const std::vector<ElementCount>& elements) {
  // {C,2},{H,4},{O,2} gives "C2H4O2"; a count of 1 is left unwritten.
  std::string text;
  for (const ElementCount& element : elements) {
    text += element.symbol;
    if (element.count != 1) text += std::to_string(element.count);
  }
  return text;
}

// Sorts a copy taken by value. Ties in rank fall to byte-wise symbol order, so "C" comes before
// "Ca" and "Cl" before "Na". Without carbon every element has rank 2, so {H,2},{S,1},{O,4} becomes
// H, O, S.
std::vector<ElementCount> hill_order(std::vector<ElementCount> elements) {
  const bool has_carbon =
      std::any_of(elements.begin(), elements.end(),
                  [](const ElementCount& element) { return element.symbol == "C"; });
  const auto rank = [has_carbon](const ElementCount& element) {
    if (!has_carbon) return 2;
    if (element.symbol == "C") return 0;
    return element.symbol == "H" ? 1 : 2;
  };
  std::stable_sort(elements.begin(), elements.end(),
                   [&rank](const ElementCount& a, const ElementCount& b) {
                     const int rank_a = rank(a);
                     const int rank_b = rank(b);
                     return rank_a != rank_b ? rank_a < rank_b : a.symbol < b.symbol;
                   });
  return elements;
}

// ---- From a formula
// --------------------------------------------------------------------------------

EmpiricalFormula empirical_from_counts(const std::vector<ElementCount>& counts) {
  // Value-initialised, so a refused result keeps multiplier 0 and empty texts.
  EmpiricalFormula result{};
  for (const ElementCount& entry : counts) {
    // A negative count is refused as soon as it is met, even if later counts of the same symbol
    // would raise the sum.
    if (entry.count < 0) {
      result.refusal = refusal_of(EmpiricalError::NEGATIVE_COUNT, entry.symbol);
      return result;
    }
    // A linear search keeps the order of first appearance that the texts are written in.
    auto found =
        std::find_if(result.molecular.begin(), result.molecular.end(),
                     [&entry](const ElementCount& seen) { return seen.symbol == entry.symbol; });
    if (found == result.molecular.end()) {
      result.molecular.push_back(entry);
    } else if (found->count > INT64_MAX - entry.count) {
      result.refusal = refusal_of(EmpiricalError::COUNT_TOO_LARGE, entry.symbol);
      return result;
    } else {
      found->count += entry.count;
    }
  }
  // Zeros are removed only after merging; since no count is negative, a sum of 0 means every entry
  // for that symbol was 0.
  std::erase_if(result.molecular, [](const ElementCount& element) { return element.count == 0; });
  if (result.molecular.empty()) {
    result.refusal = refusal_of(EmpiricalError::NO_ELEMENTS);
    return result;
  }
  // gcd(0, x) is x, and every remaining count is above 0, so the divisor is at least 1. For
  // CH3COOH, C2 H4 O2 gives 2, which yields CH2O with multiplier 2.
  int64_t divisor = 0;
  for (const ElementCount& element : result.molecular) divisor = std::gcd(divisor, element.count);
  result.multiplier = divisor;
  result.empirical = result.molecular;
  for (ElementCount& element : result.empirical) element.count /= divisor;
  result.molecular_text = formula_text(result.molecular);
  result.empirical_text = formula_text(result.empirical);
  result.hill_text = formula_text(hill_order(result.molecular));
  result.refusal = refusal_of(EmpiricalError::NONE);
  return result;
}

// ---- A percentage as typed
// ----------------------------------------------------------------------------

namespace {

// Each test is bounds-checked, so the end of the text reads as false; only ASCII ranges count.
bool is_upper_at(std::string_view text, size_t p) {
  return p < text.size() && text[p] >= 'A' && text[p] <= 'Z';
}
bool is_lower_at(std::string_view text, size_t p) {
  return p < text.size() && text[p] >= 'a' && text[p] <= 'z';
}
bool is_digit_at(std::string_view text, size_t p) {
  return p < text.size() && text[p] >= '0' && text[p] <= '9';
}

// Fixed point: 1 % is 10^9 billionths, so 100 % is 10^11, well within 64 bits.
constexpr int64_t BILLIONTHS_PER_PERCENT = 1000000000;
constexpr int64_t HUNDRED_PERCENT = 100 * BILLIONTHS_PER_PERCENT;

/// A plain decimal, exactly: the refusal's reason and byte, or its value.
struct PlainDecimal {
  EmpiricalError error;
  size_t fault;  // the byte to blame
  int64_t billionths;
  int32_t decimals;
};

/// Reads the number of "SYMBOL=NUMBER" from byte `p` to the end.
PlainDecimal read_plain_decimal(std::string_view text, size_t p) {
  PlainDecimal number{EmpiricalError::NONE, 0, 0, 0};
  const size_t start = p;
  // The minus is consumed only so that the rest can be checked first. "-x" gives NOT_A_NUMBER at
  // x; "-5" gives NOT_POSITIVE at the minus.
  const bool negative = p < text.size() && text[p] == '-';
  if (negative) ++p;
  if (!is_digit_at(text, p)) return {EmpiricalError::NOT_A_NUMBER, p, 0, 0};
  // Once above 100, whole stops growing, so it stays at most 1009 whatever the digit count. Any
  // whole above 100 still makes billionths exceed HUNDRED_PERCENT.
  int64_t whole = 0;  // stops growing past 100: the percentage is refused then anyway
  for (; is_digit_at(text, p); ++p) {
    if (whole <= 100) whole = whole * 10 + (text[p] - '0');
  }
  int64_t fraction = 0;
  if (p < text.size() && text[p] == '.') {
    // A point must be followed by a digit; "40." is refused at the byte after the point, which may
    // be the end.
    if (!is_digit_at(text, ++p)) return {EmpiricalError::NOT_A_NUMBER, p, 0, 0};
    for (; is_digit_at(text, p); ++p) {
      // The tenth decimal digit is the one blamed.
      if (number.decimals == PERCENTAGE_MAX_DECIMALS) {
        return {EmpiricalError::TOO_MANY_DECIMALS, p, 0, 0};
      }
      fraction = fraction * 10 + (text[p] - '0');
      ++number.decimals;
    }
  }
  // Anything after the digits, such as "%" or a blank, is refused at that byte.
  if (p < text.size()) return {EmpiricalError::NOT_A_NUMBER, p, 0, 0};
  // Scales the fraction to nine digits. "40.5" has fraction 5 and 1 decimal, giving 500000000, so
  // billionths is 40500000000.
  for (int32_t d = number.decimals; d < PERCENTAGE_MAX_DECIMALS; ++d) fraction *= 10;
  number.billionths = whole * BILLIONTHS_PER_PERCENT + fraction;
  // Both zero and a minus are blamed at the number's first byte, start.
  if (negative || number.billionths == 0) return {EmpiricalError::NOT_POSITIVE, start, 0, 0};
  if (number.billionths > HUNDRED_PERCENT) return {EmpiricalError::ABOVE_100, start, 0, 0};
  return number;
}

}  // namespace

PercentageArgument parse_percentage_argument(std::string_view text) {
  PercentageArgument result{};
  // Every byte before the one to blame is ASCII: its position is the byte's plus 1.
  const auto refuse = [&result](EmpiricalError reason, size_t byte) {
    result.refusal = refusal_of(reason, {}, static_cast<int32_t>(byte) + 1);
    return result;
  };
  size_t p = 0;
  if (!is_upper_at(text, p)) return refuse(EmpiricalError::BAD_SYMBOL, p);
  ++p;
  while (p < 3 && is_lower_at(text, p)) ++p;
  if (is_lower_at(text, p)) return refuse(EmpiricalError::BAD_SYMBOL, p);
  const size_t symbol_length = p;
  // A missing "=", including the text ending after the symbol, is blamed at the byte right after
  // the symbol.
  if (p >= text.size() || text[p] != '=') return refuse(EmpiricalError::NO_EQUALS, p);
  const PlainDecimal number = read_plain_decimal(text, p + 1);
  if (number.error != EmpiricalError::NONE) return refuse(number.error, number.fault);
  ElementPercentage& element = result.element;
  element.symbol = text.substr(0, symbol_length);
  element.text = text.substr(p + 1);
  // strtod reads the checked decimal exactly and rounds once.
  element.percentage = std::strtod(element.text.c_str(), nullptr);
  element.billionths = number.billionths;
  element.decimals = number.decimals;
  result.refusal = refusal_of(EmpiricalError::NONE);
  return result;
}

// ---- From a mass composition
// ----------------------------------------------------------------------

namespace {

/// An exact sum of percentages with `decimals` digits after the point: "90.0", "100".
std::string sum_text(int64_t billionths, int32_t decimals) {
  // Every billionths value is a multiple of 10^(9−d) for its own d decimals, so the sum has no
  // digits beyond the most decimals, and cutting the zero-padded fraction loses nothing.
  // 90000000000 with 1 decimal gives "90.0".
  std::string text = std::to_string(billionths / BILLIONTHS_PER_PERCENT);
  if (decimals == 0) return text;
  std::string fraction = std::to_string(billionths % BILLIONTHS_PER_PERCENT);
  fraction.insert(0, static_cast<size_t>(PERCENTAGE_MAX_DECIMALS) - fraction.size(), '0');
  return text + "." + fraction.substr(0, static_cast<size_t>(decimals));
}

/// "Mg 1.000, O 1.100".
std::string ratios_text(const std::vector<ElementPercentage>& percentages,
                        const std::vector<double>& ratios) {
  // Pairs by index; the caller passes ratios made from the same percentages.
  std::string text;
  for (size_t i = 0; i < ratios.size(); ++i) {
    if (i > 0) text += ", ";
    text += percentages[i].symbol + " " + figure_text(ratios[i]);
  }
  return text;
}

/// Why the composition cannot be worked with before any ratio is formed:
/// every check of empirical_from_percentages up to SUM_NOT_100.
EmpiricalRefusal check_composition(const std::vector<ElementPercentage>& percentages,
                                   const std::vector<double>& molar_masses) {
  // The order of checks fixes which refusal is reported when several apply. The symbol comparison
  // is exact, so "C" and "c" count as different.
  if (percentages.empty()) return refusal_of(EmpiricalError::NO_ELEMENTS);
  for (size_t i = 0; i < percentages.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (percentages[j].symbol == percentages[i].symbol) {
        return refusal_of(EmpiricalError::DUPLICATE_ELEMENT, percentages[i].symbol);
      }
    }
  }
  // A length mismatch is refused with empty detail, before any mass is read.
  if (molar_masses.size() != percentages.size()) return refusal_of(EmpiricalError::NO_MOLAR_MASS);
  for (size_t i = 0; i < percentages.size(); ++i) {
    if (!is_positive_finite(molar_masses[i])) {
      return refusal_of(EmpiricalError::NO_MOLAR_MASS, percentages[i].symbol);
    }
  }
  // Each percentage is at most 100 % in billionths and no symbol comes
  // twice: the sum stays far within 64 bits.
  int64_t sum = 0;
  int32_t decimals = 0;
  for (const ElementPercentage& element : percentages) {
    sum += element.billionths;
    decimals = std::max(decimals, element.decimals);
  }
  // The tolerance is 1 % in billionths. C=40.0, H=6.7 and O=53.3 add to exactly 100.0; a sum of
  // 98.9 is refused.
  const int64_t off = sum > HUNDRED_PERCENT ? sum - HUNDRED_PERCENT : HUNDRED_PERCENT - sum;
  if (off > PERCENTAGE_SUM_TOLERANCE * BILLIONTHS_PER_PERCENT) {
    return refusal_of(EmpiricalError::SUM_NOT_100, sum_text(sum, decimals));
  }
  return refusal_of(EmpiricalError::NONE);
}

/// The counts `ratios` times `multiplier` round to, when each lies within
/// WHOLE_RATIO_TOLERANCE of a whole number; empty otherwise. `too_large` is
/// set when a multiplied ratio passes EMPIRICAL_COUNT_MAX.
std::vector<int64_t> whole_counts(const std::vector<double>& ratios, int32_t multiplier,
                                  bool& too_large) {
  std::vector<int64_t> counts;
  // Stops at the first ratio past the limit. too_large is only ever set, never cleared, so the
  // caller learns whether any multiplier reached it.
  for (const double ratio : ratios) {
    const double multiplied = ratio * multiplier;
    if (multiplied > static_cast<double>(EMPIRICAL_COUNT_MAX)) {
      too_large = true;
      return {};
    }
    // Both sides are within 0.1. A ratio of 2.5 at multiplier 1 rounds up to 3 with distance −0.5
    // and fails; at multiplier 2 it gives exactly 5.
    const int64_t nearest = nearest_whole(multiplied);
    const double distance = multiplied - static_cast<double>(nearest);
    if (distance > WHOLE_RATIO_TOLERANCE || -distance > WHOLE_RATIO_TOLERANCE) return {};
    counts.push_back(nearest);
  }
  return counts;
}

}  // namespace

EmpiricalFromPercentages empirical_from_percentages(
    const std::vector<ElementPercentage>& percentages, const std::vector<double>& molar_masses) {
  EmpiricalFromPercentages result{};
  result.refusal = check_composition(percentages, molar_masses);
  if (result.refusal.reason != EmpiricalError::NONE) return result;

  std::vector<double> moles;  // per 100 g
  for (size_t i = 0; i < percentages.size(); ++i) {
    // A percentage is grams in 100 g, so grams over g/mol gives moles per 100 g.
    moles.push_back(percentages[i].percentage / molar_masses[i]);
  }
  // Every mole value is above 0, so the smallest divides safely and its own ratio is exactly 1.
  const double smallest = *std::min_element(moles.begin(), moles.end());
  for (const double mol : moles) result.ratios.push_back(mol / smallest);

  bool too_large = false;
  // The smallest working multiplier wins. P 43.64 and O 56.36 with masses 30.97 and 16.00 give
  // ratios 1 and 2.5; 1 fails, 2 gives P2O5 with molar mass 141.94.
  for (int32_t multiplier = 1; multiplier <= RATIO_MULTIPLIER_MAX; ++multiplier) {
    const std::vector<int64_t> counts = whole_counts(result.ratios, multiplier, too_large);
    if (counts.empty()) continue;
    result.multiplier = multiplier;
    // Reset before summing the molar mass for this multiplier.
    result.molar_mass = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
      result.empirical.push_back({percentages[i].symbol, counts[i]});
      result.molar_mass += molar_masses[i] * static_cast<double>(counts[i]);
    }
    result.empirical_text = formula_text(result.empirical);
    return result;
  }
  // COUNT_TOO_LARGE is reported ahead of NO_WHOLE_RATIO; max_element blames the first of equal
  // largest ratios.
  if (too_large) {
    const auto largest = std::max_element(result.ratios.begin(), result.ratios.end());
    const auto at = static_cast<size_t>(largest - result.ratios.begin());
    result.refusal = refusal_of(EmpiricalError::COUNT_TOO_LARGE, percentages[at].symbol);
  } else {
    result.refusal =
        refusal_of(EmpiricalError::NO_WHOLE_RATIO, ratios_text(percentages, result.ratios));
  }
  return result;
}

// ---- The molecular formula
// -------------------------------------------------------------------------

MolecularFormula molecular_from_mass(const std::vector<ElementCount>& empirical,
                                     double empirical_mass, double measured_mass) {
  MolecularFormula result{};
  // The measured mass is checked first, so it is the one reported when both masses are bad.
  if (!is_positive_finite(measured_mass)) {
    result.refusal = refusal_of(EmpiricalError::BAD_MEASURED_MASS);
    return result;
  }
  if (!is_positive_finite(empirical_mass) || empirical.empty()) {
    result.refusal = refusal_of(EmpiricalError::NO_MOLAR_MASS);
    return result;
  }
  const double quotient = measured_mass / empirical_mass;
  // Checked before rounding so the cast in nearest_whole stays in range; an overflowing quotient
  // is an infinity and is refused here.
  if (quotient > static_cast<double>(EMPIRICAL_COUNT_MAX)) {
    result.refusal = refusal_of(EmpiricalError::COUNT_TOO_LARGE, empirical.front().symbol);
    return result;
  }
  // A measured mass below half the empirical one rounds to 0; taking n = 1 lets the tolerance
  // check refuse it. With CH2O at 30.03 and a measured 180.2, n is 6.
  const int64_t multiple = std::max(int64_t{1}, nearest_whole(quotient));
  const double multiple_mass = static_cast<double>(multiple) * empirical_mass;
  const double off =
      measured_mass > multiple_mass ? measured_mass - multiple_mass : multiple_mass - measured_mass;
  // Measured against the multiple's mass: 180.2 against 180.18 is 0.0001, well within 0.02.
  if (off / multiple_mass > MOLECULAR_MASS_TOLERANCE) {
    result.refusal = refusal_of(EmpiricalError::MASS_NOT_NEAR_MULTIPLE, figure_text(quotient));
    return result;
  }
  for (const ElementCount& element : empirical) {
    if (element.count < 0) {
      result.refusal = refusal_of(EmpiricalError::NEGATIVE_COUNT, element.symbol);
      return result;
    }
    // Dividing avoids overflow in count × multiple; a refusal leaves the elements already scaled
    // in result.molecular.
    if (element.count > EMPIRICAL_COUNT_MAX / multiple) {
      result.refusal = refusal_of(EmpiricalError::COUNT_TOO_LARGE, element.symbol);
      return result;
    }
    result.molecular.push_back({element.symbol, element.count * multiple});
  }
  result.multiple = multiple;
  result.molecular_text = formula_text(result.molecular);
  // The mass reported is n times the empirical mass, not the measured one.
  result.molar_mass = multiple_mass;
  result.refusal = refusal_of(EmpiricalError::NONE);
  return result;
}
