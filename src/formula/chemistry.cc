#include "formula/chemistry.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "text/utf8.h"

namespace {

/// Bytes before the NUL, counted no further than FORMULA_MAX_LENGTH + 1, so
/// that a long text is not read to its end.
size_t bounded_length(const char* text) {
  size_t length = 0;
  while (length <= FORMULA_MAX_LENGTH && text[length] != '\0') ++length;
  return length;
}

Refusal unknown_symbol(const char* symbol, int32_t position) {
  Refusal refusal = {RefusalReason::UNKNOWN_SYMBOL, position};
  for (size_t i = 0; i + 1 < sizeof refusal.symbol && symbol[i] != '\0'; ++i) {
    refusal.symbol[i] = symbol[i];
  }
  return refusal;
}

}  // namespace

// ---- Arithmetic --------------------------------------------------------------------

float round_to_single(double value) {
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

float last_matching_mass(const char* symbol, const ElementTable& table) {
  float mass = 0.0f;
  find_element(symbol, table, [&](int32_t position) { mass = table.records[position].mass; });
  return mass;
}

// ---- Molecular mass ------------------------------------------------------------------

MolecularMass molecular_mass_of(const FormulaAnalysis& analysis, const ElementTable& table) {
  if (refused(analysis.refusal)) return {0.0f, analysis.refusal};
  float total = 0.0f;
  for (size_t t = 0; t < analysis.token_count; ++t) {
    const SymbolToken& token = analysis.tokens[t];
    const float mass = last_matching_mass(token.symbol, table);
    if (mass == 0.0f) {
      return {0.0f, unknown_symbol(token.symbol, analysis.token_positions[t])};
    }
    // The count is converted to single precision, as the total is held.
    const double count = static_cast<float>(token.count);
    total = round_to_single(static_cast<double>(mass) * count + static_cast<double>(total));
  }
  if (total == 0.0f) return {0.0f, {RefusalReason::NO_MASS, 0}};
  return {total, ACCEPTED};
}

// ---- Composition ---------------------------------------------------------------------

namespace {

/// Appends one entry per record that matches each token and adds each token's
/// mass to the total.
Refusal collect_entries(const FormulaAnalysis& analysis, const ElementTable& table,
                        CompositionList& list, float& total) {
  int32_t entries = 0;
  Refusal refusal = ACCEPTED;
  for (size_t t = 0; t < analysis.token_count && !refused(refusal); ++t) {
    const SymbolToken& token = analysis.tokens[t];
    const int32_t position = analysis.token_positions[t];
    float mass = 0.0f;
    find_element(token.symbol, table, [&](int32_t record) {
      mass = table.records[record].mass;
      if (entries == COMPOSITION_CAPACITY) {
        refusal = {RefusalReason::TOO_MANY_ENTRIES, position};
        return;
      }
      list.indices[entries] = record;
      list.counts[entries] = token.count;
      ++entries;
    });
    if (refused(refusal)) break;
    if (mass == 0.0f) {
      refusal = unknown_symbol(token.symbol, position);
      break;
    }
    // The count enters as an integer.
    total = round_to_single(static_cast<double>(token.count) * static_cast<double>(mass) +
                            static_cast<double>(total));
  }
  list.last = entries - 1;
  return refusal;
}

}  // namespace

Composition composition_of(const FormulaAnalysis& analysis, const ElementTable& table,
                           CompositionList& list) {
  list.last = -1;
  if (refused(analysis.refusal)) return {0.0f, analysis.refusal};
  float total = 0.0f;
  const Refusal refusal = collect_entries(analysis, table, list, total);
  if (refused(refusal)) return {0.0f, refusal};

  bool overflowed = false;
  list.last = merge_repeated_elements(list.indices, list.counts, list.last, &overflowed);
  if (overflowed) return {0.0f, {RefusalReason::SUM_TOO_LARGE, 0}};
  // A row divides by the total: with damaged data (negative masses) the total
  // can be 0 or less while an element still has atoms to show.
  if (has_any_composition_row(list) && !(total > 0.0f)) {
    return {0.0f, {RefusalReason::NO_POSITIVE_TOTAL, 0}};
  }
  return {total, ACCEPTED};
}

bool has_composition_row(const CompositionList& list, int32_t position) {
  return list.indices[position] >= 0 && list.counts[position] > 0;
}

bool has_any_composition_row(const CompositionList& list) {
  for (int32_t r = 0; r <= list.last; ++r) {
    if (has_composition_row(list, r)) return true;
  }
  return false;
}

CompositionFigures composition_figures(int32_t count, float mass, float total) {
  const double contribution = static_cast<double>(count) * static_cast<double>(mass);
  return {round_to_single(contribution),
          round_to_single(contribution * 100.0 / static_cast<double>(total))};
}

// ---- Element properties ------------------------------------------------------------------

Refusal check_symbol_word(const char* text, const ElementTable& table) {
  const size_t length = bounded_length(text);
  if (length > FORMULA_MAX_LENGTH) return {RefusalReason::TOO_LONG, 0};
  if (!check_formula_start(text)) return {RefusalReason::BAD_START, 1};

  // Only the first symbol decides: the screen shows its error only while
  // nothing has been found.
  size_t first = 0;
  while (first < length && !is_upper(text[first])) ++first;
  if (first == length) return ACCEPTED;  // no symbol, nothing to look up
  char symbol[SYMBOL_TOKEN_SIZE] = {};
  std::memcpy(symbol, text + first, symbol_length_at(text, first));
  bool found = false;
  find_element(symbol, table, [&](int32_t) { found = true; });
  if (found) return ACCEPTED;

  return unknown_symbol(symbol, character_position_at(text, first));
}
