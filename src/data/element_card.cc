#include "data/element_card.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text/utf8.h"

namespace {

// ---------------------------------------------------------------------------
// Lines

// Bytes asked of the file per read: the whole shipped file takes three.
constexpr size_t CARD_BLOCK_BYTES = 4096;

enum class LineOutcome { LINE, END, TOO_LONG };

/// The lines of a text, one at a time, each without its LF; a last line
/// without one counts as a line. Holds one block and one line at most.
class LineReader {
 public:
  explicit LineReader(ByteSource& source) : source_(source) {}

  /// The next line in `line` (valid until the next call); END when the text
  /// has no more, TOO_LONG for a line longer than CARD_LINE_MAX_BYTES.
  LineOutcome next(std::string_view& line) {
    size_t length = 0;
    bool started = false;
    for (;;) {
      if (next_ == filled_ && !refill()) break;
      started = true;
      const char* const from = block_ + next_;
      const size_t available = filled_ - next_;
      const void* end = std::memchr(from, '\n', available);
      const size_t taken =
          end == nullptr ? available : static_cast<size_t>(static_cast<const char*>(end) - from);
      if (length + taken > CARD_LINE_MAX_BYTES) return LineOutcome::TOO_LONG;
      std::memcpy(line_ + length, from, taken);
      length += taken;
      next_ += taken;
      if (end != nullptr) {
        ++next_;  // the LF
        break;
      }
    }
    if (!started) return LineOutcome::END;
    ++line_number_;
    line = std::string_view(line_, length);
    return LineOutcome::LINE;
  }

  /// The line number of the line `next` gave last, from 1.
  int32_t line_number() const { return line_number_; }

 private:
  bool refill() {
    if (ended_) return false;
    next_ = 0;
    filled_ = source_.read(block_, CARD_BLOCK_BYTES);
    ended_ = filled_ == 0;
    return !ended_;
  }

  ByteSource& source_;
  char block_[CARD_BLOCK_BYTES];
  size_t next_ = 0;
  size_t filled_ = 0;
  bool ended_ = false;
  char line_[CARD_LINE_MAX_BYTES];
  int32_t line_number_ = 0;
};

// ---------------------------------------------------------------------------
// Words for what is wrong

// A quotation from a damaged file is cut to this many bytes.
constexpr size_t QUOTE_MAX_BYTES = 40;

/// `text` in double quotes: printable ASCII as it is, every other byte as
/// \xNN, cut after QUOTE_MAX_BYTES bytes ("...").
std::string quoted(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < QUOTE_MAX_BYTES; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    }
  }
  if (text.size() > QUOTE_MAX_BYTES) out += "...";
  out += '"';
  return out;
}

std::string decimal(int64_t value) { return std::to_string(value); }

// ---------------------------------------------------------------------------
// Bytes: control characters and UTF-8

/// A C0 control character but the tab, DEL, or a C1 control character.
bool is_control(char32_t code_point) {
  return (code_point < 0x20 && code_point != '\t') || (code_point >= 0x7F && code_point < 0xA0);
}

/// What is wrong with the bytes of a line as text; empty when nothing is.
std::string byte_problem(std::string_view line) {
  for (size_t at = 0; at < line.size();) {
    char32_t code_point = 0;
    const size_t length = decode_utf8(line.substr(at), code_point);
    if (length == 0) {
      return "invalid UTF-8 at byte " + decimal(static_cast<int64_t>(at + 1)) + " of the line";
    }
    if (is_control(code_point)) {
      return "a control character (" + quoted(line.substr(at, length)) + ") at byte " +
             decimal(static_cast<int64_t>(at + 1)) + " of the line";
    }
    at += length;
  }
  return {};
}

// ---------------------------------------------------------------------------
// Fields

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// A decimal integer of up to 9 digits with no leading zero, as the file
/// writes atomic numbers and the count; -1 for anything else.
int32_t whole_number(std::string_view text) {
  constexpr size_t MAX_DIGITS = 9;
  if (text.empty() || text.size() > MAX_DIGITS || (text[0] == '0' && text.size() > 1)) return -1;
  int32_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

/// Splits `line` at its tabs; the number of fields, which may be more than
/// `fields` holds (only the first CARD_FIELD_COUNT are kept).
int32_t split_fields(std::string_view line, std::string_view (&fields)[CARD_FIELD_COUNT]) {
  int32_t count = 0;
  for (;;) {
    const size_t tab = line.find('\t');
    if (count < CARD_FIELD_COUNT) fields[count] = line.substr(0, tab);
    ++count;
    if (tab == std::string_view::npos) return count;
    line.remove_prefix(tab + 1);
  }
}

template <size_t SIZE>
void copy_field(char (&field)[SIZE], std::string_view text) {
  const size_t length = std::min(text.size(), SIZE - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// ---- Electron configuration ------------------------------------------------------------

struct NobleGasCore {
  std::string_view text;
  int32_t electrons;
};

constexpr NobleGasCore CORES[] = {{"[He]", 2},  {"[Ne]", 10}, {"[Ar]", 18},
                                  {"[Kr]", 36}, {"[Xe]", 54}, {"[Rn]", 86}};

// Subshell letters in order of l, and the electrons each holds at most.
constexpr std::string_view SUBSHELL_LETTERS = "spdf";
constexpr int32_t SUBSHELL_CAPACITY[] = {2, 6, 10, 14};

/// The electrons of one subshell written as 3d6 (n from 1 to 7, l below n,
/// a count from 1 to the subshell's capacity, no leading zero), with its
/// rank in order of n then l; -1 when it is no subshell.
int32_t subshell_electrons(std::string_view part, int32_t& rank) {
  if (part.size() < 3 || part[0] < '1' || part[0] > '7') return -1;
  const int32_t n = part[0] - '0';
  const size_t l = SUBSHELL_LETTERS.find(part[1]);
  if (l == std::string_view::npos || static_cast<int32_t>(l) >= n) return -1;
  const int32_t count = whole_number(part.substr(2));
  if (count < 1 || count > SUBSHELL_CAPACITY[l]) return -1;
  rank = n * 4 + static_cast<int32_t>(l);
  return count;
}

/// What is wrong with a configuration for atomic number `z`; empty when
/// nothing is.
std::string configuration_problem(std::string_view text, int32_t z) {
  if (text.size() >= CARD_CONFIGURATION_SIZE) {
    return "the electron configuration is longer than " + decimal(CARD_CONFIGURATION_SIZE - 1) +
           " characters";
  }
  const std::string form = "the electron configuration " + quoted(text) + " ";
  int32_t electrons = 0;
  int32_t last_rank = -1;
  bool first = true;
  size_t parts = 0;
  while (!text.empty() || first) {
    const size_t blank = text.find(' ');
    const std::string_view part = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    if (blank != std::string_view::npos && text.empty()) return form + "ends in a blank";
    const auto core = std::find_if(std::begin(CORES), std::end(CORES),
                                   [&](const NobleGasCore& c) { return c.text == part; });
    if (first && core != std::end(CORES)) {
      electrons = core->electrons;
      first = false;
      continue;
    }
    first = false;
    int32_t rank = 0;
    const int32_t count = subshell_electrons(part, rank);
    if (count < 0) return form + "has " + quoted(part) + ", which is no noble-gas core or subshell";
    if (rank <= last_rank) return form + "has " + quoted(part) + " out of order";
    last_rank = rank;
    electrons += count;
    ++parts;
  }
  if (parts == 0) return form + "has no subshell";
  if (electrons != z) return form + "has " + decimal(electrons) + " electrons";
  return {};
}

// ---- Numbers, oxidation states, words --------------------------------------------------

/// Digits, then optionally a point and digits; above zero; no leading zero
/// before another digit (so that the text is also a JSON number).
bool is_positive_decimal(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
  if (whole.empty() || fraction.empty() || (whole[0] == '0' && whole.size() > 1)) return false;
  bool above_zero = false;
  for (std::string_view digits : {whole, fraction}) {
    for (char c : digits) {
      if (!is_digit(c)) return false;
      above_zero = above_zero || c != '0';
    }
  }
  return above_zero;
}

std::string number_problem(std::string_view text, const char* what) {
  if (text.empty() || (text.size() < CARD_NUMBER_SIZE && is_positive_decimal(text))) return {};
  return std::string("the ") + what + " " + quoted(text) + " is not a decimal above zero";
}

/// Reads "+3,+2,0,-1" into `card`; what is wrong, or empty when nothing is.
std::string read_oxidation_states(std::string_view text, ElementCard& card) {
  card.oxidation_state_count = 0;
  if (text.empty()) return {};
  const std::string problem = "the oxidation states " + quoted(text) + " ";
  for (;;) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    int16_t state = 0;
    if (item.size() == 2 && (item[0] == '+' || item[0] == '-') && item[1] >= '1' &&
        item[1] <= '9') {
      state = static_cast<int16_t>(item[0] == '-' ? '0' - item[1] : item[1] - '0');
    } else if (item != "0") {
      return problem + "are not signed digits or 0 separated by commas";
    }
    const int16_t* const begin = card.oxidation_states;
    const int16_t* const end = begin + card.oxidation_state_count;
    if (std::find(begin, end, state) != end) return problem + "repeat one";
    if (card.oxidation_state_count == CARD_OXIDATION_STATES_MAX) {
      return problem + "are more than " + decimal(CARD_OXIDATION_STATES_MAX);
    }
    card.oxidation_states[card.oxidation_state_count++] = state;
    if (comma == std::string_view::npos) return {};
    text.remove_prefix(comma + 1);
  }
}

struct StateWord {
  std::string_view word;
  StandardState state;
};

constexpr StateWord STATE_WORDS[] = {{"solid", StandardState::SOLID},
                                     {"liquid", StandardState::LIQUID},
                                     {"gas", StandardState::GAS},
                                     {"predicted solid", StandardState::PREDICTED_SOLID},
                                     {"predicted gas", StandardState::PREDICTED_GAS}};

// ---------------------------------------------------------------------------
// Lines of the file

// Positions of the fields in an element line.
enum CardField {
  Z_FIELD,
  SYMBOL_FIELD,
  CONFIGURATION_FIELD,
  STATUS_FIELD,
  ELECTRONEGATIVITY_FIELD,
  IONISATION_FIELD,
  OXIDATION_FIELD,
  STATE_FIELD,
};

std::string status_problem(std::string_view text, ElementCard& card) {
  if (text == "measured") {
    card.configuration_status = ConfigurationStatus::MEASURED;
  } else if (text == "predicted") {
    card.configuration_status = ConfigurationStatus::PREDICTED;
  } else if (!text.empty()) {
    return "the configuration status " + quoted(text) + " is neither measured nor predicted";
  }
  const bool has_configuration = card.configuration[0] != '\0';
  if (has_configuration == text.empty()) {
    return has_configuration ? "the configuration has no status" : "a status without configuration";
  }
  return {};
}

std::string state_problem(std::string_view text, ElementCard& card) {
  card.state = StandardState::UNKNOWN;
  if (text.empty()) return {};
  for (const StateWord& word : STATE_WORDS) {
    if (word.word == text) {
      card.state = word.state;
      return {};
    }
  }
  return "the state " + quoted(text) +
         " is not solid, liquid, gas, predicted solid or predicted gas";
}

/// Checks the element line for atomic number `z` and fills `card` from it;
/// what is wrong, or empty when nothing is.
std::string read_element_line(std::string_view line, int32_t z, const ElementTable& table,
                              ElementCard& card) {
  std::string problem = byte_problem(line);
  if (!problem.empty()) return problem;
  std::string_view fields[CARD_FIELD_COUNT];
  const int32_t count = split_fields(line, fields);
  if (count == 1 && fields[0].starts_with("end ")) {
    return "the end line comes where element " + decimal(z) + " belongs";
  }
  if (count != CARD_FIELD_COUNT) {
    return decimal(count) + " fields, not " + decimal(CARD_FIELD_COUNT);
  }
  if (whole_number(fields[Z_FIELD]) != z) {
    return "the atomic number is " + quoted(fields[Z_FIELD]) + " where " + decimal(z) + " belongs";
  }
  const char* const symbol = table.records[z - 1].symbol;
  if (fields[SYMBOL_FIELD] != symbol) {
    return "the symbol is " + quoted(fields[SYMBOL_FIELD]) + ", the element table's is " +
           quoted(symbol);
  }
  card = ElementCard{};
  const std::string_view configuration = fields[CONFIGURATION_FIELD];
  if (!configuration.empty()) problem = configuration_problem(configuration, z);
  if (!problem.empty()) return problem;
  copy_field(card.configuration, configuration);
  for (const std::string& found :
       {status_problem(fields[STATUS_FIELD], card),
        number_problem(fields[ELECTRONEGATIVITY_FIELD], "electronegativity"),
        number_problem(fields[IONISATION_FIELD], "ionisation energy"),
        read_oxidation_states(fields[OXIDATION_FIELD], card),
        state_problem(fields[STATE_FIELD], card)}) {
    if (!found.empty()) return found;
  }
  copy_field(card.electronegativity, fields[ELECTRONEGATIVITY_FIELD]);
  copy_field(card.ionisation_energy_ev, fields[IONISATION_FIELD]);
  return {};
}

/// What is wrong with the first line; empty when it names this format.
std::string format_problem(std::string_view line) {
  constexpr std::string_view FORMAT = CARD_FORMAT_LINE;
  if (line == FORMAT) return {};
  const std::string_view name = FORMAT.substr(0, FORMAT.find(' ') + 1);  // "chemterm-card "
  if (line.starts_with(name)) {
    return "the format is " + quoted(line) + ", this program reads " + quoted(FORMAT);
  }
  return "the first line is " + quoted(line) + ", not " + quoted(FORMAT);
}

std::string end_problem(std::string_view line, int32_t count) {
  const std::string expected = "end " + decimal(count);
  if (line == expected) return {};
  if (line.starts_with("end ")) {
    return "the end line is " + quoted(line) + ": the element table has " + decimal(count);
  }
  return "the line after element " + decimal(count) + " is " + quoted(line) + ", not " +
         quoted(expected) + ": more elements than the element table's " + decimal(count) +
         ", or no end line";
}

// ---------------------------------------------------------------------------
// The file

/// Reads the whole file; on damage fills `damage` and returns false.
bool read_card_file(CardTable& cards, ByteSource& source, const ElementTable& table,
                    CardDamage& damage) {
  LineReader lines(source);
  std::string_view line;
  const auto fail = [&](int32_t element, std::string what) {
    damage.line = lines.line_number();
    damage.element = element;
    damage.what = std::move(what);
    return false;
  };
  // The next line in `line`; false, with the damage, when there is none or
  // it is too long.
  const auto read_line = [&](int32_t element, const std::string& missing) {
    const LineOutcome outcome = lines.next(line);
    if (outcome == LineOutcome::LINE) return true;
    damage.line = lines.line_number() + 1;
    damage.element = element;
    damage.what = outcome == LineOutcome::TOO_LONG
                      ? "a line longer than " + decimal(CARD_LINE_MAX_BYTES) + " bytes"
                      : missing;
    return false;
  };
  if (!read_line(0, "the file is empty")) return false;
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";  // UTF-8's: read as nothing
  if (line.starts_with(BYTE_ORDER_MARK)) line.remove_prefix(BYTE_ORDER_MARK.size());
  if (std::string problem = format_problem(line); !problem.empty()) return fail(0, problem);
  const int32_t count = std::clamp(table.count, 0, ELEMENT_TABLE_CAPACITY);
  for (int32_t z = 1; z <= count; ++z) {
    if (!read_line(z, "the file ends before element " + decimal(z))) return false;
    std::string problem = read_element_line(line, z, table, cards.cards[z - 1]);
    if (!problem.empty()) return fail(z, problem);
  }
  if (!read_line(0, "the file ends without its end line")) return false;
  if (std::string problem = end_problem(line, count); !problem.empty()) return fail(0, problem);
  const LineOutcome after = lines.next(line);
  if (after != LineOutcome::END) {
    damage.line = lines.line_number() + (after == LineOutcome::TOO_LONG ? 1 : 0);
    damage.element = 0;
    damage.what = "text after the end line";
    return false;
  }
  cards.count = count;
  return true;
}

/// Every byte of every card 0, padding included, so that nothing of a
/// damaged file, or of a file read before, stays behind.
void clear_cards(CardTable& cards) {
  std::memset(static_cast<void*>(cards.cards), 0, sizeof cards.cards);
  cards.count = 0;
}

}  // namespace

CardLoad load_card_table(CardTable& cards, ByteSource& source, const ElementTable& table) {
  clear_cards(cards);
  CardLoad load{CardLoadStatus::LOADED, {CARD_FILE_NAME, 0, 0, {}}};
  if (!read_card_file(cards, source, table, load.damage)) {
    clear_cards(cards);
    load.status = CardLoadStatus::DAMAGED;
  }
  return load;
}

CardLoad open_and_load_card_table(CardTable& cards, const ElementTable& table, const char* name) {
  TextFile file;
  if (!file.open(name)) {
    clear_cards(cards);
    return {CardLoadStatus::MISSING, {name, 0, 0, {}}};
  }
  CardLoad load = load_card_table(cards, file, table);
  load.damage.file = name;
  return load;
}

const ElementCard* card_at(const CardTable& cards, int32_t position) {
  if (position < 0 || position >= cards.count) return nullptr;
  return &cards.cards[position];
}

std::string describe_card_damage(const CardDamage& damage) {
  std::string out = damage.file == nullptr ? CARD_FILE_NAME : damage.file;
  out += ", line " + decimal(damage.line);
  if (damage.element > 0) out += " (element " + decimal(damage.element) + ")";
  out += ": " + damage.what;
  return out;
}

const char* standard_state_name(StandardState state) {
  for (const StateWord& word : STATE_WORDS) {
    if (word.state == state) return word.word.data();
  }
  return "unknown";
}
