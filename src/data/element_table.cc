#include "data/element_table.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// ---------------------------------------------------------------------------
// Reading tokens
//
// Each file is read through a TokenReader: blocks of text from its source,
// and a plain parser over them. The files are read one after the other,
// "mass" first (it decides how many records there are), each through the
// same block.
//
// A reader keeps the state the loading needs: ended once a read has run into
// the end of the file, failed once a read has failed. A failed reader fails
// every later read, so a file that failed once stays failed.

// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr uint64_t BLANKS = (uint64_t{1} << ' ') | (uint64_t{1} << '\t') | (uint64_t{1} << '\n') |
                            (uint64_t{1} << '\v') | (uint64_t{1} << '\f') | (uint64_t{1} << '\r');

bool is_blank(int c) { return c >= 0 && c <= ' ' && ((BLANKS >> c) & 1) != 0; }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

constexpr int END_OF_FILE = -1;

// A token longer than DATA_TOKEN_MAX_BYTES fails its read after this many of
// its bytes, so that a huge token costs neither time nor memory.
constexpr size_t TOKEN_MAX_BYTES = DATA_TOKEN_MAX_BYTES;

// Bytes asked of a file per read: the largest shipped file fits in one.
constexpr size_t BLOCK_BYTES = 4096;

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
  char short_[SHORT_BYTES];
  size_t length_ = 0;
  std::string long_;
};

class TokenReader {
 public:
  /// Reads `source` through `block` (BLOCK_BYTES).
  TokenReader(ByteSource& source, char* block) : source_(source), block_(block) {}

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

  /// The bytes read ahead, from the next one to the end of the block; `count`
  /// of them can then be taken at once.
  std::string_view ahead() const { return {block_ + next_, filled_ - next_}; }
  void take(size_t count) { next_ += count; }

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
    if (ended_) return false;
    next_ = 0;
    filled_ = source_.read(block_, BLOCK_BYTES);
    return filled_ > 0;
  }

  ByteSource& source_;
  char* block_;
  size_t next_ = 0;
  size_t filled_ = 0;
  bool failed_ = false;
  bool ended_ = false;
};

/// Skips white space before a token; false (the read failed) when the file
/// had already failed or ended, or holds nothing but white space.
bool start_token(TokenReader& in) {
  if (!in.good()) return in.fail();
  for (;;) {
    const std::string_view ahead = in.ahead();
    size_t blanks = 0;
    while (blanks < ahead.size() && is_blank(ahead[blanks])) ++blanks;
    in.take(blanks);
    if (blanks < ahead.size()) break;
    if (in.peek() == END_OF_FILE) return in.fail();  // reads the next block
  }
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

// ---- Numbers the quick way ------------------------------------------------------------

// Powers of ten that a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MAX_EXACT_POWER = 22;
constexpr uint64_t MAX_EXACT_MANTISSA = uint64_t{1} << 53;  // every integer up to it is a double

/// The value of a number that scan_decimal took, rounded once to single
/// precision, when that can be had from one operation in double precision:
/// at most 19 significant digits, making an integer a double holds exactly,
/// and a power of ten up to 22. Then mantissa times or over the power is the
/// double nearest to the number, and the float nearest to that double is the
/// float nearest to the number, unless the double lies exactly halfway
/// between two floats (no number lies between the two, so they round alike
/// everywhere else). False when it cannot be had this way: the caller
/// converts the text in full.
bool quick_float(std::string_view text, float& value) {
  size_t i = 0;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  bool in_fraction = false;
  for (; i < text.size() && (is_digit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      in_fraction = true;
      continue;
    }
    if (in_fraction) --exponent;
    if (mantissa == 0 && text[i] == '0') continue;  // a leading zero
    if (++significant > 19) return false;
    mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  if (i < text.size()) {  // the exponent: "e" or "E", an optional sign, digits
    ++i;
    const bool negative_exponent = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    if (text.size() - i > 4) return false;
    int written = 0;
    for (; i < text.size(); ++i) written = written * 10 + (text[i] - '0');
    exponent += negative_exponent ? -written : written;
  }
  if (mantissa == 0) {
    value = negative ? -0.0f : 0.0f;
    return true;
  }
  if (mantissa > MAX_EXACT_MANTISSA || exponent < -MAX_EXACT_POWER || exponent > MAX_EXACT_POWER) {
    return false;
  }
  const auto whole = static_cast<double>(mantissa);
  const double nearest =
      exponent < 0 ? whole / EXACT_POWERS_OF_TEN[-exponent] : whole * EXACT_POWERS_OF_TEN[exponent];
  // Between 1e-22 and 1e38: a normal float, whose 24 bits leave 29 of the
  // double's 53 below it. A halfway double has them 1 followed by zeros.
  constexpr uint64_t BELOW_FLOAT = (uint64_t{1} << 29) - 1;
  if ((std::bit_cast<uint64_t>(nearest) & BELOW_FLOAT) == uint64_t{1} << 28) return false;
  const auto rounded = static_cast<float>(nearest);
  value = negative ? -rounded : rounded;
  return true;
}

/// Converts the text of a whole decimal number; false when it is beyond the
/// single-precision range: when it rounds to an infinity, or to zero from a
/// value that is not zero. A number that the quick way cannot take goes to
/// strtof, which the C library rounds correctly however long the number is,
/// in the C locale the program never leaves (the point is "."). Not
/// std::from_chars: for a float it needs the maths library, one shared
/// library more to load at every start for a number no data file holds.
bool convert_decimal(std::string_view text, float& value) {
  text = without_plus(text);
  if (quick_float(text, value)) return true;
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return false;
  if (std::isinf(parsed) || (parsed == 0.0f && errno == ERANGE)) return false;
  value = parsed;
  return true;
}

/// The same on an integer within the 32-bit range.
bool convert_integer(std::string_view text, int32_t& value) {
  text = without_plus(text);
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

size_t digits_at(std::string_view text, size_t p) {
  size_t end = p;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - p;
}

size_t sign_at(std::string_view text, size_t p) {
  return p < text.size() && (text[p] == '+' || text[p] == '-') ? 1 : 0;
}

/// How a number that starts the bytes read ahead ends: `length` bytes of
/// them, and whether they are a whole number. `open` when the bytes ran out
/// before the number did: the rest may be in the next block.
struct AheadScan {
  size_t length;
  bool whole;
  bool open;
};

/// scan_decimal on the bytes read ahead, without taking them.
AheadScan scan_decimal_ahead(std::string_view ahead) {
  size_t p = sign_at(ahead, 0);
  size_t mantissa_digits = digits_at(ahead, p);
  p += mantissa_digits;
  if (p < ahead.size() && ahead[p] == '.') {
    const size_t fraction = digits_at(ahead, p + 1);
    mantissa_digits += fraction;
    p += 1 + fraction;
  }
  if (p == ahead.size()) return {p, false, true};
  if (mantissa_digits == 0) return {p, false, false};
  if (ahead[p] != 'e' && ahead[p] != 'E') return {p, true, false};
  ++p;
  p += sign_at(ahead, p);
  const size_t exponent_digits = digits_at(ahead, p);
  p += exponent_digits;
  return {p, exponent_digits > 0, p == ahead.size()};
}

/// A number as the data files write nearly all of them, read in one pass
/// where it lies: digits with an optional sign and fraction, no exponent,
/// followed by something else in the same block, and quick to convert (see
/// quick_float). `length` is 0 when the number is not of this kind: the
/// caller reads it the long way.
struct QuickNumber {
  size_t length;
  float value;
};

QuickNumber quick_number(std::string_view ahead) {
  const char* const begin = ahead.data();
  const char* const end = begin + ahead.size();
  const char* p = begin;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  // Up to 19 digits, leading zeros included, make less than 10^19: no
  // overflow. A longer number goes the long way.
  uint64_t mantissa = 0;
  int digits = 0;
  for (; p < end && is_digit(*p); ++p, ++digits) {
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  }
  int decimals = 0;
  if (p < end && *p == '.') {
    for (++p; p < end && is_digit(*p); ++p, ++decimals) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
  }
  digits += decimals;
  if (p == end || digits == 0 || digits > 19 || *p == 'e' || *p == 'E' ||
      mantissa > MAX_EXACT_MANTISSA || decimals > MAX_EXACT_POWER) {
    return {0, 0.0f};
  }
  const double nearest = static_cast<double>(mantissa) / EXACT_POWERS_OF_TEN[decimals];
  constexpr uint64_t BELOW_FLOAT = (uint64_t{1} << 29) - 1;  // see quick_float
  if (mantissa != 0 && (std::bit_cast<uint64_t>(nearest) & BELOW_FLOAT) == uint64_t{1} << 28) {
    return {0, 0.0f};
  }
  const auto rounded = static_cast<float>(nearest);
  return {static_cast<size_t>(p - begin), negative ? -rounded : rounded};
}

/// Reads a decimal number into `value` (single precision, no locale). On
/// failure `value` is left alone. A number too large or too small for single
/// precision counts as no number.
bool read_number(TokenReader& in, float& value) {
  if (!start_token(in)) return false;
  const QuickNumber quick = quick_number(in.ahead());
  if (quick.length > 0) {
    in.take(quick.length);
    value = quick.value;
    return true;
  }
  // Any other number that lies whole in the block is read where it lies.
  const AheadScan scan = scan_decimal_ahead(in.ahead());
  if (!scan.open) {
    const std::string_view text = in.ahead().substr(0, scan.length);
    in.take(scan.length);
    if (!scan.whole || !convert_decimal(text, value)) return in.fail();
    return true;
  }
  if (!scan_decimal(in) || in.token.size() > TOKEN_MAX_BYTES) return in.fail();
  return convert_decimal(in.token.view(), value) || in.fail();
}

/// Reads a decimal integer within the 32-bit range into `value`; on failure
/// `value` is left alone.
bool read_integer(TokenReader& in, int32_t& value) {
  if (!start_token(in)) return false;
  const std::string_view ahead = in.ahead();
  const size_t sign = sign_at(ahead, 0);
  const size_t digits = digits_at(ahead, sign);
  if (sign + digits < ahead.size()) {
    in.take(sign + digits);
    if (digits == 0 || !convert_integer(ahead.substr(0, sign + digits), value)) return in.fail();
    return true;
  }
  take_sign(in);
  if (take_digits(in) == 0 || in.token.size() > TOKEN_MAX_BYTES) return in.fail();
  return convert_integer(in.token.view(), value) || in.fail();
}

/// Reads a word into `field`, cut to what the field holds; the rest of a long
/// word is skipped so that it does not become the next record's token. A
/// word longer than TOKEN_MAX_BYTES fails the read and leaves `field` alone.
template <size_t SIZE>
bool read_word(TokenReader& in, char (&field)[SIZE]) {
  static_assert(SIZE > 0);
  if (!start_token(in)) return false;
  // A word that ends within the block is copied from where it lies.
  const std::string_view ahead = in.ahead();
  size_t end = 0;
  while (end < ahead.size() && !is_blank(ahead[end])) ++end;
  if (end < ahead.size()) {
    const size_t length = std::min(end, SIZE - 1);
    std::copy(ahead.data(), ahead.data() + length, field);
    field[length] = '\0';
    in.take(end);
    return true;
  }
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

}  // namespace

// ---------------------------------------------------------------------------
// Whole tokens, as the command line checks them

bool is_number_token(std::string_view text) {
  size_t p = sign_at(text, 0);
  size_t mantissa_digits = digits_at(text, p);
  p += mantissa_digits;
  if (p < text.size() && text[p] == '.') {
    const size_t fraction = digits_at(text, p + 1);
    mantissa_digits += fraction;
    p += 1 + fraction;
  }
  if (mantissa_digits == 0) return false;
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    p += sign_at(text, p);
    const size_t exponent_digits = digits_at(text, p);
    if (exponent_digits == 0) return false;
    p += exponent_digits;
  }
  return p == text.size();
}

bool number_token_value(std::string_view token, float& value) {
  return token.size() <= TOKEN_MAX_BYTES && is_number_token(token) && convert_decimal(token, value);
}

bool integer_token_value(std::string_view token, int32_t& value) {
  const size_t sign = sign_at(token, 0);
  return token.size() > sign && digits_at(token, sign) == token.size() - sign &&
         convert_integer(token, value);
}

namespace {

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

namespace {

/// Reads one field of records 0 to count - 1 from `source`, one token each.
template <typename ReadField>
void read_column(ByteSource& source, char* block, ElementTable& table, ReadField&& read_field) {
  TokenReader in(source, block);
  for (int32_t position = 0; position < table.count; ++position) {
    read_field(in, table.records[position]);
  }
}

}  // namespace

void load_element_table(ElementTable& table, const ElementSources& sources) {
  // The files are independent of one another, so they are read one after
  // the other: "mass" first, for the number of records, then each file for
  // one field of every record, all through one block.
  char block[BLOCK_BYTES];
  float masses[ELEMENT_TABLE_CAPACITY];
  int32_t count = 0;
  TokenReader mass(*sources.mass, block);
  // The end of "mass" is tested before every record: after its last number
  // with nothing behind it, the table is complete. No number (the end, or a
  // token that is not one) ends the loading there; the records before it
  // stay.
  while (count < ELEMENT_TABLE_CAPACITY && !mass.ended()) {
    if (!read_number(mass, masses[count])) break;
    ++count;
  }
  for (int32_t position = 0; position < count; ++position) {
    table.records[position] = ElementRecord{};
    table.records[position].mass = masses[position];
  }
  table.count = count;
  read_column(*sources.symbol, block, table,
              [](TokenReader& in, ElementRecord& record) { read_word(in, record.symbol); });
  read_column(*sources.name, block, table,
              [](TokenReader& in, ElementRecord& record) { read_word(in, record.name); });
  read_column(*sources.density, block, table,
              [](TokenReader& in, ElementRecord& record) { read_number(in, record.density); });
  read_column(*sources.melt, block, table,
              [](TokenReader& in, ElementRecord& record) { read_number(in, record.melt); });
  read_column(*sources.boil, block, table,
              [](TokenReader& in, ElementRecord& record) { read_number(in, record.boil); });
  read_column(*sources.group, block, table,
              [](TokenReader& in, ElementRecord& record) { read_integer(in, record.group); });
  read_column(*sources.period, block, table,
              [](TokenReader& in, ElementRecord& record) { read_integer(in, record.period); });
  build_symbol_index(table);
}

bool ElementFiles::open() {
  missing = nullptr;
  bool opened[FILE_COUNT] = {};
  for (int i = 0; i < FILE_COUNT; ++i) opened[i] = files[i].open(ELEMENT_FILE_NAMES[i]);
  for (FileIndex index : CHECK_ORDER) {
    if (!opened[index]) {
      missing = ELEMENT_FILE_NAMES[index];
      return false;
    }
  }
  return true;
}

ElementSources ElementFiles::sources() {
  return {&files[SYMBOL_FILE], &files[MASS_FILE], &files[NAME_FILE],  &files[DENSITY_FILE],
          &files[MELT_FILE],   &files[BOIL_FILE], &files[GROUP_FILE], &files[PERIOD_FILE]};
}

LoadResult open_and_load_element_table(ElementTable& table, const char** missing_file) {
  ElementFiles files;
  const bool opened = files.open();
  if (missing_file != nullptr) *missing_file = files.missing;
  if (!opened) {
    table.count = 0;
    build_symbol_index(table);
    return LoadResult::MISSING_FILE;  // the files that did open close on the way out
  }
  load_element_table(table, files.sources());
  return LoadResult::LOADED;  // the files close on the way out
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

const char* group_series(int32_t group) {
  if (group == LANTHANOID_GROUP) return "lanthanoid";
  if (group == ACTINOID_GROUP) return "actinoid";
  return nullptr;
}
