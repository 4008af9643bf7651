#include "formula/read_formula.h"

FormulaRead read_formula(Console& console, FormulaBuffer& buffer) {
  buffer.text[0] = '\0';
  switch (read_word(console, buffer.text, sizeof buffer.text)) {
    case WordRead::STORED:
      return FormulaRead::STORED;
    case WordRead::ENDED:
      buffer.text[0] = '\0';
      return FormulaRead::ENDED;
    case WordRead::TOO_LONG:
      break;
  }
  // The word was consumed whole; nothing of it may be mistaken for a formula.
  buffer.text[0] = '\0';
  return FormulaRead::TOO_LONG;
}
