#pragma once
// The chemistry both front ends share, as pure functions of an analysed
// formula (analyse_formula.h) and the element table: the molecular mass, the
// composition and the figures of its rows, and the check of a word of
// symbols for the element properties screen. Each step says why and where it
// refuses, so that a front end can name the fault; the screens show their
// one error screen for every refusal.
//
// Nothing here allocates: every result lives in a fixed-size record that the
// caller provides or gets back.

#include <cstdint>

#include "data/element_table.h"
#include "formula/analyse_formula.h"
#include "formula/formula.h"
#include "formula/merge.h"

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

/// True when any entry of a merged list gets a row.
bool has_any_composition_row(const CompositionList& list);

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
/// first symbol (see for_each_symbol) matches no record: once one symbol has
/// matched, later symbols that match nothing are passed over. TOO_LONG (position 0) beyond
/// FORMULA_MAX_LENGTH bytes.
Refusal check_symbol_word(const char* text, const ElementTable& table);
