// The data loader over nine files made from the fuzz input: the eight data
// files and the banner, each read through the text-mode filter from memory.
// Loading must always end (the fuzzer's -timeout catches one that does not),
// load at most 150 records, write nothing past the count, and leave every
// symbol and name ended by a NUL within its field and every number finite.
// The banner must come through the filter as text mode reads it. Then every
// screen that shows element data runs once over the loaded table, so that
// damaged data cannot make a screen crash, overflow a buffer or show a number
// that is not one (0 / 0, or infinities cancelling), nor write a control
// character that came from the data. The same files go through the check
// the command line makes (check_element_data): what it calls sound holds
// only what its checks allow, and is the table the loader gives.
//
// The input is split into nine parts at a lone backslash; two backslashes
// stand for one backslash in the part, so every byte value can occur in every
// file. Parts that are not there are empty files. In order: symbol, mass,
// name, density, melt, boil, group, period, head.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/memory_device.h"
#include "data/checked_data.h"
#include "data/element_table.h"
#include "data/memory_bytes.h"
#include "data/text_file.h"
#include "screens/startup.h"
#include "support/text_mode.h"

namespace {

void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

constexpr size_t PART_COUNT = 9;
constexpr size_t BANNER_PART = 8;
constexpr char SEPARATOR = '\\';

struct Parts {
  std::string text[PART_COUNT];
};

Parts split_input(const uint8_t* data, size_t size) {
  Parts parts;
  size_t part = 0;
  for (size_t i = 0; i < size && part < PART_COUNT; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c != SEPARATOR) {
      parts.text[part].push_back(c);
    } else if (i + 1 < size && static_cast<char>(data[i + 1]) == SEPARATOR) {
      parts.text[part].push_back(SEPARATOR);
      ++i;
    } else {
      ++part;
    }
  }
  return parts;
}

/// One data file in memory, opened as text. The raw bytes come in pieces of
/// an odd size, so that carriage returns and byte 26 fall on both sides of
/// where the pieces end.
struct MemoryFile {
  explicit MemoryFile(const std::string& content) : raw(content, 37), text(&raw) {}
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  MemoryBytes raw;
  TextModeSource text;
};

// Every number needs at least one digit of its own, and a run of digits is
// never split between two numbers: no more records than digit runs in "mass".
size_t digit_runs(const std::string& text) {
  size_t runs = 0;
  bool in_run = false;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (digit && !in_run) ++runs;
    in_run = digit;
  }
  return runs;
}

constexpr unsigned char UNWRITTEN = 0xA5;

void check_table(const ElementTable& table, const std::string& mass_text) {
  require(table.count >= 0 && table.count <= ELEMENT_TABLE_CAPACITY, "at most 150 records");
  require(static_cast<size_t>(table.count) <= digit_runs(mass_text),
          "no more records than numbers in the mass file");
  for (int32_t i = 0; i < table.count; ++i) {
    const ElementRecord& record = table.records[i];
    require(std::memchr(record.symbol, '\0', sizeof record.symbol) != nullptr,
            "a symbol ends within its field");
    require(std::memchr(record.name, '\0', sizeof record.name) != nullptr,
            "a name ends within its field");
    require(std::isfinite(record.mass) && std::isfinite(record.density) &&
                std::isfinite(record.melt) && std::isfinite(record.boil),
            "every number is finite");
  }
  // The index finds for each loaded symbol exactly the records that a
  // comparison of every record finds, in table order.
  for (int32_t i = 0; i < table.count; ++i) {
    const char* symbol = table.records[i].symbol;
    int32_t expected = 0;
    bool in_order = true;
    find_element(symbol, table, [&](int32_t position) {
      while (expected < table.count && !symbol_matches(table.records[expected], symbol)) ++expected;
      in_order = in_order && position == expected;
      ++expected;
    });
    while (expected < table.count && !symbol_matches(table.records[expected], symbol)) ++expected;
    require(in_order && expected >= table.count, "the index finds every match in table order");
  }
  const auto* rest = reinterpret_cast<const unsigned char*>(&table.records[table.count]);
  const auto* end = reinterpret_cast<const unsigned char*>(&table.records[ELEMENT_TABLE_CAPACITY]);
  for (const unsigned char* byte = rest; byte != end; ++byte) {
    require(*byte == UNWRITTEN, "nothing is written past the count");
  }
}

void check_banner(const std::string& raw) {
  MemoryFile banner(raw);
  std::string read;
  char block[64];
  for (size_t got; (got = banner.text.read(block, sizeof block)) > 0;) read.append(block, got);
  require(read == as_text_mode(raw), "the banner reads as text mode gives it");
  require(banner.text.read(block, sizeof block) == 0, "the end of a text lasts");
}

/// A formula of the first loaded symbols with small counts, at most 19
/// characters: whatever the data hold, the calculators get something to weigh.
std::string formula_of_first_symbols(const ElementTable& table) {
  std::string formula;
  for (int32_t i = 0; i < table.count && i < 6; ++i) {
    std::string part = table.records[i].symbol;
    part.push_back(static_cast<char>('1' + i));
    if (formula.size() + part.size() > 19) break;
    formula += part;
  }
  return formula.empty() ? "H2O" : formula;
}

// printf writes a NaN as nan or -nan. The total of the mass screen follows
// "Mass is ", and the numbers of the composition rows stand right-aligned in
// their fields after at least seven blanks, which a word from the data (a
// name has at most six blanks before it) never does.
bool shows_a_nan(const std::string& output) {
  for (const char* nan : {"Mass is nan", "Mass is -nan", "       nan", "       -nan"}) {
    if (output.find(nan) != std::string::npos) return true;
  }
  return false;
}

/// A control character written by a screen: every byte below 0x20 but the
/// line feed and the tab, DEL, and C1 controls in UTF-8. Through the memory
/// device clearing and colours write nothing, so every byte is the screens'.
bool shows_a_control_character(const std::string& output) {
  for (size_t i = 0; i < output.size(); ++i) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < output.size() &&
        static_cast<unsigned char>(output[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(output[i + 1]) <= 0x9F) {
      return true;
    }
  }
  return false;
}

/// Every screen that shows element data, once over the loaded table: the two
/// calculators and the properties with the first symbols, then the list
/// under the formats they left.
void run_every_screen(const ElementTable& table) {
  const std::string formula = formula_of_first_symbols(table);
  const std::string typed = "M" + formula + "\nk" + "C" + formula + "\nk" + "P" + formula +
                            "\nk" + "Lk" + "e";
  MemoryDevice device(typed);
  Console console(device);
  run_main_menu(console, table);
  require(!shows_a_nan(device.output()), "every number shown is a number");
  require(!shows_a_control_character(device.output()), "no control character is shown");
}

bool begins_with_byte_order_mark(const Parts& parts) {
  for (size_t i = 0; i < BANNER_PART; ++i) {
    if (as_text_mode(parts.text[i]).starts_with("\xEF\xBB\xBF")) return true;
  }
  return false;
}

/// The command line's check over the same files: sound data hold what the
/// checks allow and make the loader's table (unless a byte-order mark, which
/// the loader reads as part of a token, begins a file).
void check_checked_data(const Parts& parts, const ElementTable& loaded) {
  MemoryFile symbol(parts.text[0]), mass(parts.text[1]), name(parts.text[2]),
      density(parts.text[3]), melt(parts.text[4]), boil(parts.text[5]), group(parts.text[6]),
      period(parts.text[7]);
  const auto data = std::make_unique<CheckedData>();
  DataDamage damage;
  const DataCheck check =
      check_element_data({&symbol.text, &mass.text, &name.text, &density.text, &melt.text,
                          &boil.text, &group.text, &period.text},
                         *data, damage);
  if (check != DataCheck::SOUND) {
    require(damage.file != nullptr && !damage.what.empty(), "damage is named");
    require(damage.element >= 0 && damage.element <= ELEMENT_TABLE_CAPACITY + 1,
            "damage names an element of the table, or one past it");
    return;
  }
  const ElementTable& table = data->table;
  require(table.count >= 1 && table.count <= ELEMENT_TABLE_CAPACITY, "1 to 150 elements");
  require(data->masses.scale >= 0 && data->masses.scale <= MASS_MAX_DECIMALS, "a bounded scale");
  for (int32_t i = 0; i < table.count; ++i) {
    const ElementRecord& record = table.records[i];
    require(data->masses.units[i] >= 0 && data->masses.units[i] < 1000000000000000000,
            "a mass within its bounds");
    require((data->masses.units[i] == 0) == (record.mass == 0.0f),
            "the exact mass and the float agree on an unknown mass");
    require(record.group == LANTHANOID_GROUP || record.group == ACTINOID_GROUP ||
                (record.group >= 1 && record.group <= 18),
            "a group of the table");
    require(record.period >= 1 && record.period <= 7, "a period of the table");
    require(record.density >= 0.0f && record.melt >= 0.0f && record.boil >= 0.0f,
            "no measure below 0");
    int32_t matches = 0;
    find_element(record.symbol, table, [&](int32_t) { ++matches; });
    require(matches == 1, "every symbol once");
  }
  if (begins_with_byte_order_mark(parts)) return;
  require(loaded.count == table.count, "the loader loads as many records");
  for (int32_t i = 0; i < table.count; ++i) {
    const ElementRecord& a = table.records[i];
    const ElementRecord& b = loaded.records[i];
    require(std::strcmp(a.symbol, b.symbol) == 0 && std::strcmp(a.name, b.name) == 0 &&
                a.mass == b.mass && a.density == b.density && a.melt == b.melt &&
                a.boil == b.boil && a.group == b.group && a.period == b.period,
            "sound data make the loader's table");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Parts parts = split_input(data, size);
  MemoryFile symbol(parts.text[0]), mass(parts.text[1]), name(parts.text[2]),
      density(parts.text[3]), melt(parts.text[4]), boil(parts.text[5]), group(parts.text[6]),
      period(parts.text[7]);

  const auto table = std::make_unique<ElementTable>();
  std::memset(static_cast<void*>(table.get()), UNWRITTEN, sizeof(ElementTable));
  load_element_table(*table, {&symbol.text, &mass.text, &name.text, &density.text, &melt.text,
                              &boil.text, &group.text, &period.text});
  check_table(*table, as_text_mode(parts.text[1]));
  check_banner(parts.text[BANNER_PART]);
  check_checked_data(parts, *table);
  run_every_screen(*table);
  return 0;
}
