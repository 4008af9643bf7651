#pragma once
// Reading the typed word into the formula buffer: the one place where formula
// analysis meets the console.

#include "console/console.h"
#include "formula/formula.h"

enum class FormulaRead {
  STORED,    // the typed word is in the buffer
  ENDED,     // the input has ended: the buffer is empty
  TOO_LONG,  // the word was longer than FORMULA_MAX_LENGTH: the buffer is empty
};

/// Empties the buffer, then reads one word into it. Further words of the same
/// line stay pending for the next word read.
FormulaRead read_formula(Console& console, FormulaBuffer& buffer);
