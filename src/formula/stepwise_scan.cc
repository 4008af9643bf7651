#include "formula/stepwise_scan.h"

#include <cstring>

bool read_token_at(const char* text, size_t p, SymbolToken& token) {
  const size_t length = symbol_length_at(text, p);
  std::memcpy(token.symbol, text + p, length);
  token.symbol[length] = '\0';

  // Every digit of the run counts toward the limit, leading zeros included,
  // so the value of an accepted run always fits in 32 bits.
  const char* digits = text + p + length;
  size_t run = 0;
  int32_t count = 0;
  while (is_digit(digits[run])) {
    if (run < COUNT_MAX_DIGITS) count = count * 10 + (digits[run] - '0');
    ++run;
  }
  if (run > COUNT_MAX_DIGITS) return false;
  token.count = run == 0 ? 1 : count;
  return true;
}
