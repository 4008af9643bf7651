/*
 * Reads and analyses a formula, computes its molar mass from the table and writes it. A refused
 * read or a refused mass goes to the error screen instead.
 */
#include "screens/molecular_mass.h"

#include "formula/chemistry.h"
#include "screens/formula_input.h"

char molecular_mass_screen(Console& console, const ElementTable& table, FormulaBuffer& formula) {
  clear_screen(console);
  run_command(console, "color e2");
  FormulaAnalysis analysis;
  if (!read_analysed_formula(console, formula, analysis)) return show_input_error(console);
  const MolecularMass result = molecular_mass_of(analysis, table);
  if (refused(result.refusal)) return show_input_error(console);

  write_text(console, "\n\n\nMass is ");
  // The mass is written under whatever precision and notation earlier screens left in the
  // console's format.
  write_float(console, result.mass);
  write_text(console, " gm/mol");
  write_text(console, CALCULATOR_CLOSING_PROMPT);
  return read_key(console);
}
