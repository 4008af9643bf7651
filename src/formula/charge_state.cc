#include "formula/charge_state.h"

#include "text/append.h"
#include "text/utf8.h"

namespace {

// ---- The text as characters -------------------------------------------------------------

/// What a character can be in the end of a formula.
enum class Mark : uint8_t {
  CAPITAL,      // A to Z
  SMALL,        // a to z
  DIGIT,        // 0 to 9
  SUBSCRIPT,    // U+2080 to U+2089: always a count
  SUPERSCRIPT,  // ⁰ ¹ ² ³ ⁴ to ⁹: always a charge
  SIGN,         // "+", "-", U+2212 MINUS SIGN
  SUPER_SIGN,   // ⁺ ⁻
  CARET,        // ^
  CLOSE,        // ")", "]", "}"
  OTHER,
};

struct Character {
  Mark mark;
  int32_t value;  // DIGIT, SUPERSCRIPT: 0 to 9; SIGN, SUPER_SIGN: +1 or -1
  size_t offset;  // its first byte
};

/// The characters of a text of at most FORMULA_MAX_LENGTH bytes, as
/// positions count them, and one past the last at the text's end.
struct Characters {
  Character at[FORMULA_MAX_LENGTH + 1];
  size_t count;
};

Character ascii_character(char c) {
  if (is_upper(c)) return {Mark::CAPITAL, 0, 0};
  if (is_lower(c)) return {Mark::SMALL, 0, 0};
  if (is_digit(c)) return {Mark::DIGIT, c - '0', 0};
  switch (c) {
    case '+':
      return {Mark::SIGN, 1, 0};
    case '-':
      return {Mark::SIGN, -1, 0};
    case '^':
      return {Mark::CARET, 0, 0};
    case ')':
    case ']':
    case '}':
      return {Mark::CLOSE, 0, 0};
    default:
      return {Mark::OTHER, 0, 0};
  }
}

/// A character of two or three bytes (`b` holds them all).
Character pasted_character(const unsigned char* b, size_t length) {
  if (length == 2 && b[0] == 0xC2) {
    if (b[1] == 0xB9) return {Mark::SUPERSCRIPT, 1, 0};
    if (b[1] == 0xB2) return {Mark::SUPERSCRIPT, 2, 0};
    if (b[1] == 0xB3) return {Mark::SUPERSCRIPT, 3, 0};
  }
  if (length == 3 && b[0] == 0xE2) {
    if (b[1] == 0x81 && (b[2] == 0xB0 || (b[2] >= 0xB4 && b[2] <= 0xB9))) {
      return {Mark::SUPERSCRIPT, b[2] - 0xB0, 0};
    }
    if (b[1] == 0x81 && b[2] == 0xBA) return {Mark::SUPER_SIGN, 1, 0};
    if (b[1] == 0x81 && b[2] == 0xBB) return {Mark::SUPER_SIGN, -1, 0};
    if (b[1] == 0x88 && b[2] == 0x92) return {Mark::SIGN, -1, 0};
    if (b[1] == 0x82 && b[2] >= 0x80 && b[2] <= 0x89) return {Mark::SUBSCRIPT, 0, 0};
  }
  return {Mark::OTHER, 0, 0};
}

void read_characters(std::string_view text, Characters& characters) {
  size_t count = 0;
  size_t offset = 0;
  while (offset < text.size()) {
    const size_t length = character_length(text.substr(offset));
    Character character =
        length == 1 ? ascii_character(text[offset])
                    : pasted_character(reinterpret_cast<const unsigned char*>(text.data() + offset),
                                       length);
    character.offset = offset;
    characters.at[count++] = character;
    offset += length;
  }
  characters.at[count] = {Mark::OTHER, 0, text.size()};
  characters.count = count;
}

bool is_sign(const Character& c) { return c.mark == Mark::SIGN || c.mark == Mark::SUPER_SIGN; }
bool is_letter_mark(const Character& c) { return c.mark == Mark::CAPITAL || c.mark == Mark::SMALL; }

/// The first of the characters of kind `digits` that end just before `end`.
size_t run_start(const Characters& cs, size_t end, Mark digits) {
  while (end > 0 && cs.at[end - 1].mark == digits) --end;
  return end;
}

size_t sign_run_start(const Characters& cs, size_t end) {
  while (end > 0 && is_sign(cs.at[end - 1])) --end;
  return end;
}

int32_t position_of(size_t character) { return static_cast<int32_t>(character + 1); }

// ---- Hints ------------------------------------------------------------------------------

/// Appends to a hint, never beyond its size (what is built here always fits).
struct HintWriter {
  char* out;
  size_t used = 0;

  void add(std::string_view bytes) {
    for (const char c : bytes) {
      if (used + 1 >= CHARGE_HINT_SIZE) return;
      out[used++] = c;
      out[used] = '\0';
    }
  }
  void add_sign(int sign) { add(sign > 0 ? "+" : "-"); }
  void add_number(int32_t value) {
    if (value >= 10) add_number(value / 10);
    const char digit = static_cast<char>('0' + value % 10);
    add(std::string_view(&digit, 1));
  }
};

/// The charge that digits [from, to) write: 1 to CHARGE_MAX, or a refusal at
/// the first digit. Superscript and ASCII digits alike.
struct DigitCharge {
  int32_t value;
  ChargeStateReason refusal;
};

DigitCharge read_digits(const Characters& cs, size_t from, size_t to) {
  if (cs.at[from].value == 0) {
    return {0, to - from == 1 ? ChargeStateReason::CHARGE_OF_ZERO
                              : ChargeStateReason::CHARGE_STARTS_WITH_ZERO};
  }
  int32_t value = 0;
  for (size_t i = from; i < to; ++i) {
    value = value * 10 + cs.at[i].value;
    if (value > CHARGE_MAX) return {0, ChargeStateReason::CHARGE_TOO_LARGE};
  }
  return {value, ChargeStateReason::NONE};
}

// ---- The final charge -------------------------------------------------------------------

/// What the characters before the state symbol end in.
struct Tail {
  enum class Kind : uint8_t {
    NONE,     // no charge: the formula runs to the state symbol
    UNREAD,   // a charge no rule reads: the whole text goes to the readers
    CHARGE,   // `charge`, from character `start` on
    REFUSED,  // `refusal`, the charge beginning at character `start`
  };
  Kind kind = Kind::NONE;
  size_t start = 0;
  int32_t charge = 0;
  ChargeStateRefusal refusal;
};

Tail tail_of(Tail::Kind kind, size_t start) {
  Tail tail;
  tail.kind = kind;
  tail.start = start;
  return tail;
}

Tail no_charge() { return {}; }
Tail unread() { return tail_of(Tail::Kind::UNREAD, 0); }
Tail charge_from(size_t start, int32_t charge) {
  Tail tail = tail_of(Tail::Kind::CHARGE, start);
  tail.charge = charge;
  return tail;
}
Tail refused_at(size_t start, ChargeStateReason reason, size_t blamed) {
  Tail tail = tail_of(Tail::Kind::REFUSED, start);
  tail.refusal.reason = reason;
  tail.refusal.position = position_of(blamed);
  return tail;
}

/// Digits [from, to) and `sign` as the charge of a tail that starts at `start`.
Tail digits_charge(const Characters& cs, size_t from, size_t to, int sign, size_t start) {
  const DigitCharge digits = read_digits(cs, from, to);
  if (digits.refusal != ChargeStateReason::NONE) return refused_at(start, digits.refusal, from);
  return charge_from(start, sign * digits.value);
}

/// Two or more signs [first, end) that end the charge: what one charge
/// would be, written with a caret, when the signs agree and the digits
/// before them (after a caret, or superscript) make a charge.
Tail two_signs(std::string_view text, const Characters& cs, size_t first, size_t end,
               bool digits_follow) {
  size_t start = first;
  size_t digits_from = first;
  const Mark before = first > 0 ? cs.at[first - 1].mark : Mark::OTHER;
  const size_t ascii_from = run_start(cs, first, Mark::DIGIT);
  if (before == Mark::SUPERSCRIPT) {
    digits_from = start = run_start(cs, first, Mark::SUPERSCRIPT);
  } else if (before == Mark::DIGIT && ascii_from > 0 && cs.at[ascii_from - 1].mark == Mark::CARET) {
    digits_from = ascii_from;
    start = ascii_from - 1;
  } else if (before == Mark::CARET) {
    start = first - 1;
  }
  Tail tail = refused_at(start, ChargeStateReason::TWO_SIGNS, first);
  bool same_signs = true;
  for (size_t i = first; i < end; ++i)
    same_signs = same_signs && cs.at[i].value == cs.at[first].value;
  if (digits_follow || !same_signs) return tail;
  int32_t charge = static_cast<int32_t>(end - first);
  if (digits_from < first) {
    const DigitCharge digits = read_digits(cs, digits_from, first);
    if (digits.refusal != ChargeStateReason::NONE) return tail;
    charge = digits.value;
  }
  if (charge > CHARGE_MAX) return tail;
  HintWriter hint{tail.refusal.spelling};
  hint.add(text.substr(0, cs.at[start].offset));
  hint.add("^");
  hint.add_number(charge);
  hint.add_sign(cs.at[first].value);
  return tail;
}

/// Writes `text` up to character `count_end` with a caret before character
/// `caret_at` and the sign after: "Fe3^+", "SO4^2-".
void write_reading(char* out, std::string_view text, const Characters& cs, size_t caret_at,
                   size_t count_end, int sign) {
  HintWriter hint{out};
  hint.add(text.substr(0, cs.at[caret_at].offset));
  hint.add("^");
  hint.add(text.substr(cs.at[caret_at].offset, cs.at[count_end].offset - cs.at[caret_at].offset));
  hint.add_sign(sign);
}

bool is_lone_symbol(std::string_view formula) {
  if (formula.empty() || formula.size() > 3 || !is_upper(formula[0])) return false;
  for (size_t i = 1; i < formula.size(); ++i) {
    if (!is_lower(formula[i])) return false;
  }
  return true;
}

/// Digits [from, sign_at) before a final sign that may be the charge or a
/// count: refused with both readings.
Tail unclear(std::string_view text, const Characters& cs, size_t from, size_t sign_at, int sign) {
  Tail tail = refused_at(from, ChargeStateReason::UNCLEAR_CHARGE, from);
  ChargeStateRefusal& refusal = tail.refusal;
  // The charge reading: the last digit, or the last two when the last is 0.
  size_t charge_from_digit = sign_at - 1;
  if (cs.at[charge_from_digit].value == 0 && charge_from_digit > from) --charge_from_digit;
  if (cs.at[charge_from_digit].value != 0) {
    write_reading(refusal.charge_reading, text, cs, charge_from_digit, sign_at, sign);
  }
  write_reading(refusal.count_reading, text, cs, sign_at, sign_at, sign);
  const std::string_view formula = text.substr(0, cs.at[from].offset);
  refusal.symbol_bytes = is_lone_symbol(formula) ? formula.size() : 0;
  return tail;
}

size_t capitals_before(const Characters& cs, size_t end) {
  size_t capitals = 0;
  for (size_t i = 0; i < end; ++i) capitals += cs.at[i].mark == Mark::CAPITAL ? 1 : 0;
  return capitals;
}

/// ASCII digits right before the one final sign at `sign_at`.
Tail digits_before_sign(std::string_view text, const Characters& cs, size_t sign_at) {
  const size_t from = run_start(cs, sign_at, Mark::DIGIT);
  const int sign = cs.at[sign_at].value;
  if (from == 0) return unread();
  const Character before = cs.at[from - 1];
  if (before.mark == Mark::CARET) return digits_charge(cs, from, sign_at, sign, from - 1);
  // A subscript is a count, so digits after it can only be the charge.
  if (before.mark == Mark::SUBSCRIPT) return digits_charge(cs, from, sign_at, sign, from);
  // The ammonium ion, written this way in every textbook.
  if (sign > 0 && text.substr(0, cs.at[sign_at].offset) == "NH4") return charge_from(sign_at, 1);
  // The oxoanions, NO3- and the like: a one-digit count, then the charge 1-.
  if (sign < 0 && sign_at - from == 1 && is_letter_mark(before) && capitals_before(cs, from) >= 2) {
    return charge_from(sign_at, -1);
  }
  if (is_letter_mark(before) || before.mark == Mark::CLOSE) {
    return unclear(text, cs, from, sign_at, sign);
  }
  return unread();
}

/// A text whose last character is a sign.
Tail final_sign(std::string_view text, const Characters& cs, size_t end) {
  const size_t first = sign_run_start(cs, end);
  if (end - first >= 2) return two_signs(text, cs, first, end, false);
  const int sign = cs.at[first].value;
  if (first == 0) return unread();
  switch (cs.at[first - 1].mark) {
    case Mark::SUPERSCRIPT: {
      const size_t from = run_start(cs, first, Mark::SUPERSCRIPT);
      return digits_charge(cs, from, first, sign, from);
    }
    case Mark::DIGIT:
      return digits_before_sign(text, cs, first);
    case Mark::CARET:
      return charge_from(first - 1, sign);
    case Mark::CAPITAL:
    case Mark::SMALL:
    case Mark::CLOSE:
    case Mark::SUBSCRIPT:
      return charge_from(first, sign);
    default:
      return unread();
  }
}

/// A text whose last character is an ASCII digit: a sign and digits, or no
/// charge at all.
Tail final_digits(const Characters& cs, size_t end) {
  const size_t from = run_start(cs, end, Mark::DIGIT);
  if (from == 0) return no_charge();
  if (cs.at[from - 1].mark == Mark::CARET) {
    return refused_at(from - 1, ChargeStateReason::BAD_CARET, from - 1);
  }
  if (!is_sign(cs.at[from - 1])) return no_charge();
  const size_t sign_at = from - 1;
  const size_t first = sign_run_start(cs, from);
  if (first < sign_at) return two_signs({}, cs, first, from, true);
  if (sign_at == 0) return unread();
  const int sign = cs.at[sign_at].value;
  switch (cs.at[sign_at - 1].mark) {
    case Mark::CARET:
      return digits_charge(cs, from, end, sign, sign_at - 1);
    case Mark::CAPITAL:
    case Mark::SMALL:
    case Mark::CLOSE:
    case Mark::DIGIT:
    case Mark::SUBSCRIPT:
      return digits_charge(cs, from, end, sign, sign_at);
    default:
      return unread();
  }
}

/// A text whose last character is a superscript digit: a sign before them is
/// refused, and without one there is no charge.
Tail final_superscripts(std::string_view text, const Characters& cs, size_t end) {
  const size_t from = run_start(cs, end, Mark::SUPERSCRIPT);
  if (from == 0 || !is_sign(cs.at[from - 1])) return no_charge();
  const size_t sign_at = from - 1;
  const size_t first = sign_run_start(cs, from);
  if (first < sign_at) return two_signs({}, cs, first, from, true);
  const DigitCharge digits = read_digits(cs, from, end);
  if (digits.refusal != ChargeStateReason::NONE) return refused_at(sign_at, digits.refusal, from);
  Tail tail = refused_at(sign_at, ChargeStateReason::SIGN_BEFORE_DIGITS, sign_at);
  HintWriter hint{tail.refusal.spelling};
  hint.add(text.substr(0, cs.at[sign_at].offset));
  hint.add(text.substr(cs.at[from].offset, cs.at[end].offset - cs.at[from].offset));
  hint.add(cs.at[sign_at].value > 0 ? "\u207A" : "\u207B");
  return tail;
}

/// The charge that characters [0, end) end in.
Tail read_tail(std::string_view text, const Characters& cs, size_t end) {
  if (end == 0) return no_charge();
  switch (cs.at[end - 1].mark) {
    case Mark::SIGN:
    case Mark::SUPER_SIGN:
      return final_sign(text, cs, end);
    case Mark::DIGIT:
      return final_digits(cs, end);
    case Mark::SUPERSCRIPT:
      return final_superscripts(text, cs, end);
    case Mark::CARET:
      return refused_at(end - 1, ChargeStateReason::BAD_CARET, end - 1);
    default:
      return no_charge();
  }
}

// ---- What comes before the final charge -------------------------------------------------

/// A caret at `caret` followed, before `end`, by what a charge is written
/// with after one: digits and a sign, a sign and digits, or a sign.
bool caret_has_charge(const Characters& cs, size_t caret, size_t end) {
  size_t i = caret + 1;
  if (i < end && cs.at[i].mark == Mark::DIGIT) {
    while (i < end && cs.at[i].mark == Mark::DIGIT) ++i;
    return i < end && is_sign(cs.at[i]);
  }
  return i < end && is_sign(cs.at[i]);
}

/// The first sign or caret among characters [0, end), where no charge may
/// stand: refused at the first character of the charge it begins.
ChargeStateRefusal misplaced_charge(const Characters& cs, size_t end) {
  ChargeStateRefusal refusal;
  for (size_t i = 0; i < end; ++i) {
    if (cs.at[i].mark == Mark::CARET) {
      refusal.reason = caret_has_charge(cs, i, end) ? ChargeStateReason::CHARGE_NOT_AT_END
                                                    : ChargeStateReason::BAD_CARET;
      refusal.position = position_of(i);
      return refusal;
    }
    if (is_sign(cs.at[i])) {
      refusal.reason = ChargeStateReason::CHARGE_NOT_AT_END;
      refusal.position = position_of(run_start(cs, i, Mark::SUPERSCRIPT));
      return refusal;
    }
  }
  return refusal;
}

struct StateMatch {
  StateSymbol state;  // NONE: a spelling in capitals
  size_t bytes;       // 0: no state symbol
};

/// The state symbol that ends `text` after something else, in lower case or
/// in one of the capital spellings refused.
StateMatch state_at_end(std::string_view text) {
  struct Spelling {
    std::string_view text;
    StateSymbol state;
  };
  static constexpr Spelling SPELLINGS[] = {
      {"(s)", StateSymbol::S},     {"(l)", StateSymbol::L},     {"(g)", StateSymbol::G},
      {"(aq)", StateSymbol::AQ},   {"(cr)", StateSymbol::CR},   {"(S)", StateSymbol::NONE},
      {"(L)", StateSymbol::NONE},  {"(G)", StateSymbol::NONE},  {"(I)", StateSymbol::NONE},
      {"(AQ)", StateSymbol::NONE}, {"(Aq)", StateSymbol::NONE}, {"(CR)", StateSymbol::NONE},
  };
  for (const Spelling& spelling : SPELLINGS) {
    if (text.size() > spelling.text.size() && text.ends_with(spelling.text)) {
      return {spelling.state, spelling.text.size()};
    }
  }
  return {StateSymbol::NONE, 0};
}

/// A text that begins with a charge or a caret (superscript digits and a
/// sign, a sign, "^"): a charge of nothing. It is no formula, and the
/// readers refuse its first character as they refuse any other that no
/// formula begins with (+NaCl, -CH3), rather than call it a charge out of
/// place.
bool begins_with_charge(const Characters& cs) {
  size_t first = 0;
  while (first < cs.count && cs.at[first].mark == Mark::SUPERSCRIPT) ++first;
  return first < cs.count && (is_sign(cs.at[first]) || cs.at[first].mark == Mark::CARET);
}

ChargeStateSplit whole(std::string_view text) {
  ChargeStateSplit split;
  split.formula_length = text.size();
  return split;
}

ChargeStateSplit refuse(std::string_view text, const ChargeStateRefusal& refusal) {
  ChargeStateSplit split = whole(text);
  split.refusal = refusal;
  return split;
}

ChargeStateRefusal refusal_at(ChargeStateReason reason, size_t character) {
  ChargeStateRefusal refusal;
  refusal.reason = reason;
  refusal.position = position_of(character);
  return refusal;
}

/// The formula part [0, end) of a text that ends in a charge or a state
/// symbol: no charge before it, and no state symbol at its end.
ChargeStateRefusal check_formula_part(std::string_view text, const Characters& cs, size_t end,
                                      bool charge_follows) {
  const ChargeStateRefusal misplaced = misplaced_charge(cs, end);
  if (refused(misplaced)) return misplaced;
  const StateMatch state = state_at_end(text.substr(0, cs.at[end].offset));
  if (state.bytes == 0) return {};
  const size_t bracket = end - state.bytes;  // state symbols are ASCII: a byte is a character
  if (state.state == StateSymbol::NONE) {
    return refusal_at(ChargeStateReason::STATE_IN_CAPITALS, bracket);
  }
  return refusal_at(
      charge_follows ? ChargeStateReason::STATE_BEFORE_CHARGE : ChargeStateReason::TWO_STATES,
      bracket);
}

}  // namespace

const char* state_symbol_text(StateSymbol state) {
  switch (state) {
    case StateSymbol::S:
      return "s";
    case StateSymbol::L:
      return "l";
    case StateSymbol::G:
      return "g";
    case StateSymbol::AQ:
      return "aq";
    case StateSymbol::CR:
      return "cr";
    case StateSymbol::NONE:
      break;
  }
  return "";
}

bool may_hold_charge_or_state(std::string_view text) {
  if (!text.empty() && text.back() == ')') return true;
  for (const char c : text) {
    // Superscripts, subscripts and the minus sign all begin with a byte from 80 to FF.
    if (c == '+' || c == '-' || c == '^' || static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

ChargeStateSplit split_charge_and_state(std::string_view typed) {
  if (typed.size() > FORMULA_MAX_LENGTH || !may_hold_charge_or_state(typed)) return whole(typed);
  Characters cs;
  read_characters(typed, cs);
  if (begins_with_charge(cs)) return whole(typed);
  const StateMatch state = state_at_end(typed);
  const size_t end = cs.count - state.bytes;  // state symbols are ASCII
  const Tail tail = read_tail(typed, cs, end);
  if (tail.kind == Tail::Kind::UNREAD) return whole(typed);
  if (tail.kind == Tail::Kind::NONE && state.bytes == 0) {
    // Nothing ends the text: a charge inside it is still refused.
    const ChargeStateRefusal misplaced = misplaced_charge(cs, cs.count);
    return refused(misplaced) ? refuse(typed, misplaced) : whole(typed);
  }
  const size_t formula_end = tail.kind == Tail::Kind::NONE ? end : tail.start;
  if (formula_end == 0) return whole(typed);  // nothing before the charge or the state
  const ChargeStateRefusal before =
      check_formula_part(typed, cs, formula_end, tail.kind != Tail::Kind::NONE);
  if (refused(before)) return refuse(typed, before);
  if (tail.kind == Tail::Kind::REFUSED) return refuse(typed, tail.refusal);
  if (state.bytes > 0 && state.state == StateSymbol::NONE) {
    return refuse(typed, refusal_at(ChargeStateReason::STATE_IN_CAPITALS, end));
  }
  ChargeStateSplit split;
  split.formula_length = cs.at[formula_end].offset;
  split.charge = tail.charge;
  split.state = state.state;
  return split;
}

// ---- Messages ---------------------------------------------------------------------------

namespace {

const char* number_word(std::string_view digits) {
  static constexpr const char* WORDS[] = {"one", "two",   "three", "four", "five",
                                          "six", "seven", "eight", "nine"};
  if (digits.empty()) return WORDS[0];
  if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') return WORDS[digits[0] - '1'];
  return nullptr;
}

/// "Fe^3+ (one Fe, charge 3+)", "Fe3^+ (three Fe, 1+)", "SO4^2- (charge 2-)".
void append_reading(std::string& out, std::string_view reading, size_t symbol_bytes,
                    bool as_charge) {
  append_readable(out, reading);
  const size_t caret = reading.rfind('^');
  if (caret == std::string_view::npos) return;
  // A lone sign is a charge of one. Put together by appends: GCC 12 for
  // MinGW takes an insert at the front for an overlapping copy.
  const std::string_view written = reading.substr(caret + 1);
  std::string charge = written.size() == 1 ? "1" : "";
  charge += written;
  out += " (";
  if (symbol_bytes > 0 && symbol_bytes <= caret) {
    const std::string_view atoms = reading.substr(symbol_bytes, caret - symbol_bytes);
    const char* word = number_word(atoms);
    out += word != nullptr ? std::string(word) : std::string(atoms);
    out += ' ';
    out += reading.substr(0, symbol_bytes);
    out += as_charge ? ", charge " : ", ";
  } else {
    out += "charge ";
  }
  out += charge;
  out += ')';
}

std::string unclear_message(const ChargeStateRefusal& refusal) {
  std::string out = "the charge is unclear: ";
  if (refusal.charge_reading[0] != '\0') {
    append_reading(out, refusal.charge_reading, refusal.symbol_bytes, true);
    out += " or ";
  }
  append_reading(out, refusal.count_reading, refusal.symbol_bytes, false);
  return out;
}

std::string with_spelling(std::string out, const char* spelling) {
  append_readable(out, spelling);
  return out;
}

}  // namespace

std::string describe(const ChargeStateRefusal& refusal) {
  switch (refusal.reason) {
    case ChargeStateReason::NONE:
      return "";
    case ChargeStateReason::UNCLEAR_CHARGE:
      return unclear_message(refusal);
    case ChargeStateReason::TWO_SIGNS:
      if (refusal.spelling[0] == '\0') return "two signs: a charge has one sign";
      return with_spelling("two signs: write ", refusal.spelling);
    case ChargeStateReason::SIGN_BEFORE_DIGITS:
      return with_spelling("the sign comes after the digits: ", refusal.spelling);
    case ChargeStateReason::CHARGE_NOT_AT_END:
      return "a charge comes at the end of the formula";
    case ChargeStateReason::BAD_CARET:
      return "'^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+";
    case ChargeStateReason::CHARGE_STARTS_WITH_ZERO:
      return "a charge does not start with 0";
    case ChargeStateReason::CHARGE_OF_ZERO:
      return "a charge of 0";
    case ChargeStateReason::CHARGE_TOO_LARGE:
      return "a charge above " + std::to_string(CHARGE_MAX);
    case ChargeStateReason::STATE_IN_CAPITALS:
      return "state symbols are lower case: (s) (l) (g) (aq)";
    case ChargeStateReason::STATE_BEFORE_CHARGE:
      return "a state symbol comes after the charge";
    case ChargeStateReason::TWO_STATES:
      return "two state symbols";
  }
  return "";
}
