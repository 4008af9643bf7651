// The end of a typed formula: every spelling of a charge and a state symbol
// with the neutral formula it leaves, every refusal with its reason, its
// position and its message, and the texts that come back whole for the
// readers to judge.

#include "formula/charge_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Reason = ChargeStateReason;
using State = StateSymbol;

// ---- Accepted: the neutral formula, the charge and the state ----------------------------

struct SplitCase {
  std::string_view typed;
  std::string_view formula;
  int32_t charge;
  State state;
};

void expect_split(const SplitCase& c) {
  SCOPED_TRACE(std::string(c.typed));
  const ChargeStateSplit split = split_charge_and_state(c.typed);
  EXPECT_EQ(describe(split.refusal), "");
  EXPECT_EQ(split.refusal.position, 0);
  EXPECT_EQ(c.typed.substr(0, split.formula_length), c.formula);
  EXPECT_EQ(split.charge, c.charge);
  EXPECT_EQ(split.state, c.state);
}

TEST(SplitChargeAndState, ReadsEveryChargeSpelling) {
  const SplitCase cases[] = {
      // Superscripts: digits (none for 1) and a sign.
      {"Fe³⁺", "Fe", 3, State::NONE},
      {"SO₄²⁻", "SO₄", -2, State::NONE},
      {"NH₄⁺", "NH₄", 1, State::NONE},
      {"Cl⁻", "Cl", -1, State::NONE},
      {"PO₄³⁻", "PO₄", -3, State::NONE},
      {"X¹⁰⁺", "X", 10, State::NONE},
      {"Fe⁹⁹⁻", "Fe", -99, State::NONE},
      // A caret: digits and a sign, a sign and digits, a sign alone; after
      // the whole formula, brackets included.
      {"Fe^3+", "Fe", 3, State::NONE},
      {"SO4^2-", "SO4", -2, State::NONE},
      {"SO4^-2", "SO4", -2, State::NONE},
      {"NH4^+", "NH4", 1, State::NONE},
      {"Cl^-", "Cl", -1, State::NONE},
      {"[Fe(CN)6]^4-", "[Fe(CN)6]", -4, State::NONE},
      {"[Cu(H2O)6]^2+", "[Cu(H2O)6]", 2, State::NONE},
      {"Fe^10+", "Fe", 10, State::NONE},
      {"Fe^99+", "Fe", 99, State::NONE},
      {"Fe^+99", "Fe", 99, State::NONE},
      // A final sign and digits.
      {"SO4-2", "SO4", -2, State::NONE},
      {"Fe+3", "Fe", 3, State::NONE},
      {"Ca(OH)+2", "Ca(OH)", 2, State::NONE},
      {"SO₄-2", "SO₄", -2, State::NONE},
      // A final sign alone after a letter, a closing bracket or a subscript
      // count (a subscript is always a count).
      {"Na+", "Na", 1, State::NONE},
      {"OH-", "OH", -1, State::NONE},
      {"CN-", "CN", -1, State::NONE},
      {"Ca(OH)+", "Ca(OH)", 1, State::NONE},
      {"K4[Fe(CN)6]-", "K4[Fe(CN)6]", -1, State::NONE},
      {"Ca{OH}+", "Ca{OH}", 1, State::NONE},
      {"H3O+", "H3O", 1, State::NONE},
      {"NH₄+", "NH₄", 1, State::NONE},
      {"NO₃-", "NO₃", -1, State::NONE},
      // A final "-" after a one-digit count in a formula of two or more
      // symbols: the digit is the count.
      {"NO3-", "NO3", -1, State::NONE},
      {"NO2-", "NO2", -1, State::NONE},
      {"HCO3-", "HCO3", -1, State::NONE},
      {"HSO4-", "HSO4", -1, State::NONE},
      {"H2PO4-", "H2PO4", -1, State::NONE},
      {"MnO4-", "MnO4", -1, State::NONE},
      {"ClO4-", "ClO4", -1, State::NONE},
      {"C2H3O2-", "C2H3O2", -1, State::NONE},
      // The ammonium ion, exactly so.
      {"NH4+", "NH4", 1, State::NONE},
      // Digits after a subscript count are the charge.
      {"SO₄2-", "SO₄", -2, State::NONE},
      {"PO₄3-", "PO₄", -3, State::NONE},
      {"C₆₀12-", "C₆₀", -12, State::NONE},
      // U+2212 MINUS SIGN reads as "-", and the superscript signs as the
      // plain ones, wherever a sign may stand.
      {"Cl−", "Cl", -1, State::NONE},
      {"SO4^2−", "SO4", -2, State::NONE},
      {"SO4−2", "SO4", -2, State::NONE},
      {"NO3−", "NO3", -1, State::NONE},
      {"NO3⁻", "NO3", -1, State::NONE},
      {"NH4⁺", "NH4", 1, State::NONE},
      {"Fe^3⁺", "Fe", 3, State::NONE},
      {"Fe^⁺", "Fe", 1, State::NONE},
      {"Fe⁺3", "Fe", 3, State::NONE},
      {"Na⁺", "Na", 1, State::NONE},
      // Superscript digits are the charge whatever sign follows them, and a
      // count before them stays a count.
      {"Fe³+", "Fe", 3, State::NONE},
      {"SO4²⁻", "SO4", -2, State::NONE},
      {"SO4²−", "SO4", -2, State::NONE},
      // A capital state spelling with nothing before it is a group: (S) is sulfur.
      {"(S)^2-", "(S)", -2, State::NONE},
  };
  for (const SplitCase& c : cases) expect_split(c);
}

TEST(SplitChargeAndState, ReadsStateSymbolsAfterTheCharge) {
  const SplitCase cases[] = {
      {"NaCl(s)", "NaCl", 0, State::S},
      {"H2O(l)", "H2O", 0, State::L},
      {"CO2(g)", "CO2", 0, State::G},
      {"NaCl(aq)", "NaCl", 0, State::AQ},
      {"C(cr)", "C", 0, State::CR},
      {"CuSO₄·5H₂O(s)", "CuSO₄·5H₂O", 0, State::S},
      {"Fe^3+(aq)", "Fe", 3, State::AQ},
      {"Fe³⁺(aq)", "Fe", 3, State::AQ},
      {"SO₄²⁻(aq)", "SO₄", -2, State::AQ},
      {"Na+(aq)", "Na", 1, State::AQ},
      {"NO3-(aq)", "NO3", -1, State::AQ},
      {"NH4+(aq)", "NH4", 1, State::AQ},
      {"H3O+(aq)", "H3O", 1, State::AQ},
      {"SO4-2(aq)", "SO4", -2, State::AQ},
      {"SO₄2-(aq)", "SO₄", -2, State::AQ},
      {"Cl−(g)", "Cl", -1, State::G},
      {"[Fe(CN)6]^4-(aq)", "[Fe(CN)6]", -4, State::AQ},
  };
  for (const SplitCase& c : cases) expect_split(c);
}

TEST(SplitChargeAndState, GivesBackWhatItDoesNotRead) {
  // Whole, charge 0, no state, no refusal: either nothing to take off, or an
  // end no rule reads, which the readers refuse at their own position.
  const std::string_view texts[] = {
      "", "H2O", "CuSO4.5H2O", "Ca(OH)2", "C₆H₁₂O₆", "K4[Fe(CN)6]",
      // State-like groups that are not at the end, or have nothing before them.
      "(S)", "(s)", "(aq)", "Fe(S)2", "Fe(Cr)", "NaCl(aQ)", "NaCl(sl)",
      // Superscript digits without a sign: no charge here.
      "Fe³", "SO₄²",
      // A charge with no formula before it.
      "+", "-", "^", "^3+", "3+", "³⁺", "++", "+(aq)", "^3+(S)",
      // A charge or a caret first: a charge of nothing, whatever follows.
      "+NaCl", "-CH3", "^x", "²⁻SO4", "⁺Na+", "-Fe^3+(aq)",
      // A sign where no formula ends: after an opening bracket, a dot, a
      // blank, a sign and digits.
      "Fe(+", "Fe.+", "Fe +", "Fe.5+", "Fe+2+", "Fe(+3", "Fe³2+", "Fe(+(aq)", "Fe(+(S)"};
  for (const std::string_view text : texts) {
    SCOPED_TRACE(std::string(text));
    const ChargeStateSplit split = split_charge_and_state(text);
    EXPECT_EQ(describe(split.refusal), "");
    EXPECT_EQ(split.formula_length, text.size());
    EXPECT_EQ(split.charge, 0);
    EXPECT_EQ(split.state, State::NONE);
  }
}

TEST(SplitChargeAndState, LeavesTextsBeyondTheBoundToTheReaders) {
  // One byte beyond FORMULA_MAX_LENGTH: neither the charge nor the state
  // symbol is read, and the readers refuse the length.
  const std::string longest = std::string(FORMULA_MAX_LENGTH - 9, 'H') + "Fe^3+(aq)";
  const std::string too_long = "H" + longest;
  ASSERT_EQ(longest.size(), FORMULA_MAX_LENGTH);
  const ChargeStateSplit split = split_charge_and_state(longest);
  EXPECT_EQ(split.formula_length, FORMULA_MAX_LENGTH - 7);
  EXPECT_EQ(split.charge, 3);
  EXPECT_EQ(split.state, State::AQ);
  const ChargeStateSplit beyond = split_charge_and_state(too_long);
  EXPECT_FALSE(refused(beyond.refusal));
  EXPECT_EQ(beyond.formula_length, too_long.size());
  EXPECT_EQ(beyond.charge, 0);
  EXPECT_EQ(beyond.state, State::NONE);
}

// ---- Refused: reason, position and message ----------------------------------------------

struct RefusalCase {
  std::string_view typed;
  Reason reason;
  int32_t position;
  std::string_view message;
};

void expect_refusal(const RefusalCase& c) {
  SCOPED_TRACE(std::string(c.typed));
  const ChargeStateSplit split = split_charge_and_state(c.typed);
  EXPECT_EQ(split.refusal.reason, c.reason);
  EXPECT_EQ(split.refusal.position, c.position);
  EXPECT_EQ(describe(split.refusal), c.message);
  // Nothing is read from a refused text.
  EXPECT_EQ(split.formula_length, c.typed.size());
  EXPECT_EQ(split.charge, 0);
  EXPECT_EQ(split.state, State::NONE);
}

TEST(SplitChargeAndState, RefusesDigitsThatMayBeTheChargeOrACount) {
  const RefusalCase cases[] = {
      // After a lone element symbol: the atoms named.
      {"Fe3+", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Fe^3+ (one Fe, charge 3+) or Fe3^+ (three Fe, 1+)"},
      {"Cu2+", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Cu^2+ (one Cu, charge 2+) or Cu2^+ (two Cu, 1+)"},
      {"I3-", Reason::UNCLEAR_CHARGE, 2,
       "the charge is unclear: I^3- (one I, charge 3-) or I3^- (three I, 1-)"},
      {"N3-", Reason::UNCLEAR_CHARGE, 2,
       "the charge is unclear: N^3- (one N, charge 3-) or N3^- (three N, 1-)"},
      {"O2-", Reason::UNCLEAR_CHARGE, 2,
       "the charge is unclear: O^2- (one O, charge 2-) or O2^- (two O, 1-)"},
      {"Uuo9+", Reason::UNCLEAR_CHARGE, 4,
       "the charge is unclear: Uuo^9+ (one Uuo, charge 9+) or Uuo9^+ (nine Uuo, 1+)"},
      // Two or more digits: the last is the charge, the rest the count (the
      // last two when the last is 0); digits for more than nine atoms.
      {"Fe12+", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Fe1^2+ (one Fe, charge 2+) or Fe12^+ (12 Fe, 1+)"},
      {"Fe23+", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Fe2^3+ (two Fe, charge 3+) or Fe23^+ (23 Fe, 1+)"},
      {"C60-", Reason::UNCLEAR_CHARGE, 2,
       "the charge is unclear: C^60- (one C, charge 60-) or C60^- (60 C, 1-)"},
      {"Fe100+", Reason::UNCLEAR_CHARGE, 3, "the charge is unclear: Fe100^+ (100 Fe, 1+)"},
      {"Fe0+", Reason::UNCLEAR_CHARGE, 3, "the charge is unclear: Fe0^+ (0 Fe, 1+)"},
      {"SO42-", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: SO4^2- (charge 2-) or SO42^- (charge 1-)"},
      {"CO32-", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: CO3^2- (charge 2-) or CO32^- (charge 1-)"},
      {"PO43-", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: PO4^3- (charge 3-) or PO43^- (charge 1-)"},
      {"Cr2O72-", Reason::UNCLEAR_CHARGE, 5,
       "the charge is unclear: Cr2O7^2- (charge 2-) or Cr2O72^- (charge 1-)"},
      // After a closing bracket.
      {"[Fe(CN)6]4-", Reason::UNCLEAR_CHARGE, 10,
       "the charge is unclear: [Fe(CN)6]^4- (charge 4-) or [Fe(CN)6]4^- (charge 1-)"},
      {"Ca(OH)2+", Reason::UNCLEAR_CHARGE, 7,
       "the charge is unclear: Ca(OH)^2+ (charge 2+) or Ca(OH)2^+ (charge 1+)"},
      // A final "+" after a digit, NH4+ aside.
      {"FeSCN2+", Reason::UNCLEAR_CHARGE, 6,
       "the charge is unclear: FeSCN^2+ (charge 2+) or FeSCN2^+ (charge 1+)"},
      {"FeOH2+", Reason::UNCLEAR_CHARGE, 5,
       "the charge is unclear: FeOH^2+ (charge 2+) or FeOH2^+ (charge 1+)"},
      {"VO2+", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: VO^2+ (charge 2+) or VO2^+ (charge 1+)"},
      {"TiO2+", Reason::UNCLEAR_CHARGE, 4,
       "the charge is unclear: TiO^2+ (charge 2+) or TiO2^+ (charge 1+)"},
      {"NH3+", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: NH^3+ (charge 3+) or NH3^+ (charge 1+)"},
      {"(NH4)4+", Reason::UNCLEAR_CHARGE, 6,
       "the charge is unclear: (NH4)^4+ (charge 4+) or (NH4)4^+ (charge 1+)"},
      // Other signs read as "-" and "+"; a state symbol after changes nothing.
      {"Fe3−", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Fe^3- (one Fe, charge 3-) or Fe3^- (three Fe, 1-)"},
      {"Fe3⁺", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Fe^3+ (one Fe, charge 3+) or Fe3^+ (three Fe, 1+)"},
      {"Fe3+(aq)", Reason::UNCLEAR_CHARGE, 3,
       "the charge is unclear: Fe^3+ (one Fe, charge 3+) or Fe3^+ (three Fe, 1+)"},
      // Positions count characters: a subscript is one.
      {"Ca₂Fe3+", Reason::UNCLEAR_CHARGE, 6,
       "the charge is unclear: Ca₂Fe^3+ (charge 3+) or Ca₂Fe3^+ (charge 1+)"},
  };
  for (const RefusalCase& c : cases) expect_refusal(c);
}

TEST(SplitChargeAndState, RefusesMisspeltCharges) {
  const RefusalCase cases[] = {
      // Two signs: the charge written once, where one charge fits.
      {"Ca++", Reason::TWO_SIGNS, 3, "two signs: write Ca^2+"},
      {"SO4--", Reason::TWO_SIGNS, 4, "two signs: write SO4^2-"},
      {"Fe+++", Reason::TWO_SIGNS, 3, "two signs: write Fe^3+"},
      {"Fe^3++", Reason::TWO_SIGNS, 5, "two signs: write Fe^3+"},
      {"Fe^++", Reason::TWO_SIGNS, 4, "two signs: write Fe^2+"},
      {"Fe³⁺⁺", Reason::TWO_SIGNS, 4, "two signs: write Fe^3+"},
      {"Ca⁺⁺", Reason::TWO_SIGNS, 3, "two signs: write Ca^2+"},
      {"Ca++(aq)", Reason::TWO_SIGNS, 3, "two signs: write Ca^2+"},
      {"Fe+-", Reason::TWO_SIGNS, 3, "two signs: a charge has one sign"},
      {"Fe^03++", Reason::TWO_SIGNS, 6, "two signs: a charge has one sign"},
      {"Fe++3", Reason::TWO_SIGNS, 3, "two signs: a charge has one sign"},
      {"Fe⁺⁺³", Reason::TWO_SIGNS, 3, "two signs: a charge has one sign"},
      // A sign before superscript digits.
      {"Fe⁺³", Reason::SIGN_BEFORE_DIGITS, 3, "the sign comes after the digits: Fe³⁺"},
      {"Fe+³", Reason::SIGN_BEFORE_DIGITS, 3, "the sign comes after the digits: Fe³⁺"},
      {"SO₄⁻²", Reason::SIGN_BEFORE_DIGITS, 4, "the sign comes after the digits: SO₄²⁻"},
      {"Fe⁻¹⁰(aq)", Reason::SIGN_BEFORE_DIGITS, 3, "the sign comes after the digits: Fe¹⁰⁻"},
      // A caret without a charge after it.
      {"Fe^", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      {"Fe^x", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      {"Fe^3", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      {"Fe^3(aq)", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      {"Fe^(aq)", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      {"Fe^³⁺", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      // Charges from 1 to 99, no leading 0; at the first digit.
      {"Fe^03+", Reason::CHARGE_STARTS_WITH_ZERO, 4, "a charge does not start with 0"},
      {"Fe^-03", Reason::CHARGE_STARTS_WITH_ZERO, 5, "a charge does not start with 0"},
      {"Fe⁰³⁺", Reason::CHARGE_STARTS_WITH_ZERO, 3, "a charge does not start with 0"},
      {"SO₄02-", Reason::CHARGE_STARTS_WITH_ZERO, 4, "a charge does not start with 0"},
      {"Fe^0+", Reason::CHARGE_OF_ZERO, 4, "a charge of 0"},
      {"Fe⁰⁺", Reason::CHARGE_OF_ZERO, 3, "a charge of 0"},
      {"SO4-0", Reason::CHARGE_OF_ZERO, 5, "a charge of 0"},
      {"Fe⁺⁰", Reason::CHARGE_OF_ZERO, 4, "a charge of 0"},
      {"Fe^100+", Reason::CHARGE_TOO_LARGE, 4, "a charge above 99"},
      {"Fe+100", Reason::CHARGE_TOO_LARGE, 4, "a charge above 99"},
      {"U⁴⁵⁶⁷⁸⁺", Reason::CHARGE_TOO_LARGE, 2, "a charge above 99"},
      {"Fe^99999999999999999999+", Reason::CHARGE_TOO_LARGE, 4, "a charge above 99"},
  };
  for (const RefusalCase& c : cases) expect_refusal(c);
}

TEST(SplitChargeAndState, RefusesAChargeOrAStateSymbolOutOfPlace) {
  const RefusalCase cases[] = {
      // A charge anywhere but at the end: at its first character.
      {"Fe^3+Cl", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Na+Cl", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Fe^3+.H2O", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Fe³⁺Cl⁻", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Na+Cl^-", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Na+Cl(aq)", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Na+Cl(S)", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Fe^3+^2+", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"Na+(aq)(aq)", Reason::CHARGE_NOT_AT_END, 3, "a charge comes at the end of the formula"},
      {"C₂H₅−OH", Reason::CHARGE_NOT_AT_END, 5, "a charge comes at the end of the formula"},
      // A caret inside without a charge after it.
      {"Fe^xCl^-", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      {"Fe^3Cl", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      {"Fe^3-2", Reason::BAD_CARET, 3,
       "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+"},
      // A state symbol in capitals after a formula, which would weigh as an
      // element; whatever else the bracket could be read as, (I) included.
      {"NaCl(S)", Reason::STATE_IN_CAPITALS, 5, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"Fe(S)", Reason::STATE_IN_CAPITALS, 3, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"H2O(I)", Reason::STATE_IN_CAPITALS, 4, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"H2O(L)", Reason::STATE_IN_CAPITALS, 4, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"CO2(G)", Reason::STATE_IN_CAPITALS, 4, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"NaCl(AQ)", Reason::STATE_IN_CAPITALS, 5, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"NaCl(Aq)", Reason::STATE_IN_CAPITALS, 5, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"C(CR)", Reason::STATE_IN_CAPITALS, 2, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"Fe^3+(S)", Reason::STATE_IN_CAPITALS, 6, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"Fe³⁺(S)", Reason::STATE_IN_CAPITALS, 5, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"H₂O(I)", Reason::STATE_IN_CAPITALS, 4, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"Cu(I)^+", Reason::STATE_IN_CAPITALS, 3, "state symbols are lower case: (s) (l) (g) (aq)"},
      {"NaCl(S)(aq)", Reason::STATE_IN_CAPITALS, 5,
       "state symbols are lower case: (s) (l) (g) (aq)"},
      // A state symbol before the charge, or twice.
      {"Fe(s)^3+", Reason::STATE_BEFORE_CHARGE, 3, "a state symbol comes after the charge"},
      {"Fe(aq)3+", Reason::STATE_BEFORE_CHARGE, 3, "a state symbol comes after the charge"},
      {"NaCl(s)(aq)", Reason::TWO_STATES, 5, "two state symbols"},
      {"NaCl(aq)(s)", Reason::TWO_STATES, 5, "two state symbols"},
  };
  for (const RefusalCase& c : cases) expect_refusal(c);
}

TEST(SplitChargeAndState, MakesTypedBytesReadableInMessages) {
  // A control character in the formula stays out of the error line.
  const ChargeStateSplit split = split_charge_and_state("\x1b[1mFe3+");
  EXPECT_EQ(split.refusal.reason, Reason::UNCLEAR_CHARGE);
  EXPECT_EQ(split.refusal.position, 7);
  EXPECT_EQ(describe(split.refusal),
            "the charge is unclear: \\x1B[1mFe^3+ (charge 3+) or \\x1B[1mFe3^+ (charge 1+)");
}

TEST(StateSymbolText, NamesEachState) {
  EXPECT_STREQ(state_symbol_text(State::NONE), "");
  EXPECT_STREQ(state_symbol_text(State::S), "s");
  EXPECT_STREQ(state_symbol_text(State::L), "l");
  EXPECT_STREQ(state_symbol_text(State::G), "g");
  EXPECT_STREQ(state_symbol_text(State::AQ), "aq");
  EXPECT_STREQ(state_symbol_text(State::CR), "cr");
}

}  // namespace
