#pragma once
// The rewriting of groups, square brackets and hydrate parts on a text that
// keeps, for each of its bytes, the typed character it came from: a fault met
// in a rewritten text is then shown where it was typed. The analysis and the
// buffer-level expansions of formula.h both rewrite through here.

#include <cstddef>
#include <cstdint>

#include "formula/formula.h"

static_assert(FORMULA_MAX_LENGTH <= UINT8_MAX, "a typed character's position fits in a byte");

struct TracedText {
  char text[FORMULA_MAX_LENGTH + 1];   // NUL-terminated
  uint8_t origin[FORMULA_MAX_LENGTH];  // per byte: its typed character, counted from 1
  size_t length;                       // bytes before the NUL
};

/// Copies `typed` (`length` bytes, at most FORMULA_MAX_LENGTH, no NUL among
/// them) with each byte traced to its character: a well-formed UTF-8
/// sequence is one character, and any other byte is one on its own.
void trace_typed_text(const char* typed, size_t length, TracedText& traced);

/// The reading rule of normalise_formula (formula.h) on a traced text, in
/// place: every byte of the result keeps the typed character it came from.
/// On a refusal the text is left part-way.
Refusal normalise_typed_formula(TracedText& traced);

/// True when the text holds a parenthesis, a square bracket or a hydrate dot
/// (".", "*" or the middle dot's first byte): something to rewrite. Most
/// formulas hold none.
bool needs_rewriting(const char* text);

/// Expands the last group: the last "(" and the first ")" after it, every
/// count inside multiplied by the digits after ")". On a refusal the text is
/// left as it was: UNBALANCED (position 0) when there is no such pair,
/// TOO_LONG (position 0) when a work text or the result would pass
/// FORMULA_MAX_LENGTH, COUNT_TOO_LARGE at a multiplier or count beyond 32 bits
/// or at the multiplier whose product with a count is.
Refusal expand_last_group(TracedText& traced);

/// The whole rewriting the calculators do: the groups must pair up
/// (UNBALANCED at a ")" or "]" that closes nothing or the other kind, at 0
/// for a group left open), square brackets become parentheses, each hydrate
/// part becomes a group multiplied by the digits after its dot (DOT_IN_GROUP
/// at a dot inside a group; BAD_HYDRATE_PART at a part's digits with nothing
/// after them, or at its first character when that is neither a symbol nor a
/// group), and the last group is expanded while one is left, as
/// expand_last_group. On a refusal the text is left part-way.
Refusal rewrite_formula(TracedText& traced);
