#include "formula/figure.h"

#include <bit>
#include <cstdint>

namespace {

// ---- Exact arithmetic on a double's value -----------------------------------------------

// A non-negative integer in base 2^32, least significant limb first. A double
// is mantissa × 2^exponent, so its value is a fraction of two such integers;
// scaled by a power of ten to lie between 1 and 10 times the denominator, its
// decimal digits come out one subtraction at a time, exactly. The largest
// number met is below 2^1082: a denominator of up to 2^1074 (the smallest
// denormal's) times the 20 that the doubled remainder and a scaling one step
// off can reach. 40 limbs hold 1280 bits.
constexpr size_t BIG_LIMBS = 40;

struct BigNumber {
  uint32_t limbs[BIG_LIMBS];
  size_t size;  // limbs in use, the highest not 0; 0 for the number 0
};

BigNumber big_from(uint64_t x) {
  BigNumber big{};
  while (x != 0) {
    big.limbs[big.size++] = static_cast<uint32_t>(x);
    x >>= 32;
  }
  return big;
}

void multiply_small(BigNumber& big, uint32_t factor) {
  uint64_t carry = 0;
  for (size_t i = 0; i < big.size; ++i) {
    const uint64_t product = uint64_t{big.limbs[i]} * factor + carry;
    big.limbs[i] = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  // Never full here (see BIG_LIMBS); the check keeps a write in bounds regardless.
  if (carry != 0 && big.size < BIG_LIMBS) big.limbs[big.size++] = static_cast<uint32_t>(carry);
}

void multiply_power_of_ten(BigNumber& big, int power) {
  for (; power >= 9; power -= 9) multiply_small(big, 1000000000u);
  for (; power > 0; --power) multiply_small(big, 10u);
}

void multiply_power_of_two(BigNumber& big, int power) {
  for (; power >= 31; power -= 31) multiply_small(big, uint32_t{1} << 31);
  if (power > 0) multiply_small(big, uint32_t{1} << power);
}

int compare(const BigNumber& a, const BigNumber& b) {
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  for (size_t i = a.size; i-- > 0;) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  }
  return 0;
}

/// a -= b, for a >= b.
void subtract(BigNumber& a, const BigNumber& b) {
  uint64_t borrow = 0;
  for (size_t i = 0; i < a.size; ++i) {
    const uint64_t subtrahend = uint64_t{i < b.size ? b.limbs[i] : 0u} + borrow;
    borrow = a.limbs[i] < subtrahend ? 1 : 0;
    a.limbs[i] = static_cast<uint32_t>((uint64_t{1} << 32) * borrow + a.limbs[i] - subtrahend);
  }
  while (a.size > 0 && a.limbs[a.size - 1] == 0) --a.size;
}

// ---- Four significant digits ---------------------------------------------------------------

/// A positive value rounded to four significant digits: digits × 10^(exponent - 3),
/// digits from 1000 to 9999.
struct FourDigits {
  uint32_t digits;
  int exponent;  // of the first digit, as "%e" writes it
  bool carried;  // rounding made it 10^exponent, a place above the value's first digit
};

/// `value` positive and finite.
FourDigits four_digits(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  const auto field = static_cast<int>(bits >> 52);  // the sign bit is clear
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int binary_exponent = -1074;  // a denormal's
  if (field != 0) {
    mantissa |= uint64_t{1} << 52;
    binary_exponent = field - 1075;
  }
  // value = numerator / denominator
  BigNumber numerator = big_from(mantissa);
  BigNumber denominator = big_from(1);
  if (binary_exponent > 0) multiply_power_of_two(numerator, binary_exponent);
  if (binary_exponent < 0) multiply_power_of_two(denominator, -binary_exponent);

  // floor(log2 value) times log10 2 (78913 / 2^18) is the decimal exponent or
  // one below it; the loops below settle it.
  const int log2_value = binary_exponent + 63 - std::countl_zero(mantissa);
  int exponent = (log2_value * 78913) >> 18;
  if (exponent >= 0) multiply_power_of_ten(denominator, exponent);
  if (exponent < 0) multiply_power_of_ten(numerator, -exponent);
  BigNumber ten_denominators = denominator;
  multiply_small(ten_denominators, 10);
  while (compare(numerator, ten_denominators) >= 0) {
    denominator = ten_denominators;
    multiply_small(ten_denominators, 10);
    ++exponent;
  }
  while (compare(numerator, denominator) < 0) {
    multiply_small(numerator, 10);
    --exponent;
  }

  uint32_t digits = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) multiply_small(numerator, 10);
    uint32_t digit = 0;
    for (; compare(numerator, denominator) >= 0; ++digit) subtract(numerator, denominator);
    digits = digits * 10 + digit;
  }
  // The remainder against half a unit of the last digit: to nearest, ties to even.
  multiply_small(numerator, 2);
  const int against_half = compare(numerator, denominator);
  if (against_half > 0 || (against_half == 0 && digits % 2 == 1)) ++digits;
  const bool carried = digits == 10000;
  if (carried) {
    digits = 1000;
    ++exponent;
  }
  return {digits, exponent, carried};
}

size_t write_text(char* out, const char* text) {
  size_t length = 0;
  for (; text[length] != '\0'; ++length) out[length] = text[length];
  return length;
}

/// "%#.4g": fixed notation for exponents from -4 to 3, with as many decimals
/// as make four digits and the point always written; "%e" with three
/// decimals and an exponent of at least two digits otherwise.
size_t write_four_digits(char* out, FourDigits value) {
  const char digits[4] = {static_cast<char>('0' + value.digits / 1000),
                          static_cast<char>('0' + value.digits / 100 % 10),
                          static_cast<char>('0' + value.digits / 10 % 10),
                          static_cast<char>('0' + value.digits % 10)};
  size_t length = 0;
  if (value.exponent >= 0 && value.exponent < 4) {
    const auto before_point = static_cast<size_t>(value.exponent) + 1;
    for (size_t i = 0; i < 4; ++i) {
      if (i == before_point) out[length++] = '.';
      out[length++] = digits[i];
    }
    if (before_point == 4) out[length++] = '.';
    return length;
  }
  if (value.exponent < 0 && value.exponent >= -4) {
    length = write_text(out, "0.");
    for (int i = -1; i > value.exponent; --i) out[length++] = '0';
    for (const char digit : digits) out[length++] = digit;
    return length;
  }
  out[length++] = digits[0];
  out[length++] = '.';
  // A value from 9999.5 up to 10000 rounds into the exponent form from the
  // fixed form without decimals: the C library keeps that form's decimals,
  // none, and writes "1.e+04". So does this, as printf is the reference.
  if (!(value.carried && value.exponent == 4)) {
    for (size_t i = 1; i < 4; ++i) out[length++] = digits[i];
  }
  out[length++] = 'e';
  out[length++] = value.exponent < 0 ? '-' : '+';
  const int magnitude = value.exponent < 0 ? -value.exponent : value.exponent;
  if (magnitude >= 100) out[length++] = static_cast<char>('0' + magnitude / 100);
  out[length++] = static_cast<char>('0' + magnitude / 10 % 10);
  out[length++] = static_cast<char>('0' + magnitude % 10);
  return length;
}

}  // namespace

size_t write_figure(char* out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  const uint64_t sign_bit = uint64_t{1} << 63;
  size_t length = 0;
  if ((bits & sign_bit) != 0) out[length++] = '-';
  const uint64_t magnitude_bits = bits & ~sign_bit;
  const uint64_t infinity_bits = uint64_t{0x7FF} << 52;
  if (magnitude_bits > infinity_bits) return length + write_text(out + length, "nan");
  if (magnitude_bits == infinity_bits) return length + write_text(out + length, "inf");
  if (magnitude_bits == 0) return length + write_text(out + length, "0.000");
  return length +
         write_four_digits(out + length, four_digits(std::bit_cast<double>(magnitude_bits)));
}

std::string figure_text(double value) {
  char text[FIGURE_TEXT_SIZE];
  return {text, write_figure(text, value)};
}

Figure computed_figure(double value) { return {value, figure_text(value), false}; }

Figure typed_figure(double value, std::string_view typed) {
  return {value, std::string(typed), true};
}
