// Balancing: textbook equations with the coefficients every chemistry book
// prints, typed coefficients kept or set aside, each refusal, the bounds, and
// random balanced equations whose smallest coefficients are known from how
// they were made.

#include "formula/balance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "formula/analyse_formula.h"

namespace {

// ---- Species from formulas -------------------------------------------------------------

/// Element ids for the tests: each symbol numbered when first seen.
std::map<std::string, int32_t>& element_ids() {
  static std::map<std::string, int32_t> ids;
  return ids;
}

int32_t element_id(const std::string& symbol) {
  auto& ids = element_ids();
  const auto found = ids.find(symbol);
  if (found != ids.end()) return found->second;
  const auto id = static_cast<int32_t>(ids.size());
  ids[symbol] = id;
  return id;
}

std::string element_name(int32_t id) {
  for (const auto& [symbol, known] : element_ids()) {
    if (known == id) return symbol;
  }
  return "#" + std::to_string(id);
}

/// A species as a test writes it: a neutral formula (or "e-", the electron),
/// the charge given by hand, the state symbol, the typed coefficient.
struct Spec {
  std::string formula;
  int32_t charge = 0;
  std::string state = {};
  int64_t typed = 0;
};

/// The species with its atoms counted by the calculators' formula analysis.
BalanceSpecies species_of(const Spec& spec, Side side) {
  BalanceSpecies species = {};
  species.side = side;
  species.charge = spec.charge;
  species.typed_coefficient = spec.typed;
  const std::string identity = spec.formula + "(" + spec.state + ")";
  std::strncpy(species.identity, identity.c_str(), sizeof species.identity - 1);
  if (spec.formula == "e-") return species;
  auto analysis = std::make_unique<FormulaAnalysis>();
  analyse_formula(spec.formula.c_str(), *analysis);
  EXPECT_EQ(analysis->refusal.reason, RefusalReason::NONE) << spec.formula;
  for (size_t t = 0; t < analysis->token_count; ++t) {
    const SymbolToken& token = analysis->tokens[t];
    EXPECT_EQ(add_element_atoms(species, element_id(token.symbol), token.count),
              BalanceRefusalReason::NONE);
  }
  return species;
}

std::unique_ptr<BalanceInput> input_of(const std::vector<Spec>& reactants,
                                       const std::vector<Spec>& products) {
  auto input = std::make_unique<BalanceInput>();
  std::memset(static_cast<void*>(input.get()), 0, sizeof(BalanceInput));
  for (const Spec& spec : reactants) {
    input->species[input->species_count++] = species_of(spec, Side::REACTANT);
  }
  for (const Spec& spec : products) {
    input->species[input->species_count++] = species_of(spec, Side::PRODUCT);
  }
  return input;
}

const char* reason_name(BalanceRefusalReason reason) {
  switch (reason) {
    case BalanceRefusalReason::NONE: return "NONE";
    case BalanceRefusalReason::SAME_SPECIES_BOTH_SIDES: return "SAME_SPECIES_BOTH_SIDES";
    case BalanceRefusalReason::ELEMENT_ON_ONE_SIDE: return "ELEMENT_ON_ONE_SIDE";
    case BalanceRefusalReason::NO_POSITIVE_SOLUTION: return "NO_POSITIVE_SOLUTION";
    case BalanceRefusalReason::ONLY_BY_LEAVING_OUT: return "ONLY_BY_LEAVING_OUT";
    case BalanceRefusalReason::SEVERAL_REACTIONS: return "SEVERAL_REACTIONS";
    case BalanceRefusalReason::COEFFICIENTS_TOO_LARGE: return "COEFFICIENTS_TOO_LARGE";
    case BalanceRefusalReason::TOO_MANY_ELEMENTS: return "TOO_MANY_ELEMENTS";
    case BalanceRefusalReason::INVALID_INPUT: return "INVALID_INPUT";
    case BalanceRefusalReason::CHECK_FAILED: return "CHECK_FAILED";
  }
  return "?";
}

/// A result as a comparable text: the coefficients, "2 1 2", or the refusal
/// with what it names, "ELEMENT_ON_ONE_SIDE Cl reactants"; then how typed
/// coefficients fared.
std::string describe(const BalanceResult& result) {
  std::string text;
  switch (result.reason) {
    case BalanceRefusalReason::NONE:
      for (size_t s = 0; s < result.species_count; ++s) {
        text += (s > 0 ? " " : "") + std::to_string(result.coefficients[s]);
      }
      break;
    case BalanceRefusalReason::ELEMENT_ON_ONE_SIDE:
      text = std::string(reason_name(result.reason)) + " " + element_name(result.element) +
             (result.side == Side::REACTANT ? " reactants" : " products");
      break;
    case BalanceRefusalReason::TOO_MANY_ELEMENTS:
      text = std::string(reason_name(result.reason)) + " " + element_name(result.element);
      break;
    case BalanceRefusalReason::ONLY_BY_LEAVING_OUT:
      text = std::string(reason_name(result.reason)) + " first " + std::to_string(result.species) +
             ":";
      for (size_t s = 0; s < BALANCE_MAX_SPECIES; ++s) {
        if (((result.left_out >> s) & 1u) != 0) text += " " + std::to_string(s);
      }
      break;
    case BalanceRefusalReason::SAME_SPECIES_BOTH_SIDES:
      text = std::string(reason_name(result.reason)) + " " + std::to_string(result.species) + " " +
             std::to_string(result.other_species);
      break;
    case BalanceRefusalReason::INVALID_INPUT:
      text = std::string(reason_name(result.reason)) + " " + std::to_string(result.species);
      break;
    default:
      text = reason_name(result.reason);
  }
  if (result.balanced_as_written) text += ", as written";
  if (result.typed_did_not_balance) text += ", typed did not balance";
  return text;
}

std::string balance(const std::vector<Spec>& reactants, const std::vector<Spec>& products) {
  return describe(balance_equation(*input_of(reactants, products)));
}

struct Case {
  int line;
  std::vector<Spec> reactants;
  std::vector<Spec> products;
  std::string expected;  // as describe() writes it
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    EXPECT_EQ(balance(c.reactants, c.products), c.expected);
  }
}

// ---- Textbook equations ----------------------------------------------------------------------

TEST(BalanceEquation, FindsTheTextbookCoefficients) {
  expect_cases({
      // Combustion.
      {__LINE__, {{"CH4"}, {"O2"}}, {{"CO2"}, {"H2O"}}, "1 2 1 2"},
      {__LINE__, {{"C3H8"}, {"O2"}}, {{"CO2"}, {"H2O"}}, "1 5 3 4"},
      {__LINE__, {{"C6H12O6"}, {"O2"}}, {{"CO2"}, {"H2O"}}, "1 6 6 6"},
      {__LINE__, {{"NH3"}, {"O2"}}, {{"NO"}, {"H2O"}}, "4 5 4 6"},
      {__LINE__, {{"Fe"}, {"O2"}}, {{"Fe2O3"}}, "4 3 2"},
      // Photosynthesis.
      {__LINE__, {{"CO2"}, {"H2O"}}, {{"C6H12O6"}, {"O2"}}, "6 6 1 6"},
      // Redox without ions.
      {__LINE__, {{"KMnO4"}, {"HCl"}}, {{"KCl"}, {"MnCl2"}, {"H2O"}, {"Cl2"}}, "2 16 2 2 8 5"},
      {__LINE__, {{"(NH4)2Cr2O7"}}, {{"Cr2O3"}, {"N2"}, {"H2O"}}, "1 1 1 4"},
      {__LINE__, {{"Ca3(PO4)2"}, {"SiO2"}, {"C"}}, {{"CaSiO3"}, {"CO"}, {"P4"}}, "2 6 10 6 10 1"},
      {__LINE__,
       {{"K4[Fe(CN)6]"}, {"KMnO4"}, {"H2SO4"}},
       {{"KHSO4"}, {"Fe2(SO4)3"}, {"MnSO4"}, {"HNO3"}, {"CO2"}, {"H2O"}},
       "10 122 299 162 5 122 60 60 188"},
      // A hydrate: its water counted with the rest.
      {__LINE__, {{"CuSO4.5H2O"}}, {{"CuSO4"}, {"H2O"}}, "1 1 5"},
      // Two isomers: the same atoms, two species.
      {__LINE__, {{"C2H5OH"}}, {{"CH3OCH3"}}, "1 1"},
  });
}

TEST(BalanceEquation, BalancesTheChargeWithTheAtoms) {
  expect_cases({
      // Copper in nitric acid, the ionic equation.
      {__LINE__, {{"Cu"}, {"NO3", -1}, {"H", 1}}, {{"Cu", 2}, {"NO"}, {"H2O"}}, "3 2 8 3 2 4"},
      // Half-equations: the electron a species of charge -1 and no atoms.
      {__LINE__, {{"MnO4", -1}, {"H", 1}, {"e-", -1}}, {{"Mn", 2}, {"H2O"}}, "1 8 5 1 4"},
      {__LINE__, {{"Cr2O7", -2}, {"H", 1}, {"e-", -1}}, {{"Cr", 3}, {"H2O"}}, "1 14 6 2 7"},
      {__LINE__, {{"Fe", 3}, {"e-", -1}}, {{"Fe", 2}}, "1 1 1"},
      // Na+ and Na: the same atoms and identity, another charge, so two species.
      {__LINE__, {{"Na", 1}, {"e-", -1}}, {{"Na"}}, "1 1 1"},
      // Displacement.
      {__LINE__, {{"Zn"}, {"Cu", 2}}, {{"Zn", 2}, {"Cu"}}, "1 1 1 1"},
      {__LINE__, {{"Al"}, {"H", 1}}, {{"Al", 3}, {"H2"}}, "2 6 2 3"},
  });
}

TEST(BalanceEquation, TellsSpeciesApartByTheirState) {
  expect_cases({
      // A state symbol on every species.
      {__LINE__, {{"Na", 0, "s"}, {"H2O", 0, "l"}}, {{"NaOH", 0, "aq"}, {"H2", 0, "g"}}, "2 2 2 1"},
      {__LINE__, {{"Ag", 1, "aq"}, {"Cl", -1, "aq"}}, {{"AgCl", 0, "s"}}, "1 1 1"},
      // The same formula in two states is an equation.
      {__LINE__, {{"H2O", 0, "l"}}, {{"H2O", 0, "g"}}, "1 1"},
      // The same formula and state on both sides is not.
      {__LINE__, {{"H2O", 0, "l"}}, {{"H2O", 0, "l"}}, "SAME_SPECIES_BOTH_SIDES 0 1"},
      {__LINE__, {{"H2O"}, {"Na"}}, {{"NaOH"}, {"H2"}, {"H2O"}}, "SAME_SPECIES_BOTH_SIDES 0 4"},
      // Two species with one formula on one side are two columns alike:
      // no one answer.
      {__LINE__, {{"H2", 0, "g"}, {"H2", 0, "g"}, {"O2"}}, {{"H2O"}}, "SEVERAL_REACTIONS"},
  });
}

// ---- Typed coefficients --------------------------------------------------------------------

TEST(BalanceEquation, KeepsTypedCoefficientsThatBalance) {
  expect_cases({
      {__LINE__, {{"H2", 0, "", 2}, {"O2"}}, {{"H2O", 0, "", 2}}, "2 1 2, as written"},
      // Not the smallest, yet balanced: kept as typed.
      {__LINE__, {{"H2", 0, "", 4}, {"O2", 0, "", 2}}, {{"H2O", 0, "", 4}}, "4 2 4, as written"},
      // A species without one counts as 1.
      {__LINE__, {{"Zn"}, {"HCl", 0, "", 2}}, {{"ZnCl2"}, {"H2"}}, "1 2 1 1, as written"},
      // Several independent reactions: either balanced mixture is kept.
      {__LINE__,
       {{"KMnO4", 0, "", 2}, {"H2O2", 0, "", 5}, {"H2SO4", 0, "", 3}},
       {{"K2SO4"}, {"MnSO4", 0, "", 2}, {"O2", 0, "", 5}, {"H2O", 0, "", 8}},
       "2 5 3 1 2 5 8, as written"},
      {__LINE__,
       {{"KMnO4", 0, "", 2}, {"H2O2", 0, "", 7}, {"H2SO4", 0, "", 3}},
       {{"K2SO4"}, {"MnSO4", 0, "", 2}, {"O2", 0, "", 6}, {"H2O", 0, "", 10}},
       "2 7 3 1 2 6 10, as written"},
      {__LINE__, {{"O3", 0, "", 1}, {"H2"}}, {{"H2O"}, {"O2"}}, "1 1 1 1, as written"},
      // ... but with nothing typed, ones that happen to balance are no answer.
      {__LINE__, {{"O3"}, {"H2"}}, {{"H2O"}, {"O2"}}, "SEVERAL_REACTIONS"},
      {__LINE__,
       {{"KMnO4"}, {"H2O2"}, {"H2SO4"}},
       {{"K2SO4"}, {"MnSO4"}, {"O2"}, {"H2O"}},
       "SEVERAL_REACTIONS"},
  });
}

TEST(BalanceEquation, SetsAsideTypedCoefficientsThatDoNotBalance) {
  expect_cases({
      {__LINE__,
       {{"H2", 0, "", 2}, {"O2", 0, "", 2}},
       {{"H2O", 0, "", 2}},
       "2 1 2, typed did not balance"},
      {__LINE__, {{"H2"}, {"O2"}}, {{"H2O", 0, "", 2}}, "2 1 2, typed did not balance"},
      // The balancing that follows may refuse; the result still says so.
      {__LINE__,
       {{"KMnO4", 0, "", 3}, {"H2O2"}, {"H2SO4"}},
       {{"K2SO4"}, {"MnSO4"}, {"O2"}, {"H2O"}},
       "SEVERAL_REACTIONS, typed did not balance"},
      {__LINE__,
       {{"NaCl", 0, "", 2}, {"H2O"}},
       {{"NaOH"}},
       "ELEMENT_ON_ONE_SIDE Cl reactants, typed did not balance"},
  });
}

// ---- Refusals --------------------------------------------------------------------------------

TEST(BalanceEquation, RefusesWhatCannotBeBalanced) {
  expect_cases({
      // An element on one side only, named with its side.
      {__LINE__, {{"NaCl"}, {"H2O"}}, {{"NaOH"}}, "ELEMENT_ON_ONE_SIDE Cl reactants"},
      {__LINE__, {{"H2"}}, {{"H2O"}}, "ELEMENT_ON_ONE_SIDE O products"},
      // Only with some species left out: NaCl and NaCl2 must be 0.
      {__LINE__,
       {{"H2"}, {"O2"}, {"NaCl"}},
       {{"H2O"}, {"NaCl2"}},
       "ONLY_BY_LEAVING_OUT first 2: 2 4"},
      // Nothing but 0 balances it.
      {__LINE__, {{"H2O2"}}, {{"H2O"}}, "NO_POSITIVE_SOLUTION"},
      // Balanced only with O2 among the products.
      {__LINE__, {{"H2O2"}, {"O2"}}, {{"H2O"}}, "NO_POSITIVE_SOLUTION"},
      // Balanced only with the electron on the other side.
      {__LINE__, {{"Fe", 3}}, {{"Fe", 2}, {"e-", -1}}, "NO_POSITIVE_SOLUTION"},
      // More than one free parameter.
      {__LINE__, {{"H"}, {"O"}}, {{"H2"}, {"O2"}, {"H2O"}}, "SEVERAL_REACTIONS"},
      // The same species on both sides, typed coefficients or not.
      {__LINE__,
       {{"H2", 0, "", 2}, {"O2"}, {"N2"}},
       {{"H2O", 0, "", 2}, {"N2"}},
       "SAME_SPECIES_BOTH_SIDES 2 4"},
  });
}

/// The chain A0 = A1 ... Ak, sides alternating: A0 holds p of element 0,
/// each Ai (0 < i < k) q of element i - 1 and p of element i, Ak q of
/// element k - 1. Element i balances when c(i) × p = c(i+1) × q, so with p
/// and q without a common divisor the smallest coefficients are
/// c(i) = q^(k-i) × p^i.
std::unique_ptr<BalanceInput> chain(int64_t p, int64_t q, size_t k) {
  auto input = std::make_unique<BalanceInput>();
  std::memset(static_cast<void*>(input.get()), 0, sizeof(BalanceInput));
  input->species_count = k + 1;
  for (size_t i = 0; i <= k; ++i) {
    BalanceSpecies& species = input->species[i];
    species.side = i % 2 == 0 ? Side::REACTANT : Side::PRODUCT;
    if (i > 0) species.elements[species.element_count++] = {static_cast<int32_t>(i - 1), q};
    if (i < k) species.elements[species.element_count++] = {static_cast<int32_t>(i), p};
    std::strcpy(species.identity, ("A" + std::to_string(i)).c_str());
  }
  return input;
}

TEST(BalanceEquation, AnswersLargeCoefficientsExactlyAndRefusesWhatPasses64Bits) {
  // p = 3^5, q = 2^8: 2^32, 2^24 3^5, 2^16 3^10, 2^8 3^15, 3^20.
  EXPECT_EQ(describe(balance_equation(*chain(243, 256, 4))),
            "4294967296 4076863488 3869835264 3673320192 3486784401");
  // p = 3^10, q = 2^16: the first coefficient would be 2^64.
  EXPECT_EQ(describe(balance_equation(*chain(59049, 65536, 4))), "COEFFICIENTS_TOO_LARGE");
  // Typed coefficients whose products with the atoms pass 64 bits.
  auto typed = chain(INT64_MAX / 2, INT64_MAX / 2, 1);
  typed->species[0].typed_coefficient = 3;
  EXPECT_EQ(describe(balance_equation(*typed)), "COEFFICIENTS_TOO_LARGE");
  // The atoms of an element given twice in one species, added up.
  auto doubled = chain(1, 1, 1);
  doubled->species[0].elements[1] = {0, INT64_MAX};
  doubled->species[0].element_count = 2;
  EXPECT_EQ(describe(balance_equation(*doubled)), "COEFFICIENTS_TOO_LARGE");
}

TEST(BalanceEquation, HoldsItsBounds) {
  // BALANCE_MAX_ELEMENTS elements in one species, and one on each side.
  auto input = std::make_unique<BalanceInput>();
  std::memset(static_cast<void*>(input.get()), 0, sizeof(BalanceInput));
  input->species_count = 2;
  input->species[1].side = Side::PRODUCT;
  for (int32_t e = 0; e < static_cast<int32_t>(BALANCE_MAX_ELEMENTS); ++e) {
    for (size_t s = 0; s < 2; ++s) {
      ASSERT_EQ(add_element_atoms(input->species[s], 1000 + e, e + 1), BalanceRefusalReason::NONE);
    }
  }
  std::strcpy(input->species[1].identity, "other");
  EXPECT_EQ(describe(balance_equation(*input)), "1 1");
  // A species holds no more.
  EXPECT_EQ(add_element_atoms(input->species[0], 999, 1), BalanceRefusalReason::TOO_MANY_ELEMENTS);
  // An equation neither: the element beyond the bound is named.
  input->species_count = 3;
  input->species[2] = {};
  input->species[2].side = Side::PRODUCT;
  ASSERT_EQ(add_element_atoms(input->species[2], 999, 1), BalanceRefusalReason::NONE);
  EXPECT_EQ(describe(balance_equation(*input)), "TOO_MANY_ELEMENTS #999");

  // BALANCE_MAX_SPECIES species, and no more.
  std::string ones = "1";
  for (size_t s = 1; s < BALANCE_MAX_SPECIES; ++s) ones += " 1";
  EXPECT_EQ(describe(balance_equation(*chain(1, 1, BALANCE_MAX_SPECIES - 1))), ones);
  auto beyond = chain(1, 1, BALANCE_MAX_SPECIES - 1);
  beyond->species_count = BALANCE_MAX_SPECIES + 1;
  EXPECT_EQ(describe(balance_equation(*beyond)), "INVALID_INPUT 0");
}

TEST(BalanceEquation, AddsTheAtomsOfAnElementGivenTwice) {
  BalanceSpecies species = {};
  EXPECT_EQ(add_element_atoms(species, 8, 4), BalanceRefusalReason::NONE);
  EXPECT_EQ(add_element_atoms(species, 1, 10), BalanceRefusalReason::NONE);
  EXPECT_EQ(add_element_atoms(species, 8, 5), BalanceRefusalReason::NONE);
  ASSERT_EQ(species.element_count, 2u);
  EXPECT_EQ(species.elements[0].element, 8);
  EXPECT_EQ(species.elements[0].atoms, 9);
  EXPECT_EQ(species.elements[1].atoms, 10);
  // Refused, the species unchanged.
  EXPECT_EQ(add_element_atoms(species, 8, INT64_MAX), BalanceRefusalReason::COEFFICIENTS_TOO_LARGE);
  EXPECT_EQ(add_element_atoms(species, 3, -1), BalanceRefusalReason::INVALID_INPUT);
  EXPECT_EQ(species.element_count, 2u);
  EXPECT_EQ(species.elements[0].atoms, 9);
}

TEST(BalanceEquation, RefusesInputOutsideItsContract) {
  const auto valid = [] { return input_of({{"H2"}, {"O2"}}, {{"H2O"}}); };
  ASSERT_EQ(describe(balance_equation(*valid())), "2 1 2");

  auto no_product = input_of({{"H2"}, {"O2"}}, {});
  EXPECT_EQ(describe(balance_equation(*no_product)), "INVALID_INPUT 0");
  auto none = valid();
  none->species_count = 0;
  EXPECT_EQ(describe(balance_equation(*none)), "INVALID_INPUT 0");
  auto too_many = valid();
  too_many->species_count = BALANCE_MAX_SPECIES + 1;
  EXPECT_EQ(describe(balance_equation(*too_many)), "INVALID_INPUT 0");
  auto negative_atoms = valid();
  negative_atoms->species[1].elements[0].atoms = -2;
  EXPECT_EQ(describe(balance_equation(*negative_atoms)), "INVALID_INPUT 1");
  auto negative_coefficient = valid();
  negative_coefficient->species[2].typed_coefficient = -1;
  EXPECT_EQ(describe(balance_equation(*negative_coefficient)), "INVALID_INPUT 2");
  auto nothing = valid();
  nothing->species[1].element_count = 0;  // no atoms, no charge
  EXPECT_EQ(describe(balance_equation(*nothing)), "INVALID_INPUT 1");
  auto unended = valid();
  std::memset(unended->species[2].identity, 'x', BALANCE_IDENTITY_SIZE);
  EXPECT_EQ(describe(balance_equation(*unended)), "INVALID_INPUT 2");
  auto overfull = valid();
  overfull->species[0].element_count = BALANCE_MAX_ELEMENTS + 1;
  EXPECT_EQ(describe(balance_equation(*overfull)), "INVALID_INPUT 0");
}

// ---- Random balanced equations -----------------------------------------------------------------

constexpr size_t RANDOM_ROWS = 6;  // up to 5 elements and the charge (last)

using Composition = std::vector<int64_t>;  // atoms of each element, then the charge

/// The rank of the columns over the integers modulo a prime well above any
/// minor these small matrices can have, so that it is their rank over the
/// rationals: an oracle apart from the elimination under test.
size_t rank_of(const std::vector<Composition>& columns) {
  constexpr int64_t PRIME = 1000000007;
  std::vector<std::vector<int64_t>> rows(RANDOM_ROWS, std::vector<int64_t>(columns.size()));
  for (size_t r = 0; r < RANDOM_ROWS; ++r) {
    for (size_t c = 0; c < columns.size(); ++c)
      rows[r][c] = (columns[c][r] % PRIME + PRIME) % PRIME;
  }
  const auto inverse = [](int64_t a) {  // a^(PRIME-2)
    int64_t result = 1;
    for (int64_t e = PRIME - 2; e > 0; e >>= 1, a = a * a % PRIME) {
      if ((e & 1) != 0) result = result * a % PRIME;
    }
    return result;
  };
  size_t rank = 0;
  for (size_t c = 0; c < columns.size() && rank < RANDOM_ROWS; ++c) {
    size_t pivot = rank;
    while (pivot < RANDOM_ROWS && rows[pivot][c] == 0) ++pivot;
    if (pivot == RANDOM_ROWS) continue;
    std::swap(rows[pivot], rows[rank]);
    const int64_t scale = inverse(rows[rank][c]);
    for (size_t r = 0; r < RANDOM_ROWS; ++r) {
      if (r == rank || rows[r][c] == 0) continue;
      const int64_t factor = rows[r][c] * scale % PRIME;
      for (size_t k = 0; k < columns.size(); ++k) {
        rows[r][k] = ((rows[r][k] - factor * rows[rank][k]) % PRIME + PRIME) % PRIME;
      }
    }
    ++rank;
  }
  return rank;
}

struct RandomEquation {
  std::vector<Composition> reactants;
  std::vector<Composition> products;
  std::vector<int64_t> coefficients;  // reactants', then products'
};

/// Reactants with random atoms and charges and random coefficients; the
/// products share their atoms and charge out, the last product taking what
/// is left with a coefficient that divides it.
RandomEquation random_equation(std::mt19937& random, int64_t max_coefficient) {
  const auto draw = [&](int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  };
  const auto elements = static_cast<size_t>(draw(2, RANDOM_ROWS - 1));
  RandomEquation equation;
  Composition total(RANDOM_ROWS, 0);
  const auto reactant_count = static_cast<size_t>(draw(1, 3));
  for (size_t s = 0; s < reactant_count; ++s) {
    Composition atoms(RANDOM_ROWS, 0);
    for (size_t e = 0; e < elements; ++e) atoms[e] = draw(0, 4);
    atoms[RANDOM_ROWS - 1] = draw(-2, 2);
    const int64_t coefficient = draw(1, max_coefficient);
    for (size_t r = 0; r < RANDOM_ROWS; ++r) total[r] += coefficient * atoms[r];
    equation.reactants.push_back(atoms);
    equation.coefficients.push_back(coefficient);
  }
  std::vector<int64_t> product_coefficients;
  const auto product_count = static_cast<size_t>(draw(1, 3));
  for (size_t s = 0; s + 1 < product_count; ++s) {
    const int64_t coefficient = draw(1, max_coefficient);
    Composition atoms(RANDOM_ROWS, 0);
    for (size_t e = 0; e < elements; ++e) atoms[e] = draw(0, total[e] / coefficient);
    atoms[RANDOM_ROWS - 1] = draw(-2, 2);
    for (size_t r = 0; r < RANDOM_ROWS; ++r) total[r] -= coefficient * atoms[r];
    equation.products.push_back(atoms);
    product_coefficients.push_back(coefficient);
  }
  int64_t divisor = 0;
  for (const int64_t left : total) divisor = std::gcd(divisor, left);
  std::vector<int64_t> divisors;
  for (int64_t d = 1; d <= divisor; ++d) {
    if (divisor % d == 0) divisors.push_back(d);
  }
  const int64_t last =
      divisors.empty()
          ? 1
          : divisors[static_cast<size_t>(draw(0, static_cast<int64_t>(divisors.size()) - 1))];
  for (int64_t& left : total) left /= last;
  equation.products.push_back(total);
  product_coefficients.push_back(last);
  equation.coefficients.insert(equation.coefficients.end(), product_coefficients.begin(),
                               product_coefficients.end());
  return equation;
}

std::unique_ptr<BalanceInput> input_of(const RandomEquation& equation) {
  auto input = std::make_unique<BalanceInput>();
  std::memset(static_cast<void*>(input.get()), 0, sizeof(BalanceInput));
  const auto add = [&](const Composition& atoms, Side side) {
    BalanceSpecies& species = input->species[input->species_count++];
    species.side = side;
    species.charge = static_cast<int32_t>(atoms[RANDOM_ROWS - 1]);
    std::string identity;
    for (size_t e = 0; e + 1 < RANDOM_ROWS; ++e) {
      if (atoms[e] != 0)
        species.elements[species.element_count++] = {static_cast<int32_t>(e), atoms[e]};
      identity += std::to_string(atoms[e]) + ",";
    }
    identity += std::to_string(atoms[RANDOM_ROWS - 1]);
    std::strcpy(species.identity, identity.c_str());
  };
  for (const Composition& atoms : equation.reactants) add(atoms, Side::REACTANT);
  for (const Composition& atoms : equation.products) add(atoms, Side::PRODUCT);
  return input;
}

/// What the balancer must answer for an equation made to balance: the
/// coefficients divided by their greatest common divisor when they are the
/// only reaction, SEVERAL_REACTIONS when there are more; refusals for the
/// degenerate draws (a species of nothing, one on both sides).
std::string expected_for(const RandomEquation& equation) {
  std::vector<Composition> columns;
  for (const Composition& atoms : equation.reactants) columns.push_back(atoms);
  for (const Composition& atoms : equation.products) {
    Composition negated = atoms;
    for (int64_t& entry : negated) entry = -entry;
    columns.push_back(negated);
  }
  for (size_t s = 0; s < columns.size(); ++s) {
    bool nothing = true;
    for (const int64_t entry : columns[s]) nothing = nothing && entry == 0;
    if (nothing) return "INVALID_INPUT " + std::to_string(s);
  }
  for (size_t a = 0; a < equation.reactants.size(); ++a) {
    for (size_t b = 0; b < equation.products.size(); ++b) {
      if (equation.reactants[a] == equation.products[b]) {
        return "SAME_SPECIES_BOTH_SIDES " + std::to_string(a) + " " +
               std::to_string(equation.reactants.size() + b);
      }
    }
  }
  if (columns.size() - rank_of(columns) > 1) return "SEVERAL_REACTIONS";
  int64_t divisor = 0;
  for (const int64_t c : equation.coefficients) divisor = std::gcd(divisor, c);
  std::string text;
  for (const int64_t c : equation.coefficients)
    text += (text.empty() ? "" : " ") + std::to_string(c / divisor);
  return text;
}

TEST(BalanceEquation, FindsTheSmallestCoefficientsOfRandomBalancedEquations) {
  std::mt19937 random(20240611);
  for (const int64_t max_coefficient : {int64_t{9}, int64_t{60}}) {
    size_t answered = 0;
    for (int round = 0; round < 3000; ++round) {
      const RandomEquation equation = random_equation(random, max_coefficient);
      const std::string expected = expected_for(equation);
      SCOPED_TRACE("round " + std::to_string(round) + ", coefficients up to " +
                   std::to_string(max_coefficient) + ": " + expected);
      ASSERT_EQ(describe(balance_equation(*input_of(equation))), expected);
      if (expected.find_first_not_of("0123456789 ") == std::string::npos) ++answered;
    }
    // Enough of the draws were one reaction for the property to be tested.
    EXPECT_GT(answered, 500u);
  }
}

}  // namespace
