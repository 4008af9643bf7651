#pragma once
// The answers of the command line, one per argument, as text in the plain
// layout or as a JSON object, or why the argument has none. Pure: the caller
// writes the text and decides the exit status.
//
// Plain layouts, every field separated by a tab, every line ended by "\n":
//   mass          FORMULA  MASS
//   composition   FORMULA  MASS, then per element in order of first
//                 appearance: SYMBOL NUMBER NAME ATOMS ATOMIC-MASS
//                 CONTRIBUTION PERCENTAGE
//   element       NUMBER SYMBOL NAME MASS MELT-K MELT-C BOIL-K BOIL-C GROUP
//                 PERIOD DENSITY
//   list          NUMBER SYMBOL NAME MASS
// MASS and CONTRIBUTION in g/mol with 3 decimals, PERCENTAGE with 2, each the
// correctly rounded value of the exact one, computed from the masses as the
// data file writes them (formula/exact_chemistry.h); the temperatures in
// degrees Celsius with 2; ATOMIC-MASS as the data file writes it without
// trailing zeros; the other values of the data (kelvins, densities in g/cm3)
// as the shortest text that reads back as the value; "unknown" where the
// data have no value; GROUP a number, or lanthanoid or actinoid. JSON
// carries the same numbers, written the same way, with null for "unknown",
// and after a formula its charge (0 for none) and its state symbol ("aq",
// null for none).
//
// A formula is read as analyse_species reads it (formula/analyse_formula.h):
// FORMULA is the text as typed, charge and state symbol included, and MASS
// that of its atoms.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/checked_data.h"
#include "data/element_table.h"
#include "formula/analyse_formula.h"
#include "formula/exact_chemistry.h"
#include "formula/formula.h"

enum class Layout { PLAIN, JSON };

/// Why an argument has no answer: the reason in words, and the character of
/// the argument to blame, counted from 1; 0 when no one character is.
struct Refused {
  std::string reason;
  int32_t position = 0;
};

/// The work space of the formula commands, reused from one formula to the
/// next: large, so the caller keeps it off the stack.
struct FormulaWork {
  FormulaAnalysis analysis;
  ExactComposition composition;
};

/// Each appends the answer for one argument to `out` and returns true, or
/// returns false with `refused` filled and `out` unchanged.
bool answer_mass(const char* formula, const CheckedData& data, Layout layout, FormulaWork& work,
                 std::string& out, Refused& refused);
bool answer_composition(const char* formula, const CheckedData& data, Layout layout,
                        FormulaWork& work, std::string& out, Refused& refused);
bool answer_element(const char* key, const CheckedData& data, Layout layout, std::string& out,
                    Refused& refused);

/// The list's line, or JSON object, for the record at `position`.
void answer_list_entry(const CheckedData& data, int32_t position, Layout layout, std::string& out);

/// The position of the record that `key` names: an atomic number (26), a
/// symbol as written (Fe), or a name in any case of its ASCII letters (iron,
/// IRON), the accepted spellings aluminum, cesium and sulphur included
/// (data/element_names.h); -1 when none does. With two records of one
/// symbol or name, the first.
int32_t find_element_by_key(const char* key, const ElementTable& table);

/// The reason for a formula's refusal, in words, with the character to
/// blame made readable: "unexpected character '-'". (A refused charge or
/// state symbol is described from its analysis, which holds the hints.)
std::string describe_refusal(const Refusal& refusal, const char* typed);

/// "chemterm: NaCL: no element with the symbol L (position 4)\n", the
/// argument made readable.
void append_error_line(std::string& out, std::string_view argument, const Refused& refused);

/// {"input": ..., "error": ..., "position": ...}, position null when 0.
void append_json_refusal(std::string& out, std::string_view argument, const Refused& refused);
