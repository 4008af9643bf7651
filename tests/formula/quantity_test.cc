// Quantities as typed: the number grammar, every unit and its conversion to
// the column's unit, and each refusal with its position.

#include "formula/quantity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

namespace {

// Spells each kind as the expected lines do; "?" appears only for a value outside the listed
// enumerators.
const char* kind_name(QuantityKind kind) {
  switch (kind) {
    case QuantityKind::MASS:
      return "MASS";
    case QuantityKind::AMOUNT:
      return "AMOUNT";
    case QuantityKind::PARTICLES:
      return "PARTICLES";
    case QuantityKind::VOLUME:
      return "VOLUME";
    case QuantityKind::CONCENTRATION_MOLAR:
      return "CONCENTRATION_MOLAR";
    case QuantityKind::CONCENTRATION_MASS:
      return "CONCENTRATION_MASS";
  }
  return "?";
}

// Spells each reason as the expected lines do, including NONE; "?" appears only for an unlisted
// value.
const char* error_name(QuantityError error) {
  switch (error) {
    case QuantityError::NONE:
      return "NONE";
    case QuantityError::NOT_A_NUMBER:
      return "NOT_A_NUMBER";
    case QuantityError::NO_UNIT:
      return "NO_UNIT";
    case QuantityError::UNKNOWN_UNIT:
      return "UNKNOWN_UNIT";
    case QuantityError::NOT_POSITIVE:
      return "NOT_POSITIVE";
    case QuantityError::NOT_FINITE:
      return "NOT_FINITE";
    case QuantityError::TOO_LARGE:
      return "TOO_LARGE";
    case QuantityError::TOO_SMALL:
      return "TOO_SMALL";
  }
  return "?";
}

/// An accepted quantity as one comparable line: "MASS 10 [10|g] column".
std::string accepted_text(const Quantity& quantity) {
  // A refused quantity becomes a line naming its reason and position, so an accepted case that was
  // refused fails with the cause in view.
  if (refused(quantity)) {
    return std::string("refused ") + error_name(quantity.refusal.reason) + " at " +
           std::to_string(quantity.refusal.position);
  }
  char value[40];
  // %.17g prints enough digits to tell any two doubles apart, so each expected text pins one exact
  // double: 300 µL gives 0.29999999999999999, the double nearest 0.3.
  std::snprintf(value, sizeof value, "%.17g", quantity.value);
  // The brackets hold the number and the unit exactly as typed. " column" is added only when
  // in_column_unit is set, meaning the typed unit already was the column's.
  return std::string(kind_name(quantity.kind)) + " " + value + " [" + quantity.number_text + "|" +
         quantity.unit_text + "]" + (quantity.in_column_unit ? " column" : "");
}

/// A refusal as one comparable line: "UNKNOWN_UNIT kG at 3".
std::string refusal_text(const QuantityRefusal& refusal) {
  std::string text = error_name(refusal.reason);
  // The detail, for example the unknown unit's text, is printed only when there is one, so most
  // refusals read as "REASON at N".
  if (!refusal.detail.empty()) text += " " + refusal.detail;
  return text + " at " + std::to_string(refusal.position);
}

TEST(Quantity, EveryUnitIsConvertedToItsColumnsUnit) {
  // As the cases show, only g, mol, particles, mL/ml, M and mol/L or mol/l are flagged as the
  // column unit. cm3 keeps its number but is not flagged, and g/L keeps its number without the
  // flag. The 1e30 ceiling is measured in the typed unit, so 1e30 kg is accepted at 1e33 g.
  struct Case {
    const char* typed;
    const char* expected;
  };
  // The expected values are the typed ones moved by the unit's power of ten,
  // rounded once: 300 / 1000 is the double nearest 0.3.
  const Case cases[] = {
      {"10g", "MASS 10 [10|g] column"},
      {"500mg", "MASS 0.5 [500|mg]"},
      {"2kg", "MASS 2000 [2|kg]"},
      {"0.25mol", "AMOUNT 0.25 [0.25|mol] column"},
      {"2.5e-3mol", "AMOUNT 0.0025000000000000001 [2.5e-3|mol] column"},
      {"250mmol", "AMOUNT 0.25 [250|mmol]"},
      {"1e23particles", "PARTICLES 9.9999999999999992e+22 [1e23|particles] column"},
      {"1.5L", "VOLUME 1500 [1.5|L]"},
      {"1.5l", "VOLUME 1500 [1.5|l]"},
      {"250mL", "VOLUME 250 [250|mL] column"},
      {"250ml", "VOLUME 250 [250|ml] column"},
      {"300uL", "VOLUME 0.29999999999999999 [300|uL]"},
      {"300ul", "VOLUME 0.29999999999999999 [300|ul]"},
      {"300\xC2\xB5L", "VOLUME 0.29999999999999999 [300|\xC2\xB5L]"},  // micro sign
      {"300\xC2\xB5l", "VOLUME 0.29999999999999999 [300|\xC2\xB5l]"},
      {"300\xCE\xBCL", "VOLUME 0.29999999999999999 [300|\xCE\xBCL]"},  // Greek mu
      {"250cm3", "VOLUME 250 [250|cm3]"},
      {"2dm3", "VOLUME 2000 [2|dm3]"},
      {"0.1M", "CONCENTRATION_MOLAR 0.10000000000000001 [0.1|M] column"},
      {"50mM", "CONCENTRATION_MOLAR 0.050000000000000003 [50|mM]"},
      {"0.1mol/L", "CONCENTRATION_MOLAR 0.10000000000000001 [0.1|mol/L] column"},
      {"0.1mol/l", "CONCENTRATION_MOLAR 0.10000000000000001 [0.1|mol/l] column"},
      {"0.1mol/dm3", "CONCENTRATION_MOLAR 0.10000000000000001 [0.1|mol/dm3]"},
      {"5.844g/L", "CONCENTRATION_MASS 5.8440000000000003 [5.844|g/L]"},
      {"5.844g/l", "CONCENTRATION_MASS 5.8440000000000003 [5.844|g/l]"},
      // Numbers as typed: leading zeros, capital E, signed exponents.
      {"007g", "MASS 7 [007|g] column"},
      {"2.5E+2g", "MASS 250 [2.5E+2|g] column"},
      // 1e30 of its unit is the largest: exactly 1e30, however it is written.
      {"1e30g", "MASS 1e+30 [1e30|g] column"},
      {"10e29g", "MASS 1e+30 [10e29|g] column"},
      {"0.1e31g", "MASS 1e+30 [0.1e31|g] column"},
      {"1000000000000000000000000000000g", "MASS 1e+30 [1000000000000000000000000000000|g] column"},
      {"1e30kg", "MASS 1.0000000000000001e+33 [1e30|kg]"},
      // The smallest normal double is taken.
      {"2.3e-308mol", "AMOUNT 2.2999999999999999e-308 [2.3e-308|mol] column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(accepted_text(parse_quantity(c.typed)), c.expected);
  }
}

TEST(Quantity, ANumberAndItsUnitMayBeTwoTexts) {
  // Given as two texts, a quantity gives the same line as the joined form, and number_text and
  // unit_text are the two arguments.
  EXPECT_EQ(accepted_text(parse_quantity("10", "g")), "MASS 10 [10|g] column");
  EXPECT_EQ(accepted_text(parse_quantity("0.1", "M")),
            "CONCENTRATION_MOLAR 0.10000000000000001 [0.1|M] column");
  EXPECT_EQ(accepted_text(parse_quantity("2.5e-3", "mol/dm3")),
            "CONCENTRATION_MOLAR 0.0025000000000000001 [2.5e-3|mol/dm3]");
}

TEST(Quantity, TheFrontEndTellsABareNumberFromAJoinedQuantity) {
  struct Case {
    const char* text;
    size_t number_length;
    bool bare;
  };
  // number_length counts a leading number that follows the grammar, including a leading "-", and
  // is 0 when the prefix breaks it ("5.", ".5" or "5eg"). is_bare_number holds only when that
  // number is the whole text, so "10g" is not bare and "-5" is.
  const Case cases[] = {
      {"2.5e-3mol", 6, false}, {"10", 2, true},   {"10g", 2, false}, {"-5", 2, true},
      {"1E+23", 5, true},      {"5.g", 0, false}, {"5eg", 0, false}, {"g", 0, false},
      {"", 0, false},          {".5", 0, false},  {"5.", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(number_length(c.text), c.number_length);
    EXPECT_EQ(is_bare_number(c.text), c.bare);
  }
}

TEST(Quantity, RefusalsSayWhyAndWhere) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  // Positions are 1-based: a fault at the first character is at 1, and the empty text is too. "-"
  // fails at 2, where a digit was needed. A unit fault points at the unit's first character, and
  // any blank before or after it is kept in the detail. The order of checks is the number's
  // grammar, then its sign or zero (so -1e999 is NOT_POSITIVE, not NOT_FINITE), then finiteness
  // and range, and only then the unit. 1e-310 is refused because it lies below the smallest normal
  // double.
  const Case cases[] = {
      // Not a number: at the first character that breaks one.
      {"", "NOT_A_NUMBER at 1"},
      {"g", "NOT_A_NUMBER at 1"},
      {".5g", "NOT_A_NUMBER at 1"},
      {"+5g", "NOT_A_NUMBER at 1"},
      {"-", "NOT_A_NUMBER at 2"},
      {"--5g", "NOT_A_NUMBER at 2"},
      {"5.", "NOT_A_NUMBER at 3"},
      {"5.g", "NOT_A_NUMBER at 3"},
      {"1e", "NOT_A_NUMBER at 3"},
      {"1eg", "NOT_A_NUMBER at 3"},
      {"1e+g", "NOT_A_NUMBER at 4"},
      {"inf g", "NOT_A_NUMBER at 1"},
      // A number alone, joined: the unit is missing after it.
      {"10", "NO_UNIT at 3"},
      // Units are case-sensitive but for the litre's l; nothing may follow them.
      {"10G", "UNKNOWN_UNIT G at 3"},
      {"10kG", "UNKNOWN_UNIT kG at 3"},
      {"10Ml", "UNKNOWN_UNIT Ml at 3"},
      {"10MOL", "UNKNOWN_UNIT MOL at 3"},
      {"10particle", "UNKNOWN_UNIT particle at 3"},
      {"10 g", "UNKNOWN_UNIT  g at 3"},
      {"10g ", "UNKNOWN_UNIT g  at 3"},
      {"10mol/L/", "UNKNOWN_UNIT mol/L/ at 3"},
      // The value, at the number: its sign and zero, then its size.
      {"-5g", "NOT_POSITIVE at 1"},
      {"-0g", "NOT_POSITIVE at 1"},
      {"0g", "NOT_POSITIVE at 1"},
      {"0.000e5mol", "NOT_POSITIVE at 1"},
      {"-1e999g", "NOT_POSITIVE at 1"},
      {"1e400g", "NOT_FINITE at 1"},
      {"1e99999999999999999999999g", "NOT_FINITE at 1"},
      {"1e31g", "TOO_LARGE at 1"},
      {"2e30mL", "TOO_LARGE at 1"},
      {"1000000000000000000000000000001g", "TOO_LARGE at 1"},
      // Past 1e30 by less than a double can show: decided on the digits.
      {"1.0000000000000000000000001e30g", "TOO_LARGE at 1"},
      {"1e-400g", "TOO_SMALL at 1"},
      {"1e-310g", "TOO_SMALL at 1"},
      {"1e-99999999999999999999999g", "TOO_SMALL at 1"},
      // The number is checked before the unit.
      {"-5kG", "NOT_POSITIVE at 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Quantity quantity = parse_quantity(c.typed);
    // ASSERT ends the case if the text was accepted, so no refusal fields are compared for a
    // quantity that has none.
    ASSERT_TRUE(refused(quantity));
    EXPECT_EQ(refusal_text(quantity.refusal), c.expected);
  }
}

TEST(Quantity, TwoTextsAreRefusedWithPositionsAsIfJoinedByABlank) {
  struct Case {
    const char* number;
    const char* unit;
    const char* expected;
  };
  // Positions count as if the two texts were joined with one blank: the unit after "10" starts at
  // 4, and a missing unit is also at 4. The number text must be a number alone, so "10g" is
  // refused at its 'g'.
  const Case cases[] = {
      {"10", "kG", "UNKNOWN_UNIT kG at 4"}, {"10", "", "NO_UNIT at 4"},
      {"10g", "mL", "NOT_A_NUMBER at 3"},   {"abc", "g", "NOT_A_NUMBER at 1"},
      {"-5", "g", "NOT_POSITIVE at 1"},     {"1e31", "g", "TOO_LARGE at 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.unit);
    const Quantity quantity = parse_quantity(c.number, c.unit);
    ASSERT_TRUE(refused(quantity));
    EXPECT_EQ(refusal_text(quantity.refusal), c.expected);
  }
}

TEST(Quantity, ANumberAloneHasTheSameRules) {
  // The same grammar and limits apply to a lone number. A unit after it counts as UNKNOWN_UNIT at
  // the character after the number, which is 7 in "180.16g".
  const ParsedNumber mass = parse_number("180.16");
  EXPECT_EQ(mass.refusal.reason, QuantityError::NONE);
  // Compared exactly: the parse must round to the same double that the compiler gives the literal
  // 180.16.
  EXPECT_EQ(mass.value, 180.16);
  EXPECT_EQ(refusal_text(parse_number("180.16g").refusal), "UNKNOWN_UNIT g at 7");
  EXPECT_EQ(refusal_text(parse_number("x").refusal), "NOT_A_NUMBER at 1");
  EXPECT_EQ(refusal_text(parse_number("-1").refusal), "NOT_POSITIVE at 1");
  EXPECT_EQ(refusal_text(parse_number("1e31").refusal), "TOO_LARGE at 1");
}

TEST(Quantity, EveryRefusalHasItsOwnWords) {
  // NONE is left out; only the real refusals are required to have texts that differ from one
  // another.
  const QuantityError errors[] = {
      QuantityError::NOT_A_NUMBER, QuantityError::NO_UNIT,    QuantityError::UNKNOWN_UNIT,
      QuantityError::NOT_POSITIVE, QuantityError::NOT_FINITE, QuantityError::TOO_LARGE,
      QuantityError::TOO_SMALL,
  };
  std::set<std::string_view> seen;
  for (const QuantityError error : errors) {
    SCOPED_TRACE(error_name(error));
    // insert reports false in .second when the text is already in the set, which catches two
    // reasons sharing one description.
    EXPECT_TRUE(seen.insert(describe(error)).second);
  }
  EXPECT_STREQ(describe(QuantityError::UNKNOWN_UNIT), "unknown unit");
  EXPECT_STREQ(describe(QuantityError::TOO_LARGE), "past 1e30 of its unit");
}

TEST(Quantity, AvogadrosConstantIsTheExactSIValue) {
  // 602214076 × 10^15, the defined value, rounded once to a double.
  EXPECT_EQ(AVOGADRO_PER_MOL, 602214076e15);
}

}  // namespace
