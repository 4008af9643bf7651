/*
 * Reads a formula, analyses it and writes the composition table, with one row for each list entry
 * that has_composition_row accepts. read_analysed_formula fills the buffer and the analysis.
 * composition_of fills the caller's list and returns the total mass and any refusal, and a refusal
 * at either step goes to the error screen. write_row sets the console's format state before each
 * item it writes.
 */
#include "screens/composition.h"

#include "formula/chemistry.h"
#include "screens/data_word.h"
#include "screens/formula_input.h"

namespace {

constexpr std::string_view HEADER_TITLES =
    "\nSYMBOL  ATOMIC\t  NAME\t      ATOMS IN      ATOMIC     CONTRIBUTION  PERCENTAGE\n"
    "\t  NO\t\t      COMPOUND\t     MASS        TO MASS       ";
constexpr std::string_view HEADER_RULE =
    "OF MASS\n_______________________________________________________________________________";

void write_row(Console& console, const ElementRecord& record, int32_t index, int32_t count,
               float total) {
  ConsoleFormatState& format = console.format;
  write_text(console, "\n\n");
  set_adjustment(format, Adjustment::RIGHT);
  set_width(format, 4);
  write_data_word(console, record.symbol);
  write_text(console, "\t");
  set_width(format, 4);
  // The list holds table positions counted from 0, so the atomic number shown is one more:
  // position 0 shows 1.
  write_int(console, index + 1);
  write_text(console, "      ");
  set_adjustment(format, Adjustment::LEFT);
  set_width(format, 12);
  write_data_word(console, record.name);
  write_text(console, "\t ");
  set_width(format, 3);
  write_int(console, count);
  // The width 8 is spent on the single blank: the mass follows eight blanks.
  set_adjustment(format, Adjustment::RIGHT);
  add_flags(format, FORMAT_SHOW_POINT);
  fixed_off(format);
  set_width(format, 8);
  set_precision(format, 6);
  write_text(console, " ");
  write_float(console, record.mass);
  write_text(console, "\t ");
  // Contribution and percentage both come from this row's count and mass and the compound's total.
  const CompositionFigures figures = composition_figures(count, record.mass, total);
  set_precision(format, 4);
  set_width(format, 8);
  // From here the figures are fixed with 4 decimals; the flag is left set in the console's format
  // when the screen returns.
  add_flags(format, FORMAT_FIXED);
  write_float(console, figures.contribution);
  write_text(console, "     ");
  set_width(format, 8);
  write_float(console, figures.percentage);
}

}  // namespace

char composition_screen(Console& console, const ElementTable& table, FormulaBuffer& formula,
                        CompositionList& list) {
  clear_screen(console);
  run_command(console, "color 3f");
  FormulaAnalysis analysis;
  if (!read_analysed_formula(console, formula, analysis)) return show_input_error(console);
  const Composition composition = composition_of(analysis, table, list);
  if (refused(composition.refusal)) return show_input_error(console);

  write_text(console, HEADER_TITLES);
  write_text(console, HEADER_RULE);
  // last is inclusive: with last at -1, as the menu first sets it, no row is written.
  for (int32_t r = 0; r <= list.last; ++r) {
    if (has_composition_row(list, r)) {
      // indices[r] picks the record and also gives the atomic number the row shows.
      write_row(console, table.records[list.indices[r]], list.indices[r], list.counts[r],
                composition.total);
    }
  }
  // The key is returned as read; the menu ends the program on e or E.
  write_text(console, CALCULATOR_CLOSING_PROMPT);
  return read_key(console);
}
