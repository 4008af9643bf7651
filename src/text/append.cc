#include "text/append.h"

#include "text/decimal.h"
#include "text/float_text.h"
#include "text/utf8.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
constexpr char HEX_DIGITS_SMALL[] = "0123456789abcdef";

/// Characters that a terminal does not show as a glyph of their own, or that
/// change how the rest of the line is laid out: C0 and C1 controls, DEL, the
/// zero-width characters and the marks and overrides of writing direction.
bool is_shown_as_it_is(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  if (c == 0x00AD || c == 0x061C || c == 0xFEFF) return false;
  if (c >= 0x200B && c <= 0x200F) return false;
  if (c >= 0x2028 && c <= 0x202E) return false;
  if (c >= 0x2060 && c <= 0x206F) return false;
  if (c >= 0xFFF9 && c <= 0xFFFB) return false;
  return true;
}

void append_hex_byte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += HEX_DIGITS[byte >> 4];
  out += HEX_DIGITS[byte & 0x0F];
}

}  // namespace

void append_readable(std::string& out, std::string_view bytes) {
  while (!bytes.empty()) {
    char32_t c = 0;
    const size_t length = decode_utf8(bytes, c);
    if (length > 0 && is_shown_as_it_is(c)) {
      out.append(bytes.substr(0, length));
    } else {
      // A character that is not shown has each of its bytes written out.
      const size_t escaped = length > 0 ? length : 1;
      for (size_t k = 0; k < escaped; ++k)
        append_hex_byte(out, static_cast<unsigned char>(bytes[k]));
    }
    bytes.remove_prefix(length > 0 ? length : 1);
  }
}

// ---- JSON ----------------------------------------------------------------------------

void append_json_string(std::string& out, std::string_view bytes) {
  out += '"';
  while (!bytes.empty()) {
    char32_t c = 0;
    const size_t length = decode_utf8(bytes, c);
    if (length == 0) {
      out += "\\ufffd";  // a byte of no well-formed character
      bytes.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += HEX_DIGITS_SMALL[c >> 4];
      out += HEX_DIGITS_SMALL[c & 0x0F];
    } else if (c == 0x2028 || c == 0x2029) {
      // Valid JSON as they are, but line ends to JavaScript.
      out += c == 0x2028 ? "\\u2028" : "\\u2029";
    } else {
      out.append(bytes.substr(0, length));
    }
    bytes.remove_prefix(length);
  }
  out += '"';
}

// ---- Numbers ---------------------------------------------------------------------------

void append_fixed(std::string& out, double value, int decimals) {
  char text[PRINTF_FLOAT_TEXT_SIZE];
  std::string_view written(text, printf_fixed(text, value, decimals));
  // -0.004 rounds to "-0.00": a zero has no sign.
  if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos) {
    written.remove_prefix(1);
  }
  out.append(written);
}

void append_shortest(std::string& out, float value) {
  char text[PRINTF_FLOAT_TEXT_SIZE];
  out.append(text, shortest_fixed(text, value));
}

void append_integer(std::string& out, int64_t value) {
  char text[DECIMAL_TEXT_SIZE];
  out.append(text, static_cast<size_t>(write_signed_decimal(text, value) - text));
}
