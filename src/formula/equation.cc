// Splitting a typed equation: the arrow first, then each side into species by
// the rule of the "+", then each species into its coefficient and formula.

#include "formula/equation.h"

#include <cstring>
#include <string_view>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// ---- Arrows ------------------------------------------------------------------------

// Longest first, so that "<=>" is not read as "<" and "=>", nor "-->" as "-"
// and "->". The ones of three bytes are U+2192 (rightwards arrow), U+27F6
// (long rightwards arrow) and U+21CC (rightwards harpoon over leftwards
// harpoon).
constexpr std::string_view ARROW_SPELLINGS[] = {
    "<=>", "<->", "-->", "\xE2\x86\x92", "\xE2\x9F\xB6", "\xE2\x87\x8C", "==", "=>", "->", "=",
};

/// Bytes of the arrow that begins at text[p]; 0 when none does.
size_t arrow_length_at(const char* text, size_t p) {
  for (const std::string_view arrow : ARROW_SPELLINGS) {
    if (std::strncmp(text + p, arrow.data(), arrow.size()) == 0) return arrow.size();
  }
  return 0;
}

// ---- Refusals ----------------------------------------------------------------------

int32_t position_of(const char* text, size_t offset) {
  int32_t position = 1;
  for (size_t p = 0; p < offset; p += character_length_at(text, p)) ++position;
  return position;
}

/// Appends bytes to a NUL-terminated detail text, cut where it is full.
void append(char (&detail)[EQUATION_DETAIL_SIZE], const char* bytes, size_t length) {
  size_t used = std::strlen(detail);
  const size_t room = EQUATION_DETAIL_SIZE - 1 - used;
  if (length > room) length = room;
  std::memcpy(detail + used, bytes, length);
  detail[used + length] = '\0';
}

void append(char (&detail)[EQUATION_DETAIL_SIZE], const char* text) {
  append(detail, text, std::strlen(text));
}

bool refuse(Equation& equation, EquationRefusalReason reason, int32_t position) {
  equation.refusal.reason = reason;
  equation.refusal.position = position;
  return false;
}

// ---- The arrow -----------------------------------------------------------------------

struct ArrowsFound {
  size_t count;
  EquationPart named[EQUATION_ARROWS_NAMED];  // the first ones, in order
};

ArrowsFound find_arrows(const char* text) {
  ArrowsFound found = {};
  size_t p = 0;
  while (text[p] != '\0') {
    const size_t length = arrow_length_at(text, p);
    if (length == 0) {
      p += character_length_at(text, p);
      continue;
    }
    if (found.count < EQUATION_ARROWS_NAMED) found.named[found.count] = {p, length, 0};
    ++found.count;
    p += length;
  }
  return found;
}

/// "= and ->", "=, -> and =>", or with more than can be named,
/// "=, ->, ... and 3 more".
void name_arrows(const char* text, const ArrowsFound& found, char (&detail)[EQUATION_DETAIL_SIZE]) {
  const size_t named = found.count < EQUATION_ARROWS_NAMED ? found.count : EQUATION_ARROWS_NAMED;
  for (size_t a = 0; a < named; ++a) {
    if (a > 0) append(detail, a + 1 == found.count ? " and " : ", ");
    append(detail, text + found.named[a].offset, found.named[a].length);
  }
  if (found.count > named) {
    append(detail, " and ");
    char digits[24];  // a size_t has at most 20 decimal digits
    size_t d = sizeof digits;
    for (size_t rest = found.count - named; rest > 0; rest /= 10) {
      digits[--d] = static_cast<char>('0' + rest % 10);
    }
    append(detail, digits + d, sizeof digits - d);
    append(detail, " more");
  }
}

/// The last non-blank character of the text, or the NUL at its end when it
/// is blank.
size_t last_non_blank(const char* text, size_t length) {
  for (size_t p = length; p > 0; --p) {
    if (!is_blank(text[p - 1])) return p - 1;
  }
  return length;
}

/// Finds the one arrow; refuses no arrow (or what the shell leaves of one)
/// and several.
bool find_the_arrow(const char* text, size_t length, Equation& equation) {
  const ArrowsFound found = find_arrows(text);
  if (found.count == 0) {
    const size_t last = last_non_blank(text, length);
    if (last < length && text[last] == '-') {
      return refuse(equation, EquationRefusalReason::SHELL_ARROW, position_of(text, last));
    }
    return refuse(equation, EquationRefusalReason::NO_ARROW, 0);
  }
  if (found.count > 1) {
    name_arrows(text, found, equation.refusal.detail);
    return refuse(equation, EquationRefusalReason::SEVERAL_ARROWS,
                  position_of(text, found.named[1].offset));
  }
  equation.arrow = found.named[0];
  equation.arrow.position = position_of(text, equation.arrow.offset);
  return true;
}

// ---- The "+" -------------------------------------------------------------------------

enum class PlusRole : uint8_t {
  SEPARATES,  // ends one species and begins the next
  BELONGS,    // a charge sign of the species before it
  UNPLACED,   // neither: the equation is refused there
  FOLLOWS,    // belongs when the "+" right after its digits is placed
};

/// Bytes of the state symbol that begins at text[p] and ends before `end`; 0
/// when none does.
size_t state_symbol_length(const char* text, size_t p, size_t end) {
  constexpr std::string_view STATES[] = {"(s)", "(l)", "(g)", "(aq)", "(cr)"};
  for (const std::string_view state : STATES) {
    if (std::string_view(text + p, end - p).starts_with(state)) return state.size();
  }
  return 0;
}

/// What can begin a species' formula: a symbol, a group, the electron.
bool begins_formula(char c) { return is_upper(c) || c == '(' || c == '[' || c == '{' || c == 'e'; }

size_t skip_blanks(const char* text, size_t p, size_t end) {
  while (p < end && is_blank(text[p])) ++p;
  return p;
}

/// The role of the "+" at text[i], which follows a character other than a
/// blank, by what comes after it before `end` (the side's end). `next` is set
/// to the "+" that decides a FOLLOWS.
PlusRole role_by_what_follows(const char* text, size_t i, size_t end, size_t& next) {
  const size_t j = i + 1;
  if (j == end) return PlusRole::BELONGS;
  const char c = text[j];
  if (is_blank(c)) {
    const size_t k = skip_blanks(text, j, end);
    return k == end || text[k] == '+' ? PlusRole::BELONGS : PlusRole::SEPARATES;
  }
  if (c == '+' || state_symbol_length(text, j, end) > 0) return PlusRole::BELONGS;
  if (begins_formula(c)) return PlusRole::SEPARATES;
  if (!is_digit(c)) return PlusRole::UNPLACED;
  // Digits: a charge ("Fe+3") or the coefficient of the next species ("+2O2").
  size_t k = j;
  while (k < end && is_digit(text[k])) ++k;
  if (k == end || state_symbol_length(text, k, end) > 0) return PlusRole::BELONGS;
  if (text[k] == '+') {
    next = k;
    return PlusRole::FOLLOWS;
  }
  if (begins_formula(text[k])) return PlusRole::SEPARATES;
  if (!is_blank(text[k])) return PlusRole::UNPLACED;
  const size_t m = skip_blanks(text, k, end);
  if (m == end || text[m] == '+') return PlusRole::BELONGS;
  return begins_formula(text[m]) ? PlusRole::SEPARATES : PlusRole::UNPLACED;
}

/// The role of the "+" at text[i] on the side [begin, end). `last` is set to
/// the last "+" of the chain of charges and digits ("Fe+3+...") that decides
/// it, which has the same role unless it separates; i when there is none.
PlusRole plus_role(const char* text, size_t begin, size_t end, size_t i, size_t& last) {
  last = i;
  if (i == begin || is_blank(text[i - 1])) return PlusRole::SEPARATES;
  PlusRole role = role_by_what_follows(text, i, end, last);
  if (role != PlusRole::FOLLOWS) return role;
  // Each "+" of the chain belongs when the last one is placed. Followed
  // without recursion: a chain can be long.
  while (role == PlusRole::FOLLOWS) role = role_by_what_follows(text, last, end, last);
  return role == PlusRole::UNPLACED ? PlusRole::UNPLACED : PlusRole::BELONGS;
}

// ---- Species -------------------------------------------------------------------------

bool is_electron_text(const char* text, size_t length) {
  // "\xE2\x81\xBB" is U+207B (superscript minus), "\xE2\x88\x92" U+2212 (minus
  // sign), read as "-" wherever a formula is read.
  constexpr std::string_view ELECTRONS[] = {
      "e-", "e^-", "e\xE2\x81\xBB", "e\xE2\x88\x92", "e^\xE2\x88\x92",
  };
  for (const std::string_view electron : ELECTRONS) {
    if (std::string_view(text, length) == electron) return true;
  }
  return false;
}

/// The species typed in [begin, end); `blame` is the separator to name when
/// there is none.
bool add_species(const char* text, size_t begin, size_t end, Side side, size_t blame,
                 Equation& equation) {
  size_t s = skip_blanks(text, begin, end);
  size_t e = end;
  while (e > s && is_blank(text[e - 1])) --e;
  if (s == e) {
    return refuse(equation, EquationRefusalReason::EMPTY_SPECIES, position_of(text, blame));
  }
  if (equation.species_count == EQUATION_MAX_SPECIES) {
    return refuse(equation, EquationRefusalReason::TOO_MANY_SPECIES, position_of(text, s));
  }
  EquationSpecies species = {side, {}, 0, 0, false};
  size_t d = s;
  while (d < e && is_digit(text[d])) ++d;
  size_t f = s;  // the formula's first byte
  if (d > s && d < e) {
    species.coefficient_position = position_of(text, s);
    if (d - s > EQUATION_COEFFICIENT_MAX_DIGITS) {
      return refuse(equation, EquationRefusalReason::COEFFICIENT_TOO_LONG,
                    species.coefficient_position);
    }
    for (size_t p = s; p < d; ++p) species.coefficient = species.coefficient * 10 + (text[p] - '0');
    if (species.coefficient == 0) {
      return refuse(equation, EquationRefusalReason::ZERO_COEFFICIENT,
                    species.coefficient_position);
    }
    f = skip_blanks(text, d, e);
  }
  for (size_t p = f; p < e; ++p) {
    if (is_blank(text[p])) {
      return refuse(equation, EquationRefusalReason::BLANK_IN_SPECIES, position_of(text, p));
    }
  }
  species.formula = {f, e - f, position_of(text, f)};
  if (e - f > EQUATION_SPECIES_MAX_BYTES) {
    return refuse(equation, EquationRefusalReason::SPECIES_TOO_LONG, species.formula.position);
  }
  species.electron = is_electron_text(text + f, e - f);
  equation.species[equation.species_count++] = species;
  return true;
}

/// Splits the side [begin, end) into species.
bool split_side(const char* text, size_t begin, size_t end, Side side, Equation& equation) {
  if (skip_blanks(text, begin, end) == end) {
    return refuse(equation, EquationRefusalReason::EMPTY_SIDE, equation.arrow.position);
  }
  size_t start = begin;
  size_t opening = begin;  // the separator before the species at `start`
  size_t p = begin;
  while (p < end) {
    if (text[p] != '+') {
      p += character_length_at(text, p);
      continue;
    }
    size_t last = p;
    const PlusRole role = plus_role(text, begin, end, p, last);
    if (role == PlusRole::UNPLACED) {
      return refuse(equation, EquationRefusalReason::UNPLACED_PLUS, position_of(text, p));
    }
    if (role == PlusRole::BELONGS) {
      // The chain's "+" signs up to its last all belong: only digits and
      // "+" lie between, and the last is read in its own turn.
      p = last > p ? last : p + 1;
      continue;
    }
    if (!add_species(text, start, p, side, p, equation)) return false;
    start = p + 1;
    opening = p;
    ++p;
  }
  return add_species(text, start, end, side, opening, equation);
}

/// "-->" right after a species reads two ways: the species with a "-" and
/// "->", or the species as it stands and "-->".
bool check_arrow_reading(const char* text, Equation& equation) {
  const EquationPart& arrow = equation.arrow;
  if (arrow.length != 3 || std::strncmp(text + arrow.offset, "-->", 3) != 0) return true;
  if (arrow.offset == 0 || is_blank(text[arrow.offset - 1])) return true;
  const EquationPart& before = equation.species[equation.species_count - 1].formula;
  char(&detail)[EQUATION_DETAIL_SIZE] = equation.refusal.detail;
  append(detail, text + before.offset, before.length);
  append(detail, "- -> or ");
  append(detail, text + before.offset, before.length);
  append(detail, " -->");
  return refuse(equation, EquationRefusalReason::UNCLEAR_ARROW, arrow.position);
}

}  // namespace

bool is_electron_spelling(const char* text, size_t length) {
  return is_electron_text(text, length);
}

void split_equation(const char* text, Equation& equation) {
  equation.refusal.reason = EquationRefusalReason::NONE;
  equation.refusal.position = 0;
  equation.refusal.detail[0] = '\0';
  equation.arrow = {0, 0, 0};
  equation.species_count = 0;
  const size_t length = std::strlen(text);
  if (length > EQUATION_MAX_BYTES) {
    refuse(equation, EquationRefusalReason::TOO_LONG, 0);
    return;
  }
  if (!find_the_arrow(text, length, equation)) return;
  const size_t after_arrow = equation.arrow.offset + equation.arrow.length;
  if (!split_side(text, 0, equation.arrow.offset, Side::REACTANT, equation)) return;
  if (!check_arrow_reading(text, equation)) return;
  split_side(text, after_arrow, length, Side::PRODUCT, equation);
}
