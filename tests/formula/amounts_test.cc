// What a molar mass makes of quantities: one amount as mass, moles and
// particles, a solution from two quantities, and the amounts of a balanced
// reaction. Molar masses are added up by hand from the reference table
// (NaCl: 22.990 + 35.45 = 58.44); every expected figure was worked out apart
// from this code, in exact fractions, and rounded to four digits.

#include "formula/amounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "formula/quantity.h"

namespace {

constexpr double NACL = 58.44;

/// Parses a quantity the test trusts to be accepted: "10g" or "10 g".
Quantity quantity(const std::string& typed) {
  const size_t blank = typed.find(' ');
  Quantity parsed = blank == std::string::npos
                        ? parse_quantity(typed)
                        : parse_quantity(typed.substr(0, blank), typed.substr(blank + 1));
  EXPECT_FALSE(refused(parsed)) << typed;
  return parsed;
}

const char* error_name(AmountError error) {
  switch (error) {
    case AmountError::NONE:
      return "NONE";
    case AmountError::NO_MOLAR_MASS:
      return "NO_MOLAR_MASS";
    case AmountError::QUANTITY_REFUSED:
      return "QUANTITY_REFUSED";
    case AmountError::NOT_AN_AMOUNT:
      return "NOT_AN_AMOUNT";
    case AmountError::WRONG_PAIR:
      return "WRONG_PAIR";
    case AmountError::OUT_OF_RANGE:
      return "OUT_OF_RANGE";
    case AmountError::NOTHING_GIVEN:
      return "NOTHING_GIVEN";
    case AmountError::NO_SUCH_SPECIES:
      return "NO_SUCH_SPECIES";
    case AmountError::BAD_COEFFICIENT:
      return "BAD_COEFFICIENT";
    case AmountError::NOT_MASS_OR_AMOUNT:
      return "NOT_MASS_OR_AMOUNT";
    case AmountError::MASS_WITHOUT_MOLAR_MASS:
      return "MASS_WITHOUT_MOLAR_MASS";
    case AmountError::GIVEN_TWICE:
      return "GIVEN_TWICE";
    case AmountError::REACTANTS_AND_PRODUCTS:
      return "REACTANTS_AND_PRODUCTS";
    case AmountError::SEVERAL_PRODUCTS:
      return "SEVERAL_PRODUCTS";
  }
  return "?";
}

/// "NOT_AN_AMOUNT at 0".
std::string refusal_text(const AmountRefusal& refusal) {
  return std::string(error_name(refusal.reason)) + " at " + std::to_string(refusal.quantity);
}

/// A figure as "text" when written as typed, "~text" when computed.
std::string shown(const Figure& figure) { return (figure.as_typed ? "" : "~") + figure.text; }

// ---- One quantity ------------------------------------------------------------------------

TEST(Amount, OneQuantityAsMassMolesAndParticles) {
  struct Case {
    const char* given;
    const char* mass_g;
    const char* amount_mol;
    const char* particles;
  };
  const Case cases[] = {
      {"10g", "10", "~0.1711", "~1.030e+23"},
      {"0.25mol", "~14.61", "0.25", "~1.506e+23"},
      {"1e23particles", "~9.704", "~0.1661", "1e23"},
      {"10 g", "10", "~0.1711", "~1.030e+23"},
      // Other units of a column are converted, so computed.
      {"500mg", "~0.5000", "~0.008556", "~5.152e+21"},
      {"0.002kg", "~2.000", "~0.03422", "~2.061e+22"},
      {"250mmol", "~14.61", "~0.2500", "~1.506e+23"},
      {"2.5e-3mol", "~0.1461", "2.5e-3", "~1.506e+21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const AmountFigures figures = amount_figures(NACL, quantity(c.given));
    EXPECT_EQ(refusal_text(figures.refusal), "NONE at -1");
    EXPECT_EQ(shown(figures.mass_g), c.mass_g);
    EXPECT_EQ(shown(figures.amount_mol), c.amount_mol);
    EXPECT_EQ(shown(figures.particles), c.particles);
  }
}

TEST(Amount, OneMoleIsAvogadrosNumberExactly) {
  const AmountFigures figures = amount_figures(NACL, quantity("1mol"));
  EXPECT_EQ(figures.particles.value, 6.02214076e23);
  EXPECT_EQ(figures.particles.text, "6.022e+23");
}

TEST(Amount, RefusalsOfOneQuantity) {
  struct Case {
    double molar_mass;
    Quantity given;
    const char* expected;
  };
  const Case cases[] = {
      {0, quantity("10g"), "NO_MOLAR_MASS at -1"},
      {-58.44, quantity("10g"), "NO_MOLAR_MASS at -1"},
      {std::numeric_limits<double>::infinity(), quantity("10g"), "NO_MOLAR_MASS at -1"},
      {NACL, parse_quantity("10kG"), "QUANTITY_REFUSED at 0"},
      {NACL, quantity("250mL"), "NOT_AN_AMOUNT at 0"},
      {NACL, quantity("0.1M"), "NOT_AN_AMOUNT at 0"},
      {NACL, quantity("5g/L"), "NOT_AN_AMOUNT at 0"},
      // 1e-300 particles are 1.7e-324 mol: below every normal double.
      {NACL, quantity("1e-300particles"), "OUT_OF_RANGE at 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(refusal_text(amount_figures(c.molar_mass, c.given).refusal), c.expected);
  }
}

// ---- A solution ------------------------------------------------------------------------------

TEST(Solution, EveryPairGivesMassAmountVolumeAndConcentration) {
  struct Case {
    const char* first;
    const char* second;
    const char* mass_g;
    const char* amount_mol;
    const char* volume_ml;
    const char* concentration;
  };
  const Case cases[] = {
      // A mass or an amount with a volume.
      {"5g", "250mL", "5", "~0.08556", "250", "~0.3422"},
      {"0.5mol", "2L", "~29.22", "0.5", "~2000.", "~0.2500"},
      {"250mL", "5g", "5", "~0.08556", "250", "~0.3422"},
      // A mass or an amount with a concentration, molar or by mass.
      {"5.844g", "0.2M", "5.844", "~0.1000", "~500.0", "0.2"},
      {"2g", "0.1mol/dm3", "2", "~0.03422", "~342.2", "~0.1000"},
      {"0.1mol", "11.688g/L", "~5.844", "0.1", "~500.0", "~0.2000"},
      // A volume with a concentration.
      {"0.1M", "500mL", "~2.922", "~0.05000", "500", "0.1"},
      {"500 mL", "0.1 mol/L", "~2.922", "~0.05000", "500", "0.1"},
      {"250cm3", "5.844g/L", "~1.461", "~0.02500", "~250.0", "~0.1000"},
      {"50mM", "1L", "~2.922", "~0.05000", "~1000.", "~0.05000"},
      {"300uL", "2mol/L", "~0.03506", "~0.0006000", "~0.3000", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    const SolutionFigures figures = solution_figures(NACL, quantity(c.first), quantity(c.second));
    EXPECT_EQ(refusal_text(figures.refusal), "NONE at -1");
    EXPECT_EQ(shown(figures.mass_g), c.mass_g);
    EXPECT_EQ(shown(figures.amount_mol), c.amount_mol);
    EXPECT_EQ(shown(figures.volume_ml), c.volume_ml);
    EXPECT_EQ(shown(figures.concentration_mol_per_l), c.concentration);
  }
}

TEST(Solution, OtherPairsAreRefusedSayingWhichAreNeeded) {
  const char* const pairs[][2] = {
      {"5g", "0.1mol"},
      {"5g", "6g"},
      {"250mL", "1L"},
      {"0.1M", "0.2M"},
      {"0.1M", "5g/L"},
      {"1e23particles", "250mL"},
      {"0.1mol", "1e23particles"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair[0]) + " " + pair[1]);
    const SolutionFigures figures = solution_figures(NACL, quantity(pair[0]), quantity(pair[1]));
    EXPECT_EQ(refusal_text(figures.refusal), "WRONG_PAIR at -1");
  }
  EXPECT_STREQ(describe(AmountError::WRONG_PAIR),
               "a solution needs a mass or an amount with a volume, a mass or an amount with a "
               "concentration, or a volume with a concentration");
}

TEST(Solution, OtherRefusals) {
  EXPECT_EQ(refusal_text(solution_figures(0, quantity("5g"), quantity("1L")).refusal),
            "NO_MOLAR_MASS at -1");
  EXPECT_EQ(refusal_text(solution_figures(NACL, quantity("5g"), parse_quantity("1 Q")).refusal),
            "QUANTITY_REFUSED at 1");
  // 1e-300 mol in 1e33 mL: 1e-330 mol/L, below every normal double.
  EXPECT_EQ(refusal_text(solution_figures(NACL, quantity("1e-300mol"), quantity("1e30L")).refusal),
            "OUT_OF_RANGE at -1");
}

// ---- A reaction ---------------------------------------------------------------------------------

// Molar masses from the reference table: Fe 55.845, O 15.999, H 1.0080.
const std::vector<ReactionSpecies> IRON_OXIDE = {
    {4, false, 55.845},  // Fe
    {3, false, 31.998},  // O2
    {2, true, 159.687},  // Fe2O3
};
const std::vector<ReactionSpecies> WATER = {
    {2, false, 2.016},   // H2
    {1, false, 31.998},  // O2
    {2, true, 18.015},   // H2O
};

/// One species' line: "amount mol, mass g", then "limiting" or "left amount
/// mol, mass g" when they apply, "given" when it was.
std::string line(const SpeciesAmount& amount) {
  std::string text = shown(amount.amount_mol) + " mol, " + shown(amount.mass_g) + " g";
  if (amount.given) text += ", given";
  if (amount.limiting) text += ", limiting";
  if (amount.has_leftover) {
    text += ", left " + shown(amount.leftover_mol) + " mol, " + shown(amount.leftover_g) + " g";
  }
  return text;
}

std::vector<std::string> lines(const ReactionAmounts& amounts) {
  std::vector<std::string> all;
  for (const SpeciesAmount& amount : amounts.species) all.push_back(line(amount));
  return all;
}

TEST(Reaction, OneSpeciesGivenScalesEveryOther) {
  // How much iron for 10 g of Fe2O3: 10 / 159.687 mol of it, twice that of Fe.
  const ReactionAmounts product = reaction_amounts(IRON_OXIDE, {{2, quantity("10g")}});
  EXPECT_EQ(refusal_text(product.refusal), "NONE at -1");
  EXPECT_EQ(lines(product),
            (std::vector<std::string>{"~0.1252 mol, ~6.994 g", "~0.09393 mol, ~3.006 g",
                                      "~0.06262 mol, 10 g, given"}));
  EXPECT_TRUE(product.limiting.empty());

  // A reactant alone, in another unit of its column.
  const ReactionAmounts reactant = reaction_amounts(IRON_OXIDE, {{0, quantity("1kg")}});
  EXPECT_EQ(lines(reactant),
            (std::vector<std::string>{"~17.91 mol, ~1000. g, given", "~13.43 mol, ~429.7 g",
                                      "~8.953 mol, ~1430. g"}));
  EXPECT_TRUE(reactant.limiting.empty());
}

TEST(Reaction, TheLimitingReactantSetsTheYieldsAndTheOthersShowTheirLeftovers) {
  // 4 g of H2 is 1.984 mol, for 0.9921 mol of reaction; 16 g of O2 is 0.5000
  // mol, for as many: O2 runs out first.
  for (const bool oxygen_first : {false, true}) {
    SCOPED_TRACE(oxygen_first ? "O2 given first" : "H2 given first");
    std::vector<GivenAmount> given = {{0, quantity("4g")}, {1, quantity("16g")}};
    if (oxygen_first) std::swap(given[0], given[1]);
    const ReactionAmounts amounts = reaction_amounts(WATER, given);
    EXPECT_EQ(refusal_text(amounts.refusal), "NONE at -1");
    EXPECT_EQ(lines(amounts), (std::vector<std::string>{
                                  "~1.000 mol, ~2.016 g, given, left ~0.9841 mol, ~1.984 g",
                                  "~0.5000 mol, 16 g, given, limiting", "~1.000 mol, ~18.02 g"}));
    EXPECT_EQ(amounts.limiting, (std::vector<size_t>{1}));
  }
  // Given in mol: 3 mol H2 and 1 mol O2.
  const ReactionAmounts in_mol =
      reaction_amounts(WATER, {{0, quantity("3mol")}, {1, quantity("1mol")}});
  EXPECT_EQ(lines(in_mol),
            (std::vector<std::string>{"~2.000 mol, ~4.032 g, given, left ~1.000 mol, ~2.016 g",
                                      "1 mol, ~32.00 g, given, limiting", "~2.000 mol, ~36.03 g"}));
}

TEST(Reaction, ReactantsThatRunOutTogetherAreAllLimiting) {
  // 0.04032 g of H2 and 0.31998 g of O2 are exactly 0.02 and 0.01 mol, in the
  // ratio of the equation; in doubles O2's ratio comes out one unit in the
  // last place below H2's.
  const ReactionAmounts amounts =
      reaction_amounts(WATER, {{0, quantity("0.04032g")}, {1, quantity("0.31998g")}});
  EXPECT_EQ(refusal_text(amounts.refusal), "NONE at -1");
  EXPECT_EQ(lines(amounts), (std::vector<std::string>{"~0.02000 mol, 0.04032 g, given, limiting",
                                                      "~0.01000 mol, 0.31998 g, given, limiting",
                                                      "~0.02000 mol, ~0.3603 g"}));
  EXPECT_EQ(amounts.limiting, (std::vector<size_t>{0, 1}));
}

TEST(Reaction, TheElectronHasAnAmountButNoMass) {
  const std::vector<ReactionSpecies> reduction = {
      {1, false, 55.845},  // Fe3+
      {1, false, 0},       // e-
      {1, true, 55.845},   // Fe2+
  };
  const ReactionAmounts amounts = reaction_amounts(reduction, {{1, quantity("0.5mol")}});
  EXPECT_EQ(refusal_text(amounts.refusal), "NONE at -1");
  EXPECT_EQ(amounts.species[0].amount_mol.text, "0.5000");
  EXPECT_EQ(amounts.species[0].mass_g.text, "27.92");
  EXPECT_TRUE(amounts.species[0].has_mass);
  EXPECT_EQ(amounts.species[1].amount_mol.text, "0.5");
  EXPECT_FALSE(amounts.species[1].has_mass);
  EXPECT_EQ(refusal_text(reaction_amounts(reduction, {{1, quantity("1g")}}).refusal),
            "MASS_WITHOUT_MOLAR_MASS at 0");
}

TEST(Reaction, Refusals) {
  const std::vector<ReactionSpecies> combustion = {
      {1, false, 16.043},  // CH4
      {2, false, 31.998},  // O2
      {1, true, 44.009},   // CO2
      {2, true, 18.015},   // H2O
  };
  struct Case {
    std::vector<ReactionSpecies> species;
    std::vector<GivenAmount> given;
    const char* expected;
  };
  const Case cases[] = {
      {combustion, {}, "NOTHING_GIVEN at -1"},
      {combustion, {{4, quantity("1g")}}, "NO_SUCH_SPECIES at 0"},
      {combustion, {{0, quantity("1g")}, {0, quantity("2g")}}, "GIVEN_TWICE at 1"},
      {combustion, {{0, quantity("1g")}, {2, quantity("2g")}}, "REACTANTS_AND_PRODUCTS at 1"},
      {combustion, {{2, quantity("1g")}, {1, quantity("2g")}}, "REACTANTS_AND_PRODUCTS at 1"},
      {combustion,
       {{0, quantity("1g")}, {1, quantity("1g")}, {3, quantity("2g")}},
       "REACTANTS_AND_PRODUCTS at 2"},
      {combustion, {{2, quantity("1g")}, {3, quantity("2g")}}, "SEVERAL_PRODUCTS at 1"},
      {combustion, {{0, quantity("1L")}}, "NOT_MASS_OR_AMOUNT at 0"},
      {combustion,
       {{0, quantity("1g")}, {1, quantity("1e23particles")}},
       "NOT_MASS_OR_AMOUNT at 1"},
      {combustion, {{0, parse_quantity("1 gram")}}, "QUANTITY_REFUSED at 0"},
      {{{0, false, 16.043}, {1, true, 44.009}}, {{1, quantity("1g")}}, "BAD_COEFFICIENT at -1"},
      {{{1, false, -1}, {1, true, 44.009}}, {{1, quantity("1g")}}, "NO_MOLAR_MASS at -1"},
      // 1e-300 mol of a species with a coefficient of 10^18: 1e-318 mol of the other.
      {{{1000000000000000000, false, 1}, {1, true, 1}},
       {{0, quantity("1e-300mol")}},
       "OUT_OF_RANGE at -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(refusal_text(reaction_amounts(c.species, c.given).refusal), c.expected);
  }
}

TEST(Amount, EveryRefusalHasItsOwnWords) {
  std::vector<std::string> seen;
  for (int error = 1; error <= static_cast<int>(AmountError::SEVERAL_PRODUCTS); ++error) {
    const std::string text = describe(static_cast<AmountError>(error));
    SCOPED_TRACE(text);
    EXPECT_NE(text, "refused");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0);
    seen.push_back(text);
  }
}

}  // namespace
