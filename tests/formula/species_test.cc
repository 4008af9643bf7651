// A species as every front end reads it: the charge and the state symbol
// off the end, the neutral formula read by the one-pass reader and weighed
// by its atoms alone, refusals of the end passed on with their hints, and
// refusals of the formula at the positions they have in the typed text.
// The masses are those of the reference table (tools/reference/elements.tsv)
// in units of 10^-4 g/mol, summed by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formula/analyse_formula.h"
#include "formula/analysis_support.h"
#include "formula/charge_state.h"
#include "formula/exact_chemistry.h"
#include "formula/stepwise_oracle.h"

namespace {

using State = StateSymbol;

/// H 1.0080, C 12.011, N 14.007, O 15.999, Na 22.990, P 30.974, S 32.06,
/// Cl 35.45, Ca 40.078, Mn 54.938, Fe 55.845, Cu 63.546, I 126.90, V 50.942.
const CheckedData& reference_data() {
  static const auto data = [] {
    struct Element {
      const char* symbol;
      int64_t units;
    };
    const Element elements[] = {{"H", 10080},   {"C", 120110},  {"N", 140070},  {"O", 159990},
                                {"Na", 229900}, {"P", 309740},  {"S", 320600},  {"Cl", 354500},
                                {"Ca", 400780}, {"Mn", 549380}, {"Fe", 558450}, {"Cu", 635460},
                                {"I", 1269000}, {"V", 509420}};
    auto checked = std::make_unique<CheckedData>();
    std::memset(static_cast<void*>(checked.get()), 0, sizeof(CheckedData));
    checked->masses.scale = 4;
    for (const Element& element : elements) {
      const int32_t position = checked->table.count++;
      ElementRecord& record = checked->table.records[position];
      std::strncpy(record.symbol, element.symbol, sizeof record.symbol - 1);
      record.mass = static_cast<float>(element.units) / 10000.0f;
      checked->masses.units[position] = element.units;
    }
    build_symbol_index(checked->table);
    return checked;
  }();
  return *data;
}

std::unique_ptr<FormulaAnalysis> analyse_as_species(const std::string& typed) {
  auto analysis = std::make_unique<FormulaAnalysis>();
  std::memset(static_cast<void*>(analysis.get()), 0x5A, sizeof(FormulaAnalysis));
  analyse_species(typed.c_str(), *analysis);
  return analysis;
}

std::string units_of(const FormulaAnalysis& analysis) {
  const ExactMass mass = exact_molecular_mass(analysis, reference_data());
  if (refused(mass.refusal)) return describe(mass.refusal);
  std::string text;
  append_scaled_decimal(text, mass.units, 0);
  return text;
}

// ---- Accepted: charge, state and the mass of the atoms ----------------------------------

TEST(AnalyseSpecies, ReadsEverySpellingAndWeighsTheAtomsAlone) {
  struct Case {
    std::string typed;
    int32_t charge;
    State state;
    const char* units;  // of 10^-4 g/mol: the neutral formula's
  };
  const Case cases[] = {
      // Superscripts.
      {"Fe³⁺", 3, State::NONE, "558450"},
      {"SO₄²⁻", -2, State::NONE, "960560"},  // 32.06 + 4 × 15.999
      {"NH₄⁺", 1, State::NONE, "180390"},
      {"Cl⁻", -1, State::NONE, "354500"},
      // A caret: digits and a sign, a sign and digits, a sign alone.
      {"Fe^3+", 3, State::NONE, "558450"},
      {"SO4^2-", -2, State::NONE, "960560"},
      {"SO4^-2", -2, State::NONE, "960560"},
      {"NH4^+", 1, State::NONE, "180390"},
      // A final sign and digits.
      {"SO4-2", -2, State::NONE, "960560"},
      {"Fe+3", 3, State::NONE, "558450"},
      // A final sign alone after a letter or a closing bracket.
      {"Na+", 1, State::NONE, "229900"},
      {"OH-", -1, State::NONE, "170070"},
      {"CN-", -1, State::NONE, "260180"},
      {"Ca(OH)+", 1, State::NONE, "570850"},
      // A final "-" after a one-digit count in a formula of two or more symbols.
      {"NO3-", -1, State::NONE, "620040"},
      {"NO2-", -1, State::NONE, "460050"},
      {"HCO3-", -1, State::NONE, "610160"},
      {"HSO4-", -1, State::NONE, "970640"},
      {"H2PO4-", -1, State::NONE, "969860"},
      {"MnO4-", -1, State::NONE, "1189340"},
      {"ClO4-", -1, State::NONE, "994460"},
      // The two cations written so in every textbook.
      {"NH4+", 1, State::NONE, "180390"},
      {"H3O+", 1, State::NONE, "190230"},
      // Digits after a subscript count are the charge.
      {"SO₄2-", -2, State::NONE, "960560"},
      // The minus sign U+2212.
      {"SO4^2−", -2, State::NONE, "960560"},
      {"Cl−", -1, State::NONE, "354500"},
      // After the whole formula, brackets and all.
      {"[Fe(CN)6]^4-", -4, State::NONE, "2119530"},
      {"[Cu(H2O)6]^2+", 2, State::NONE, "1716360"},
      // State symbols, after the charge.
      {"NaCl(aq)", 0, State::AQ, "584400"},
      {"H2O(l)", 0, State::L, "180150"},
      {"CO2(g)", 0, State::G, "440090"},
      {"NaCl(s)", 0, State::S, "584400"},
      {"C(cr)", 0, State::CR, "120110"},
      {"Fe^3+(aq)", 3, State::AQ, "558450"},
      {"SO₄²⁻(aq)", -2, State::AQ, "960560"},
      {"NO3-(aq)", -1, State::AQ, "620040"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto analysis = analyse_as_species(c.typed);
    ASSERT_EQ(describe(analysis->refusal), accepted());
    EXPECT_EQ(analysis->charge, c.charge);
    EXPECT_EQ(analysis->state, c.state);
    EXPECT_EQ(describe(analysis->end_refusal), "");
    EXPECT_EQ(units_of(*analysis), c.units);
  }
}

// Without a charge or a state symbol, a text is read exactly as the one-pass
// reader reads it, accepted or refused; so is a text whose end no rule of
// charges reads, which the reader refuses where it stands.
TEST(AnalyseSpecies, ReadsAnythingElseAsTheReaderDoes) {
  const std::string texts[] = {"H2O",
                               "Al2(SO4)3",
                               "C₆H₁₂O₆",
                               "CuSO₄·5H₂O",
                               "K4[Fe(CN)6]",
                               "",
                               "H2o",
                               "Ca(OH",
                               "Cu(II)SO4",
                               "C02",
                               "(S)",
                               "(aq)",
                               "Fe³",
                               "+NaCl",
                               "-CH3",
                               "^3+",
                               "Fe(+",
                               "Fe.5+",
                               std::string(FORMULA_MAX_LENGTH, 'H'),
                               std::string(FORMULA_MAX_LENGTH + 1, 'H'),
                               std::string(FORMULA_MAX_LENGTH, 'H') + "+"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 20));
    const auto species = analyse_as_species(text);
    const auto formula = analyse(text);
    const char* difference = stepwise_oracle::difference(*species, *formula);
    EXPECT_EQ(difference, nullptr) << difference;
    EXPECT_EQ(species->charge, 0);
    EXPECT_EQ(species->state, State::NONE);
  }
}

// ---- Refused: the end, or the formula before it ----------------------------------------

// A refused end comes through as CHARGE_OR_STATE at the position the split
// names, with the hints its message needs; nothing is weighed and the text
// stays as typed.
TEST(AnalyseSpecies, PassesOnARefusedEndWithItsHint) {
  struct Case {
    std::string typed;
    ChargeStateReason reason;
    int32_t position;
    const char* message;
  };
  const Case cases[] = {
      {"Fe3+", ChargeStateReason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Fe^3+ (one Fe, charge 3+) or Fe3^+ (three Fe, 1+)"},
      {"SO42-", ChargeStateReason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: SO4^2- (charge 2-) or SO42^- (charge 1-)"},
      {"[Fe(CN)6]4-", ChargeStateReason::UNCLEAR_CHARGE, 10,
       "the charge is unclear: [Fe(CN)6]^4- (charge 4-) or [Fe(CN)6]4^- (charge 1-)"},
      {"VO2+", ChargeStateReason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: VO^2+ (charge 2+) or VO2^+ (charge 1+)"},
      {"Ca++", ChargeStateReason::TWO_SIGNS, 3, "two signs: write Ca^2+"},
      {"Fe⁺³", ChargeStateReason::SIGN_BEFORE_DIGITS, 3, "the sign comes after the digits: Fe³⁺"},
      {"Na+Cl", ChargeStateReason::CHARGE_NOT_AT_END, 3,
       "a charge comes at the end of the formula"},
      {"NaCl(S)", ChargeStateReason::STATE_IN_CAPITALS, 5,
       "state symbols are lower case: (s) (l) (g) (aq)"},
      {"Fe(S)", ChargeStateReason::STATE_IN_CAPITALS, 3,
       "state symbols are lower case: (s) (l) (g) (aq)"},
      {"H₂O(I)", ChargeStateReason::STATE_IN_CAPITALS, 4,
       "state symbols are lower case: (s) (l) (g) (aq)"},
      // A refused end is found before any fault of the formula in front of it.
      {"h2O3+", ChargeStateReason::UNCLEAR_CHARGE, 4,
       "the charge is unclear: h2O^3+ (charge 3+) or h2O3^+ (charge 1+)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto analysis = analyse_as_species(c.typed);
    EXPECT_EQ(describe(analysis->refusal), refusal(RefusalReason::CHARGE_OR_STATE, c.position));
    EXPECT_EQ(analysis->end_refusal.reason, c.reason);
    EXPECT_EQ(analysis->end_refusal.position, c.position);
    EXPECT_EQ(describe(analysis->end_refusal), c.message);
    EXPECT_STREQ(analysis->text, c.typed.c_str());
    EXPECT_EQ(analysis->token_count, 0u);
    EXPECT_EQ(analysis->charge, 0);
    EXPECT_EQ(analysis->state, State::NONE);
    EXPECT_EQ(units_of(*analysis), refusal(RefusalReason::CHARGE_OR_STATE, c.position));
  }
}

// The formula before an end that reads is refused as the reader refuses
// it, at the position it has in the typed text (a subscript is one
// character), and the text it leaves is the formula's.
TEST(AnalyseSpecies, RefusesTheFormulaBeforeTheEndWhereItStands) {
  struct Case {
    std::string typed;
    std::string expected;  // the refusal
    const char* text;      // as the analysis leaves it
  };
  const Case cases[] = {
      {"H2o^+", refusal(RefusalReason::UNEXPECTED_CHARACTER, 3), "H2o"},
      {"H₂o⁻", refusal(RefusalReason::UNEXPECTED_CHARACTER, 3), "H₂o"},
      {"C02^2-", refusal(RefusalReason::LEADING_ZERO, 2), "C02"},
      {"NaCl0(aq)", refusal(RefusalReason::ZERO_COUNT, 5), "NaCl0"},
      {"Ca(OH^+", refusal(RefusalReason::UNCLOSED_BRACKET, 3), "Ca(OH"},
      {"Cu(II)^2+", refusal(RefusalReason::ROMAN_NUMERAL, 3), "Cu(II)"},
      {"e-", refusal(RefusalReason::BAD_START, 1), "e"},
      {"(aq)(aq)", refusal(RefusalReason::UNEXPECTED_CHARACTER, 2), "(aq)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto analysis = analyse_as_species(c.typed);
    EXPECT_EQ(describe(analysis->refusal), c.expected);
    EXPECT_STREQ(analysis->text, c.text);
    EXPECT_EQ(analysis->charge, 0);
    EXPECT_EQ(analysis->state, State::NONE);
  }
  // A symbol without a mass, in an ion, is named where it was typed.
  EXPECT_EQ(units_of(*analyse_as_species("NaXx^2+")),
            refusal(RefusalReason::UNKNOWN_SYMBOL, 3, "Xx"));
}

}  // namespace
