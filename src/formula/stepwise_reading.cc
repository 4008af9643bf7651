#include "formula/stepwise_reading.h"

#include <cstring>
#include <string_view>

#include "formula/reading_rule.h"
#include "text/utf8.h"

// ---- Traced texts ------------------------------------------------------------------

void trace_typed_text(const char* typed, size_t length, TracedText& traced) {
  std::memcpy(traced.text, typed, length);
  traced.text[length] = '\0';
  traced.length = length;
  const auto* bytes = reinterpret_cast<const unsigned char*>(typed);
  uint8_t character = 0;
  size_t p = 0;
  while (p < length) {
    if (bytes[p] < 0x80) {  // ASCII, nearly every byte of a formula
      traced.origin[p++] = ++character;
      continue;
    }
    const size_t bytes_in_character = character_length(std::string_view(typed + p, length - p));
    ++character;
    for (size_t k = 0; k < bytes_in_character; ++k) traced.origin[p + k] = character;
    p += bytes_in_character;
  }
}

bool trace_buffer(const FormulaBuffer& buffer, TracedText& traced) {
  const void* nul = std::memchr(buffer.text, '\0', sizeof buffer.text);
  if (nul == nullptr) return false;
  const auto length = static_cast<size_t>(static_cast<const char*>(nul) - buffer.text);
  trace_typed_text(buffer.text, length, traced);
  return true;
}

void store_traced_text(const TracedText& traced, FormulaBuffer& buffer) {
  std::memcpy(buffer.text, traced.text, traced.length + 1);
}

// ---- The reading rule ----------------------------------------------------------------
//
// What students type and paste is rewritten into the characters the
// expansion and the scanner know, and every character that they would pass
// over is refused where it was typed (formula/reading_rule.h), so that no
// formula is weighed with part of it silently left out.

namespace {

Refusal refuse(RefusalReason reason, int32_t position) { return {reason, position}; }

/// Whether a digit (or a subscript digit) stands at byte `p` of the text as
/// typed, which this step has not rewritten yet.
bool digit_at(const TracedText& traced, size_t p) {
  return p < traced.length && formula_character_at(traced.text, p).kind == CharacterKind::DIGIT;
}

}  // namespace

Refusal normalise_typed_formula(TracedText& traced) {
  OpenBrackets brackets;
  After after = After::START;
  size_t kept = 0;  // bytes of the rewritten text so far, never ahead of p
  for (size_t p = 0; p < traced.length;) {
    const FormulaCharacter character = formula_character_at(traced.text, p);
    const int32_t position = traced.origin[p];
    Refusal refusal = ACCEPTED;
    switch (character.kind) {
      case CharacterKind::CAPITAL:
        after = After::CAPITAL;
        break;
      case CharacterKind::SMALL:
        refusal = take_small_letter(after, position);
        break;
      case CharacterKind::DIGIT:
        refusal =
            take_digit(after, character.rewritten, digit_at(traced, p + character.bytes), position);
        break;
      case CharacterKind::OPEN:
        open_bracket(brackets, after, traced.text[p], position, kept + 1);
        break;
      case CharacterKind::CLOSE:
        // The group's content is what this step has kept of it so far.
        refusal = close_bracket(brackets, after, traced.text[p], position,
                                std::string_view(traced.text, kept), digit_at(traced, p + 1));
        break;
      case CharacterKind::DOT:
        after = After::DOT;
        break;
      case CharacterKind::OTHER:
      case CharacterKind::PASTED:
        refusal = refuse(RefusalReason::UNEXPECTED_CHARACTER, position);
        break;
    }
    if (refused(refusal)) return refusal;
    traced.text[kept] = character.rewritten;
    traced.origin[kept] = traced.origin[p];
    ++kept;
    p += character.bytes;
  }
  if (brackets.depth > 0) {
    return refuse(RefusalReason::UNCLOSED_BRACKET, brackets.opened_at[brackets.depth - 1]);
  }
  traced.text[kept] = '\0';
  traced.length = kept;
  return ACCEPTED;
}

Refusal normalise_formula(FormulaBuffer& buffer) {
  TracedText traced;
  if (!trace_buffer(buffer, traced)) return refuse(RefusalReason::TOO_LONG, 0);
  const Refusal refusal = normalise_typed_formula(traced);
  if (!refused(refusal)) store_traced_text(traced, buffer);
  return refusal;
}
