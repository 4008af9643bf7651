// The reading rule: what students type and paste is rewritten into the
// characters the expansion and the scanner know, and every character that
// they would pass over is refused where it was typed, so that no formula is
// weighed with part of it silently left out.

#include <cstring>

#include "formula/formula.h"
#include "formula/traced_text.h"
#include "text/utf8.h"

namespace {

// ---- Characters of a typed formula --------------------------------------------------

enum class CharacterKind {
  CAPITAL,  // starts a symbol
  SMALL,    // may continue one
  DIGIT,    // 0 to 9, or a subscript digit
  OPEN,     // "(", "[" or "{"
  CLOSE,    // ")", "]" or "}"
  DOT,      // a hydrate dot in any of its spellings
  OTHER,    // no part of a formula
};

struct FormulaCharacter {
  CharacterKind kind;
  char rewritten;  // the ASCII byte it stands for in the rewritten text
  size_t bytes;    // bytes it takes in the typed text; OTHER: 1, the character's first byte
};

/// A subscript digit or a hydrate dot as pasted, or no part of a formula.
FormulaCharacter multi_byte_character_at(const char* text, size_t p) {
  const PastedSpelling spelling = pasted_spelling_at(text + p);
  switch (spelling.kind) {
    case PastedSpelling::Kind::SUBSCRIPT_DIGIT:
      return {CharacterKind::DIGIT, spelling.digit, spelling.bytes};
    case PastedSpelling::Kind::HYDRATE_DOT:
      return {CharacterKind::DOT, '.', spelling.bytes};
    case PastedSpelling::Kind::NONE:
      break;
  }
  return {CharacterKind::OTHER, text[p], 1};
}

FormulaCharacter character_at(const char* text, size_t p) {
  const char c = text[p];
  if (is_upper(c)) return {CharacterKind::CAPITAL, c, 1};
  if (is_lower(c)) return {CharacterKind::SMALL, c, 1};
  if (is_digit(c)) return {CharacterKind::DIGIT, c, 1};
  switch (c) {
    case '(':
    case '[':
      return {CharacterKind::OPEN, c, 1};
    case '{':
      return {CharacterKind::OPEN, '(', 1};
    case ')':
    case ']':
      return {CharacterKind::CLOSE, c, 1};
    case '}':
      return {CharacterKind::CLOSE, ')', 1};
    case '.':
    case '*':
      return {CharacterKind::DOT, c, 1};
    default:
      break;
  }
  if (static_cast<unsigned char>(c) >= 0x80) return multi_byte_character_at(text, p);
  return {CharacterKind::OTHER, c, 1};
}

// ---- What may follow what ---------------------------------------------------------------

/// What the character before stood for.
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

/// The groups open at a point of the text, each with the closing character
/// its kind expects (as typed) and where it was opened.
struct OpenGroups {
  char closer[FORMULA_MAX_LENGTH];
  int32_t opened_at[FORMULA_MAX_LENGTH];
  size_t depth = 0;
};

char closer_of(char typed_opening) {
  if (typed_opening == '(') return ')';
  if (typed_opening == '[') return ']';
  return '}';
}

Refusal refuse(RefusalReason reason, int32_t position) { return {reason, position}; }

/// A small letter: it continues a symbol, or it stands where no formula has one.
Refusal check_small_letter(After& after, int32_t position) {
  switch (after) {
    case After::CAPITAL:
      after = After::ONE_SMALL;
      return ACCEPTED;
    case After::ONE_SMALL:
      after = After::TWO_SMALL;
      return ACCEPTED;
    case After::START:
      return refuse(RefusalReason::BAD_START, position);
    case After::DOT:
    case After::MULTIPLIER:
      return refuse(RefusalReason::BAD_HYDRATE_PART, position);
    default:
      return refuse(RefusalReason::UNEXPECTED_CHARACTER, position);
  }
}

/// A digit: a count after a symbol or a group, a multiplier after a hydrate
/// dot, and nothing anywhere else.
Refusal check_digit(After& after, int32_t position) {
  switch (after) {
    case After::CAPITAL:
    case After::ONE_SMALL:
    case After::TWO_SMALL:
    case After::CLOSE:
    case After::COUNT:
      after = After::COUNT;
      return ACCEPTED;
    case After::DOT:
    case After::MULTIPLIER:
      after = After::MULTIPLIER;
      return ACCEPTED;
    case After::START:
      return refuse(RefusalReason::BAD_START, position);
    default:
      return refuse(RefusalReason::UNEXPECTED_CHARACTER, position);
  }
}

Refusal check_closing(OpenGroups& groups, After after, char typed, int32_t position) {
  if (groups.depth == 0 || groups.closer[groups.depth - 1] != typed) {
    return refuse(RefusalReason::UNBALANCED, position);
  }
  --groups.depth;
  if (after == After::OPEN)
    return refuse(RefusalReason::EMPTY_GROUP, groups.opened_at[groups.depth]);
  return ACCEPTED;
}

}  // namespace

Refusal normalise_typed_formula(TracedText& traced) {
  OpenGroups groups;
  After after = After::START;
  size_t kept = 0;  // bytes of the rewritten text so far, never ahead of p
  for (size_t p = 0; p < traced.length;) {
    const FormulaCharacter character = character_at(traced.text, p);
    const int32_t position = traced.origin[p];
    Refusal refusal = ACCEPTED;
    switch (character.kind) {
      case CharacterKind::CAPITAL:
        after = After::CAPITAL;
        break;
      case CharacterKind::SMALL:
        refusal = check_small_letter(after, position);
        break;
      case CharacterKind::DIGIT:
        refusal = check_digit(after, position);
        break;
      case CharacterKind::OPEN:
        groups.closer[groups.depth] = closer_of(traced.text[p]);
        groups.opened_at[groups.depth] = position;
        ++groups.depth;
        after = After::OPEN;
        break;
      case CharacterKind::CLOSE:
        refusal = check_closing(groups, after, traced.text[p], position);
        after = After::CLOSE;
        break;
      case CharacterKind::DOT:
        after = After::DOT;
        break;
      case CharacterKind::OTHER:
        refusal = refuse(RefusalReason::UNEXPECTED_CHARACTER, position);
        break;
    }
    if (refused(refusal)) return refusal;
    traced.text[kept] = character.rewritten;
    traced.origin[kept] = traced.origin[p];
    ++kept;
    p += character.bytes;
  }
  if (groups.depth > 0) return refuse(RefusalReason::UNBALANCED, 0);
  traced.text[kept] = '\0';
  traced.length = kept;
  return ACCEPTED;
}

Refusal normalise_formula(FormulaBuffer& buffer) {
  const void* nul = std::memchr(buffer.text, '\0', sizeof buffer.text);
  if (nul == nullptr) return refuse(RefusalReason::TOO_LONG, 0);
  const auto length = static_cast<size_t>(static_cast<const char*>(nul) - buffer.text);
  TracedText traced;
  trace_typed_text(buffer.text, length, traced);
  const Refusal refusal = normalise_typed_formula(traced);
  if (!refused(refusal)) std::memcpy(buffer.text, traced.text, traced.length + 1);
  return refusal;
}
