#pragma once
// What the formula tests share: refusals as comparable texts, and the
// analysis of a typed text into a record full of stray bytes, so that
// anything the analysis forgets to set shows up.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "formula/analyse_formula.h"
#include "formula/formula.h"

inline const char* reason_name(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::NONE: return "NONE";
    case RefusalReason::TOO_LONG: return "TOO_LONG";
    case RefusalReason::UNEXPECTED_CHARACTER: return "UNEXPECTED_CHARACTER";
    case RefusalReason::EMPTY_GROUP: return "EMPTY_GROUP";
    case RefusalReason::UNBALANCED: return "UNBALANCED";
    case RefusalReason::UNCLOSED_BRACKET: return "UNCLOSED_BRACKET";
    case RefusalReason::WRONG_CLOSING_BRACKET: return "WRONG_CLOSING_BRACKET";
    case RefusalReason::STRAY_CLOSING_BRACKET: return "STRAY_CLOSING_BRACKET";
    case RefusalReason::ZERO_COUNT: return "ZERO_COUNT";
    case RefusalReason::LEADING_ZERO: return "LEADING_ZERO";
    case RefusalReason::ROMAN_NUMERAL: return "ROMAN_NUMERAL";
    case RefusalReason::DOT_IN_GROUP: return "DOT_IN_GROUP";
    case RefusalReason::BAD_HYDRATE_PART: return "BAD_HYDRATE_PART";
    case RefusalReason::COUNT_TOO_LARGE: return "COUNT_TOO_LARGE";
    case RefusalReason::BAD_START: return "BAD_START";
    case RefusalReason::COUNT_TOO_LONG: return "COUNT_TOO_LONG";
    case RefusalReason::CHARGE_OR_STATE: return "CHARGE_OR_STATE";
    case RefusalReason::UNKNOWN_SYMBOL: return "UNKNOWN_SYMBOL";
    case RefusalReason::NO_MASS: return "NO_MASS";
    case RefusalReason::TOO_MANY_ENTRIES: return "TOO_MANY_ENTRIES";
    case RefusalReason::SUM_TOO_LARGE: return "SUM_TOO_LARGE";
    case RefusalReason::NO_POSITIVE_TOTAL: return "NO_POSITIVE_TOTAL";
  }
  return "?";
}

/// A refusal as a comparable text: "UNKNOWN_SYMBOL L at 4", "WRONG_CLOSING_BRACKET
/// at 6, open at 3".
inline std::string describe(const Refusal& refusal) {
  std::string text = reason_name(refusal.reason);
  if (refusal.symbol[0] != '\0') text += std::string(" ") + refusal.symbol;
  text += " at " + std::to_string(refusal.position);
  if (refusal.opening != 0) text += ", open at " + std::to_string(refusal.opening);
  return text;
}

inline std::string accepted() { return describe(ACCEPTED); }

inline std::string refusal(RefusalReason reason, int32_t position, const char* symbol = "") {
  Refusal expected = {reason, position};
  std::strncpy(expected.symbol, symbol, sizeof expected.symbol - 1);
  return describe(expected);
}

/// A closing bracket of the wrong kind at `position`, the bracket left open
/// at `opening`.
inline std::string wrong_bracket(int32_t position, int32_t opening) {
  Refusal expected = {RefusalReason::WRONG_CLOSING_BRACKET, position};
  expected.opening = opening;
  return describe(expected);
}

inline std::unique_ptr<FormulaAnalysis> analyse(const std::string& typed) {
  auto analysis = std::make_unique<FormulaAnalysis>();
  std::memset(static_cast<void*>(analysis.get()), 0x5A, sizeof(FormulaAnalysis));
  analyse_formula(typed.c_str(), *analysis);
  return analysis;
}
