#pragma once
// The figures of the amount calculations: a value in its column's unit and
// the text it is written as. A figure given in its column's unit keeps the
// number as typed; every other figure is computed and written with four
// significant digits, as printf's "%#.4g" writes it (0.1711, 0.05000,
// 1.030e+23, 100.0).

#include <cstddef>
#include <string>
#include <string_view>

/// Room for any double written as "%#.4g": "-1.234e+308" takes 11 bytes.
constexpr size_t FIGURE_TEXT_SIZE = 16;

/// Writes what snprintf writes for `value` with "%#.4g" into `out`
/// (FIGURE_TEXT_SIZE bytes), without a NUL; returns the length. The digits
/// are the exact value's, rounded to nearest with ties to even, as the C
/// library rounds; infinities and NaNs are written "inf" and "nan", with a
/// minus sign when the sign bit is set. As the GNU C library does, a value
/// from 9999.5 up to 10000 is written "1.e+04": rounded out of the fixed
/// form that had no decimals, it keeps none.
size_t write_figure(char* out, double value);

/// The same as a string.
std::string figure_text(double value);

struct Figure {
  double value;      // in the column's unit
  std::string text;  // what is written: the typed number, or "%#.4g" of the value
  bool as_typed;     // the text is the number as typed
};

/// A computed figure: its text is "%#.4g" of the value.
Figure computed_figure(double value);

/// A figure given in its column's unit: written as typed.
Figure typed_figure(double value, std::string_view typed);
