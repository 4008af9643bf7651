#include "formula/quantity.h"

#include <cfloat>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// ---- The number ------------------------------------------------------------------------

bool is_digit_at(std::string_view text, size_t p) {
  return p < text.size() && text[p] >= '0' && text[p] <= '9';
}

size_t skip_digits(std::string_view text, size_t p) {
  while (is_digit_at(text, p)) ++p;
  return p;
}

/// The number at the front of `text`: its length, or the byte where it breaks.
struct NumberScan {
  bool complete;  // a number was read
  size_t end;     // complete: its length; else the byte that breaks it
};

NumberScan scan_number(std::string_view text) {
  size_t p = 0;
  if (p < text.size() && text[p] == '-') ++p;
  if (!is_digit_at(text, p)) return {false, p};
  p = skip_digits(text, p);
  if (p < text.size() && text[p] == '.') {
    if (!is_digit_at(text, ++p)) return {false, p};
    p = skip_digits(text, p);
  }
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    if (!is_digit_at(text, p)) return {false, p};
    p = skip_digits(text, p);
  }
  return {true, p};
}

// An exponent this far out outweighs the digits of any text that fits in
// memory, and puts the number beyond the double range either way; counting
// stops there so that no digit string can overflow it.
constexpr int64_t EXPONENT_SATURATION = 1000000000000000;

/// Where a number of the grammar stands against zero and QUANTITY_MAX, decided
/// on its decimal digits, before any rounding.
struct DecimalMagnitude {
  bool negative;
  bool zero;
  bool above_max;  // past 1e30
};

/// The exponent typed after the "e" at `p`; 0 when `p` is the end.
int64_t typed_exponent(std::string_view number, size_t p) {
  if (p >= number.size()) return 0;
  size_t q = p + 1;
  const bool negative = number[q] == '-';
  if (number[q] == '+' || number[q] == '-') ++q;
  int64_t exponent = 0;
  for (; q < number.size(); ++q) {
    if (exponent < EXPONENT_SATURATION) exponent = exponent * 10 + (number[q] - '0');
  }
  return negative ? -exponent : exponent;
}

/// `number` is a complete number of the grammar.
DecimalMagnitude decimal_magnitude(std::string_view number) {
  DecimalMagnitude magnitude{number.front() == '-', true, false};
  const size_t first_digit = magnitude.negative ? 1 : 0;
  const size_t point = skip_digits(number, first_digit);  // where the integer digits end
  int64_t place = 0;        // the power of ten of the first non-zero digit
  bool past_power = false;  // the digits make more than 1 × that power
  size_t p = first_digit;
  for (; p < number.size() && number[p] != 'e' && number[p] != 'E'; ++p) {
    const char c = number[p];
    if (c == '.' || (c == '0' && magnitude.zero)) continue;
    if (magnitude.zero) {
      magnitude.zero = false;
      place = p < point ? static_cast<int64_t>(point - 1 - p) : -static_cast<int64_t>(p - point);
      past_power = c != '1';
    } else if (c != '0') {
      past_power = true;
    }
  }
  place += typed_exponent(number, p);
  magnitude.above_max = !magnitude.zero && (place > 30 || (place == 30 && past_power));
  return magnitude;
}

QuantityRefusal refusal_of(QuantityError reason, int32_t position, std::string detail = {}) {
  return {reason, std::move(detail), position};
}

/// A complete number of the grammar: its value, or why it is refused (at 1).
ParsedNumber number_value(std::string_view number) {
  const DecimalMagnitude magnitude = decimal_magnitude(number);
  if (magnitude.negative || magnitude.zero) return {refusal_of(QuantityError::NOT_POSITIVE, 1), 0};
  // strtod reads the decimal exactly and rounds once; the grammar has been
  // checked, so it reads the whole text.
  const std::string terminated(number);
  const double value = std::strtod(terminated.c_str(), nullptr);
  if (value > DBL_MAX) return {refusal_of(QuantityError::NOT_FINITE, 1), 0};
  if (magnitude.above_max) return {refusal_of(QuantityError::TOO_LARGE, 1), 0};
  if (value < DBL_MIN) return {refusal_of(QuantityError::TOO_SMALL, 1), 0};
  return {refusal_of(QuantityError::NONE, 0), value};
}

int32_t position_after(size_t bytes) { return static_cast<int32_t>(bytes) + 1; }

// ---- The units -----------------------------------------------------------------------

struct Unit {
  std::string_view name;
  QuantityKind kind;
  double multiply_by;  // to the column's unit: value × multiply_by / divide_by,
  double divide_by;    // each 1 or an exact power of ten
  bool column_unit;    // the column's own unit, under this name or another
};

// The litre's "l" is taken in either case; everything else as listed.
constexpr Unit UNITS[] = {
    {"g", QuantityKind::MASS, 1, 1, true},
    {"mg", QuantityKind::MASS, 1, 1000, false},
    {"kg", QuantityKind::MASS, 1000, 1, false},
    {"mol", QuantityKind::AMOUNT, 1, 1, true},
    {"mmol", QuantityKind::AMOUNT, 1, 1000, false},
    {"particles", QuantityKind::PARTICLES, 1, 1, true},
    {"L", QuantityKind::VOLUME, 1000, 1, false},
    {"l", QuantityKind::VOLUME, 1000, 1, false},
    {"mL", QuantityKind::VOLUME, 1, 1, true},
    {"ml", QuantityKind::VOLUME, 1, 1, true},
    {"uL", QuantityKind::VOLUME, 1, 1000, false},
    {"ul", QuantityKind::VOLUME, 1, 1000, false},
    {"\xC2\xB5"
     "L",
     QuantityKind::VOLUME, 1, 1000, false},  // micro sign
    {"\xC2\xB5"
     "l",
     QuantityKind::VOLUME, 1, 1000, false},
    {"\xCE\xBC"
     "L",
     QuantityKind::VOLUME, 1, 1000, false},  // Greek small mu
    {"\xCE\xBC"
     "l",
     QuantityKind::VOLUME, 1, 1000, false},
    {"cm3", QuantityKind::VOLUME, 1, 1, false},
    {"dm3", QuantityKind::VOLUME, 1000, 1, false},
    {"M", QuantityKind::CONCENTRATION_MOLAR, 1, 1, true},
    {"mM", QuantityKind::CONCENTRATION_MOLAR, 1, 1000, false},
    {"mol/L", QuantityKind::CONCENTRATION_MOLAR, 1, 1, true},
    {"mol/l", QuantityKind::CONCENTRATION_MOLAR, 1, 1, true},
    {"mol/dm3", QuantityKind::CONCENTRATION_MOLAR, 1, 1, false},
    {"g/L", QuantityKind::CONCENTRATION_MASS, 1, 1, false},
    {"g/l", QuantityKind::CONCENTRATION_MASS, 1, 1, false},
};

const Unit* find_unit(std::string_view name) {
  for (const Unit& unit : UNITS) {
    if (unit.name == name) return &unit;
  }
  return nullptr;
}

Quantity refused_quantity(QuantityRefusal refusal) {
  Quantity quantity{};
  quantity.refusal = std::move(refusal);
  return quantity;
}

/// `number` a complete number of the grammar; `unit_position` where the unit
/// stands in the quantity as typed.
Quantity quantity_of(std::string_view number, std::string_view unit, int32_t unit_position) {
  ParsedNumber parsed = number_value(number);
  if (parsed.refusal.reason != QuantityError::NONE)
    return refused_quantity(std::move(parsed.refusal));
  if (unit.empty()) return refused_quantity(refusal_of(QuantityError::NO_UNIT, unit_position));
  const Unit* found = find_unit(unit);
  if (found == nullptr) {
    return refused_quantity(
        refusal_of(QuantityError::UNKNOWN_UNIT, unit_position, std::string(unit)));
  }
  Quantity quantity{};
  quantity.refusal = refusal_of(QuantityError::NONE, 0);
  quantity.kind = found->kind;
  quantity.value = parsed.value * found->multiply_by / found->divide_by;
  quantity.number_text = number;
  quantity.unit_text = unit;
  quantity.in_column_unit = found->column_unit;
  return quantity;
}

}  // namespace

const char* describe(QuantityError error) {
  switch (error) {
    case QuantityError::NONE:
      return "accepted";
    case QuantityError::NOT_A_NUMBER:
      return "not a number";
    case QuantityError::NO_UNIT:
      return "a unit is needed after the number";
    case QuantityError::UNKNOWN_UNIT:
      return "unknown unit";
    case QuantityError::NOT_POSITIVE:
      return "not positive";
    case QuantityError::NOT_FINITE:
      return "not finite";
    case QuantityError::TOO_LARGE:
      return "past 1e30 of its unit";
    case QuantityError::TOO_SMALL:
      return "too small to compute with";
  }
  return "refused";
}

size_t number_length(std::string_view text) {
  const NumberScan scan = scan_number(text);
  return scan.complete ? scan.end : 0;
}

bool is_bare_number(std::string_view text) {
  const NumberScan scan = scan_number(text);
  return scan.complete && scan.end == text.size();
}

Quantity parse_quantity(std::string_view text) {
  const NumberScan scan = scan_number(text);
  if (!scan.complete) {
    return refused_quantity(refusal_of(QuantityError::NOT_A_NUMBER, position_after(scan.end)));
  }
  return quantity_of(text.substr(0, scan.end), text.substr(scan.end), position_after(scan.end));
}

Quantity parse_quantity(std::string_view number, std::string_view unit) {
  const NumberScan scan = scan_number(number);
  if (!scan.complete || scan.end != number.size()) {
    return refused_quantity(refusal_of(QuantityError::NOT_A_NUMBER, position_after(scan.end)));
  }
  return quantity_of(number, unit, position_after(number.size() + 1));
}

ParsedNumber parse_number(std::string_view text) {
  const NumberScan scan = scan_number(text);
  if (!scan.complete) return {refusal_of(QuantityError::NOT_A_NUMBER, position_after(scan.end)), 0};
  if (scan.end != text.size()) {
    return {refusal_of(QuantityError::UNKNOWN_UNIT, position_after(scan.end),
                       std::string(text.substr(scan.end))),
            0};
  }
  return number_value(text);
}
