/*
 * Tracks the brackets of a typed formula and reads pasted multi-byte spellings as formula
 * characters. An OpenBrackets stack holds, for each open group, the closer its opening expects,
 * where it was opened and where its content starts in the kept text. open_bracket pushes, and
 * close_bracket pops after checking the pair. close_bracket also refuses an empty group, and a
 * group holding only a Roman numeral with no count after it. first_bracket_fault runs the same
 * pairing over raw text, with no kept text, and reports the first fault.
 */
#include "formula/reading_rule.h"

#include "text/utf8.h"

FormulaCharacter pasted_character_at(const char* text) {
  const PastedSpelling spelling = pasted_spelling_at(text);
  switch (spelling.kind) {
    case PastedSpelling::Kind::SUBSCRIPT_DIGIT:
      return {CharacterKind::DIGIT, spelling.digit, spelling.bytes};
    case PastedSpelling::Kind::HYDRATE_DOT:
      return {CharacterKind::DOT, '.', spelling.bytes};
    case PastedSpelling::Kind::NONE:
      break;
  }
  // An unrecognised character is OTHER and takes only its first byte, so the caller refuses it
  // where it starts.
  return {CharacterKind::OTHER, text[0], 1};
}

namespace {

void push_bracket(OpenBrackets& brackets, char opening, int32_t position) {
  // Any opening other than '(' or '[' expects '}'.
  brackets.closer[brackets.depth] = opening == '(' ? ')' : opening == '[' ? ']' : '}';
  brackets.opened_at[brackets.depth] = position;
  ++brackets.depth;
}

/// A closing bracket, as typed, at `position` that closes nothing or
/// another kind than the innermost open one; ACCEPTED when it closes that.
Refusal pairing_fault(const OpenBrackets& brackets, char closing, int32_t position) {
  if (brackets.depth == 0) return {RefusalReason::STRAY_CLOSING_BRACKET, position};
  if (brackets.closer[brackets.depth - 1] == closing) return ACCEPTED;
  Refusal refusal = {RefusalReason::WRONG_CLOSING_BRACKET, position};
  refusal.opening = brackets.opened_at[brackets.depth - 1];
  return refusal;
}

/// I to VIII, as oxidation states are written.
bool is_roman_numeral(std::string_view text) {
  constexpr std::string_view NUMERALS[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
  for (std::string_view numeral : NUMERALS) {
    if (text == numeral) return true;
  }
  return false;
}

}  // namespace

void open_bracket(OpenBrackets& brackets, After& after, char opening, int32_t position,
                  size_t content_at) {
  // This is stored at the index push_bracket is about to fill, so close_bracket reads it back at
  // the same index after it decrements depth.
  brackets.content_at[brackets.depth] = content_at;
  push_bracket(brackets, opening, position);
  after = After::OPEN;
}

Refusal close_bracket(OpenBrackets& brackets, After& after, char closing, int32_t position,
                      std::string_view kept, bool count_follows) {
  const Refusal fault = pairing_fault(brackets, closing, position);
  if (refused(fault)) return fault;
  --brackets.depth;
  // This is taken before `after` is overwritten, because an OPEN state just before the closer
  // means nothing stood inside.
  const bool empty = after == After::OPEN;
  after = After::CLOSE;
  const int32_t opened_at = brackets.opened_at[brackets.depth];
  if (empty) return {RefusalReason::EMPTY_GROUP, opened_at};
  // For "Fe(III)" with no count after it, the content "III" is a numeral, so it is refused at the
  // opening bracket. "(I)2" is accepted.
  if (!count_follows && is_roman_numeral(kept.substr(brackets.content_at[brackets.depth]))) {
    return {RefusalReason::ROMAN_NUMERAL, opened_at};
  }
  return ACCEPTED;
}

Refusal first_bracket_fault(const char* text, size_t length) {
  OpenBrackets brackets;
  int32_t position = 0;
  for (size_t p = 0; p < length;) {
    // Positions count characters, not bytes. In "₂)" the ")" is at 2, though the subscript takes
    // several bytes.
    ++position;
    const char c = text[p];
    const CharacterKind kind = kind_of_byte(c);
    if (kind == CharacterKind::OPEN) {
      push_bracket(brackets, c, position);
    } else if (kind == CharacterKind::CLOSE) {
      const Refusal fault = pairing_fault(brackets, c, position);
      if (refused(fault)) return fault;
      --brackets.depth;
    }
    p += static_cast<unsigned char>(c) < 0x80
             ? 1
             : character_length(std::string_view(text + p, length - p));
  }
  if (brackets.depth > 0) {
    // Only the innermost unclosed bracket is reported.
    return {RefusalReason::UNCLOSED_BRACKET, brackets.opened_at[brackets.depth - 1]};
  }
  return ACCEPTED;
}
