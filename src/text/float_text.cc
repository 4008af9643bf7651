#include "text/float_text.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/decimal.h"

namespace {

// ---- Exact decimal digits of a float ---------------------------------------------

// The most significant digits the quick way writes: their value stays below
// 10^17, so that a carry into one more digit still fits.
constexpr int QUICK_MAX_DIGITS = 17;

/// The magnitude of a finite float as mantissa × 2^exponent, the mantissa
/// odd (or 0): the trailing zero bits go into the exponent, which keeps the
/// numbers below as small as they can be.
struct Binary {
  uint64_t mantissa;
  int exponent;
};

Binary binary_of(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const auto field = static_cast<int>((bits >> 23) & 0xFF);
  uint64_t mantissa = bits & 0x7FFFFF;
  int exponent = -149;  // a denormal's
  if (field != 0) {
    mantissa |= 0x800000;
    exponent = field - 150;
  }
  if (mantissa != 0) {
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
  }
  return {mantissa, exponent};
}

/// A value rounded to an integer: the integer, and whether rounding made it
/// larger than the value.
struct Rounded {
  uint64_t digits;
  bool up;
};

/// x / 2^shift (shift >= 1), rounded to nearest, ties to even.
Rounded divide_by_power_of_two(uint64_t x, int shift) {
  if (shift >= 64) {
    // The quotient is 0; with 2^63 as half of 2^64 the remainder can pass half.
    const bool up = shift == 64 && x > (uint64_t{1} << 63);
    return {up ? 1u : 0u, up};
  }
  const uint64_t quotient = x >> shift;
  const uint64_t remainder = x & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
  return {quotient + (up ? 1 : 0), up};
}

/// x / divisor, rounded to nearest, ties to even.
Rounded divide_rounded(uint64_t x, uint64_t divisor) {
  const uint64_t quotient = x / divisor;
  const uint64_t remainder = x % divisor;
  const uint64_t rest = divisor - remainder;  // remainder > rest: past half
  const bool up = remainder > rest || (remainder == rest && (quotient & 1) != 0);
  return {quotient + (up ? 1 : 0), up};
}

/// |value| × 10^power rounded to nearest, ties to even, exactly; false when
/// a step would not fit in 64 bits.
bool scaled_digits(Binary binary, int power, Rounded& rounded) {
  const uint64_t mantissa = binary.mantissa;
  const int exponent = binary.exponent;
  if (mantissa == 0) {
    rounded = {0, false};
    return true;
  }
  if (power > MAX_POWER_OF_TEN || power < -MAX_POWER_OF_TEN) return false;
  if (power >= 0) {
    const uint64_t ten = POWERS_OF_TEN[power];
    if (mantissa > UINT64_MAX / ten) return false;
    const uint64_t product = mantissa * ten;
    if (exponent < 0) {
      rounded = divide_by_power_of_two(product, -exponent);
      return true;
    }
    if (exponent >= 64 || product > (UINT64_MAX >> exponent)) return false;
    rounded = {product << exponent, false};
    return true;
  }
  const uint64_t ten = POWERS_OF_TEN[-power];
  if (exponent >= 0) {
    if (exponent >= 64 || mantissa > (UINT64_MAX >> exponent)) return false;
    rounded = divide_rounded(mantissa << exponent, ten);
    return true;
  }
  if (-exponent >= 64 || ten > (UINT64_MAX >> -exponent)) return false;
  rounded = divide_rounded(mantissa, ten << -exponent);
  return true;
}

bool scaled_digits(Binary binary, int power, uint64_t& digits) {
  Rounded rounded{};
  if (!scaled_digits(binary, power, rounded)) return false;
  digits = rounded.digits;
  return true;
}

/// The decimal exponent of a float's leading digit before rounding, or one
/// less: the binary exponent of the leading bit times log10(2), floored
/// (78913 / 2^18 is log10(2) closely enough for every float exponent).
int decimal_exponent_estimate(Binary binary) {
  const int leading_bit = binary.exponent + static_cast<int>(std::bit_width(binary.mantissa)) - 1;
  return (leading_bit * 78913) >> 18;
}

// ---- The texts ---------------------------------------------------------------------

/// digits × 10^-decimals in positional form, at least one digit before the
/// point; the point when there are decimals or `point` is set. Written from
/// the last digit back, straight where it goes.
char* write_positional(char* out, uint64_t digits, int decimals, bool point) {
  const int count = std::max(decimal_digits(digits), decimals + 1);
  const bool has_point = decimals > 0 || point;
  char* const end = out + count + (has_point ? 1 : 0);
  char* p = end;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (has_point) *--p = '.';
  while (p > out) {
    *--p = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  return end;
}

/// Drops the zeros at the end of the decimals, and the point when nothing
/// follows it: printf's general notation without "#".
char* strip_zeros(char* begin, char* end) {
  if (std::memchr(begin, '.', static_cast<size_t>(end - begin)) == nullptr) return end;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

/// "%.*f" the quick way; nullptr when it does not apply.
char* quick_fixed(char* out, Binary binary, int decimals, bool show_point) {
  uint64_t digits = 0;
  if (decimals > QUICK_MAX_DIGITS || !scaled_digits(binary, decimals, digits)) return nullptr;
  return write_positional(out, digits, decimals, show_point);
}

/// "%.*g" the quick way; nullptr when it does not apply.
char* quick_general(char* out, Binary binary, int precision, bool show_point) {
  if (precision > QUICK_MAX_DIGITS) return nullptr;
  int exponent = 0;  // of the leading digit once rounded to `precision` digits
  Rounded rounded{0, false};
  bool carried = false;  // rounding made a power of ten, a digit longer, of the value
  if (binary.mantissa != 0) {
    // Rounded at the estimate, the value has `precision` digits, or one more
    // when the estimate was one short or the rounding carried: then the
    // leading digit is a place higher, and the value is rounded there.
    exponent = decimal_exponent_estimate(binary);
    if (!scaled_digits(binary, precision - 1 - exponent, rounded)) return nullptr;
    if (rounded.digits >= POWERS_OF_TEN[precision]) {
      carried = rounded.digits == POWERS_OF_TEN[precision] && rounded.up;
      ++exponent;
      if (!scaled_digits(binary, precision - 1 - exponent, rounded)) return nullptr;
    }
  }
  const uint64_t digits = rounded.digits;
  char* const begin = out;
  if (exponent < -4 || exponent >= precision) {
    write_digits(out + 1, digits, precision);
    out[0] = out[1];
    out[1] = '.';
    out += precision + 1;
    if (precision == 1 && !show_point) --out;  // no point before the exponent
    // A value whose positional form had no decimals (99.5 at two digits)
    // and whose rounding carries into the exponent form: the C library keeps
    // the positional form's decimals, none, and writes "1.e+02" with "#".
    // The program has always written what the C library writes.
    const bool no_decimals = carried && exponent == precision;
    if (!show_point || no_decimals) out = strip_zeros(begin, out);
    if (show_point && no_decimals) *out++ = '.';
    // The exponent with at least two digits.
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const auto magnitude = static_cast<uint64_t>(exponent < 0 ? -exponent : exponent);
    return write_digits(out, magnitude, std::max(2, decimal_digits(magnitude)));
  }
  out = write_positional(out, digits, precision - 1 - exponent, show_point);
  return show_point ? out : strip_zeros(begin, out);
}

size_t printf_with_c_library(char* out, double value, PrintfStyle style) {
  char format[8];
  char* f = format;
  *f++ = '%';
  if (style.show_point) *f++ = '#';
  *f++ = '.';
  *f++ = '*';
  *f++ = style.fixed ? 'f' : 'g';
  *f = '\0';
  const int length = std::snprintf(out, PRINTF_FLOAT_TEXT_SIZE, format, style.precision, value);
  if (length < 0) return 0;
  const auto written = static_cast<size_t>(length);
  return written < PRINTF_FLOAT_TEXT_SIZE ? written : PRINTF_FLOAT_TEXT_SIZE - 1;
}

}  // namespace

size_t printf_float(char* out, float value, PrintfStyle style) {
  if (std::isfinite(value)) {
    char* p = out;
    if (std::signbit(value)) *p++ = '-';
    const Binary binary = binary_of(value);
    const int precision = !style.fixed && style.precision == 0 ? 1 : style.precision;
    char* const end = style.fixed ? quick_fixed(p, binary, precision, style.show_point)
                                  : quick_general(p, binary, precision, style.show_point);
    if (end != nullptr) return static_cast<size_t>(end - out);
  }
  return printf_with_c_library(out, static_cast<double>(value), style);
}

size_t printf_fixed(char* out, double value, int decimals) {
  if (value >= -FLT_MAX && value <= FLT_MAX) {
    const auto narrowed = static_cast<float>(value);
    if (static_cast<double>(narrowed) == value) {
      return printf_float(out, narrowed, {true, false, decimals});
    }
  }
  return printf_with_c_library(out, value, {true, false, decimals});
}

// ---- The shortest text -----------------------------------------------------------

namespace {

// Powers of ten that a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MAX_EXACT_POWER = 22;
constexpr uint64_t MAX_EXACT_MANTISSA = uint64_t{1} << 53;

/// A candidate text: `decimals` places, its digits when they are known.
struct Candidate {
  char text[PRINTF_FLOAT_TEXT_SIZE];
  size_t length;
  uint64_t digits;
  bool digits_known;
};

/// Whether the text reads back as `target` (rounded to the nearest float).
/// With few digits and few decimals the double nearest to the text is one
/// division away, and the float nearest to that double is the float nearest
/// to the text unless the double lies exactly halfway between two floats;
/// else strtof, which the C library rounds correctly.
bool reads_back(Candidate& candidate, int decimals, float target) {
  if (candidate.digits_known && candidate.digits <= MAX_EXACT_MANTISSA &&
      decimals <= MAX_EXACT_POWER) {
    const double nearest = static_cast<double>(candidate.digits) / EXACT_POWERS_OF_TEN[decimals];
    constexpr uint64_t BELOW_FLOAT = (uint64_t{1} << 29) - 1;
    const bool halfway = (std::bit_cast<uint64_t>(nearest) & BELOW_FLOAT) == uint64_t{1} << 28;
    if (!halfway && nearest <= FLT_MAX) return static_cast<float>(nearest) == target;
  }
  candidate.text[candidate.length] = '\0';
  return std::strtof(candidate.text, nullptr) == target;
}

/// The text of `digits` × 10^-decimals, or, when the digits do not fit in 64
/// bits, printf's text of the value with `decimals` places.
void make_candidate(Candidate& candidate, Binary binary, float magnitude, int decimals) {
  candidate.digits_known = scaled_digits(binary, decimals, candidate.digits) &&
                           candidate.digits < POWERS_OF_TEN[MAX_POWER_OF_TEN];
  if (candidate.digits_known) {
    candidate.length = static_cast<size_t>(
        write_positional(candidate.text, candidate.digits, decimals, false) - candidate.text);
  } else {
    candidate.length = printf_with_c_library(candidate.text, static_cast<double>(magnitude),
                                             {true, false, decimals});
  }
}

/// The neighbour of a candidate one unit away in its last place, up or
/// down; false when there is none below.
bool step_candidate(const Candidate& from, Candidate& to, int decimals, bool up) {
  if (from.digits_known) {
    if (!up && from.digits == 0) return false;
    to.digits = up ? from.digits + 1 : from.digits - 1;
    to.digits_known = true;
    to.length =
        static_cast<size_t>(write_positional(to.text, to.digits, decimals, false) - to.text);
    return true;
  }
  // The same in the text, digit by digit, over the point.
  to = from;
  char* const first = to.text;
  char* c = first + to.length;
  const char carry_from = up ? '9' : '0';
  while (c > first) {
    --c;
    if (*c == '.') continue;
    if (*c != carry_from) {
      *c = static_cast<char>(*c + (up ? 1 : -1));
      return true;
    }
    *c = up ? '0' : '9';
  }
  if (!up) return false;  // all zeros
  std::memmove(first + 1, first, to.length);
  first[0] = '1';
  ++to.length;
  return true;
}

}  // namespace

size_t shortest_fixed(char* out, float value) {
  char* p = out;
  if (std::signbit(value)) *p++ = '-';
  if (std::isnan(value)) return static_cast<size_t>(std::copy_n("nan", 3, p) - out);
  if (std::isinf(value)) return static_cast<size_t>(std::copy_n("inf", 3, p) - out);
  const float magnitude = std::signbit(value) ? -value : value;
  const Binary binary = binary_of(magnitude);
  // Every fixed text of an integral float has as many characters: the
  // nearest is the value itself, written whole.
  if (binary.exponent >= 0) {
    uint64_t whole = 0;
    if (scaled_digits(binary, 0, whole)) {
      return static_cast<size_t>(write_decimal(p, whole) - out);
    }
    return static_cast<size_t>(p - out) +
           printf_with_c_library(p, static_cast<double>(magnitude), {true, false, 0});
  }
  // The fewest decimals that read back; of those, the nearest: the value
  // rounded there, or, when that one falls just outside the values that read
  // back (narrower below a power of two), its neighbour on the other side.
  Candidate candidate;
  Candidate neighbour;
  for (int decimals = 0;; ++decimals) {
    make_candidate(candidate, binary, magnitude, decimals);
    const Candidate* found = nullptr;
    if (reads_back(candidate, decimals, magnitude)) {
      found = &candidate;
    } else {
      for (const bool up : {true, false}) {
        if (step_candidate(candidate, neighbour, decimals, up) &&
            reads_back(neighbour, decimals, magnitude)) {
          found = &neighbour;
          break;
        }
      }
    }
    if (found != nullptr) {
      std::memcpy(p, found->text, found->length);
      return static_cast<size_t>(p - out) + found->length;
    }
  }
}
