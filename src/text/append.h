#pragma once
// Text appended to a string as the command line writes it: arguments made
// readable for an error line, JSON strings, and numbers in plain decimal
// notation. Pure functions.

#include <cstdint>
#include <string>
#include <string_view>

/// Appends `bytes` as an error line shows them: printable ASCII and the
/// UTF-8 characters a terminal prints as they are; every other byte (control
/// characters, stray bytes, characters that change the layout of a line) as
/// \xNN with capital hexadecimal digits.
void append_readable(std::string& out, std::string_view bytes);

/// Appends `bytes` as a JSON string, quotes included: '"' and '\' escaped,
/// control characters and DEL as \u00XX, U+2028 and U+2029 as \u2028 and
/// \u2029, well-formed UTF-8 as it is, and each byte of anything else as
/// U+FFFD, the replacement character, so that the document is always
/// valid UTF-8.
void append_json_string(std::string& out, std::string_view bytes);

/// Appends `value` in fixed notation with `decimals` digits after the point,
/// rounded to nearest; a value that rounds to zero has no minus sign.
void append_fixed(std::string& out, double value, int decimals);

/// Appends the shortest fixed-notation text that reads back as `value`:
/// 1.008, 294, 0.00008988.
void append_shortest(std::string& out, float value);

void append_integer(std::string& out, int64_t value);
