/*
 * Decodes, encodes and measures UTF-8 text. decode_utf8 is strict: it refuses overlong forms,
 * surrogates and values past U+10FFFF. character_length only checks that a lead byte is followed
 * by the continuation bytes it announces, so a stray byte counts as one character.
 * append_utf16_as_utf8 pairs surrogates and passes each code point to append_utf8. Both position
 * functions walk a NUL-terminated text from its start through character_length_at, so they agree
 * on where each character begins, and pasted_spelling_at matches a few fixed byte sequences one
 * byte at a time.
 */
#include "text/utf8.h"

size_t decode_utf8(std::string_view bytes, char32_t& code_point) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const size_t length = utf8_sequence_length(lead);
  if (length == 0 || bytes.size() < length) return 0;
  if (length == 1) {
    code_point = lead;
    return 1;
  }
  // By length: the bits of the lead byte that belong to the code point, and
  // the smallest code point the length may carry (below it: an overlong form).
  constexpr char32_t LEAD_BITS[] = {0, 0, 0x1F, 0x0F, 0x07};
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t value = lead & LEAD_BITS[length];
  // Each continuation byte adds six bits below those already read: for E2 82 AC the value is 0x2,
  // then 0x82, then 0x20AC.
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[k]);
    if (!is_utf8_continuation(next)) return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // E0 80 80 passes the lead and continuation tests but decodes to 0, below 0x800, so it is
  // refused as overlong.
  if (value < SMALLEST[length] || surrogate || value > 0x10FFFF) return 0;
  code_point = value;
  return length;
}

void append_utf8(std::string& out, char32_t code_point) {
  const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

size_t append_utf16_as_utf8(std::string& out, std::u16string_view units) {
  constexpr char32_t REPLACEMENT = 0xFFFD;
  const auto is_high = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto is_low = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  size_t i = 0;
  while (i < units.size()) {
    const char16_t unit = units[i];
    if (is_high(unit)) {
      if (i + 1 == units.size()) return i;  // its low half comes with the next units
      const char16_t next = units[i + 1];
      if (is_low(next)) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        append_utf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{next} - 0xDC00));
        i += 2;
        continue;
      }
      // A high half followed by anything but a low half is replaced on its own, and the ++i below
      // leaves that next unit to be read afresh.
      append_utf8(out, REPLACEMENT);
    } else {
      append_utf8(out, is_low(unit) ? REPLACEMENT : char32_t{unit});
    }
    ++i;
  }
  return i;
}

size_t character_length(std::string_view bytes) {
  // Reads bytes[0] unchecked, so the view must not be empty.
  const size_t length = utf8_sequence_length(static_cast<unsigned char>(bytes[0]));
  if (length <= 1 || length > bytes.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    if (!is_utf8_continuation(static_cast<unsigned char>(bytes[k]))) return 1;
  }
  return length;
}

size_t character_length_at(const char* text, size_t p) {
  if (static_cast<unsigned char>(text[p]) < 0x80) return 1;  // ASCII, the NUL included
  // Up to the NUL, and no further than the longest sequence.
  size_t remaining = 1;
  while (remaining < 4 && text[p + remaining] != '\0') ++remaining;
  // The view ends at the NUL, so a sequence cut short by the end of the text counts as one byte.
  return character_length(std::string_view(text + p, remaining));
}

TypedCharacter typed_character_at(const char* text, int32_t position) {
  size_t offset = 0;
  for (int32_t character = 1; text[offset] != '\0'; ++character) {
    const size_t length = character_length_at(text, offset);
    if (character == position) return {offset, length};
    offset += length;
  }
  return {offset, 0};
}

int32_t character_position_at(const char* text, size_t offset) {
  int32_t position = 1;
  // Steps over whole characters, so an offset that falls inside one gives the position of the
  // character after it.
  for (size_t p = 0; p < offset; p += character_length_at(text, p)) ++position;
  return position;
}

PastedSpelling pasted_spelling_at(const char* text) {
  using Kind = PastedSpelling::Kind;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  // Each test stops at the first byte that differs, so none reads past the NUL.
  if (b[0] == 0xC2 && b[1] == 0xB7) return {Kind::HYDRATE_DOT, 0, 2};
  if (b[0] == 0xE2) {
    if (b[1] == 0x82 && b[2] >= 0x80 && b[2] <= 0x89) {
      // E2 82 83 is U+2083, so the digit is '3'.
      return {Kind::SUBSCRIPT_DIGIT, static_cast<char>('0' + (b[2] - 0x80)), 3};
    }
    if ((b[1] == 0x80 && b[2] == 0xA2) || (b[1] == 0x88 && b[2] == 0x99) ||
        (b[1] == 0x8B && b[2] == 0x85)) {
      return {Kind::HYDRATE_DOT, 0, 3};
    }
  }
  return {Kind::NONE, 0, 1};
}
