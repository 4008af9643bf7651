#pragma once
// Integers as decimal digits, the one writer of them: counts in rewritten
// formulas, integers on the screens and the command line, and the digits of
// floats (text/float_text.h). Inline: a formula's counts and every float
// written go through here.

#include <cstddef>
#include <cstdint>

inline constexpr uint64_t POWERS_OF_TEN[] = {1u,
                                             10u,
                                             100u,
                                             1000u,
                                             10000u,
                                             100000u,
                                             1000000u,
                                             10000000u,
                                             100000000u,
                                             1000000000u,
                                             10000000000u,
                                             100000000000u,
                                             1000000000000u,
                                             10000000000000u,
                                             100000000000000u,
                                             1000000000000000u,
                                             10000000000000000u,
                                             100000000000000000u,
                                             1000000000000000000u,
                                             10000000000000000000u};
inline constexpr int MAX_POWER_OF_TEN = 19;

/// Room for any 64-bit integer in decimal: 20 digits, or "-" and 19.
inline constexpr size_t DECIMAL_TEXT_SIZE = 20;

/// How many decimal digits `n` has (1 for 0).
inline int decimal_digits(uint64_t n) {
  int count = 1;
  while (count <= MAX_POWER_OF_TEN && n >= POWERS_OF_TEN[count]) ++count;
  return count;
}

/// Writes `n` as exactly `count` digits, zeros in front; returns the end.
inline char* write_digits(char* out, uint64_t n, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return out + count;
}

/// Writes `n` in decimal, without sign or leading zeros; returns the end.
inline char* write_decimal(char* out, uint64_t n) {
  return write_digits(out, n, decimal_digits(n));
}

/// The same with "-" in front of a negative value; never grouped.
inline char* write_signed_decimal(char* out, int64_t value) {
  if (value >= 0) return write_decimal(out, static_cast<uint64_t>(value));
  *out++ = '-';
  // The magnitude in unsigned arithmetic, where INT64_MIN has one too.
  return write_decimal(out, uint64_t{0} - static_cast<uint64_t>(value));
}
