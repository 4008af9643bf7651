#pragma once
// Tokens as the formula tests compare them: the symbol as a string, the count,
// and a readable form for failure messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "formula/analyse_formula.h"
#include "formula/formula.h"
#include "formula/stepwise_scan.h"

struct Token {
  std::string symbol;
  int32_t count;
  bool operator==(const Token&) const = default;
};

inline void PrintTo(const Token& token, std::ostream* out) {
  *out << "(" << token.symbol << ", " << token.count << ")";
}

/// Every token the scanner hands over for `text`; the scan must complete.
inline std::vector<Token> tokens_of(const char* text) {
  std::vector<Token> tokens;
  const ScanResult result = scan_formula(text, [&](const SymbolToken& token) {
    tokens.push_back({token.symbol, token.count});
    return true;
  });
  EXPECT_EQ(result, ScanResult::COMPLETE) << "scanning " << text;
  return tokens;
}

/// The tokens an analysis gave.
inline std::vector<Token> tokens_of(const FormulaAnalysis& analysis) {
  std::vector<Token> tokens;
  for (size_t t = 0; t < analysis.token_count; ++t) {
    tokens.push_back({analysis.tokens[t].symbol, analysis.tokens[t].count});
  }
  return tokens;
}
