#include "formula/formula.h"

bool check_formula_start(const char* text) { return !is_digit(text[0]) && !is_lower(text[0]); }

size_t symbol_length_at(const char* text, size_t p) {
  if (!is_upper(text[p])) return 0;
  // text[p + 2] is looked at only when text[p + 1] is a letter, so never past
  // the NUL.
  if (!is_lower(text[p + 1])) return 1;
  return is_lower(text[p + 2]) ? 3 : 2;
}
