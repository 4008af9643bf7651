#include "formula/read_formula.h"

FormulaRead read_formula(Console& console, FormulaBuffer& buffer) {
  // Emptied once: a read that stores nothing leaves it so, and a word too
  // long for it is consumed whole and leaves it empty too.
  buffer.text[0] = '\0';
  switch (read_word(console, buffer.text, sizeof buffer.text)) {
    case WordRead::STORED:
      return FormulaRead::STORED;
    case WordRead::ENDED:
      return FormulaRead::ENDED;
    case WordRead::TOO_LONG:
      break;
  }
  return FormulaRead::TOO_LONG;
}
