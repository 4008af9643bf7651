#pragma once
// The reading rule, which both readings of a formula go by: what each
// character a formula is written with stands for, and what may follow what.
// The one-pass reader (analyse_formula.h) and the step-by-step reference
// (stepwise_reading.h) take every character through here, so that each rule
// is written once; what they record and rewrite on the way is their own, and
// the tests and the formula fuzz target compare that.
//
// A formula is symbols (a capital and up to two small letters), each with a
// count of digits, groups in "()", "[]" or "{}" with a count after them, and
// hydrate parts after a dot with a multiplier before them; a count or a
// multiplier never begins with 0, and a group is never an oxidation state
// ("(II)" with no count). Every other character, and every character where
// no formula has one, is refused where it stands.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formula/formula.h"

/// What a character of a formula stands for. CAPITAL, SMALL and DIGIT come
/// first: a text of those alone is plain, with nothing to rewrite.
enum class CharacterKind : uint8_t {
  CAPITAL,  // starts a symbol
  SMALL,    // may continue one
  DIGIT,    // 0 to 9, or a subscript digit
  OPEN,     // "(", "[" or "{"
  CLOSE,    // ")", "]" or "}"
  DOT,      // a hydrate dot in any of its spellings
  OTHER,    // no part of a formula
  PASTED,   // kind_of_byte only: a byte from 80 to FF, which may begin a pasted spelling
};

namespace reading_rule_detail {
constexpr CharacterKind kind_of(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return CharacterKind::CAPITAL;
  if (c >= 'a' && c <= 'z') return CharacterKind::SMALL;
  if (c >= '0' && c <= '9') return CharacterKind::DIGIT;
  if (c == '(' || c == '[' || c == '{') return CharacterKind::OPEN;
  if (c == ')' || c == ']' || c == '}') return CharacterKind::CLOSE;
  if (c == '.' || c == '*') return CharacterKind::DOT;
  if (c >= 0x80) return CharacterKind::PASTED;
  return CharacterKind::OTHER;
}
struct KindTable {
  CharacterKind kinds[256];
  constexpr KindTable() : kinds() {
    for (int c = 0; c < 256; ++c) kinds[c] = kind_of(static_cast<unsigned char>(c));
  }
};
inline constexpr KindTable KINDS;
}  // namespace reading_rule_detail

/// The kind of one byte as it stands. Inline, from a table: both readers ask
/// it of nearly every byte.
inline CharacterKind kind_of_byte(char c) {
  return reading_rule_detail::KINDS.kinds[static_cast<unsigned char>(c)];
}

/// A character of a typed formula: its kind (never PASTED), the ASCII byte
/// it stands for once rewritten (braces as parentheses, a subscript digit as
/// its digit, a pasted hydrate dot as "."), and its length in bytes.
struct FormulaCharacter {
  CharacterKind kind;
  char rewritten;
  size_t bytes;  // OTHER: 1, the character's first byte
};

/// A pasted spelling (text/utf8.h) at the front of `text`, or OTHER.
FormulaCharacter pasted_character_at(const char* text);

/// The character at text[p]; never reads past the NUL.
inline FormulaCharacter formula_character_at(const char* text, size_t p) {
  const char c = text[p];
  switch (kind_of_byte(c)) {
    case CharacterKind::PASTED:
      return pasted_character_at(text + p);
    case CharacterKind::OPEN:
      return {CharacterKind::OPEN, c == '{' ? '(' : c, 1};
    case CharacterKind::CLOSE:
      return {CharacterKind::CLOSE, c == '}' ? ')' : c, 1};
    default:
      return {kind_of_byte(c), c, 1};
  }
}

// ---- What may follow what -----------------------------------------------------------

/// What the character before stood for, as a text is read from its start.
enum class After {
  START,       // nothing yet
  CAPITAL,     // a symbol's capital
  ONE_SMALL,   // a symbol's capital and one small letter
  TWO_SMALL,   // a symbol's capital and two small letters: the longest symbol
  COUNT,       // the digits after a symbol or a group
  OPEN,        // an opening bracket
  CLOSE,       // a closing bracket
  DOT,         // a hydrate dot
  MULTIPLIER,  // the digits after a hydrate dot
};

/// A small letter at `position`: it continues a symbol, or it stands where
/// no formula has one (BAD_START first, BAD_HYDRATE_PART at the start of a
/// hydrate part, UNEXPECTED_CHARACTER elsewhere). Moves `after` on.
inline Refusal take_small_letter(After& after, int32_t position) {
  switch (after) {
    case After::CAPITAL:
      after = After::ONE_SMALL;
      return ACCEPTED;
    case After::ONE_SMALL:
      after = After::TWO_SMALL;
      return ACCEPTED;
    case After::START:
      return {RefusalReason::BAD_START, position};
    case After::DOT:
    case After::MULTIPLIER:
      return {RefusalReason::BAD_HYDRATE_PART, position};
    default:
      return {RefusalReason::UNEXPECTED_CHARACTER, position};
  }
}

/// The first digit of a count or a multiplier, `digit`, is never 0: a count
/// of 0 drops its element, and a 0 in front of more digits is most often
/// the letter O typed as a digit (C02 for CO2). ZERO_COUNT or LEADING_ZERO
/// at the 0, as `digit_follows` tells.
inline Refusal take_first_digit(char digit, bool digit_follows, int32_t position) {
  if (digit != '0') return ACCEPTED;
  return {digit_follows ? RefusalReason::LEADING_ZERO : RefusalReason::ZERO_COUNT, position};
}

/// A digit, `digit` once rewritten, at `position`: a count after a symbol or
/// a group, a multiplier after a hydrate dot, and nothing anywhere else
/// (BAD_START first, UNEXPECTED_CHARACTER elsewhere); a count or a
/// multiplier never begins with 0 (take_first_digit). `digit_follows`: the
/// character after it is a digit too. Moves `after` on.
inline Refusal take_digit(After& after, char digit, bool digit_follows, int32_t position) {
  switch (after) {
    case After::CAPITAL:
    case After::ONE_SMALL:
    case After::TWO_SMALL:
    case After::CLOSE:
      after = After::COUNT;
      return take_first_digit(digit, digit_follows, position);
    case After::COUNT:
      return ACCEPTED;
    case After::DOT:
      after = After::MULTIPLIER;
      return take_first_digit(digit, digit_follows, position);
    case After::MULTIPLIER:
      return ACCEPTED;
    case After::START:
      return {RefusalReason::BAD_START, position};
    default:
      return {RefusalReason::UNEXPECTED_CHARACTER, position};
  }
}

/// The brackets open at a point of the text, innermost last.
struct OpenBrackets {
  char closer[FORMULA_MAX_LENGTH];        // the closing character each expects, as typed
  int32_t opened_at[FORMULA_MAX_LENGTH];  // the typed character that opened it
  size_t content_at[FORMULA_MAX_LENGTH];  // the byte after it, in the text the reader keeps
  size_t depth = 0;
};

/// An opening bracket, as typed, at `position`; what the group holds starts
/// at byte `content_at` of the text the reader keeps. "(", "[" and "{" each
/// close with their own kind. `after` becomes OPEN.
void open_bracket(OpenBrackets& brackets, After& after, char opening, int32_t position,
                  size_t content_at);

/// A closing bracket, as typed, at `position`. `kept` is the text the reader
/// keeps up to the bracket, from which the group's content is taken;
/// `count_follows`: a digit comes next. Refused: STRAY_CLOSING_BRACKET when
/// it closes nothing, WRONG_CLOSING_BRACKET when another kind is open (with
/// the position of that one); at the opening bracket, EMPTY_GROUP for a
/// group with nothing in it and ROMAN_NUMERAL for an oxidation state (I to
/// VIII alone in the brackets, no count after them: Cu(II)SO4), which would
/// otherwise weigh as iodine and vanadium. `after` becomes CLOSE.
Refusal close_bracket(OpenBrackets& brackets, After& after, char closing, int32_t position,
                      std::string_view kept, bool count_follows);

/// The text's brackets alone, from its start: the first closing bracket that
/// closes nothing or another kind, or at the end the innermost bracket left
/// open (UNCLOSED_BRACKET at it); ACCEPTED when every bracket pairs up.
/// `length` bytes, positions counted in characters (text/utf8.h). Both
/// readers ask it first when the numbers of "(" and ")" differ, so that such
/// a text is refused for its brackets whatever else it holds.
Refusal first_bracket_fault(const char* text, size_t length);
