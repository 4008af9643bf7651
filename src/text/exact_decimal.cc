#include "text/exact_decimal.h"

namespace {

/// Appends `value` in decimal, at least `digits` digits with zeros in front.
void append_digits(std::string& out, UInt128 value, int digits) {
  char text[40];  // 2^128 has 39 digits
  int length = 0;
  do {
    text[length++] = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  while (length < digits) text[length++] = '0';
  while (length > 0) out += text[--length];
}

}  // namespace

UInt128 power_of_ten(int exponent) {
  UInt128 power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

void append_rounded_ratio(std::string& out, UInt128 numerator, UInt128 denominator, int decimals) {
  const UInt128 unit = power_of_ten(decimals);
  const UInt128 scaled = numerator * unit;
  UInt128 rounded = scaled / denominator;
  // Half the denominator or more left over rounds up: a tie goes away from
  // zero. Compared without doubling, which could pass 128 bits.
  const UInt128 remainder = scaled % denominator;
  if (remainder >= denominator - remainder) ++rounded;
  append_digits(out, rounded / unit, 1);
  if (decimals == 0) return;
  out += '.';
  append_digits(out, rounded % unit, decimals);
}

void append_scaled_decimal(std::string& out, UInt128 units, int scale) {
  const UInt128 unit = power_of_ten(scale);
  append_digits(out, units / unit, 1);
  UInt128 fraction = units % unit;
  if (fraction == 0) return;
  int digits = scale;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out += '.';
  append_digits(out, fraction, digits);
}
