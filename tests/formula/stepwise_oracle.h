#pragma once
// The analysis of a typed text as the calculators first did it: the reading
// rule, then the whole text rewritten again and again, one group at a time,
// then scanned. The program analyses a text in one pass (analyse_formula);
// this is the reference it must agree with, refusal by refusal and byte by
// byte, in the formula tests and the formula fuzz target. Built from the
// step-by-step pieces: stepwise_reading.h, stepwise_expansion.h,
// stepwise_scan.h.

#include <cstddef>
#include <cstring>

#include "formula/analyse_formula.h"
#include "formula/formula.h"
#include "formula/reading_rule.h"
#include "formula/stepwise_expansion.h"
#include "formula/stepwise_reading.h"
#include "formula/stepwise_scan.h"

namespace stepwise_oracle {

/// Hands the tokens of a rewritten text to the analysis, each with the typed
/// character its symbol came from.
inline Refusal scan_tokens(const TracedText& traced, FormulaAnalysis& analysis) {
  const char* text = traced.text;
  for (size_t p = 0; text[p] != '\0'; ++p) {
    if (!is_upper(text[p])) continue;
    SymbolToken& token = analysis.tokens[analysis.token_count];
    if (!read_token_at(text, p, token)) {
      const size_t digits = p + symbol_length_at(text, p);
      return {RefusalReason::COUNT_TOO_LONG, traced.origin[digits]};
    }
    analysis.token_positions[analysis.token_count] = traced.origin[p];
    ++analysis.token_count;
  }
  return ACCEPTED;
}

inline void keep_text(FormulaAnalysis& analysis, const char* text, size_t length) {
  std::memcpy(analysis.text, text, length);
  analysis.text[length] = '\0';
}

/// What analyse_formula must give for `typed`.
inline void analyse(const char* typed, FormulaAnalysis& analysis) {
  analysis.token_count = 0;
  size_t length = 0;
  while (length <= FORMULA_MAX_LENGTH && typed[length] != '\0') ++length;
  if (length > FORMULA_MAX_LENGTH) {
    analysis.text[0] = '\0';
    analysis.refusal = {RefusalReason::TOO_LONG, 0};
    return;
  }
  if (check_parentheses(typed) == 1) {
    keep_text(analysis, typed, length);
    analysis.refusal = first_bracket_fault(typed, length);
    return;
  }

  TracedText traced;
  trace_typed_text(typed, length, traced);
  Refusal refusal = normalise_typed_formula(traced);
  if (!refused(refusal) && needs_rewriting(traced.text)) refusal = rewrite_formula(traced);
  if (refused(refusal)) {
    keep_text(analysis, typed, length);
    analysis.refusal = refusal;
    return;
  }
  keep_text(analysis, traced.text, traced.length);

  if (!check_formula_start(traced.text)) {
    analysis.refusal = {RefusalReason::BAD_START, traced.origin[0]};
    return;
  }
  analysis.refusal = scan_tokens(traced, analysis);
}

/// The first difference between two analyses of one text, or nullptr when
/// they agree: the refusal (reason, position, symbol), the text left in the
/// buffer, and every token with its position.
inline const char* difference(const FormulaAnalysis& ours, const FormulaAnalysis& reference) {
  if (ours.refusal.reason != reference.refusal.reason) return "the refusal's reason";
  if (ours.refusal.position != reference.refusal.position) return "the refusal's position";
  if (ours.refusal.opening != reference.refusal.opening) return "the bracket left open";
  if (std::strcmp(ours.text, reference.text) != 0) return "the text left in the buffer";
  if (ours.token_count != reference.token_count) return "the number of tokens";
  for (size_t t = 0; t < ours.token_count; ++t) {
    if (std::strcmp(ours.tokens[t].symbol, reference.tokens[t].symbol) != 0 ||
        ours.tokens[t].count != reference.tokens[t].count) {
      return "a token";
    }
    if (ours.token_positions[t] != reference.token_positions[t]) return "a token's position";
  }
  return nullptr;
}

}  // namespace stepwise_oracle
