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
  return {CharacterKind::OTHER, text[0], 1};
}

void open_bracket(OpenBrackets& brackets, After& after, char opening, int32_t position) {
  brackets.closer[brackets.depth] = opening == '(' ? ')' : opening == '[' ? ']' : '}';
  brackets.opened_at[brackets.depth] = position;
  ++brackets.depth;
  after = After::OPEN;
}

Refusal close_bracket(OpenBrackets& brackets, After& after, char closing, int32_t position) {
  if (brackets.depth == 0 || brackets.closer[brackets.depth - 1] != closing) {
    return {RefusalReason::UNBALANCED, position};
  }
  --brackets.depth;
  const bool empty = after == After::OPEN;
  after = After::CLOSE;
  if (empty) return {RefusalReason::EMPTY_GROUP, brackets.opened_at[brackets.depth]};
  return ACCEPTED;
}
