#include "data/checked_data.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "text/utf8.h"

namespace {

// ---- Tokens ---------------------------------------------------------------------------

constexpr size_t BLOCK_BYTES = 4096;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The white space that separates tokens, as load_element_table has it.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// The tokens of one file, one after the other, each at most
/// DATA_TOKEN_MAX_BYTES long; a byte-order mark at the start of the file is
/// read as nothing.
class TokenStream {
 public:
  explicit TokenStream(ByteSource& source) : source_(source) {}

  enum class Next { TOKEN, END, TOO_LONG };

  /// The next token, in `token` until the next call.
  Next next(std::string_view& token) {
    for (;;) {
      const Next next = read_token();
      if (next != Next::TOKEN) return next;
      token = std::string_view(token_, length_);
      if (at_start_ && token.starts_with(BYTE_ORDER_MARK)) {
        token.remove_prefix(BYTE_ORDER_MARK.size());
        if (token.empty()) continue;  // the mark alone, white space after it
      }
      return Next::TOKEN;
    }
  }

 private:
  /// The next byte, or -1 at the end of the file.
  int peek() {
    if (next_ == filled_) {
      if (ended_) return -1;
      filled_ = source_.read(block_, BLOCK_BYTES);
      next_ = 0;
      if (filled_ == 0) {
        ended_ = true;
        return -1;
      }
    }
    return static_cast<unsigned char>(block_[next_]);
  }

  Next read_token() {
    int c = peek();
    for (; c >= 0 && is_blank(static_cast<char>(c)); c = peek()) take();
    at_start_ = offset_ == 0;
    if (c < 0) return Next::END;
    length_ = 0;
    bool too_long = false;
    for (; c >= 0 && !is_blank(static_cast<char>(c)); c = peek()) {
      if (length_ < DATA_TOKEN_MAX_BYTES) {
        token_[length_++] = static_cast<char>(c);
      } else {
        too_long = true;  // the rest of it is read and dropped
      }
      take();
    }
    return too_long ? Next::TOO_LONG : Next::TOKEN;
  }

  void take() {
    ++next_;
    ++offset_;
  }

  ByteSource& source_;
  char block_[BLOCK_BYTES];
  size_t next_ = 0;
  size_t filled_ = 0;
  bool ended_ = false;
  size_t offset_ = 0;      // bytes of the file taken so far
  bool at_start_ = false;  // the token read last began at the first byte of the file
  char token_[DATA_TOKEN_MAX_BYTES];
  size_t length_ = 0;
};

// ---- Damage ----------------------------------------------------------------------------

/// Notes the damage; always false, so that a check can return it.
bool damaged(DataDamage& damage, const char* file, int32_t element, std::string what) {
  damage.file = file;
  damage.element = element;
  damage.what = std::move(what);
  return false;
}

// ---- Masses ---------------------------------------------------------------------------

/// A mass as its token writes it: digits × 10^-decimals, decimals 0 to
/// MASS_MAX_DECIMALS.
struct DecimalMass {
  int64_t digits;
  int32_t decimals;
};

/// Exponents are held within this bound: any beyond it makes a mass far
/// too large or with far too many decimals either way.
constexpr int64_t EXPONENT_BOUND = 100000;

/// Reads a mass token exactly; the reason it cannot be one, or nullptr.
const char* read_decimal_mass(std::string_view token, DecimalMass& mass) {
  if (!is_number_token(token)) return "not a number";
  size_t p = 0;
  const bool negative = token[p] == '-';
  if (token[p] == '+' || token[p] == '-') ++p;
  std::string digits;  // significant: without the zeros in front
  int64_t decimals = 0;
  bool in_fraction = false;
  for (; p < token.size() && token[p] != 'e' && token[p] != 'E'; ++p) {
    if (token[p] == '.') {
      in_fraction = true;
      continue;
    }
    if (in_fraction) ++decimals;
    if (!digits.empty() || token[p] != '0') digits += token[p];
  }
  int64_t exponent = 0;
  if (p < token.size()) {  // "e", an optional sign, digits
    ++p;
    const bool negative_exponent = token[p] == '-';
    if (token[p] == '+' || token[p] == '-') ++p;
    for (; p < token.size(); ++p) {
      exponent = std::min(exponent * 10 + (token[p] - '0'), EXPONENT_BOUND);
    }
    if (negative_exponent) exponent = -exponent;
  }
  decimals -= exponent;
  while (!digits.empty() && digits.back() == '0' && decimals > 0) {
    digits.pop_back();
    --decimals;
  }
  if (digits.empty()) {  // 0, however it is written
    mass = {0, 0};
    return nullptr;
  }
  if (negative) return "a negative mass";
  if (decimals > MASS_MAX_DECIMALS) return "more than 9 decimals";
  const int64_t whole_digits = static_cast<int64_t>(digits.size()) - decimals;
  if (whole_digits > MASS_MAX_WHOLE_DIGITS) return "a mass of 10^9 g/mol or more";
  // At most 18 digits once the zeros an exponent puts behind them are added.
  int64_t value = 0;
  for (char digit : digits) value = value * 10 + (digit - '0');
  for (; decimals < 0; ++decimals) value *= 10;
  mass = {value, static_cast<int32_t>(decimals)};
  return nullptr;
}

constexpr const char* TOKEN_TOO_LONG = "a token longer than 4096 bytes";

/// Reads the "mass" file: the number of elements, and each mass exactly and
/// as the float the table holds.
bool check_masses(ByteSource& source, CheckedData& data, DataDamage& damage) {
  constexpr const char* FILE = "mass";
  TokenStream tokens(source);
  DecimalMass masses[ELEMENT_TABLE_CAPACITY];
  int32_t count = 0;
  std::string_view token;
  for (TokenStream::Next next = tokens.next(token); next != TokenStream::Next::END;
       next = tokens.next(token)) {
    const int32_t element = count + 1;
    if (count == ELEMENT_TABLE_CAPACITY) {
      return damaged(damage, FILE, element, "more than 150 elements");
    }
    if (next == TokenStream::Next::TOO_LONG) return damaged(damage, FILE, element, TOKEN_TOO_LONG);
    const char* fault = read_decimal_mass(token, masses[count]);
    if (fault != nullptr) return damaged(damage, FILE, element, fault);
    ElementRecord& record = data.table.records[count];
    record = ElementRecord{};
    // A mass read exactly above is a number within the float range.
    number_token_value(token, record.mass);
    ++count;
  }
  if (count == 0) return damaged(damage, FILE, 0, "no elements");
  data.table.count = count;
  int32_t scale = 0;
  for (int32_t i = 0; i < count; ++i) scale = std::max(scale, masses[i].decimals);
  data.masses.scale = scale;
  for (int32_t i = 0; i < count; ++i) {
    int64_t units = masses[i].digits;
    for (int32_t d = masses[i].decimals; d < scale; ++d) units *= 10;
    data.masses.units[i] = units;
  }
  return true;
}

// ---- The other files ------------------------------------------------------------------

/// Reads one token per record from `source` and hands each to
/// `check(token, record, position)`, which stores it and returns what is
/// wrong with it (empty when nothing is); the file holds no token more.
template <typename Check>
bool check_column(ByteSource& source, const char* file, CheckedData& data, DataDamage& damage,
                  Check&& check) {
  TokenStream tokens(source);
  std::string_view token;
  const int32_t count = data.table.count;
  for (int32_t position = 0; position < count; ++position) {
    const TokenStream::Next next = tokens.next(token);
    if (next == TokenStream::Next::END) return damaged(damage, file, position + 1, "missing");
    if (next == TokenStream::Next::TOO_LONG) {
      return damaged(damage, file, position + 1, TOKEN_TOO_LONG);
    }
    std::string fault = check(token, data.table.records[position], position);
    if (!fault.empty()) return damaged(damage, file, position + 1, std::move(fault));
  }
  if (tokens.next(token) != TokenStream::Next::END) {
    return damaged(damage, file, count + 1, "more elements than \"mass\" holds");
  }
  return true;
}

/// A capital and up to two small letters.
bool is_symbol(std::string_view token) {
  if (token.empty() || token.size() > 3 || token[0] < 'A' || token[0] > 'Z') return false;
  return std::all_of(token.begin() + 1, token.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string check_symbol(std::string_view token, ElementRecord& record, int32_t position,
                         const ElementTable& table) {
  if (!is_symbol(token)) return "not a symbol (a capital and up to two small letters)";
  token.copy(record.symbol, token.size());
  record.symbol[token.size()] = '\0';
  for (int32_t earlier = 0; earlier < position; ++earlier) {
    if (std::strcmp(table.records[earlier].symbol, record.symbol) == 0) {
      return std::string(token) + ", the symbol of element " + std::to_string(earlier + 1) +
             ", again";
    }
  }
  return {};
}

/// A control character: C0, DEL or C1.
bool is_control(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

std::string check_name(std::string_view token, ElementRecord& record) {
  for (size_t p = 0; p < token.size();) {
    char32_t code_point = 0;
    const size_t length = decode_utf8(token.substr(p), code_point);
    if (length == 0) return "not UTF-8";
    if (is_control(code_point)) return "a control character";
    p += length;
  }
  if (token.size() >= sizeof record.name) return "longer than 19 bytes";
  token.copy(record.name, token.size());
  record.name[token.size()] = '\0';
  return {};
}

/// A density or a temperature: a number, 0 (unknown) or above.
std::string check_measure(std::string_view token, float& field) {
  if (!is_number_token(token)) return "not a number";
  if (!number_token_value(token, field)) return "out of range";
  if (field < 0.0f) return "negative";
  return {};
}

std::string check_group(std::string_view token, int32_t& field) {
  if (!integer_token_value(token, field)) return "not a whole number";
  if (field == LANTHANOID_GROUP || field == ACTINOID_GROUP || (field >= 1 && field <= 18)) {
    return {};
  }
  return "not a group (1 to 18, -1 or -2)";
}

std::string check_period(std::string_view token, int32_t& field) {
  if (!integer_token_value(token, field)) return "not a whole number";
  if (field >= 1 && field <= 7) return {};
  return "not a period (1 to 7)";
}

bool check_measures(const ElementSources& sources, CheckedData& data, DataDamage& damage) {
  return check_column(*sources.density, "density", data, damage,
                      [](std::string_view token, ElementRecord& record, int32_t) {
                        return check_measure(token, record.density);
                      }) &&
         check_column(*sources.melt, "melt", data, damage,
                      [](std::string_view token, ElementRecord& record, int32_t) {
                        return check_measure(token, record.melt);
                      }) &&
         check_column(*sources.boil, "boil", data, damage,
                      [](std::string_view token, ElementRecord& record, int32_t) {
                        return check_measure(token, record.boil);
                      });
}

}  // namespace

DataCheck check_element_data(const ElementSources& sources, CheckedData& data, DataDamage& damage) {
  data.table.count = 0;
  const bool sound =
      check_masses(*sources.mass, data, damage) &&
      check_column(*sources.symbol, "symbol", data, damage,
                   [&data](std::string_view token, ElementRecord& record, int32_t position) {
                     return check_symbol(token, record, position, data.table);
                   }) &&
      check_column(*sources.name, "name", data, damage,
                   [](std::string_view token, ElementRecord& record, int32_t) {
                     return check_name(token, record);
                   }) &&
      check_measures(sources, data, damage) &&
      check_column(*sources.group, "group", data, damage,
                   [](std::string_view token, ElementRecord& record, int32_t) {
                     return check_group(token, record.group);
                   }) &&
      check_column(*sources.period, "period", data, damage,
                   [](std::string_view token, ElementRecord& record, int32_t) {
                     return check_period(token, record.period);
                   });
  if (!sound) {
    data.table.count = 0;
    build_symbol_index(data.table);
    return DataCheck::DAMAGED;
  }
  build_symbol_index(data.table);
  return DataCheck::SOUND;
}

DataCheck open_and_check_element_data(CheckedData& data, DataDamage& damage) {
  ElementFiles files;
  if (!files.open()) {
    damage = {files.missing, 0, "missing"};
    data.table.count = 0;
    build_symbol_index(data.table);
    return DataCheck::MISSING_FILE;
  }
  return check_element_data(files.sources(), data, damage);
}
