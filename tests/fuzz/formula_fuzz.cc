// Feeds arbitrary bytes through the whole formula analysis as the program
// runs it, analyse_species: the charge and the state symbol split off the end
// of the text, then the neutral formula, a prefix of the text, read by
// analyse_formula, the one-pass reader. The neutral formula is also read
// piece by piece through the step-by-step reference (parenthesis check,
// reading rule, expansion, first-character check, scan, merge), and the
// target aborts on any broken property or any disagreement between the two.
// analyse_formula reads a text in one pass where the pieces rewrite it once
// per group: the analysis over the pieces (formula/stepwise_oracle.h) must
// give the same refusal, reason and position, text and tokens. A parser of
// the formula grammar of its own, written apart from the analysis, checks
// that an accepted text gave every character to the atoms counted: the
// atoms of each element must come out the same, and after the formula the
// text holds one spelling of the charge read and one of the state symbol
// read, each written out here on its own, and nothing else. The sanitizers
// catch any read or write outside the buffers.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formula/analyse_formula.h"
#include "formula/charge_state.h"
#include "formula/formula.h"
#include "formula/merge.h"
#include "formula/reading_rule.h"
#include "formula/stepwise_expansion.h"
#include "formula/stepwise_oracle.h"
#include "formula/stepwise_reading.h"
#include "formula/stepwise_scan.h"

namespace {

void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

bool holds_nul(const FormulaBuffer& buffer) {
  return std::memchr(buffer.text, '\0', sizeof buffer.text) != nullptr;
}

void check_symbol(const SymbolToken& token) {
  const size_t length = strnlen(token.symbol, SYMBOL_TOKEN_SIZE);
  require(length >= 1 && length <= 3, "a symbol has 1 to 3 letters and a NUL");
  require(is_upper(token.symbol[0]), "a symbol starts with an upper-case letter");
  for (size_t i = 1; i < length; ++i) {
    require(is_lower(token.symbol[i]), "a symbol continues in lower-case letters");
  }
  require(token.count >= 0 && token.count <= 99999999, "a count has at most 8 digits");
}

// A text of at most 19 characters, with one "(" before one ")" and neither
// a bracket nor a hydrate dot, is expanded exactly as one group.
bool is_plain_one_group(const char* text) {
  const size_t length = std::strlen(text);
  if (length > 19) return false;
  const char* open = std::strchr(text, '(');
  const char* close = std::strchr(text, ')');
  if (open == nullptr || close == nullptr || close < open) return false;
  if (std::strrchr(text, '(') != open || std::strrchr(text, ')') != close) return false;
  return std::strpbrk(text, "[].*") == nullptr && std::strstr(text, "\xC2\xB7") == nullptr;
}

struct Sum {
  int32_t index;
  int64_t count;
};

void check_merge(const CompositionList& filled) {
  // What the merge must give, in 64 bits and order of first appearance.
  std::vector<Sum> expected;
  for (int32_t i = 0; i <= filled.last; ++i) {
    bool found = false;
    for (Sum& sum : expected) {
      if (sum.index != filled.indices[i]) continue;
      sum.count += filled.counts[i];
      found = true;
    }
    if (!found) expected.push_back({filled.indices[i], filled.counts[i]});
  }
  bool all_fit = true;
  for (const Sum& sum : expected) all_fit = all_fit && sum.count <= INT32_MAX;

  CompositionList list = filled;
  bool overflowed = false;
  const int32_t last =
      merge_repeated_elements(list.indices, list.counts, list.last, &overflowed);
  require(overflowed == !all_fit, "the merge tells whether every sum fits");
  require(last == static_cast<int32_t>(expected.size()) - 1, "one entry per element");
  for (int32_t i = 0; i <= last; ++i) {
    const Sum& sum = expected[static_cast<size_t>(i)];
    require(list.indices[i] == sum.index, "entries keep the order of first appearance");
    const int64_t held = sum.count > INT32_MAX ? INT32_MAX : sum.count;
    require(list.counts[i] == held, "an entry holds the sum of its element's counts");
  }
  for (int32_t i = filled.last + 1; i < COMPOSITION_CAPACITY; ++i) {
    require(list.indices[i] == filled.indices[i] && list.counts[i] == filled.counts[i],
            "nothing behind the last entry changes");
  }
}

/// Characters of a text: a well-formed UTF-8 sequence is one, any other byte
/// is one of its own.
int32_t characters_in(const char* text) {
  int32_t characters = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (size_t p = 0; bytes[p] != 0;) {
    size_t length = bytes[p] >= 0xC2 && bytes[p] <= 0xDF   ? 2
                    : bytes[p] >= 0xE0 && bytes[p] <= 0xEF ? 3
                    : bytes[p] >= 0xF0 && bytes[p] <= 0xF4 ? 4
                                                            : 1;
    for (size_t k = 1; k < length; ++k) {
      if (bytes[p + k] < 0x80 || bytes[p + k] > 0xBF) length = 1;
    }
    p += length;
    ++characters;
  }
  return characters;
}

/// What the pieces give when run one after the other as the calculators
/// first ran them: the decision, the text left in the buffer and the tokens.
struct Pieces {
  bool accepted;
  FormulaBuffer buffer;
  std::vector<SymbolToken> tokens;
};

Pieces run_pieces(const FormulaBuffer& typed) {
  Pieces pieces{false, typed, {}};
  if (check_parentheses(typed.text) == 1) return pieces;
  if (refused(normalise_formula(pieces.buffer))) return pieces;
  require(holds_nul(pieces.buffer), "the reading rule stays within the buffer");
  FormulaBuffer rewritten = pieces.buffer;
  if (!expand_formula(rewritten)) {
    pieces.buffer = typed;  // a refused text stays as typed
    return pieces;
  }
  pieces.buffer = rewritten;
  if (!check_formula_start(rewritten.text)) return pieces;
  const ScanResult scan = scan_formula(rewritten.text, [&](const SymbolToken& token) {
    pieces.tokens.push_back(token);
    return true;
  });
  pieces.accepted = scan == ScanResult::COMPLETE;
  return pieces;
}

/// The analysis agrees with the pieces run one after the other: the same
/// decision, the same buffer text, the same tokens, and positions within
/// the typed text.
void check_analysis(const FormulaBuffer& typed, const FormulaAnalysis& analysis) {
  const Pieces pieces = run_pieces(typed);
  require(refused(analysis.refusal) != pieces.accepted,
          "the analysis accepts what the pieces accept");
  require(std::strcmp(analysis.text, pieces.buffer.text) == 0,
          "the analysis leaves the text the pieces leave in the buffer");
  const int32_t characters = characters_in(typed.text);
  require(analysis.refusal.position >= 0 && analysis.refusal.position <= characters,
          "a refusal points within the typed text");
  if (refused(analysis.refusal)) return;
  require(analysis.token_count == pieces.tokens.size(), "the analysis gives every token");
  for (size_t t = 0; t < pieces.tokens.size(); ++t) {
    require(std::strcmp(analysis.tokens[t].symbol, pieces.tokens[t].symbol) == 0 &&
                analysis.tokens[t].count == pieces.tokens[t].count,
            "the analysis gives the tokens the scanner gives");
    require(analysis.token_positions[t] >= 1 && analysis.token_positions[t] <= characters,
            "a token points within the typed text");
  }
}

// ---- The grammar, parsed apart from the analysis ----------------------------------
//
//   text    = part { dot part }          the first part without a multiplier
//   part    = [ digits ] items           digits only when items follow
//   items   = { item }
//   item    = symbol [ digits ] | open items close [ digits ]   (no dot inside)
//   symbol  = capital [ small [ small ] ]
//   digits  = nonzero { digit }          a count never begins with 0
//
// A group that holds nothing but a Roman numeral from I to VIII, with no
// digits after it, is an oxidation state, not an item.
//
// Subscript digits are digits; ".", "*" and the middle dot, bullet, bullet
// operator and dot operator are dots; "(", "[" and "{" open, each closed by
// its own kind. Any other character is no part of a formula.

using Atoms = std::map<std::string, int64_t>;

// Counts above this are held here, so that the oracle never overflows.
constexpr int64_t ATOMS_CAP = int64_t{1} << 48;

int64_t capped_product(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > ATOMS_CAP / b ? ATOMS_CAP : a * b;
}

struct GrammarParser {
  std::vector<char> kinds;  // per character: 'A' capital, 'a' small, '0'..'9', '(' '[' '{',
                            // ')' ']' '}', '.', or '?' for anything else
  size_t at = 0;

  char peek() const { return at < kinds.size() ? kinds[at] : '\0'; }
  static bool digit(char k) { return k >= '0' && k <= '9'; }

  bool bad_digits = false;  // a run that began with 0

  /// A digit run's value (capped); 1 when there is none.
  int64_t digits() {
    if (!digit(peek())) return 1;
    if (peek() == '0') bad_digits = true;
    int64_t value = 0;
    for (; digit(peek()); ++at) {
      value = value >= ATOMS_CAP ? ATOMS_CAP : value * 10 + (kinds[at] - '0');
    }
    return value;
  }

  static bool roman_numeral(const std::string& text) {
    for (const char* numeral : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"}) {
      if (text == numeral) return true;
    }
    return false;
  }

  bool items(Atoms& atoms, const std::vector<std::string>& symbols, const std::string& letters,
             bool& any) {
    for (;;) {
      const char k = peek();
      if (k == 'A') {
        const std::string& symbol = symbols[at];
        at += symbol.size();
        atoms[symbol] += digits();
      } else if (k == '(' || k == '[' || k == '{') {
        const char closer = k == '(' ? ')' : k == '[' ? ']' : '}';
        const size_t open = ++at;
        Atoms inside;
        bool inside_any = false;
        if (!items(inside, symbols, letters, inside_any) || !inside_any || peek() != closer) {
          return false;
        }
        const std::string content = letters.substr(open, at - open);
        ++at;
        if (!digit(peek()) && roman_numeral(content)) return false;
        const int64_t multiplier = digits();
        for (const auto& [symbol, count] : inside) {
          atoms[symbol] = std::min(ATOMS_CAP, atoms[symbol] + capped_product(count, multiplier));
        }
      } else {
        return true;
      }
      any = true;
    }
  }

  bool text(Atoms& atoms, const std::vector<std::string>& symbols, const std::string& letters) {
    bool any = false;
    if (!items(atoms, symbols, letters, any)) return false;
    while (peek() == '.') {
      ++at;
      const bool has_multiplier = digit(peek());
      const int64_t multiplier = digits();
      Atoms part;
      bool part_any = false;
      if (!items(part, symbols, letters, part_any)) return false;
      if (has_multiplier && !part_any) return false;
      for (const auto& [symbol, count] : part) {
        atoms[symbol] = std::min(ATOMS_CAP, atoms[symbol] + capped_product(count, multiplier));
      }
    }
    return at == kinds.size() && !bad_digits;
  }
};

/// The atoms of each element in a typed text, or false when the text is no
/// formula. A symbol is a capital and the small letters after it, at most two.
bool atoms_by_grammar(const char* typed, Atoms& atoms) {
  GrammarParser parser;
  std::string letters;  // per character: the letter it is, or a blank
  const auto* bytes = reinterpret_cast<const unsigned char*>(typed);
  for (size_t p = 0; bytes[p] != 0;) {
    const unsigned char c = bytes[p];
    char kind = '?';
    size_t length = 1;
    if (c >= 'A' && c <= 'Z') {
      kind = 'A';
    } else if (c >= 'a' && c <= 'z') {
      kind = 'a';
    } else if ((c >= '0' && c <= '9') || std::strchr("()[]{}", c) != nullptr) {
      kind = static_cast<char>(c);
    } else if (c == '.' || c == '*') {
      kind = '.';
    } else if (c == 0xE2 && bytes[p + 1] == 0x82 && bytes[p + 2] >= 0x80 && bytes[p + 2] <= 0x89) {
      kind = static_cast<char>('0' + (bytes[p + 2] - 0x80));
      length = 3;
    } else if (c == 0xC2 && bytes[p + 1] == 0xB7) {
      kind = '.';
      length = 2;
    } else if (std::strncmp(typed + p, "\xE2\x80\xA2", 3) == 0 ||
               std::strncmp(typed + p, "\xE2\x88\x99", 3) == 0 ||
               std::strncmp(typed + p, "\xE2\x8B\x85", 3) == 0) {
      kind = '.';
      length = 3;
    }
    if (kind == '?') return false;
    parser.kinds.push_back(kind);
    letters.push_back(kind == 'A' || kind == 'a' ? static_cast<char>(c) : ' ');
    p += length;
  }
  std::vector<std::string> symbols(parser.kinds.size());
  for (size_t i = 0; i < parser.kinds.size(); ++i) {
    if (parser.kinds[i] != 'A') continue;
    size_t end = i + 1;
    while (end < parser.kinds.size() && parser.kinds[end] == 'a') ++end;
    if (end - i > 3) return false;  // a third small letter
    symbols[i] = letters.substr(i, end - i);
  }
  // A small letter that follows no capital is no part of a symbol: items()
  // meets it as a character it cannot take.
  return parser.text(atoms, symbols, letters);
}

/// An accepted text holds no digit run that begins with 0: every count and
/// multiplier is 1 or more, and none is written with a 0 in front.
bool no_count_begins_with_zero(const char* typed) {
  bool after_digit = false;
  for (size_t p = 0; typed[p] != '\0';) {
    const FormulaCharacter character = formula_character_at(typed, p);
    const bool is_digit_character = character.kind == CharacterKind::DIGIT;
    if (is_digit_character && !after_digit && character.rewritten == '0') return false;
    after_digit = is_digit_character;
    p += character.bytes;
  }
  return true;
}

/// An accepted text used every character it holds: the grammar reads it
/// too, with the same atoms of each element. A text the grammar reads is
/// refused only for a bound: its length once rewritten, or a count too long
/// or too large.
void check_every_character_used(const char* typed, const FormulaAnalysis& analysis) {
  Atoms expected;
  const bool grammatical = atoms_by_grammar(typed, expected);
  if (!refused(analysis.refusal)) {
    require(grammatical, "an accepted text is a formula");
    require(no_count_begins_with_zero(typed), "an accepted text has no count beginning with 0");
    for (size_t t = 0; t < analysis.token_count; ++t) {
      require(analysis.tokens[t].count >= 1, "an accepted text has no count of 0");
    }
    Atoms counted;
    for (size_t t = 0; t < analysis.token_count; ++t) {
      counted[analysis.tokens[t].symbol] += analysis.tokens[t].count;
    }
    require(counted == expected, "an accepted text gives every atom it holds, and no other");
    return;
  }
  if (grammatical) {
    const RefusalReason reason = analysis.refusal.reason;
    require(reason == RefusalReason::TOO_LONG || reason == RefusalReason::COUNT_TOO_LONG ||
                reason == RefusalReason::COUNT_TOO_LARGE,
            "a formula is refused only for a bound");
  }
}

// ---- The end of the text: one charge, one state symbol ---------------------------------

std::string superscript_digits(int32_t value) {
  static const char* const DIGITS[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = value >= 10 ? superscript_digits(value / 10) : "";
  return out + DIGITS[value % 10];
}

/// Every way a charge may be written after its formula; "" for none.
std::vector<std::string> charge_spellings(int32_t charge) {
  if (charge == 0) return {""};
  const int32_t value = charge < 0 ? -charge : charge;
  const std::vector<std::string> signs =
      charge > 0 ? std::vector<std::string>{"+", "⁺"} : std::vector<std::string>{"-", "−", "⁻"};
  const std::string digits = std::to_string(value);
  std::vector<std::string> spellings;
  for (const std::string& sign : signs) {
    spellings.insert(spellings.end(), {"^" + digits + sign, "^" + sign + digits, sign + digits,
                                       digits + sign, superscript_digits(value) + sign});
    if (value == 1) spellings.insert(spellings.end(), {"^" + sign, sign});
  }
  return spellings;
}

std::string state_spelling(StateSymbol state) {
  switch (state) {
    case StateSymbol::S:
      return "(s)";
    case StateSymbol::L:
      return "(l)";
    case StateSymbol::G:
      return "(g)";
    case StateSymbol::AQ:
      return "(aq)";
    case StateSymbol::CR:
      return "(cr)";
    case StateSymbol::NONE:
      break;
  }
  return "";
}

/// A group that would be a state symbol in capitals at the end of a formula.
bool ends_in_state_in_capitals(std::string_view formula) {
  for (const std::string_view state : {"(S)", "(L)", "(G)", "(I)", "(AQ)", "(Aq)", "(CR)"}) {
    if (formula.size() > state.size() && formula.ends_with(state)) return true;
  }
  return false;
}

/// An accepted text is a formula, then one spelling of the charge read,
/// then one of the state symbol read: the grammar reads the formula with the
/// atoms the tokens hold, so it holds no sign, caret or superscript and no
/// state symbol in lower case, and it does not end in a state symbol in
/// capitals, which would be weighed as an element.
void check_end(std::string_view typed, const FormulaAnalysis& analysis) {
  require(analysis.charge >= -CHARGE_MAX && analysis.charge <= CHARGE_MAX,
          "a charge within bounds");
  const std::string state = state_spelling(analysis.state);
  require(typed.ends_with(state), "an accepted text ends in the state symbol read");
  const std::string_view before_state = typed.substr(0, typed.size() - state.size());
  Atoms counted;
  for (size_t t = 0; t < analysis.token_count; ++t) {
    counted[analysis.tokens[t].symbol] += analysis.tokens[t].count;
  }
  bool read = false;
  for (const std::string& spelling : charge_spellings(analysis.charge)) {
    if (!before_state.ends_with(spelling)) continue;
    const std::string formula(before_state.substr(0, before_state.size() - spelling.size()));
    Atoms atoms;
    if (!atoms_by_grammar(formula.c_str(), atoms) || atoms != counted) continue;
    require(!ends_in_state_in_capitals(formula), "no state symbol in capitals is weighed");
    require((spelling.empty() && state.empty()) || !formula.empty(),
            "a charge or a state symbol follows a formula");
    read = true;
  }
  require(read, "an accepted text is a formula, one charge and one state symbol, nothing else");
}

/// A refused end: blamed where a character is, with a message, nothing read.
void check_refused_end(const char* typed, const FormulaAnalysis& analysis) {
  require(analysis.end_refusal.reason != ChargeStateReason::NONE, "a refused end says why");
  require(analysis.refusal.position == analysis.end_refusal.position,
          "a refused end is blamed where the split blames it");
  require(analysis.refusal.position >= 1 && analysis.refusal.position <= characters_in(typed),
          "a refused end blames a character of the text");
  require(!describe(analysis.end_refusal).empty(), "a refused end has a message");
  require(std::strcmp(analysis.text, typed) == 0, "a refused end leaves the text as typed");
  require(analysis.token_count == 0 && analysis.charge == 0 && analysis.state == StateSymbol::NONE,
          "nothing is read from a refused end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FormulaBuffer buffer;
  std::memset(buffer.text, 'X', sizeof buffer.text);
  size_t length = 0;
  while (length < size && length < FORMULA_MAX_LENGTH && data[length] != 0) {
    buffer.text[length] = static_cast<char>(data[length]);
    ++length;
  }
  buffer.text[length] = '\0';
  const FormulaBuffer typed = buffer;

  const int parentheses = check_parentheses(buffer.text);
  require(parentheses >= 1 && parentheses <= 3, "the parenthesis check gives 1, 2 or 3");

  // The expansion on its own, on any bytes.
  const bool expanded = expand_formula(buffer);
  require(holds_nul(buffer), "the text stays within the buffer");
  if (expanded) {
    require(parentheses != 1, "unbalanced parentheses are refused");
    require(std::strpbrk(buffer.text, "()[]") == nullptr, "every group is expanded");
    if (is_plain_one_group(typed.text)) {
      FormulaBuffer single = typed;
      require(expand_group(single) && std::strcmp(single.text, buffer.text) == 0,
              "one group expands as a single expansion does");
    }
  } else {
    require(std::memcmp(buffer.text, typed.text, sizeof buffer.text) == 0,
            "a refused text stays as typed");
  }

  // The scanner on its own, and the merge of what it gives.
  CompositionList list;
  for (int32_t i = 0; i < COMPOSITION_CAPACITY; ++i) {
    list.indices[i] = COMPOSITION_MARK;
    list.counts[i] = i;
  }
  list.last = -1;
  scan_formula(buffer.text, [&](const SymbolToken& token) {
    check_symbol(token);
    if (list.last + 1 >= COMPOSITION_CAPACITY) return true;  // the list is full
    uint32_t hash = 2166136261u;
    for (const char* c = token.symbol; *c != '\0'; ++c) {
      hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    }
    ++list.last;
    list.indices[list.last] = static_cast<int32_t>(hash % 118);
    list.counts[list.last] = token.count;
    return true;
  });
  check_merge(list);

  // The whole analysis as the program runs it: the end of the text split
  // off, the neutral formula read in one pass; and that formula read by the
  // repeated rewriting.
  static FormulaAnalysis analysis;
  std::memset(static_cast<void*>(&analysis), 0x5A, sizeof analysis);
  analyse_species(typed.text, analysis);
  if (analysis.refusal.reason == RefusalReason::CHARGE_OR_STATE) {
    check_refused_end(typed.text, analysis);
    return 0;
  }
  require(analysis.end_refusal.reason == ChargeStateReason::NONE, "no refused end, no reason");
  const ChargeStateSplit split = split_charge_and_state(typed.text);
  FormulaBuffer neutral = typed;
  neutral.text[split.formula_length] = '\0';
  static FormulaAnalysis reference;
  stepwise_oracle::analyse(neutral.text, reference);
  const char* difference = stepwise_oracle::difference(analysis, reference);
  if (difference != nullptr) std::fprintf(stderr, "differs: %s\n", difference);
  require(difference == nullptr, "the one-pass analysis agrees with the repeated rewriting");
  check_analysis(neutral, analysis);
  check_every_character_used(neutral.text, analysis);
  if (refused(analysis.refusal)) {
    require(analysis.charge == 0 && analysis.state == StateSymbol::NONE,
            "a refused formula has no charge and no state symbol");
  } else {
    check_end(typed.text, analysis);
  }
  return 0;
}
