/*
 * Prompts, reads and analyses a formula, then copies the analysed text back into the caller's
 * buffer.
 */
#include "screens/formula_input.h"

#include <cstring>

#include "formula/read_formula.h"

bool read_analysed_formula(Console& console, FormulaBuffer& formula, FormulaAnalysis& analysis) {
  write_text(console, FORMULA_PROMPT);
  if (read_formula(console, formula) == FormulaRead::TOO_LONG) return false;
  analyse_species(formula.text, analysis);
  // The copy carries the terminating NUL.
  std::memcpy(formula.text, analysis.text, std::strlen(analysis.text) + 1);
  return true;
}
