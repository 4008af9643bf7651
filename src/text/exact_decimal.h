#pragma once
// Exact numbers as decimal text: a ratio of two integers correctly rounded
// to a number of decimals, and an integer count of a decimal unit written
// out exactly. What the command line prints its masses, contributions and
// percentages with, so that every digit it prints is the correctly rounded
// digit of the exact value. Pure functions.

#include <string>

// 128-bit integers: the sums of a formula's masses in units of the data's
// finest decimal, times the powers of ten of rounding, pass 64 bits.
// GCC and Clang have them on every target the program is built for.
__extension__ using UInt128 = unsigned __int128;

/// The largest number of decimals append_rounded_ratio writes.
constexpr int RATIO_MAX_DECIMALS = 18;

/// Appends numerator / denominator (denominator above 0) in fixed notation
/// with `decimals` (0 to RATIO_MAX_DECIMALS) digits after the point,
/// correctly rounded, an exact tie away from zero: 20165 / 10000 with 3
/// decimals is 2.017. The caller keeps numerator × 10^decimals below 2^128.
void append_rounded_ratio(std::string& out, UInt128 numerator, UInt128 denominator, int decimals);

/// Appends units × 10^-scale (scale 0 to RATIO_MAX_DECIMALS) exactly,
/// without trailing zeros after the point, and without the point when no
/// digit follows it: 10080 at scale 4 is 1.008, 2940000 at scale 4 is 294.
void append_scaled_decimal(std::string& out, UInt128 units, int scale);

/// 10^exponent, exponent 0 to 38.
UInt128 power_of_ten(int exponent);
