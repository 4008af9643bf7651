#pragma once
// The molecular mass and the composition in exact arithmetic, as the command
// line answers them: from each mass as its data file writes it
// (data/checked_data.h), in integers of the data's finest decimal, so that
// every digit printed from them is the correctly rounded digit of the exact
// value. (The screens keep the single-precision sums of chemistry.h.) Pure
// functions over an analysed formula, as those.
//
// Nothing here can overflow: a mass is below 10^18 units (60 bits), a count
// below 2^31 and a formula has at most FORMULA_MAX_TOKENS tokens (8 bits),
// so a total is below 2^99, and a contribution times 10^4 for a percentage
// of two decimals below 2^113.

#include <cstdint>

#include "data/checked_data.h"
#include "data/element_table.h"
#include "formula/analyse_formula.h"
#include "formula/formula.h"
#include "text/exact_decimal.h"

struct ExactMass {
  UInt128 units;    // of 10^-scale g/mol (ExactMasses::scale); valid when accepted
  Refusal refusal;  // the analysis's refusal, or one of weighing
};

/// The sum over the tokens of an analysis of count × the mass of the last
/// record whose symbol matches, exactly. UNKNOWN_SYMBOL, with the symbol, at
/// the first token without a known mass; NO_MASS (position 0) for a text
/// without a token.
ExactMass exact_molecular_mass(const FormulaAnalysis& analysis, const CheckedData& data);

/// One element of a composition: its record and all its atoms in the formula.
struct ExactRow {
  int32_t index;  // table position
  int64_t atoms;  // at most FORMULA_MAX_TOKENS × INT32_MAX
};

struct ExactComposition {
  Refusal refusal;  // the analysis's refusal, or one of composing
  UInt128 total;    // the molecular mass, as exact_molecular_mass gives it
  int32_t row_count;
  ExactRow rows[ELEMENT_TABLE_CAPACITY];  // in order of first appearance
};

/// The elements of an analysed formula, merged as they are collected: one
/// row per record that a token matches, holding the counts of every token
/// that matches it, in order of first appearance; the total as
/// exact_molecular_mass. Every formula that exact_molecular_mass weighs has
/// a composition: no list fills up and no count passes its bound. Refusals:
/// UNKNOWN_SYMBOL and NO_MASS as exact_molecular_mass.
void exact_composition_of(const FormulaAnalysis& analysis, const CheckedData& data,
                          ExactComposition& composition);

/// A row's part of the molecular mass, in the units of the total.
UInt128 exact_contribution(const ExactRow& row, const CheckedData& data);
