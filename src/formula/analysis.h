#pragma once
// The chemistry of the calculators as pure functions of a typed text and the
// element table: the analysis of the text into tokens, the molecular mass,
// the composition and its rows, and the check of a word of symbols for the
// element properties screen. Each step says why and where it refuses, so
// that a front end can name the fault; the screens show their one error
// screen for every refusal.
//
// Nothing here allocates: every result lives in a fixed-size record that the
// caller provides or gets back.

#include <cstddef>
#include <cstdint>

#include "data/element_table.h"
#include "formula/formula.h"

// ---- Analysis of a typed text ----------------------------------------------------

/// A text of FORMULA_MAX_LENGTH bytes holds at most one symbol per byte.
constexpr size_t FORMULA_MAX_TOKENS = FORMULA_MAX_LENGTH;

struct FormulaAnalysis {
  Refusal refusal;  // ACCEPTED, or why and where the text was refused
  // What the formula buffer holds afterwards: the typed text when the refusal
  // came before or during the rewriting, the rewritten text otherwise; empty
  // for a text beyond FORMULA_MAX_LENGTH, which the buffer never holds.
  char text[FORMULA_MAX_LENGTH + 1];
  size_t token_count;  // tokens 0 to token_count - 1, all of the text's when accepted
  SymbolToken tokens[FORMULA_MAX_TOKENS];       // in order of appearance in `text`
  int32_t token_positions[FORMULA_MAX_TOKENS];  // the typed character each symbol came from
};

/// Analyses a typed text (NUL-terminated) as both calculator screens read it:
///  1. TOO_LONG (position 0) beyond FORMULA_MAX_LENGTH bytes;
///  2. the parenthesis check: UNBALANCED (position 0) when the numbers of
///     "(" and ")" differ;
///  3. the reading rule (normalise_formula, formula.h): subscript digits,
///     the other hydrate dots and braces rewritten, and every character
///     that is no part of a formula refused (UNEXPECTED_CHARACTER,
///     BAD_START, BAD_HYDRATE_PART, EMPTY_GROUP, UNBALANCED);
///  4. when the text holds a group, a square bracket or a hydrate dot, the
///     whole rewriting: every group, bracket and hydrate part expanded (its
///     refusals: UNBALANCED, DOT_IN_GROUP, BAD_HYDRATE_PART, COUNT_TOO_LARGE,
///     TOO_LONG);
///  5. the first-character check on the rewritten text: BAD_START;
///  6. the scan into tokens: COUNT_TOO_LONG at a count of more than
///     COUNT_MAX_DIGITS digits.
/// The first refusal met ends the analysis. An accepted text has given every
/// character it holds to a symbol, a count, a group or a hydrate part.
void analyse_formula(const char* typed, FormulaAnalysis& analysis);

// ---- Arithmetic --------------------------------------------------------------------

/// Rounds a step formed in double precision to the single precision it is
/// stored in. A value beyond the float range becomes an infinity (a plain
/// conversion would be undefined there; only damaged data files get there).
float round_to_single(double value);

/// The mass of the last record whose symbol equals `symbol`; 0 when none does.
/// A mass of 0 (or -0) means the element cannot be weighed.
float last_matching_mass(const char* symbol, const ElementTable& table);

// ---- Molecular mass ------------------------------------------------------------------

struct MolecularMass {
  float mass;       // g/mol; valid when accepted
  Refusal refusal;  // the analysis's refusal, or one of weighing
};

/// The molecular mass screen's sum over the tokens of an analysis, in order:
/// each token's mass is the last matching record's, its count converted to
/// single precision, and each step mass × count + total is formed in double
/// precision and rounded to single. UNKNOWN_SYMBOL, with the symbol, at the
/// first token without a known mass; NO_MASS (position 0) when the total
/// comes to 0.
MolecularMass molecular_mass_of(const FormulaAnalysis& analysis, const ElementTable& table);

// ---- Composition ---------------------------------------------------------------------

struct Composition {
  float total;      // the molecular mass the percentages divide by; valid when accepted
  Refusal refusal;  // the analysis's refusal, or one of composing
};

/// The composition screen's entries for the tokens of an analysis: one entry
/// in `list` (filled from position 0; the storage is reused, nothing behind
/// the entries is read) for each record that matches a token, with the
/// token's integer count, and the total formed from integer count × the last
/// matching record's mass, each step in double precision rounded to single.
/// The list is then merged, so `list.last` is its last merged entry.
/// Refusals: UNKNOWN_SYMBOL, with the symbol, at the first token without a
/// known mass;
/// TOO_MANY_ENTRIES at the token whose entry finds the list full;
/// SUM_TOO_LARGE (position 0) when an element's merged count passes 32 bits;
/// NO_POSITIVE_TOTAL (position 0) when a row is to be shown and the total is
/// not above 0. The text without tokens is accepted: no rows.
Composition composition_of(const FormulaAnalysis& analysis, const ElementTable& table,
                           CompositionList& list);

/// True when the entry at `position` of a merged list gets a row: a real
/// table position with at least one atom.
bool has_composition_row(const CompositionList& list, int32_t position);

struct CompositionFigures {
  float contribution;  // count × mass, rounded to single precision
  float percentage;    // count × mass × 100 / total, rounded to single precision once
};

/// The two computed columns of a composition row, each formed from left to
/// right in double precision.
CompositionFigures composition_figures(int32_t count, float mass, float total);

// ---- Element properties ------------------------------------------------------------------

/// Whether the element properties screen shows anything for a word rather
/// than its error screen: BAD_START (position 1) when the word begins with a
/// digit or a lower-case letter; UNKNOWN_SYMBOL, with the symbol, when its
/// first symbol (see for_each_symbol) matches no record: once one symbol has matched, later
/// symbols that match nothing are passed over. TOO_LONG (position 0) beyond
/// FORMULA_MAX_LENGTH bytes.
Refusal check_symbol_word(const char* text, const ElementTable& table);
