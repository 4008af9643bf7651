/*
 * Reads one word of element symbols, checks it against the table, then writes a block of
 * properties for each symbol found, in the word's order. A too-long word or a refused check goes
 * to the error screen before anything is written.
 */
#include "screens/element_properties.h"

#include <cstring>

#include "console/keys.h"
#include "formula/chemistry.h"
#include "screens/data_word.h"
#include "screens/formula_input.h"

namespace {

// A stored zero means the value is missing: "Unknown" is written and the unit is left out.
void write_measure(Console& console, float value, std::string_view unit) {
  if (value == 0.0f) {  // -0 is missing too
    write_text(console, "Unknown");
    return;
  }
  write_float(console, value);
  write_text(console, unit);
}

// group_series gives a series name for some groups; for any other, nullptr, and the group's number
// is written.
void write_group(Console& console, int32_t group) {
  const char* series = group_series(group);
  if (series == nullptr) {
    write_int(console, group);
    return;
  }
  // The screen writes the series with a capital.
  write_char(console, key_to_upper(series[0]));
  write_text(console, series + 1);
}

void write_block(Console& console, const char* token, const ElementRecord& record,
                 int32_t position) {
  // A one-letter symbol gets one more line break before its block than a two-letter one.
  write_text(console, std::strlen(token) == 1 ? "\n\n        " : "\n        ");
  write_text(console, token);
  write_text(console, "\nElement is     ::  ");
  write_data_word(console, record.name);
  write_text(console, "\nAtomic no      ::  ");
  write_int(console, position + 1);
  // Precision 8 holds for the melting point, boiling point and density that follow.
  set_precision(console.format, 8);
  write_text(console, "\nMelting point  ::  ");
  write_measure(console, record.melt, " K");
  write_text(console, "\nBoiling point  ::  ");
  write_measure(console, record.boil, " K");
  write_text(console, "\nGroup          ::  ");
  write_group(console, record.group);
  write_text(console, "\nPeriod         ::  ");
  write_int(console, record.period);
  write_text(console, "\nDensity        ::  ");
  // Densities are held in grams per cubic centimetre.
  write_measure(console, record.density, " g/cm3");
}

}  // namespace

char element_properties_screen(Console& console, const ElementTable& table,
                               FormulaBuffer& formula) {
  clear_screen(console);
  run_command(console, "color f1");
  write_text(console, FORMULA_PROMPT);
  // The buffer is not emptied first: at the end of the input it keeps the
  // last text, and that is shown again.
  const WordRead read = read_word(console, formula.text, sizeof formula.text);
  if (read == WordRead::TOO_LONG) return show_input_error(console);
  if (refused(check_symbol_word(formula.text, table))) return show_input_error(console);

  // Each symbol of the checked word is looked up in turn, and each position found gets its own
  // block.
  for_each_symbol(formula.text, [&](const char* symbol, size_t) {
    find_element(symbol, table, [&](int32_t position) {
      write_block(console, symbol, table.records[position], position);
    });
  });
  write_text(console, CLOSING_PROMPT);
  return read_key(console);
}
