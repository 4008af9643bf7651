#pragma once
// The reading both calculator screens do before they look at a single
// element.

#include "console/console.h"
#include "formula/analyse_formula.h"
#include "formula/formula.h"

inline constexpr std::string_view FORMULA_PROMPT = "Enter name of compound::  ";

/// Writes the prompt, reads the formula (emptying the buffer first) and
/// analyses it as every front end does (analyse_species: a charge and a
/// state symbol at its end are read and weigh nothing); the buffer then
/// holds the text as the analysis leaves it.
/// False: the word was too long for the buffer and is refused whole (the
/// buffer is empty). A read at the end of the input leaves the empty text.
bool read_analysed_formula(Console& console, FormulaBuffer& formula, FormulaAnalysis& analysis);
