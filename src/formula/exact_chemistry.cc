#include "formula/exact_chemistry.h"

#include <cstddef>

namespace {

// The bounds that keep every sum and product within 128 bits (see the
// header): a mass below 10^18 < 2^60 units, a count below 2^31, at most
// 2^8 tokens; a total below 2^99, times 10^4 (2^14) below 2^113.
static_assert(MASS_MAX_DECIMALS + MASS_MAX_WHOLE_DIGITS <= 18);
static_assert(FORMULA_MAX_TOKENS <= 256);

Refusal unknown_symbol(const char* symbol, int32_t position) {
  Refusal refusal = {RefusalReason::UNKNOWN_SYMBOL, position};
  for (size_t i = 0; i + 1 < sizeof refusal.symbol && symbol[i] != '\0'; ++i) {
    refusal.symbol[i] = symbol[i];
  }
  return refusal;
}

/// The exact mass of the last record whose symbol matches, and that record's
/// position; position -1 when none does.
struct Match {
  int32_t position;
  int64_t units;
};

Match last_match(const char* symbol, const CheckedData& data) {
  Match match = {-1, 0};
  find_element(symbol, data.table, [&](int32_t position) {
    match = {position, data.masses.units[position]};
  });
  return match;
}

}  // namespace

ExactMass exact_molecular_mass(const FormulaAnalysis& analysis, const CheckedData& data) {
  if (refused(analysis.refusal)) return {0, analysis.refusal};
  if (analysis.token_count == 0) return {0, {RefusalReason::NO_MASS, 0}};
  UInt128 total = 0;
  for (size_t t = 0; t < analysis.token_count; ++t) {
    const SymbolToken& token = analysis.tokens[t];
    const Match match = last_match(token.symbol, data);
    if (match.units == 0) {
      return {0, unknown_symbol(token.symbol, analysis.token_positions[t])};
    }
    total += static_cast<UInt128>(match.units) * static_cast<uint32_t>(token.count);
  }
  return {total, ACCEPTED};
}

void exact_composition_of(const FormulaAnalysis& analysis, const CheckedData& data,
                          ExactComposition& composition) {
  composition.row_count = 0;
  composition.total = 0;
  const ExactMass mass = exact_molecular_mass(analysis, data);
  composition.refusal = mass.refusal;
  if (refused(mass.refusal)) return;
  composition.total = mass.units;
  // The row of each record, once it has one.
  int16_t row_of[ELEMENT_TABLE_CAPACITY];
  for (int16_t& row : row_of) row = -1;
  for (size_t t = 0; t < analysis.token_count; ++t) {
    const SymbolToken& token = analysis.tokens[t];
    find_element(token.symbol, data.table, [&](int32_t position) {
      if (row_of[position] < 0) {
        row_of[position] = static_cast<int16_t>(composition.row_count);
        composition.rows[composition.row_count++] = {position, 0};
      }
      composition.rows[row_of[position]].atoms += token.count;
    });
  }
}

UInt128 exact_contribution(const ExactRow& row, const CheckedData& data) {
  return static_cast<UInt128>(data.masses.units[row.index]) * static_cast<uint64_t>(row.atoms);
}
