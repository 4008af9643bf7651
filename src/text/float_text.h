#pragma once
// Floats as decimal text, exactly as the C library writes them: the digits
// the screens show under the format state, and the texts of the command
// line. Pure functions writing into a caller's buffer.
//
// Most values the program shows are written the quick way: a float is an
// integer times a power of two, so the digits of a common value (a mass, a
// percentage, a temperature, with up to 17 digits) come from one product or
// one division in 64-bit integers, rounded exactly as printf rounds (to
// nearest, ties to even). Everything else (huge or tiny values, long
// precisions, infinities) goes to snprintf itself. The formatting tests
// compare every text with the C library's.

#include <cstddef>

/// How printf is asked to write a float widened to double: "%.*f" (fixed)
/// or "%.*g" (general), with the "#" flag when `show_point` is set.
struct PrintfStyle {
  bool fixed;
  bool show_point;
  int precision;  // 0 or more; general notation takes 0 as 1, as printf does
};

/// Room for any text printf_float writes with a precision up to
/// PRINTF_MAX_PRECISION: a double's fixed text has at most 309 digits before
/// the point; with the sign, the point and the decimals it fits.
constexpr int PRINTF_MAX_PRECISION = 400;
constexpr size_t PRINTF_FLOAT_TEXT_SIZE = 320 + PRINTF_MAX_PRECISION;

/// Writes what snprintf writes for `value` in `style` (precision at most
/// PRINTF_MAX_PRECISION) into `out` (PRINTF_FLOAT_TEXT_SIZE bytes), without
/// a NUL; returns the length.
size_t printf_float(char* out, float value, PrintfStyle style);

/// The same for a double in fixed notation ("%.*f", decimals from 0 to 20):
/// the quick way when the double holds a float's value, snprintf otherwise.
size_t printf_fixed(char* out, double value, int decimals);

/// The shortest text in fixed notation that reads back as `value`, the
/// nearest to it of those: 1.008, 294, 0.00008988. An integral value is
/// written whole (16777216, 300000006012263202816). What std::to_chars
/// writes in fixed notation without a precision. Returns the length.
size_t shortest_fixed(char* out, float value);
