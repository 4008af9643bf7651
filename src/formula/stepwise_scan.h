#pragma once
// The step-by-step reference, last step: the scanner that turns a rewritten
// text into symbol tokens. The program does not run it; the one-pass reader
// (analyse_formula.h) writes its tokens as it writes the text, and the tests
// and the formula fuzz target hold it to this.

#include <cstddef>

#include "formula/formula.h"

enum class ScanResult {
  COMPLETE,   // every token was handed over
  STOPPED,    // the callback asked to stop
  BAD_COUNT,  // a count of more than COUNT_MAX_DIGITS digits: refused there
};

/// Reads the token starting at text[p] (an upper-case letter). Returns false
/// when its count has more than COUNT_MAX_DIGITS digits, leading zeros
/// included (H00000007 is 7, H000000007 is refused).
bool read_token_at(const char* text, size_t p, SymbolToken& token);

/// Hands the tokens of `text` to `on_token(const SymbolToken&)` in order, one
/// per upper-case letter; `on_token` returns false to stop the scan.
template <typename OnToken>
ScanResult scan_formula(const char* text, OnToken&& on_token) {
  for (size_t p = 0; text[p] != '\0'; ++p) {
    if (!is_upper(text[p])) continue;
    SymbolToken token;
    if (!read_token_at(text, p, token)) return ScanResult::BAD_COUNT;
    if (!on_token(static_cast<const SymbolToken&>(token))) return ScanResult::STOPPED;
  }
  return ScanResult::COMPLETE;
}
