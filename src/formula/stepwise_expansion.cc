#include "formula/stepwise_expansion.h"

#include <cstring>

#include "text/decimal.h"
#include "text/utf8.h"

bool needs_rewriting(const char* text) { return std::strpbrk(text, "()[].*\xC2") != nullptr; }

namespace {

// A traced text built piece by piece with the bound of the formula buffer. A
// piece that would pass the bound is not written and marks the text as
// overflowed, so the builder checks once at the end.
struct WorkText {
  TracedText traced;
  bool overflowed = false;

  WorkText() {
    traced.text[0] = '\0';
    traced.length = 0;
  }
};

void append_traced(WorkText& work, const TracedText& from, size_t start, size_t count) {
  TracedText& to = work.traced;
  if (work.overflowed || count > FORMULA_MAX_LENGTH - to.length) {
    work.overflowed = true;
    return;
  }
  std::memcpy(to.text + to.length, from.text + start, count);
  std::memcpy(to.origin + to.length, from.origin + start, count);
  to.length += count;
  to.text[to.length] = '\0';
}

void append_char(WorkText& work, char c, uint8_t origin) {
  TracedText& to = work.traced;
  if (work.overflowed || to.length == FORMULA_MAX_LENGTH) {
    work.overflowed = true;
    return;
  }
  to.text[to.length] = c;
  to.origin[to.length] = origin;
  ++to.length;
  to.text[to.length] = '\0';
}

/// Appends a value of 0 or more in decimal, without sign or leading zeros,
/// every digit traced to `origin`.
void append_number(WorkText& work, int64_t value, uint8_t origin) {
  char digits[DECIMAL_TEXT_SIZE];
  const char* end = write_decimal(digits, static_cast<uint64_t>(value));
  for (const char* digit = digits; digit != end; ++digit) append_char(work, *digit, origin);
}

bool ends_in_digit(const WorkText& work) {
  return work.traced.length > 0 && is_digit(work.traced.text[work.traced.length - 1]);
}

void store(TracedText& traced, const WorkText& work) {
  const TracedText& from = work.traced;
  std::memcpy(traced.text, from.text, from.length + 1);
  std::memcpy(traced.origin, from.origin, from.length);
  traced.length = from.length;
}

Refusal refuse(RefusalReason reason, int32_t position) { return {reason, position}; }

// ---- Digit runs -------------------------------------------------------------------

// The longest run of digits that starts at a position. Its value is kept only
// while it fits in 32 bits; beyond that the run is marked as too large.
struct DigitRun {
  size_t length = 0;
  int64_t value = 0;
  bool fits = true;
};

DigitRun digit_run_at(const char* text, size_t p) {
  DigitRun run;
  while (is_digit(text[p + run.length])) {
    if (run.fits) {
      run.value = run.value * 10 + (text[p + run.length] - '0');
      if (run.value > INT32_MAX) run.fits = false;
    }
    ++run.length;
  }
  return run;
}

}  // namespace

// ---- One group ----------------------------------------------------------------------

int check_parentheses(const char* text) {
  int opening = 0;
  int closing = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '(') ++opening;
    if (*c == ')') ++closing;
  }
  if (opening != closing) return 1;
  return opening == 0 ? 2 : 3;
}

Refusal expand_last_group(TracedText& traced) {
  const char* text = traced.text;
  const char* last_open = std::strrchr(text, '(');
  if (last_open == nullptr) return refuse(RefusalReason::UNBALANCED, 0);
  const size_t open = static_cast<size_t>(last_open - text);
  const char* first_close = std::strchr(last_open, ')');
  if (first_close == nullptr) return refuse(RefusalReason::UNBALANCED, 0);
  const size_t close = static_cast<size_t>(first_close - text);

  const DigitRun multiplier = digit_run_at(text, close + 1);
  // Counts the multiplier gives are traced to its digits, or to the ")"
  // when there are none.
  const uint8_t multiplier_origin =
      multiplier.length == 0 ? traced.origin[close] : traced.origin[close + 1];
  if (!multiplier.fits) return refuse(RefusalReason::COUNT_TOO_LARGE, multiplier_origin);
  // No digits: the group counts once.
  const int64_t factor = multiplier.length == 0 ? 1 : multiplier.value;

  WorkText inside;
  for (size_t i = open + 1; i < close; ++i) {
    const char c = text[i];
    // The character before as typed: a dropped character still breaks the
    // test, so a symbol before a sign gets no multiplier.
    const char b = text[i - 1];
    if (is_lower(c)) {
      append_char(inside, c, traced.origin[i]);
    } else if (is_upper(c)) {
      // The symbol before had no count of its own: it gets the multiplier.
      if (is_letter(b)) append_number(inside, factor, multiplier_origin);
      append_char(inside, c, traced.origin[i]);
    } else if (is_digit(c) && !is_digit(b)) {
      const DigitRun count = digit_run_at(text, i);
      if (!count.fits) return refuse(RefusalReason::COUNT_TOO_LARGE, traced.origin[i]);
      const int64_t product = count.value * factor;  // both below 2^31
      if (product > INT32_MAX) return refuse(RefusalReason::COUNT_TOO_LARGE, multiplier_origin);
      append_number(inside, product, traced.origin[i]);
    }
    // Anything else adds nothing: a digit after a digit belongs to a run
    // already written, other characters are dropped.
  }
  // The last symbol, when it has no count of its own.
  if (!ends_in_digit(inside)) append_number(inside, factor, multiplier_origin);
  if (inside.overflowed) return refuse(RefusalReason::TOO_LONG, 0);

  WorkText result;
  append_traced(result, traced, 0, open);
  append_traced(result, inside.traced, 0, inside.traced.length);
  const size_t after = close + 1 + multiplier.length;
  append_traced(result, traced, after, traced.length - after);
  if (result.overflowed) return refuse(RefusalReason::TOO_LONG, 0);

  store(traced, result);
  return ACCEPTED;
}

// ---- Brackets and hydrate parts ----------------------------------------------------

namespace {

void brackets_to_parentheses(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    if (*c == '[') *c = '(';
    if (*c == ']') *c = ')';
  }
}

/// Accepted when every ")" closes an earlier "(" and every "]" an earlier
/// "[", and every "(" and "[" is closed: K4[Fe(CN)6] pairs up, K4[Fe(CN)6)
/// and ")(" do not.
Refusal check_groups_pair_up(const TracedText& traced) {
  char open[FORMULA_MAX_LENGTH];  // the closing character each open group expects
  size_t depth = 0;
  for (size_t p = 0; p < traced.length; ++p) {
    const char c = traced.text[p];
    if (c == '(' || c == '[') {
      if (depth == sizeof open) return refuse(RefusalReason::UNBALANCED, 0);
      open[depth++] = c == '(' ? ')' : ']';
    } else if (c == ')' || c == ']') {
      if (depth == 0 || open[depth - 1] != c) {
        return refuse(RefusalReason::UNBALANCED, traced.origin[p]);
      }
      --depth;
    }
  }
  return depth == 0 ? ACCEPTED : refuse(RefusalReason::UNBALANCED, 0);
}

/// Bytes of the hydrate dot at text[p]: 1 for "." and "*", 2 for the middle
/// dot in UTF-8 (C2 B7), 0 when there is none. Reads text[p + 1] only when
/// text[p] is not the NUL.
size_t hydrate_dot_length(const char* text, size_t p) {
  if (text[p] == '.' || text[p] == '*') return 1;
  if (std::strncmp(text + p, MIDDLE_DOT.data(), MIDDLE_DOT.size()) == 0) return MIDDLE_DOT.size();
  return 0;
}

/// Finds the next hydrate dot from `from`, which stands outside every group,
/// and sets `at` to its position, or to the end of the text when none
/// follows. Refused when a dot stands inside a group.
Refusal find_hydrate_dot(const TracedText& traced, size_t from, size_t& at) {
  const char* text = traced.text;
  int depth = 0;
  size_t p = from;
  for (; text[p] != '\0'; ++p) {
    if (text[p] == '(') ++depth;
    if (text[p] == ')') --depth;
    if (hydrate_dot_length(text, p) == 0) continue;
    if (depth > 0) return refuse(RefusalReason::DOT_IN_GROUP, traced.origin[p]);
    at = p;
    return ACCEPTED;
  }
  at = p;
  return ACCEPTED;
}

/// Rewrites each hydrate part, the text after a dot up to the next dot or the
/// end, as a group multiplied by the digits right after its dot:
/// CuSO4.5H2O becomes CuSO4(H2O)5. A part with nothing in it (a dot at the
/// end, two dots in a row) adds nothing, but digits with nothing after them
/// to multiply are refused, and so is a part that does not begin with a
/// symbol or a group: once wrapped, its first count would join the symbol in
/// front of the group. The parentheses added are traced to the dot.
Refusal rewrite_hydrate_parts(TracedText& traced) {
  const char* text = traced.text;
  size_t dot = 0;
  Refusal refusal = find_hydrate_dot(traced, 0, dot);
  if (refused(refusal) || text[dot] == '\0') return refusal;

  WorkText result;
  append_traced(result, traced, 0, dot);
  while (text[dot] != '\0') {
    const size_t digits = dot + hydrate_dot_length(text, dot);
    const size_t part = digits + digit_run_at(text, digits).length;
    size_t next = 0;
    refusal = find_hydrate_dot(traced, part, next);
    if (refused(refusal)) return refusal;
    if (next == part) {
      if (part > digits) return refuse(RefusalReason::BAD_HYDRATE_PART, traced.origin[digits]);
    } else {
      if (!is_upper(text[part]) && text[part] != '(') {
        return refuse(RefusalReason::BAD_HYDRATE_PART, traced.origin[part]);
      }
      append_char(result, '(', traced.origin[dot]);
      append_traced(result, traced, part, next - part);
      append_char(result, ')', traced.origin[dot]);
      append_traced(result, traced, digits, part - digits);
    }
    dot = next;
  }
  if (result.overflowed) return refuse(RefusalReason::TOO_LONG, 0);

  store(traced, result);
  return ACCEPTED;
}

}  // namespace

// ---- The whole rewriting --------------------------------------------------------------

Refusal rewrite_formula(TracedText& traced) {
  Refusal refusal = check_groups_pair_up(traced);
  if (refused(refusal)) return refusal;
  brackets_to_parentheses(traced.text);
  refusal = rewrite_hydrate_parts(traced);
  if (refused(refusal)) return refusal;
  // The last "(" and the first ")" after it always enclose an innermost
  // group, so expanding the last group until none is left works outwards.
  while (std::strchr(traced.text, '(') != nullptr) {
    refusal = expand_last_group(traced);
    if (refused(refusal)) return refusal;
  }
  return ACCEPTED;
}

// ---- On the formula buffer ------------------------------------------------------------

bool expand_group(FormulaBuffer& buffer) {
  TracedText traced;
  if (!trace_buffer(buffer, traced)) return false;
  if (refused(expand_last_group(traced))) return false;
  store_traced_text(traced, buffer);
  return true;
}

bool expand_formula(FormulaBuffer& buffer) {
  if (std::memchr(buffer.text, '\0', sizeof buffer.text) == nullptr) return false;
  // Most formulas have neither a group nor a hydrate dot: nothing to rewrite.
  if (!needs_rewriting(buffer.text)) return true;
  TracedText traced;
  trace_buffer(buffer, traced);
  // The buffer changes only once the whole rewriting has gone through, so a
  // refused text stays as it was typed.
  if (refused(rewrite_formula(traced))) return false;
  store_traced_text(traced, buffer);
  return true;
}
