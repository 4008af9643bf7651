// Splitting a typed equation into its arrow and species: every arrow, the
// rule of the "+", typed coefficients, the electron, and each refusal with
// the character it blames.

#include "formula/equation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- Helpers ---------------------------------------------------------------------

const char* reason_name(EquationRefusalReason reason) {
  switch (reason) {
    case EquationRefusalReason::NONE: return "NONE";
    case EquationRefusalReason::TOO_LONG: return "TOO_LONG";
    case EquationRefusalReason::NO_ARROW: return "NO_ARROW";
    case EquationRefusalReason::SEVERAL_ARROWS: return "SEVERAL_ARROWS";
    case EquationRefusalReason::SHELL_ARROW: return "SHELL_ARROW";
    case EquationRefusalReason::UNCLEAR_ARROW: return "UNCLEAR_ARROW";
    case EquationRefusalReason::EMPTY_SIDE: return "EMPTY_SIDE";
    case EquationRefusalReason::EMPTY_SPECIES: return "EMPTY_SPECIES";
    case EquationRefusalReason::UNPLACED_PLUS: return "UNPLACED_PLUS";
    case EquationRefusalReason::TOO_MANY_SPECIES: return "TOO_MANY_SPECIES";
    case EquationRefusalReason::SPECIES_TOO_LONG: return "SPECIES_TOO_LONG";
    case EquationRefusalReason::ZERO_COEFFICIENT: return "ZERO_COEFFICIENT";
    case EquationRefusalReason::COEFFICIENT_TOO_LONG: return "COEFFICIENT_TOO_LONG";
    case EquationRefusalReason::BLANK_IN_SPECIES: return "BLANK_IN_SPECIES";
  }
  return "?";
}

/// The equation split, garbage-filled first so that a field left unset shows.
std::unique_ptr<Equation> split(const std::string& text) {
  auto equation = std::make_unique<Equation>();
  std::memset(static_cast<void*>(equation.get()), 0x5A, sizeof(Equation));
  split_equation(text.c_str(), *equation);
  return equation;
}

/// A split equation written back in one spelling: each species' typed
/// coefficient and a blank before its formula as the equation holds them,
/// the electron in braces, " + " between species, the arrow between the
/// sides. "2 H2 + O2 = 2 H2O".
std::string render(const std::string& text, const Equation& equation) {
  std::string rendered;
  for (size_t s = 0; s < equation.species_count; ++s) {
    const EquationSpecies& species = equation.species[s];
    const bool first_product =
        species.side == Side::PRODUCT && (s == 0 || equation.species[s - 1].side == Side::REACTANT);
    if (first_product) {
      rendered += " " + text.substr(equation.arrow.offset, equation.arrow.length) + " ";
    } else if (s > 0) {
      rendered += " + ";
    }
    if (species.coefficient != 0) rendered += std::to_string(species.coefficient) + " ";
    const std::string formula = text.substr(species.formula.offset, species.formula.length);
    rendered += species.electron ? "{" + formula + "}" : formula;
  }
  return rendered;
}

std::vector<int32_t> formula_positions(const Equation& equation) {
  std::vector<int32_t> positions;
  for (size_t s = 0; s < equation.species_count; ++s) {
    positions.push_back(equation.species[s].formula.position);
  }
  return positions;
}

std::vector<int32_t> coefficient_positions(const Equation& equation) {
  std::vector<int32_t> positions;
  for (size_t s = 0; s < equation.species_count; ++s) {
    positions.push_back(equation.species[s].coefficient_position);
  }
  return positions;
}

/// A refusal as a comparable text: "SEVERAL_ARROWS at 7: = and ->".
std::string describe(const EquationRefusal& refusal) {
  std::string text = std::string(reason_name(refusal.reason)) + " at " +
                     std::to_string(refusal.position);
  if (refusal.detail[0] != '\0') text += std::string(": ") + refusal.detail;
  return text;
}

// ---- Accepted equations ----------------------------------------------------------------

struct SplitCase {
  int line;
  std::string text;
  std::string rendered;
  int32_t arrow_position;
  std::vector<int32_t> positions;  // of each species' formula
};

void expect_split(const SplitCase& c) {
  SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.text);
  const auto equation = split(c.text);
  ASSERT_EQ(describe(equation->refusal), "NONE at 0");
  EXPECT_EQ(render(c.text, *equation), c.rendered);
  EXPECT_EQ(equation->arrow.position, c.arrow_position);
  EXPECT_EQ(formula_positions(*equation), c.positions);
}

TEST(SplitEquation, ReadsEveryArrow) {
  const SplitCase cases[] = {
      {__LINE__, "Fe + O2 = Fe2O3", "Fe + O2 = Fe2O3", 9, {1, 6, 11}},
      {__LINE__, "Fe + O2 == Fe2O3", "Fe + O2 == Fe2O3", 9, {1, 6, 12}},
      {__LINE__, "Fe + O2 => Fe2O3", "Fe + O2 => Fe2O3", 9, {1, 6, 12}},
      {__LINE__, "Fe + O2 -> Fe2O3", "Fe + O2 -> Fe2O3", 9, {1, 6, 12}},
      {__LINE__, "Fe + O2 --> Fe2O3", "Fe + O2 --> Fe2O3", 9, {1, 6, 13}},
      // Each of these arrows is one character of three bytes.
      {__LINE__, "Fe + O2 \u2192 Fe2O3", "Fe + O2 \u2192 Fe2O3", 9, {1, 6, 11}},
      {__LINE__, "Fe + O2 \u27F6 Fe2O3", "Fe + O2 \u27F6 Fe2O3", 9, {1, 6, 11}},
      {__LINE__, "N2 + 3H2 \u21CC 2NH3", "N2 + 3 H2 \u21CC 2 NH3", 10, {1, 7, 13}},
      {__LINE__, "N2 + 3H2 <=> 2NH3", "N2 + 3 H2 <=> 2 NH3", 10, {1, 7, 15}},
      {__LINE__, "N2 + 3H2 <-> 2NH3", "N2 + 3 H2 <-> 2 NH3", 10, {1, 7, 15}},
      // Without blanks around it.
      {__LINE__, "Fe+O2->Fe2O3", "Fe + O2 -> Fe2O3", 6, {1, 4, 8}},
      {__LINE__, "N2+3H2<=>2NH3", "N2 + 3 H2 <=> 2 NH3", 7, {1, 5, 11}},
      // A "-" that ends a species, then an arrow that does not begin with "-".
      {__LINE__, "Cl-=>Cl2", "Cl- => Cl2", 4, {1, 6}},
      {__LINE__, "Cl- -> Cl2", "Cl- -> Cl2", 5, {1, 8}},
  };
  for (const SplitCase& c : cases) expect_split(c);
}

// A "+" after a blank separates; after anything else it is read by what
// follows it.
TEST(SplitEquation, PlacesEachPlusByWhatFollowsIt) {
  const SplitCase cases[] = {
      // Nothing, or blanks and the end, the arrow or another "+": a charge.
      {__LINE__, "Fe^3+ + e- = Fe^2+", "Fe^3+ + {e-} = Fe^2+", 12, {1, 9, 14}},
      {__LINE__, "Na+ + Cl- = NaCl", "Na+ + Cl- = NaCl", 11, {1, 7, 13}},
      {__LINE__, "Fe^3+ = Fe", "Fe^3+ = Fe", 7, {1, 9}},
      {__LINE__, "Fe^3+=Fe", "Fe^3+ = Fe", 6, {1, 7}},
      {__LINE__, "Na+ +Cl- = NaCl", "Na+ + Cl- = NaCl", 10, {1, 6, 12}},
      // A state symbol: a charge.
      {__LINE__, "Na+(aq) + Cl-(aq) = NaCl(s)", "Na+(aq) + Cl-(aq) = NaCl(s)", 19, {1, 11, 21}},
      {__LINE__, "H+(l)+OH-(aq)=H2O(l)", "H+(l) + OH-(aq) = H2O(l)", 14, {1, 7, 15}},
      {__LINE__, "Ag+(s)+Cl-(g)+Hg+(cr)=X", "Ag+(s) + Cl-(g) + Hg+(cr) = X", 22, {1, 8, 15, 23}},
      // Digits, then a blank, the arrow or the end: a charge's digits.
      {__LINE__, "Fe+3 + e- = Fe+2", "Fe+3 + {e-} = Fe+2", 11, {1, 8, 13}},
      {__LINE__, "Fe+3=Fe", "Fe+3 = Fe", 5, {1, 6}},
      // ... or a state symbol, or a "+" placed in its turn.
      {__LINE__, "Fe+3(aq) + e- = Fe+2(aq)", "Fe+3(aq) + {e-} = Fe+2(aq)", 15, {1, 12, 17}},
      {__LINE__, "Fe+3+e-=Fe+2", "Fe+3 + {e-} = Fe+2", 8, {1, 6, 9}},
      // Another "+": the first belongs, the next is read in its turn.
      {__LINE__, "Fe^3++e-=Fe^2+", "Fe^3+ + {e-} = Fe^2+", 9, {1, 7, 10}},
      {__LINE__, "Ca++ + 2e- = Ca", "Ca++ + 2 {e-} = Ca", 12, {1, 9, 14}},
      {__LINE__, "Fe^3++1e-=Fe^2+", "Fe^3+ + 1 {e-} = Fe^2+", 10, {1, 8, 11}},
      // A blank and anything else: a separator.
      {__LINE__, "Fe+ O2 = Fe2O3", "Fe + O2 = Fe2O3", 8, {1, 5, 10}},
      // A capital, a bracket or the electron, directly or after a coefficient.
      {__LINE__, "Fe+O2=Fe2O3", "Fe + O2 = Fe2O3", 6, {1, 4, 7}},
      {__LINE__, "H2+2O2=H2O", "H2 + 2 O2 = H2O", 7, {1, 5, 8}},
      {__LINE__, "H2+2 O2 = H2O", "H2 + 2 O2 = H2O", 9, {1, 6, 11}},
      {__LINE__, "Fe+(NH4)2SO4+[Fe(CN)6]+{NH4}2 = X", "Fe + (NH4)2SO4 + [Fe(CN)6] + {NH4}2 = X",
       31, {1, 4, 14, 24, 33}},
      {__LINE__, "Cu^2++2e-=Cu", "Cu^2+ + 2 {e-} = Cu", 10, {1, 8, 11}},
      {__LINE__, "Fe+3e-=Fe^3+", "Fe + 3 {e-} = Fe^3+", 7, {1, 5, 8}},
      // First on a side, or after a blank: a separator whatever follows.
      {__LINE__, "Fe +O2 = Fe2O3", "Fe + O2 = Fe2O3", 8, {1, 5, 10}},
      {__LINE__, "Fe +3O2 = X", "Fe + 3 O2 = X", 9, {1, 6, 11}},
  };
  for (const SplitCase& c : cases) expect_split(c);
}

TEST(SplitEquation, ReadsTypedCoefficients) {
  const SplitCase cases[] = {
      {__LINE__, "2H2 + O2 = 2H2O", "2 H2 + O2 = 2 H2O", 10, {2, 7, 13}},
      // Blanks between a coefficient and its formula.
      {__LINE__, "2 H2 + O2 = 2   H2O", "2 H2 + O2 = 2 H2O", 11, {3, 8, 17}},
      {__LINE__, "123456789 H2 = H2", "123456789 H2 = H2", 14, {11, 16}},
      // A coefficient's value: leading zeros say nothing.
      {__LINE__, "02H2 = H2", "2 H2 = H2", 6, {3, 8}},
      // Digits with nothing after them are no coefficient: the formula
      // reader refuses them.
      {__LINE__, "H2O = 2", "H2O = 2", 5, {1, 7}},
      {__LINE__, "1234567890 = 0", "1234567890 = 0", 12, {1, 14}},
      // State symbols on every species.
      {__LINE__, "2Na(s) + 2H2O(l) = 2NaOH(aq) + H2(g)", "2 Na(s) + 2 H2O(l) = 2 NaOH(aq) + H2(g)",
       18, {2, 11, 21, 32}},
      // Tabs are blanks.
      {__LINE__, "2H2\t+\tO2\t=\t2H2O", "2 H2 + O2 = 2 H2O", 10, {2, 7, 13}},
      // Blanks around the whole equation.
      {__LINE__, "  H2 + O2 = H2O2  ", "H2 + O2 = H2O2", 11, {3, 8, 13}},
  };
  for (const SplitCase& c : cases) expect_split(c);

  const auto equation = split("2H2 + O2 = 12 H2O");
  EXPECT_EQ(coefficient_positions(*equation), (std::vector<int32_t>{1, 0, 12}));
  EXPECT_EQ(equation->species[2].coefficient, 12);
}

TEST(SplitEquation, CountsAMultiByteCharacterAsOne) {
  const SplitCase cases[] = {
      {__LINE__, "C\u2086H\u2081\u2082O\u2086 + 6O\u2082 \u2192 6CO\u2082 + 6H\u2082O",
       "C\u2086H\u2081\u2082O\u2086 + 6 O\u2082 \u2192 6 CO\u2082 + 6 H\u2082O", 15,
       {1, 12, 18, 25}},
      // A superscript plus is no "+": only the "+" after it is placed.
      {__LINE__, "Fe\u00B3\u207A+e\u207B=Fe\u00B2\u207A",
       "Fe\u00B3\u207A + {e\u207B} = Fe\u00B2\u207A", 8, {1, 6, 9}},
      {__LINE__, "CuSO4\u00B75H2O = CuSO4 + 5H2O", "CuSO4\u00B75H2O = CuSO4 + 5 H2O", 12,
       {1, 14, 23}},
  };
  for (const SplitCase& c : cases) expect_split(c);
}

TEST(SplitEquation, KnowsTheElectronsSpellings) {
  struct Case {
    const char* species;
    bool electron;
  };
  const Case cases[] = {
      {"e-", true},       {"e\u207B", true}, {"e^-", true},  {"e\u2212", true},
      {"e^\u2212", true}, {"e", false},      {"e-(aq)", false}, {"E-", false},
      {"e^+", false},     {"e2-", false},    {"ee-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    const std::string text = std::string("Fe^3+ + ") + c.species + " = Fe^2+";
    const auto equation = split(text);
    ASSERT_EQ(describe(equation->refusal), "NONE at 0");
    ASSERT_EQ(equation->species_count, 3u);
    EXPECT_EQ(equation->species[1].electron, c.electron);
    EXPECT_FALSE(equation->species[0].electron);
    EXPECT_EQ(is_electron_spelling(c.species, std::strlen(c.species)), c.electron);
  }
  const SplitCase with_coefficient = {
      __LINE__, "MnO4- + 8H+ + 5e\u207B = Mn^2+ + 4H2O",
      "MnO4- + 8 H+ + 5 {e\u207B} = Mn^2+ + 4 H2O", 19, {1, 10, 16, 21, 30}};
  expect_split(with_coefficient);
}

TEST(SplitEquation, HoldsItsBounds) {
  // EQUATION_MAX_SPECIES species, the last a product.
  std::string species_32;
  for (int s = 0; s < 31; ++s) species_32 += "H + ";
  species_32.resize(species_32.size() - 3);  // "H + ... + H"
  const auto full = split(species_32 + " = H2");
  EXPECT_EQ(describe(full->refusal), "NONE at 0");
  EXPECT_EQ(full->species_count, EQUATION_MAX_SPECIES);
  EXPECT_EQ(full->species[31].side, Side::PRODUCT);
  // One more, and the species beyond the bound is named.
  const std::string species_33 = "H + " + species_32 + " = H2";
  EXPECT_EQ(describe(split(species_33)->refusal), "TOO_MANY_SPECIES at 129");

  // EQUATION_SPECIES_MAX_BYTES bytes of formula; its coefficient not counted.
  const std::string longest(EQUATION_SPECIES_MAX_BYTES, 'C');
  EXPECT_EQ(describe(split("2 " + longest + " = C")->refusal), "NONE at 0");
  EXPECT_EQ(describe(split("C = " + longest + "C")->refusal), "SPECIES_TOO_LONG at 5");

  // EQUATION_MAX_BYTES bytes of text.
  std::string padded = "H2 = H2";
  padded += std::string(EQUATION_MAX_BYTES - padded.size(), ' ');
  EXPECT_EQ(describe(split(padded)->refusal), "NONE at 0");
  EXPECT_EQ(describe(split(padded + " ")->refusal), "TOO_LONG at 0");

  // A chain of charges and digits as long as the text may be is one species.
  std::string chain = "X = Fe";
  while (chain.size() + 2 <= EQUATION_MAX_BYTES) chain += "+1";
  EXPECT_EQ(describe(split(chain)->refusal), "SPECIES_TOO_LONG at 5");
}

// ---- Refusals ------------------------------------------------------------------------------

struct RefusedCase {
  int line;
  std::string text;
  std::string refusal;  // as describe() writes it
};

TEST(SplitEquation, RefusesSayingWhyAndWhere) {
  const RefusedCase cases[] = {
      // No arrow, or more than one: every arrow named.
      {__LINE__, "Fe + O2", "NO_ARROW at 0"},
      {__LINE__, "", "NO_ARROW at 0"},
      {__LINE__, "Fe + O2 > Fe2O3", "NO_ARROW at 0"},
      {__LINE__, "A = B -> C", "SEVERAL_ARROWS at 7: = and ->"},
      {__LINE__, "A = B = C = D", "SEVERAL_ARROWS at 7: =, = and ="},
      {__LINE__, "A <=> B \u21CC C", "SEVERAL_ARROWS at 9: <=> and \u21CC"},
      {__LINE__, "H2O === H2O", "SEVERAL_ARROWS at 7: == and ="},
      {__LINE__, "H=H=H=H=H=H=H=H=H=H=H", "SEVERAL_ARROWS at 4: =, =, =, =, =, =, =, = and 2 more"},
      // What the shell leaves of an unquoted "->" or "-->".
      {__LINE__, "Fe + O2 -", "SHELL_ARROW at 9"},
      {__LINE__, "Fe+O2-", "SHELL_ARROW at 6"},
      {__LINE__, "Cl- --  ", "SHELL_ARROW at 6"},
      // "-->" right after a species.
      {__LINE__, "Cl-->Cl2", "UNCLEAR_ARROW at 3: Cl- -> or Cl -->"},
      {__LINE__, "2Cl-->Cl2 + 2e-", "UNCLEAR_ARROW at 4: Cl- -> or Cl -->"},
      {__LINE__, "Cl--->Cl2", "UNCLEAR_ARROW at 4: Cl-- -> or Cl- -->"},
      // A side with nothing on it.
      {__LINE__, "= H2O", "EMPTY_SIDE at 1"},
      {__LINE__, "H2 + O2 =", "EMPTY_SIDE at 9"},
      {__LINE__, "  ->  ", "EMPTY_SIDE at 3"},
      // A "+" with no species before or after it.
      {__LINE__, "+ H2 = H2", "EMPTY_SPECIES at 1"},
      {__LINE__, "H2 + + O2 = H2O", "EMPTY_SPECIES at 6"},
      {__LINE__, "H2 ++O2 = H2O", "EMPTY_SPECIES at 5"},
      {__LINE__, "H2 + = H2", "EMPTY_SPECIES at 4"},
      {__LINE__, "H2 = H2 +", "EMPTY_SPECIES at 9"},
      {__LINE__, "H2 =+ H2", "EMPTY_SPECIES at 5"},
      {__LINE__, "C\u2086H\u2081\u2082O\u2086 + + O\u2082 = X", "EMPTY_SPECIES at 11"},
      // A "+" that neither separates nor ends a charge.
      {__LINE__, "Fe+% = X", "UNPLACED_PLUS at 3"},
      {__LINE__, "Na+- = Na", "UNPLACED_PLUS at 3"},
      {__LINE__, "H2+o2 = H2O", "UNPLACED_PLUS at 3"},
      {__LINE__, "Fe+3x = Fe", "UNPLACED_PLUS at 3"},
      {__LINE__, "Fe+3- = Fe", "UNPLACED_PLUS at 3"},
      {__LINE__, "Fe+3 x = Fe", "UNPLACED_PLUS at 3"},
      {__LINE__, "X = Fe+3+%", "UNPLACED_PLUS at 7"},  // the chain fails at its end
      // Typed coefficients.
      {__LINE__, "0H2 = H2", "ZERO_COEFFICIENT at 1"},
      {__LINE__, "2H2 + 000O2 = X", "ZERO_COEFFICIENT at 7"},
      {__LINE__, "1234567890 H2 = H2", "COEFFICIENT_TOO_LONG at 1"},
      // Blanks inside a formula.
      {__LINE__, "Fe O2 = X", "BLANK_IN_SPECIES at 3"},
      {__LINE__, "2 H2 O = X", "BLANK_IN_SPECIES at 5"},
      {__LINE__, "Fe(s) + O2 (g) = X", "BLANK_IN_SPECIES at 11"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.text);
    EXPECT_EQ(describe(split(c.text)->refusal), c.refusal);
  }
}

TEST(SplitEquation, FindsTheArrowsBeforeAnySpecies) {
  // A fault among the species is not met while the arrows are wrong.
  EXPECT_EQ(describe(split("+ + = X = Y")->refusal), "SEVERAL_ARROWS at 9: = and =");
  EXPECT_EQ(describe(split("0H2 + + O2")->refusal), "NO_ARROW at 0");
  // Then the first fault from the left.
  EXPECT_EQ(describe(split("0H2 + + O2 = Fe O2")->refusal), "ZERO_COEFFICIENT at 1");
  EXPECT_EQ(describe(split("H2 = Fe O2 + 0H2")->refusal), "BLANK_IN_SPECIES at 8");
}

}  // namespace
