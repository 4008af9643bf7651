// The analysis of a typed text in one pass over its characters, then one
// step per group: what the reading rule and the repeated rewriting of groups
// and hydrate parts give, the same tokens, the same text and the same
// refusals with the same reasons and positions, at a cost that grows with
// the length of the text, never with its square. A text of letters and
// digits alone takes a shorter path still (the fast path, at the end).
//
// The rewriting it stands for (the step-by-step reference,
// stepwise_expansion.h, which the tests compare with this) turns every
// hydrate part into a group, then expands the last group again and again: every count inside is
// multiplied by the digits after the group, a symbol without a count gets them as its count, and
// the parentheses and the digits go. Once it is done, a symbol outside every group keeps its count
// as typed, and a symbol inside groups has for count its typed count (or 1) times the multiplier of
// every group around it, written in decimal. What is left to follow is what the rewriting refuses,
// and when: each group in turn, from the last opened to the first, refuses a
// multiplier or a count beyond 32 bits and a text that grows past
// FORMULA_MAX_LENGTH bytes.

#include "formula/analyse_formula.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "formula/reading_rule.h"
#include "text/decimal.h"
#include "text/utf8.h"

namespace {

// ---- Records of the text ----------------------------------------------------------------

// The records below have no default member initialisers: Work holds arrays
// of them sized for the longest text, and a record is set when the reading
// makes it, so that a short formula costs no filling of the rest.

/// A run of digits: a symbol's count, a group's or a hydrate part's
/// multiplier. Its value is kept while it fits in 32 bits.
struct DigitRun {
  int32_t length;  // 0: no digits
  int32_t start;   // a count's: where its digits are kept (Work::digits)
  int32_t origin;  // the typed character of its first digit
  int64_t value;
  bool fits;

  void add(char digit) {
    if (fits) {
      value = value * 10 + (digit - '0');
      if (value > INT32_MAX) fits = false;
    }
    ++length;
  }
};

constexpr DigitRun NO_DIGITS = {0, 0, 0, 0, true};

constexpr int32_t NONE = -1;

/// Items of a group, in the order of the text: symbol s is 2s, group g 2g+1.
constexpr int32_t symbol_item(int32_t s) { return 2 * s; }
constexpr int32_t group_item(int32_t g) { return 2 * g + 1; }

struct Symbol {
  char letters[SYMBOL_TOKEN_SIZE];
  int32_t length;  // letters
  int32_t origin;  // the typed character of its capital
  DigitRun count;
  int32_t group;      // the innermost group around it, NONE outside every group
  int32_t next_item;  // in its group
  // After the rewriting: its count, and where its digits came from.
  int64_t final_count;
  int32_t count_origin;
  int32_t next_live;  // the next symbol of the group it is in (Contents)
};

/// What a rewritten group holds: the measures the group around it needs.
/// Every count is 1 or more (the reading rule refuses a count or a
/// multiplier of 0), so every symbol in it is live: multiplying the group
/// multiplies each of them.
struct Contents {
  int32_t letters;      // of every symbol in it
  int32_t live_digits;  // digits of the counts of its symbols
  int32_t live_first;   // its symbols, linked through Symbol::next_live
  int32_t live_last;
  int64_t largest;  // count

  int32_t length() const { return letters + live_digits; }
};

constexpr Contents NOTHING = {0, 0, NONE, NONE, 0};

struct Group {
  int32_t first_item;
  int32_t last_item;
  int32_t next_item;     // in the group around it
  int32_t close_origin;  // the typed character of ")" (a hydrate part's: its dot)
  DigitRun multiplier;
  Contents contents;  // once rewritten

  int32_t multiplier_origin() const {
    return multiplier.length == 0 ? close_origin : multiplier.origin;
  }
};

// Each group begins at a byte of its own, its opening or, for a hydrate
// part, its dot: every bracket of a text may be an opening one.
constexpr size_t MAX_GROUPS = FORMULA_MAX_LENGTH;

struct Work {
  Symbol symbols[FORMULA_MAX_TOKENS];
  int32_t symbol_count = 0;
  Group groups[MAX_GROUPS];  // in the order their "(" stands once the parts are groups
  int32_t group_count = 0;
  char digits[FORMULA_MAX_LENGTH];  // the digits of the counts, as digits
  int32_t digit_count = 0;
  int32_t characters = 0;  // of the text, each one byte once rewritten
  bool any_group = false;  // a group or a hydrate dot: something to rewrite
  // The hydrate parts: how many hold something, how many nothing, and what
  // the rewriting of parts refuses, with where it meets it.
  int32_t parts = 0;
  int32_t empty_parts = 0;
  size_t first_dot_in_group = SIZE_MAX;  // byte
  int32_t first_dot_in_group_origin = 0;
  size_t first_bad_part_end = SIZE_MAX;  // byte: a part of digits alone
  int32_t first_bad_part_origin = 0;
};

Refusal refuse(RefusalReason reason, int32_t position) { return {reason, position}; }

// ---- Reading --------------------------------------------------------------------------

/// The reading rule, character by character, recording symbols, counts,
/// groups and hydrate parts on the way.
class Reader {
 public:
  Reader(const char* typed, size_t length, Work& work)
      : typed_(typed), length_(length), work_(work) {}

  Refusal read() {
    for (size_t p = 0; p < length_;) {
      ++character_;
      if (kind_of_byte(typed_[p]) == CharacterKind::CAPITAL) {
        const Refusal refusal = take_symbol(p);
        if (refused(refusal)) return refusal;
        continue;
      }
      const FormulaCharacter character = formula_character_at(typed_, p);
      const Refusal refusal = take(character, p);
      if (refused(refusal)) return refusal;
      p += character.bytes;
    }
    if (brackets_.depth > 0) {
      return refuse(RefusalReason::UNCLOSED_BRACKET, brackets_.opened_at[brackets_.depth - 1]);
    }
    end_part(length_);
    work_.characters = character_;
    return ACCEPTED;
  }

 private:
  /// A symbol with its small letters and the digits of its count, the
  /// commonest run of a formula, taken in one go; `p` moves past it.
  Refusal take_symbol(size_t& p) {
    start_symbol(typed_[p++]);
    Symbol& symbol = work_.symbols[work_.symbol_count - 1];
    while (p < length_ && kind_of_byte(typed_[p]) == CharacterKind::SMALL) {
      ++character_;
      const Refusal refusal = take_small_letter(after_, character_);
      if (refused(refusal)) return refusal;
      symbol.letters[symbol.length++] = typed_[p++];
    }
    if (p == length_ || kind_of_byte(typed_[p]) != CharacterKind::DIGIT) return ACCEPTED;
    const Refusal refusal = take_first_digit(typed_[p], digit_follows(p + 1), character_ + 1);
    if (refused(refusal)) return refusal;
    // The count; subscript digits after these go on with it (read_digit).
    run_ = &symbol.count;
    counting_symbol_ = true;
    run_->start = work_.digit_count;
    run_->origin = character_ + 1;
    do {
      ++character_;
      run_->add(typed_[p]);
      work_.digits[work_.digit_count++] = typed_[p++];
    } while (p < length_ && kind_of_byte(typed_[p]) == CharacterKind::DIGIT);
    after_ = After::COUNT;  // digits after a symbol are its count
    return ACCEPTED;
  }

  /// Whether the character at byte `p` is a digit (or a subscript digit).
  bool digit_follows(size_t p) const {
    return p < length_ && formula_character_at(typed_, p).kind == CharacterKind::DIGIT;
  }

  /// Any other character, as typed at byte `p`.
  Refusal take(const FormulaCharacter& character, size_t p) {
    switch (character.kind) {
      case CharacterKind::CAPITAL:
        start_symbol(typed_[p]);
        return ACCEPTED;
      case CharacterKind::SMALL:
        return read_small(typed_[p]);
      case CharacterKind::DIGIT:
        return read_digit(character.rewritten, digit_follows(p + character.bytes));
      case CharacterKind::OPEN:
        open_group(typed_[p], p);
        return ACCEPTED;
      case CharacterKind::CLOSE:
        return close_group(typed_[p], p);
      case CharacterKind::DOT:
        take_dot(p);
        return ACCEPTED;
      default:
        return refuse(RefusalReason::UNEXPECTED_CHARACTER, character_);
    }
  }

  /// The group that items now go into: the innermost open one, or outside
  /// every group the hydrate part, if any.
  int32_t current_group() const {
    return brackets_.depth > 0 ? open_[brackets_.depth - 1] : part_group_;
  }

  void add_item(int32_t item) {
    const int32_t g = current_group();
    if (g == NONE) return;
    Group& group = work_.groups[g];
    if (group.last_item == NONE) {
      group.first_item = item;
    } else if (group.last_item % 2 == 0) {
      work_.symbols[group.last_item / 2].next_item = item;
    } else {
      work_.groups[group.last_item / 2].next_item = item;
    }
    group.last_item = item;
  }

  void start_symbol(char capital) {
    const int32_t s = work_.symbol_count++;
    Symbol& symbol = work_.symbols[s];
    symbol.letters[0] = capital;
    symbol.length = 1;
    symbol.origin = character_;
    symbol.count = NO_DIGITS;
    symbol.group = current_group();
    symbol.next_item = NONE;
    add_item(symbol_item(s));
    after_ = After::CAPITAL;
  }

  Refusal read_small(char small) {
    const Refusal refusal = take_small_letter(after_, character_);
    if (refused(refusal)) return refusal;
    Symbol& symbol = work_.symbols[work_.symbol_count - 1];
    symbol.letters[symbol.length++] = small;
    return ACCEPTED;
  }

  /// A digit: it starts the run of digits that the character before allows,
  /// or goes on with the run it follows.
  Refusal read_digit(char digit, bool more_digits) {
    const After before = after_;
    const Refusal refusal = take_digit(after_, digit, more_digits, character_);
    if (refused(refusal)) return refusal;
    switch (before) {
      case After::CAPITAL:
      case After::ONE_SMALL:
      case After::TWO_SMALL: {
        run_ = &work_.symbols[work_.symbol_count - 1].count;
        run_->start = work_.digit_count;
        run_->origin = character_;
        counting_symbol_ = true;
        break;
      }
      case After::CLOSE:
        run_ = &work_.groups[last_closed_].multiplier;
        run_->origin = character_;
        counting_symbol_ = false;
        break;
      case After::DOT:
        // A dot inside a group starts no part: the text is refused for that
        // dot, whatever its digits are, so they are counted nowhere.
        run_ = brackets_.depth > 0 ? &digits_after_dot_in_group_
                                   : &work_.groups[part_group_].multiplier;
        run_->origin = character_;
        counting_symbol_ = false;
        break;
      default:  // COUNT, MULTIPLIER: the run goes on
        break;
    }
    run_->add(digit);
    if (counting_symbol_) work_.digits[work_.digit_count++] = digit;
    return ACCEPTED;
  }

  /// An opening bracket at byte `p`.
  void open_group(char opening, size_t p) {
    const int32_t g = new_group();
    add_item(group_item(g));
    open_[brackets_.depth] = g;
    open_bracket(brackets_, after_, opening, character_, p + 1);
  }

  /// A closing bracket at byte `p`.
  Refusal close_group(char closing, size_t p) {
    const Refusal refusal = close_bracket(brackets_, after_, closing, character_,
                                          std::string_view(typed_, p), digit_follows(p + 1));
    if (refused(refusal)) return refusal;
    last_closed_ = open_[brackets_.depth];
    work_.groups[last_closed_].close_origin = character_;
    return ACCEPTED;
  }

  void take_dot(size_t p) {
    work_.any_group = true;
    after_ = After::DOT;
    if (brackets_.depth > 0) {
      if (work_.first_dot_in_group == SIZE_MAX) {
        work_.first_dot_in_group = p;
        work_.first_dot_in_group_origin = character_;
      }
      return;
    }
    // Outside every group: the dot ends a hydrate part and begins the next,
    // which becomes a group whose parentheses stand where the dot does.
    end_part(p);
    part_group_ = new_group();
    work_.groups[part_group_].close_origin = character_;
  }

  /// The hydrate part being read, if any, ends at byte `p`. A part with
  /// nothing in it adds nothing: its group goes (it is the last one made,
  /// since a group inside it would be something in it). Digits with nothing
  /// after them to multiply are refused there.
  void end_part(size_t p) {
    if (part_group_ == NONE) return;
    const Group& group = work_.groups[part_group_];
    if (group.first_item != NONE) {
      ++work_.parts;
      return;
    }
    ++work_.empty_parts;
    if (group.multiplier.length > 0 && work_.first_bad_part_end == SIZE_MAX) {
      work_.first_bad_part_end = p;
      work_.first_bad_part_origin = group.multiplier.origin;
    }
    --work_.group_count;
    part_group_ = NONE;
  }

  int32_t new_group() {
    work_.any_group = true;
    const int32_t g = work_.group_count++;
    work_.groups[g] = {NONE, NONE, NONE, 0, NO_DIGITS, NOTHING};
    return g;
  }

  const char* typed_;
  size_t length_;
  Work& work_;
  int32_t character_ = 0;
  After after_ = After::START;
  OpenBrackets brackets_;     // the brackets open, innermost last
  int32_t open_[MAX_GROUPS];  // the group each of them began
  int32_t last_closed_ = NONE;
  int32_t part_group_ = NONE;
  DigitRun* run_ = nullptr;
  DigitRun digits_after_dot_in_group_ = NO_DIGITS;
  bool counting_symbol_ = false;
};

// ---- Rewriting ------------------------------------------------------------------------

/// The refusals of the rewriting of hydrate parts, in the order it meets
/// them going through the text: a dot inside a group, digits after a dot with
/// nothing to multiply, then a text grown past the bound. (A part that
/// begins with neither a symbol nor a group, refused there too, is one the
/// reading rule has refused already.) `length` is the text's length once
/// every part is a group.
Refusal rewrite_hydrate_parts(const Work& work, int32_t& length) {
  // A part is checked once the text up to its end has been searched for
  // dots inside groups.
  if (work.first_dot_in_group < work.first_bad_part_end) {
    return refuse(RefusalReason::DOT_IN_GROUP, work.first_dot_in_group_origin);
  }
  if (work.first_bad_part_end != SIZE_MAX) {
    return refuse(RefusalReason::BAD_HYDRATE_PART, work.first_bad_part_origin);
  }
  // A part becomes "(", the part, ")" and its digits: one byte more than
  // its dot and digits; an empty part loses its dot.
  length = work.characters + work.parts - work.empty_parts;
  if (work.parts + work.empty_parts > 0 && length > static_cast<int32_t>(FORMULA_MAX_LENGTH)) {
    return refuse(RefusalReason::TOO_LONG, 0);
  }
  return ACCEPTED;
}

int32_t digits_of(int64_t value) {
  int32_t count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

/// Adds the rewritten count of a symbol to what a group holds (its letters
/// are counted apart).
void add_count(Work& work, Contents& contents, int32_t s) {
  Symbol& symbol = work.symbols[s];
  contents.live_digits += digits_of(symbol.final_count);
  contents.largest = std::max(contents.largest, symbol.final_count);
  symbol.next_live = NONE;
  if (contents.live_last == NONE) {
    contents.live_first = s;
  } else {
    work.symbols[contents.live_last].next_live = s;
  }
  contents.live_last = s;
}

/// Adds what an inner group holds, every count multiplied by `factor`.
/// With a factor of 1 nothing changes; any other factor at least doubles a
/// count, so a count meets at most 31 of them before it passes 32 bits: the
/// work stays in step with the length.
void add_group(Work& work, Contents& contents, const Contents& inner, int64_t factor) {
  contents.letters += inner.letters;
  if (inner.live_first == NONE) return;
  if (factor == 1) {
    contents.live_digits += inner.live_digits;
    contents.largest = std::max(contents.largest, inner.largest);
    if (contents.live_last == NONE) {
      contents.live_first = inner.live_first;
    } else {
      work.symbols[contents.live_last].next_live = inner.live_first;
    }
    contents.live_last = inner.live_last;
    return;
  }
  for (int32_t s = inner.live_first; s != NONE;) {
    const int32_t next = work.symbols[s].next_live;
    work.symbols[s].final_count *= factor;
    add_count(work, contents, s);
    s = next;
  }
}

/// One step of the rewriting: group g expanded, within the text of `length`
/// bytes, which it changes.
Refusal rewrite_group(Work& work, int32_t g, int32_t& length) {
  Group& group = work.groups[g];
  const int32_t multiplier_origin = group.multiplier_origin();
  if (!group.multiplier.fits) return refuse(RefusalReason::COUNT_TOO_LARGE, multiplier_origin);
  const int64_t factor = group.multiplier.length == 0 ? 1 : group.multiplier.value;
  int32_t before = 2 + group.multiplier.length;  // the parentheses and the digits
  Contents contents = NOTHING;
  for (int32_t item = group.first_item; item != NONE;) {
    if (item % 2 == 0) {
      const int32_t s = item / 2;
      Symbol& symbol = work.symbols[s];
      before += symbol.length + symbol.count.length;
      if (symbol.count.length > 0) {
        if (!symbol.count.fits) {
          return refuse(RefusalReason::COUNT_TOO_LARGE, symbol.count.origin);
        }
        symbol.final_count = symbol.count.value * factor;
        symbol.count_origin = symbol.count.origin;
      } else {
        symbol.final_count = factor;
        symbol.count_origin = multiplier_origin;
      }
      if (symbol.final_count > INT32_MAX) {
        return refuse(RefusalReason::COUNT_TOO_LARGE, multiplier_origin);
      }
      contents.letters += symbol.length;
      add_count(work, contents, s);
      item = symbol.next_item;
    } else {
      const Group& inner = work.groups[item / 2];
      before += inner.contents.length();
      if (inner.contents.largest * factor > INT32_MAX) {
        return refuse(RefusalReason::COUNT_TOO_LARGE, multiplier_origin);
      }
      add_group(work, contents, inner.contents, factor);
      item = inner.next_item;
    }
  }
  group.contents = contents;
  length += contents.length() - before;
  if (length > static_cast<int32_t>(FORMULA_MAX_LENGTH)) {
    return refuse(RefusalReason::TOO_LONG, 0);
  }
  return ACCEPTED;
}

/// The whole rewriting: the hydrate parts, then every group from the last
/// opened to the first.
Refusal rewrite(Work& work) {
  int32_t length = 0;
  Refusal refusal = rewrite_hydrate_parts(work, length);
  if (refused(refusal)) return refusal;
  for (int32_t g = work.group_count - 1; g >= 0; --g) {
    refusal = rewrite_group(work, g, length);
    if (refused(refusal)) return refusal;
  }
  return ACCEPTED;
}

// ---- The text and the tokens -----------------------------------------------------------

/// Writes the rewritten text and hands its tokens to the analysis, as the
/// scanner reads them: COUNT_TOO_LONG at the first count of more than
/// COUNT_MAX_DIGITS digits, where its digits came from.
Refusal write_text_and_tokens(const Work& work, FormulaAnalysis& analysis) {
  char* out = analysis.text;
  Refusal refusal = ACCEPTED;
  for (int32_t s = 0; s < work.symbol_count; ++s) {
    const Symbol& symbol = work.symbols[s];
    std::memcpy(out, symbol.letters, static_cast<size_t>(symbol.length));
    out += symbol.length;
    int32_t count = 1;
    int32_t digits = symbol.count.length;
    int32_t origin = symbol.count.origin;
    if (symbol.group != NONE) {
      char* const start = out;
      out = write_decimal(out, static_cast<uint64_t>(symbol.final_count));
      digits = static_cast<int32_t>(out - start);
      count = static_cast<int32_t>(symbol.final_count);
      origin = symbol.count_origin;
    } else if (digits > 0) {
      std::memcpy(out, work.digits + symbol.count.start, static_cast<size_t>(digits));
      out += digits;
      count = static_cast<int32_t>(symbol.count.value);  // at most 8 digits when used
    }
    if (refused(refusal)) continue;
    if (digits > static_cast<int32_t>(COUNT_MAX_DIGITS)) {
      refusal = refuse(RefusalReason::COUNT_TOO_LONG, origin);
      continue;
    }
    SymbolToken& token = analysis.tokens[analysis.token_count];
    std::memcpy(token.symbol, symbol.letters, static_cast<size_t>(symbol.length));
    token.symbol[symbol.length] = '\0';
    token.count = count;
    analysis.token_positions[analysis.token_count] = symbol.origin;
    ++analysis.token_count;
  }
  *out = '\0';
  return refusal;
}

/// Bytes before the NUL, counted no further than FORMULA_MAX_LENGTH + 1,
/// whether the numbers of "(" and ")" differ, and whether the text is plain:
/// letters and digits alone.
struct Measured {
  size_t length;
  bool unbalanced;
  bool plain;
};

// What each byte adds to the balance of "(" and ")".
struct BalanceTable {
  int8_t deltas[256];
  constexpr BalanceTable() : deltas() {
    deltas[static_cast<unsigned char>('(')] = 1;
    deltas[static_cast<unsigned char>(')')] = -1;
  }
};
constexpr BalanceTable BALANCE;

Measured measure(const char* typed) {
  size_t length = 0;
  int32_t balance = 0;
  int plain = 1;
  for (; length <= FORMULA_MAX_LENGTH && typed[length] != '\0'; ++length) {
    plain &= static_cast<int>(kind_of_byte(typed[length]) <= CharacterKind::DIGIT);
    balance += BALANCE.deltas[static_cast<unsigned char>(typed[length])];
  }
  return {length, balance != 0, plain != 0};
}

void keep_typed(FormulaAnalysis& analysis, const char* typed, size_t length) {
  std::memcpy(analysis.text, typed, length);
  analysis.text[length] = '\0';
}

// ---- The fast path: texts of letters and digits alone -------------------------------------

// Most formulas are symbols and counts and nothing else (H2O, C6H12O6): there
// is nothing to rewrite, the text stays as typed and each character is its
// own typed character, so the reading rule and the scan are one short loop.
// It gives what the Reader and write_text_and_tokens above give for such a
// text, only sooner; the tests and the fuzz target hold both to the
// reference.

/// The analysis of a plain text: what the reading rule refuses first (a
/// text that begins with no capital, a third small letter, a count that
/// begins with 0, a small letter after a count), else the tokens up to the
/// first count of more than COUNT_MAX_DIGITS digits, refused there.
void analyse_plain(const char* typed, size_t length, FormulaAnalysis& analysis) {
  keep_typed(analysis, typed, length);
  analysis.refusal = ACCEPTED;
  if (length > 0 && kind_of_byte(typed[0]) != CharacterKind::CAPITAL) {
    analysis.refusal = refuse(RefusalReason::BAD_START, 1);
    return;
  }
  Refusal too_long = ACCEPTED;
  size_t tokens = 0;  // kept apart: the writes of letters below may alias the analysis
  for (size_t p = 0; p < length;) {
    const size_t start = p++;  // a capital
    while (p < length && kind_of_byte(typed[p]) == CharacterKind::SMALL) ++p;
    const size_t letters = p - start;
    if (letters > SYMBOL_TOKEN_SIZE - 1) {
      analysis.token_count = 0;
      analysis.refusal = refuse(RefusalReason::UNEXPECTED_CHARACTER,
                                static_cast<int32_t>(start + SYMBOL_TOKEN_SIZE));
      return;
    }
    const size_t digits_start = p;
    if (p < length && kind_of_byte(typed[p]) == CharacterKind::DIGIT) {
      const bool more_digits = p + 1 < length && kind_of_byte(typed[p + 1]) == CharacterKind::DIGIT;
      const Refusal zero = take_first_digit(typed[p], more_digits, static_cast<int32_t>(p + 1));
      if (refused(zero)) {
        analysis.token_count = 0;
        analysis.refusal = zero;
        return;
      }
    }
    int32_t count = 0;
    for (; p < length && kind_of_byte(typed[p]) == CharacterKind::DIGIT; ++p) {
      // Only a count of at most COUNT_MAX_DIGITS digits is kept.
      if (p - digits_start < COUNT_MAX_DIGITS) count = count * 10 + (typed[p] - '0');
    }
    const size_t digits = p - digits_start;
    if (p < length && kind_of_byte(typed[p]) == CharacterKind::SMALL) {
      analysis.token_count = 0;
      analysis.refusal = refuse(RefusalReason::UNEXPECTED_CHARACTER, static_cast<int32_t>(p + 1));
      return;
    }
    if (refused(too_long)) continue;
    if (digits > COUNT_MAX_DIGITS) {
      too_long = refuse(RefusalReason::COUNT_TOO_LONG, static_cast<int32_t>(digits_start + 1));
      continue;
    }
    SymbolToken& token = analysis.tokens[tokens];
    // One to three letters, then NULs to the end of the token.
    static_assert(SYMBOL_TOKEN_SIZE == 4);
    token.symbol[0] = typed[start];
    token.symbol[1] = letters > 1 ? typed[start + 1] : '\0';
    token.symbol[2] = letters > 2 ? typed[start + 2] : '\0';
    token.symbol[3] = '\0';
    token.count = digits == 0 ? 1 : count;
    analysis.token_positions[tokens] = static_cast<int32_t>(start + 1);
    ++tokens;
  }
  analysis.token_count = tokens;
  analysis.refusal = too_long;
}

}  // namespace

void analyse_formula(const char* typed, FormulaAnalysis& analysis) {
  analysis.token_count = 0;
  const Measured measured = measure(typed);
  if (measured.length > FORMULA_MAX_LENGTH) {
    analysis.text[0] = '\0';
    analysis.refusal = {RefusalReason::TOO_LONG, 0};
    return;
  }
  if (measured.unbalanced) {
    keep_typed(analysis, typed, measured.length);
    analysis.refusal = first_bracket_fault(typed, measured.length);
    return;
  }
  if (measured.plain) {  // the fast path
    analyse_plain(typed, measured.length, analysis);
    return;
  }
  Work work;
  Refusal refusal = Reader(typed, measured.length, work).read();
  if (!refused(refusal) && work.any_group) refusal = rewrite(work);
  if (refused(refusal)) {
    keep_typed(analysis, typed, measured.length);
    analysis.refusal = refusal;
    return;
  }
  analysis.refusal = write_text_and_tokens(work, analysis);
  // The text begins with a symbol, or is empty: the first-character check of
  // the rewriting has nothing left to refuse.
}

// ---- A species: the formula and the end of the text -----------------------------------

void analyse_species(const char* typed, FormulaAnalysis& analysis) {
  analysis.charge = 0;
  analysis.state = StateSymbol::NONE;
  analysis.end_refusal.reason = ChargeStateReason::NONE;
  analysis.end_refusal.position = 0;
  size_t length = 0;
  while (length <= FORMULA_MAX_LENGTH && typed[length] != '\0') ++length;
  // Beyond the bound the split reads nothing, and the reader refuses the
  // length; most formulas hold nothing the split reads, and skip it.
  if (length > FORMULA_MAX_LENGTH || !may_hold_charge_or_state({typed, length})) {
    analyse_formula(typed, analysis);
    return;
  }
  const ChargeStateSplit split = split_charge_and_state({typed, length});
  if (refused(split.refusal)) {
    analysis.token_count = 0;
    std::memcpy(analysis.text, typed, length);
    analysis.text[length] = '\0';
    analysis.refusal = {RefusalReason::CHARGE_OR_STATE, split.refusal.position};
    analysis.end_refusal = split.refusal;
    return;
  }
  if (split.formula_length == length) {
    analyse_formula(typed, analysis);
    return;
  }
  // The neutral formula is a prefix: what the reader finds in it has the
  // position it has in the typed text.
  char formula[FORMULA_MAX_LENGTH + 1];
  std::memcpy(formula, typed, split.formula_length);
  formula[split.formula_length] = '\0';
  analyse_formula(formula, analysis);
  if (refused(analysis.refusal)) return;
  analysis.charge = split.charge;
  analysis.state = split.state;
}

bool reads_with_letter_o_at(const char* typed, int32_t position) {
  const TypedCharacter at = typed_character_at(typed, position);
  if (at.length == 0) return false;
  char text[FORMULA_MAX_LENGTH + 1];
  const size_t rest = std::strlen(typed + at.offset + at.length);
  if (at.offset + 1 + rest > FORMULA_MAX_LENGTH) return false;
  std::memcpy(text, typed, at.offset);
  text[at.offset] = 'O';
  std::memcpy(text + at.offset + 1, typed + at.offset + at.length, rest + 1);
  FormulaAnalysis analysis;
  analyse_species(text, analysis);
  return !refused(analysis.refusal);
}
