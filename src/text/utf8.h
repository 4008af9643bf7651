#pragma once
// UTF-8 as typed and pasted text holds it: the length of a character from its
// lead byte, the decoding of one character, the character at a position as
// refusals count them, and the spellings of subscript digits and hydrate
// dots that formulas are pasted with. Pure functions, shared by the key
// decoder, the line editor, both formula readers and the command line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Bytes of the UTF-8 sequence that `lead` begins: 1 for ASCII, 2 to 4 for
/// the lead byte of a longer one, 0 for a byte that begins none (a
/// continuation byte, C0 and C1, F5 to FF). RFC 3629.
constexpr size_t utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

/// A byte that continues a sequence: 80 to BF.
constexpr bool is_utf8_continuation(unsigned char octet) { return (octet & 0xC0) == 0x80; }

/// Bytes of the well-formed UTF-8 sequence at the front of `bytes` (1 to 4),
/// with its code point in `code_point`; 0 when the first byte starts none: a
/// stray byte, a sequence cut short, an overlong form, a surrogate, or a code
/// point beyond U+10FFFF.
size_t decode_utf8(std::string_view bytes, char32_t& code_point);

/// Appends `code_point` (at most U+10FFFF, no surrogate) in UTF-8.
void append_utf8(std::string& out, char32_t code_point);

/// Appends UTF-16 `units` (as the Windows console reads them) in UTF-8 and
/// returns how many units it took: all of them, except a high surrogate at
/// the very end, whose low half the next units bring. A surrogate without
/// its other half is written as U+FFFD, the replacement character.
size_t append_utf16_as_utf8(std::string& out, std::u16string_view units);

// ---- Characters as positions count them ----------------------------------------------

/// Bytes of the character at the front of `bytes` (not empty): a lead byte
/// followed by all the continuation bytes it announces is one character,
/// any other byte is one of its own. Looser than decode_utf8, which also
/// refuses overlong forms and surrogates: this only says where a character
/// ends, so that a position counts what the user sees as one.
size_t character_length(std::string_view bytes);

/// The same at text[p] of a NUL-terminated text; never reads past the NUL.
size_t character_length_at(const char* text, size_t p);

/// Where the character at `position` (counted from 1, as refusals count)
/// lies in a NUL-terminated text: its first byte and its length in bytes.
/// Past the end of the text, or for a position below 1: the NUL at the end,
/// length 0.
struct TypedCharacter {
  size_t offset;
  size_t length;
};
TypedCharacter typed_character_at(const char* text, int32_t position);

/// The position (counted from 1) of the character that starts at byte
/// `offset` of a NUL-terminated text, `offset` at most its length.
int32_t character_position_at(const char* text, size_t offset);

// ---- Pasted spellings ---------------------------------------------------------------

/// The hydrate dot most often pasted, U+00B7 MIDDLE DOT.
inline constexpr std::string_view MIDDLE_DOT = "\xC2\xB7";

/// What a pasted character stands for in a formula: the subscript digits
/// U+2080 to U+2089 for the digits, and the middle dot U+00B7, the bullet
/// U+2022, the bullet operator U+2219 and the dot operator U+22C5 for the
/// hydrate dot.
struct PastedSpelling {
  enum class Kind : uint8_t { NONE, SUBSCRIPT_DIGIT, HYDRATE_DOT };
  Kind kind;
  char digit;    // SUBSCRIPT_DIGIT: '0' to '9'
  size_t bytes;  // of the spelling; NONE: 1
};

/// The spelling at the front of a NUL-terminated `text`; reads no further
/// than the first byte that differs from every spelling, so never past the
/// NUL.
PastedSpelling pasted_spelling_at(const char* text);
