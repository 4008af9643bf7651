#pragma once
// The step-by-step reference, first step: the reading rule on its own. The
// program does not run it; the one-pass reader (analyse_formula.h) reads
// the same rule along with everything else, and the tests and the formula
// fuzz target hold it to this. Together with stepwise_expansion.h and
// stepwise_scan.h it states the analysis of a formula one step at a time,
// the way the rules were first written.
//
// The reference works on a text that keeps, for each of its bytes, the typed
// character it came from: a fault met in a rewritten text is then shown
// where it was typed.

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
/// them) with each byte traced to its character (text/utf8.h).
void trace_typed_text(const char* typed, size_t length, TracedText& traced);

/// Traces the buffer's text; false when the buffer holds no NUL.
bool trace_buffer(const FormulaBuffer& buffer, TracedText& traced);

/// Copies the text (without its origins) into the buffer.
void store_traced_text(const TracedText& traced, FormulaBuffer& buffer);

/// The reading rule, on a traced text, in place: every byte of the result
/// keeps the typed character it came from. It rewrites what students paste:
/// subscript digits become digits, the hydrate dots "\u00B7", "\u2022",
/// "\u2219" and "\u22C5" become ".", braces become parentheses. And it
/// refuses every character that the later steps would pass over, so that
/// nothing typed is silently ignored:
///  - UNEXPECTED_CHARACTER at a character that belongs to no formula, at a
///    small letter that continues no symbol (a symbol is a capital and up to
///    two small letters), at digits right after an opening bracket;
///  - BAD_START at a digit or small letter first; BAD_HYDRATE_PART at a small
///    letter that begins a hydrate part;
///  - EMPTY_GROUP at the opening of a group with nothing in it, and
///    ROMAN_NUMERAL there for an oxidation state, "(II)" with no count;
///  - ZERO_COUNT and LEADING_ZERO at a count or a multiplier that is 0 or
///    begins with 0;
///  - STRAY_CLOSING_BRACKET and WRONG_CLOSING_BRACKET at a closing bracket
///    that closes nothing or another kind ("(", "[" and "{" each close with
///    their own kind), UNCLOSED_BRACKET at the innermost bracket left open.
/// Dots inside groups, and hydrate parts of digits alone, are left to the
/// expansion, which refuses them. On a refusal the text is left part-way.
Refusal normalise_typed_formula(TracedText& traced);

/// The same on the formula buffer: on a refusal the buffer is left as it
/// was; TOO_LONG (position 0) when it holds no NUL.
Refusal normalise_formula(FormulaBuffer& buffer);
