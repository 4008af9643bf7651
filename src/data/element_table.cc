#include "data/element_table.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "data/text_file.h"

namespace {

// ---------------------------------------------------------------------------
// Reading tokens
//
// Each file is read through a TokenReader: blocks of bytes taken from the
// stream's buffer, and a plain parser over them. Going through the stream
// byte by byte, with its state kept at every step, took most of the time
// a one-shot command spends before its answer.
//
// A reader keeps the state the loading needs: ended once a read has run into
// the end of the file, failed once a read has failed. A failed reader fails
// every later read, so a file that failed once stays failed.

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

constexpr int END_OF_FILE = -1;

// No number or word the table can hold comes near this length, in bytes: a
// longer token fails its read as a damaged one does, after this many of its
// bytes, so that a huge token costs neither time nor memory.
constexpr size_t TOKEN_MAX_BYTES = 4096;

/// The characters of a number as it is read: held in place, and only a
/// number longer than any a data file needs goes to the heap.
class TokenText {
 public:
  void clear() { length_ = 0; }
  void push_back(char c) {
    if (length_ < SHORT_BYTES) {
      short_[length_] = c;
    } else {
      if (length_ == SHORT_BYTES) long_.assign(short_, SHORT_BYTES);
      long_.push_back(c);
    }
    ++length_;
  }
  size_t size() const { return length_; }
  std::string_view view() const {
    return length_ <= SHORT_BYTES ? std::string_view(short_, length_) : std::string_view(long_);
  }

 private:
  static constexpr size_t SHORT_BYTES = 64;
  char short_[SHORT_BYTES] = {};
  size_t length_ = 0;
  std::string long_;
};

class TokenReader {
 public:
  /// A stream that has already failed or ended fails every read.
  explicit TokenReader(std::istream& in) : source_(in.rdbuf()) {
    failed_ = !in.good();
    ended_ = in.eof();
  }

  /// The next byte (0 to 255) without taking it; END_OF_FILE, and the end
  /// reached, when there is none.
  int peek() {
    if (next_ == filled_ && !refill()) {
      ended_ = true;
      return END_OF_FILE;
    }
    return static_cast<unsigned char>(block_[next_]);
  }

  void take() { ++next_; }

  bool ended() const { return ended_; }
  bool good() const { return !failed_ && !ended_; }

  /// Makes the read fail and the file with it.
  bool fail() {
    failed_ = true;
    return false;
  }

  /// The text of the token being read (a number's characters), reused.
  TokenText token;

 private:
  bool refill() {
    if (source_ == nullptr) return false;
    const std::streamsize got = source_->sgetn(block_, BLOCK_BYTES);
    next_ = 0;
    filled_ = got > 0 ? static_cast<size_t>(got) : 0;
    return filled_ > 0;
  }

  static constexpr std::streamsize BLOCK_BYTES = 512;

  std::streambuf* source_;
  char block_[BLOCK_BYTES];
  size_t next_ = 0;
  size_t filled_ = 0;
  bool failed_ = false;
  bool ended_ = false;
};

/// Skips white space before a token; false (the read failed) when the file
/// had already failed or ended, or holds nothing but white space.
bool start_token(TokenReader& in) {
  if (!in.good()) return in.fail();
  while (is_blank(in.peek())) in.take();
  if (in.peek() == END_OF_FILE) return in.fail();
  in.token.clear();
  return true;
}

/// Appends to the token the run of digits at the front of the file; returns
/// how many there were. Stops once the token is longer than TOKEN_MAX_BYTES.
size_t take_digits(TokenReader& in) {
  size_t digits = 0;
  for (int c = in.peek(); is_digit(c) && in.token.size() <= TOKEN_MAX_BYTES; c = in.peek()) {
    in.token.push_back(static_cast<char>(c));
    in.take();
    ++digits;
  }
  return digits;
}

void take_sign(TokenReader& in) {
  const int c = in.peek();
  if (c == '+' || c == '-') {
    in.token.push_back(static_cast<char>(c));
    in.take();
  }
}

/// Takes the longest run of characters that can begin a decimal number and
/// tells whether that run is a whole number.
bool scan_decimal(TokenReader& in) {
  take_sign(in);
  size_t mantissa_digits = take_digits(in);
  if (in.peek() == '.') {
    in.token.push_back('.');
    in.take();
    mantissa_digits += take_digits(in);
  }
  if (mantissa_digits == 0) return false;
  const int c = in.peek();
  if (c != 'e' && c != 'E') return true;
  in.token.push_back(static_cast<char>(c));
  in.take();
  take_sign(in);
  return take_digits(in) > 0;
}

/// from_chars takes no leading "+"; the sign is ours to skip.
std::string_view without_plus(std::string_view view) {
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  return view;
}

/// Reads a decimal number into `value` (single precision, no locale). On
/// failure `value` is left alone. A number too large or too small for single
/// precision counts as no number.
bool read_number(TokenReader& in, float& value) {
  if (!start_token(in)) return false;
  if (!scan_decimal(in) || in.token.size() > TOKEN_MAX_BYTES) return in.fail();
  const std::string_view digits = without_plus(in.token.view());
  float parsed = 0;
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, parsed);  // general format
  if (error != std::errc{} || end != last) return in.fail();
  value = parsed;
  return true;
}

/// Reads a decimal integer within the 32-bit range into `value`; on failure
/// `value` is left alone.
bool read_integer(TokenReader& in, int32_t& value) {
  if (!start_token(in)) return false;
  take_sign(in);
  if (take_digits(in) == 0 || in.token.size() > TOKEN_MAX_BYTES) return in.fail();
  const std::string_view digits = without_plus(in.token.view());
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (error != std::errc{} || end != digits.data() + digits.size()) return in.fail();
  value = parsed;
  return true;
}

/// Reads a word into `field`, cut to what the field holds; the rest of a long
/// word is skipped so that it does not become the next record's token. A
/// word longer than TOKEN_MAX_BYTES fails the read and leaves `field` alone.
template <size_t SIZE>
bool read_word(TokenReader& in, char (&field)[SIZE]) {
  static_assert(SIZE > 0);
  if (!start_token(in)) return false;
  char word[SIZE];
  size_t length = 0;
  size_t taken = 0;
  for (int c = in.peek(); c != END_OF_FILE && !is_blank(c); c = in.peek()) {
    if (++taken > TOKEN_MAX_BYTES) return in.fail();
    if (length < SIZE - 1) word[length++] = static_cast<char>(c);
    in.take();
  }
  word[length] = '\0';
  std::copy(word, word + length + 1, field);
  return true;
}

// ---------------------------------------------------------------------------
// The data files

/// Positions in ELEMENT_FILE_NAMES.
enum FileIndex {
  SYMBOL_FILE,
  MASS_FILE,
  NAME_FILE,
  DENSITY_FILE,
  MELT_FILE,
  BOIL_FILE,
  GROUP_FILE,
  PERIOD_FILE,
};
constexpr int FILE_COUNT = 8;

static_assert(std::string_view(ELEMENT_FILE_NAMES[SYMBOL_FILE]) == "symbol");
static_assert(std::string_view(ELEMENT_FILE_NAMES[MASS_FILE]) == "mass");
static_assert(std::string_view(ELEMENT_FILE_NAMES[NAME_FILE]) == "name");
static_assert(std::string_view(ELEMENT_FILE_NAMES[DENSITY_FILE]) == "density");
static_assert(std::string_view(ELEMENT_FILE_NAMES[MELT_FILE]) == "melt");
static_assert(std::string_view(ELEMENT_FILE_NAMES[BOIL_FILE]) == "boil");
static_assert(std::string_view(ELEMENT_FILE_NAMES[GROUP_FILE]) == "group");
static_assert(std::string_view(ELEMENT_FILE_NAMES[PERIOD_FILE]) == "period");

// "mass" decides how many elements there are, so it is looked at first.
constexpr FileIndex CHECK_ORDER[FILE_COUNT] = {MASS_FILE, SYMBOL_FILE, NAME_FILE,  DENSITY_FILE,
                                               MELT_FILE, BOIL_FILE,   GROUP_FILE, PERIOD_FILE};

}  // namespace

// ---------------------------------------------------------------------------
// Loading and lookup

/// The eight files, each read through a reader of its own.
struct ElementReaders {
  explicit ElementReaders(const ElementStreams& streams)
      : symbol(*streams.symbol),
        mass(*streams.mass),
        name(*streams.name),
        density(*streams.density),
        melt(*streams.melt),
        boil(*streams.boil),
        group(*streams.group),
        period(*streams.period) {}

  TokenReader symbol, mass, name, density, melt, boil, group, period;
};

void load_element_table(ElementTable& table, const ElementStreams& streams) {
  // 32 KiB of blocks: kept off the stack.
  const auto readers = std::make_unique<ElementReaders>(streams);
  ElementReaders& in = *readers;
  table.count = 0;
  // The end of "mass" is tested before every record: after its last number
  // with nothing behind it, the table is complete.
  while (table.count < ELEMENT_TABLE_CAPACITY && !in.mass.ended()) {
    ElementRecord record{};
    // No number (the end, or a token that is not one) ends the loading here;
    // the records before it stay.
    if (!read_number(in.mass, record.mass)) break;
    read_word(in.symbol, record.symbol);
    read_word(in.name, record.name);
    read_number(in.density, record.density);
    read_number(in.melt, record.melt);
    read_number(in.boil, record.boil);
    read_integer(in.group, record.group);
    read_integer(in.period, record.period);
    table.records[table.count++] = record;
  }
  build_symbol_index(table);
}

LoadResult open_and_load_element_table(ElementTable& table, const char** missing_file) {
  if (missing_file != nullptr) *missing_file = nullptr;
  TextFile files[FILE_COUNT];
  bool opened[FILE_COUNT] = {};
  for (int i = 0; i < FILE_COUNT; ++i) opened[i] = files[i].open(ELEMENT_FILE_NAMES[i]);
  for (FileIndex index : CHECK_ORDER) {
    if (!opened[index]) {
      table.count = 0;
      build_symbol_index(table);
      if (missing_file != nullptr) *missing_file = ELEMENT_FILE_NAMES[index];
      return LoadResult::MISSING_FILE;  // the files that did open close on the way out
    }
  }
  const ElementStreams streams{&files[SYMBOL_FILE].stream(), &files[MASS_FILE].stream(),
                               &files[NAME_FILE].stream(),   &files[DENSITY_FILE].stream(),
                               &files[MELT_FILE].stream(),   &files[BOIL_FILE].stream(),
                               &files[GROUP_FILE].stream(),  &files[PERIOD_FILE].stream()};
  load_element_table(table, streams);
  for (TextFile& file : files) file.close();
  return LoadResult::LOADED;
}

void build_symbol_index(ElementTable& table) {
  SymbolIndex& index = table.symbols;
  for (int16_t& first : index.first) first = NO_RECORD;
  // From the last record to the first, each one goes in front of its symbol's
  // chain, so that every chain runs in table order. A count that a caller set
  // beyond the capacity indexes the records there are.
  const int32_t count = std::clamp(table.count, 0, ELEMENT_TABLE_CAPACITY);
  for (int32_t position = count - 1; position >= 0; --position) {
    const uint32_t key = symbol_key(table.records[position].symbol);
    const size_t slot = symbol_slot(index, key);
    index.keys[slot] = key;
    index.next[position] = index.first[slot];
    index.first[slot] = static_cast<int16_t>(position);
  }
}

bool symbol_matches(const ElementRecord& record, const char* token) {
  for (size_t i = 0; i < ELEMENT_SYMBOL_SIZE; ++i) {
    if (record.symbol[i] != token[i]) return false;
    if (record.symbol[i] == '\0') return true;
  }
  return true;
}
