#pragma once
// The step-by-step reference, second step: parenthesised groups, square
// brackets and hydrate parts rewritten into plain text, the last group again
// and again. The program does not run it; the one-pass reader
// (analyse_formula.h) expands each group once, and the tests and the formula
// fuzz target hold it to this.

#include "formula/formula.h"
#include "formula/stepwise_reading.h"

/// 1: the numbers of "(" and ")" differ; 2: no parenthesis; 3: equal, not 0.
int check_parentheses(const char* text);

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

/// The whole rewriting: the groups must pair up (UNBALANCED at a ")" or "]"
/// that closes nothing or the other kind, at 0 for a group left open),
/// square brackets become parentheses, each hydrate part becomes a group
/// multiplied by the digits after its dot (DOT_IN_GROUP at a dot inside a
/// group; BAD_HYDRATE_PART at a part's digits with nothing after them, or at
/// its first character when that is neither a symbol nor a group), and the
/// last group is expanded while one is left, as expand_last_group. On a
/// refusal the text is left part-way.
Refusal rewrite_formula(TracedText& traced);

/// expand_last_group on the formula buffer. Returns false, leaving the
/// buffer as it was, when there is no pair of parentheses, when a work text
/// or the result would exceed FORMULA_MAX_LENGTH, or when a multiplier or a
/// product leaves the 32-bit signed range.
bool expand_group(FormulaBuffer& buffer);

/// rewrite_formula on the formula buffer, for every text, with or without
/// parentheses: square brackets become parentheses, each hydrate dot ("." or
/// "*" or the UTF-8 middle dot, outside every group) starts a group
/// multiplied by the digits after it, and then the last group is expanded
/// while a parenthesis remains. A hydrate part with nothing in it (a dot at
/// the end, two dots in a row) adds nothing. Returns false (the input is to
/// be refused), leaving the buffer as it was, when the parentheses and
/// brackets cannot be paired (")(", "[Fe(CN)6)"), a dot stands inside a
/// group, a dot's digits have nothing after them to multiply, a hydrate part
/// begins with neither a symbol nor a group, or any rewriting fails as
/// expand_group does.
bool expand_formula(FormulaBuffer& buffer);
