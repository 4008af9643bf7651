#pragma once
// The in-memory element table, its loader and the lookup by symbol.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/text_file.h"

constexpr int32_t ELEMENT_TABLE_CAPACITY = 150;
constexpr size_t ELEMENT_NAME_SIZE = 20;   // 19 characters and the NUL
constexpr size_t ELEMENT_SYMBOL_SIZE = 4;  // 3 characters and the NUL

/// The group field of the lanthanoids and of the actinoids, which stand in
/// no numbered group.
constexpr int32_t LANTHANOID_GROUP = -1;
constexpr int32_t ACTINOID_GROUP = -2;

struct ElementRecord {
  char name[ELEMENT_NAME_SIZE];      // one word, IUPAC spelling
  char symbol[ELEMENT_SYMBOL_SIZE];  // as used in formulas, compared with case
  float mass;                        // g/mol; 0: the element cannot be used in a formula
  float density;                     // g/cm3; 0: unknown
  float melt;                        // K; 0: unknown
  float boil;                        // K; 0: unknown
  int32_t group;                     // 1 to 18; LANTHANOID_GROUP, ACTINOID_GROUP
  int32_t period;
};

// Lookup by symbol goes through an index built once, when the table is
// loaded: an open-addressing hash table from a symbol to the first record
// that carries it, and from each record a link to the next record with the
// same symbol, in table order. A lookup then costs the same for the first
// element and the last, and duplicates far apart are still all found.
constexpr size_t SYMBOL_INDEX_SLOTS = 256;  // a power of two, well above the table's capacity
constexpr int16_t NO_RECORD = -1;

static_assert(SYMBOL_INDEX_SLOTS > ELEMENT_TABLE_CAPACITY, "the index needs a free slot");
static_assert((SYMBOL_INDEX_SLOTS & (SYMBOL_INDEX_SLOTS - 1)) == 0, "slots wrap by a mask");
static_assert(ELEMENT_TABLE_CAPACITY <= INT16_MAX, "record positions fit the links");

struct SymbolIndex {
  uint32_t keys[SYMBOL_INDEX_SLOTS];     // a symbol's characters up to its NUL, packed
  int16_t first[SYMBOL_INDEX_SLOTS];     // first record with that symbol; NO_RECORD: free slot
  int16_t next[ELEMENT_TABLE_CAPACITY];  // next record with the same symbol, or NO_RECORD
};

/// Records 0 to count - 1 are the loaded elements; the atomic number of a
/// record is its position plus one. `symbols` indexes the loaded records.
struct ElementTable {
  ElementRecord records[ELEMENT_TABLE_CAPACITY];
  int32_t count;
  SymbolIndex symbols;
};

/// The series a group field names in words, in lower case: "lanthanoid" or
/// "actinoid"; nullptr for any other group.
const char* group_series(int32_t group);

/// The eight data files, in the order they are opened.
constexpr const char* const ELEMENT_FILE_NAMES[8] = {"symbol", "mass", "name",  "density",
                                                     "melt",   "boil", "group", "period"};

/// The eight data files, open and read in text mode (see data/text_file.h).
/// None of them may be null.
struct ElementSources {
  ByteSource* symbol;
  ByteSource* mass;
  ByteSource* name;
  ByteSource* density;
  ByteSource* melt;
  ByteSource* boil;
  ByteSource* group;
  ByteSource* period;
};

/// Fills `table` from the eight files, one token of each per record: as many
/// records as the "mass" file holds numbers (up to the first token that is
/// not one), at most the table's capacity. Never fails: a read that fails
/// leaves its field 0 or empty and fails its file for the rest of the
/// loading. Nothing is written past the records loaded.
///
/// Tokens are separated by white space. Numbers are an optional sign, digits
/// with an optional "." and fraction digits, and an optional exponent ("e" or
/// "E", optional sign, digits), read as far as a character can continue one;
/// that character starts the next token. A number is rounded once, to the
/// nearest single-precision value; one beyond the single-precision range
/// counts as no number. Integers ("group", "period") are a sign and digits
/// within the 32-bit range. A word longer than its field is cut to the field
/// and the rest of it is skipped. A token of more than 4096 bytes fails its
/// read, as a damaged one does. The symbol index is built at the end.
void load_element_table(ElementTable& table, const ElementSources& sources);

/// No token of a data file that the table can hold comes near this length,
/// in bytes; a longer one fails its read, as a damaged one does.
constexpr size_t DATA_TOKEN_MAX_BYTES = 4096;

/// True when `token` is one number of a number file from its first byte to
/// its last: an optional sign, digits with an optional "." and fraction
/// digits, and an optional exponent ("e" or "E", optional sign, digits).
bool is_number_token(std::string_view token);

/// The value of a whole token of a number file, as the loader reads it:
/// rounded once to the nearest single-precision value. False when the token
/// is not one number from its first byte to its last, or lies beyond the
/// single-precision range.
bool number_token_value(std::string_view token, float& value);

/// The same for a token of an integer file ("group", "period"): a sign and
/// digits within the 32-bit range.
bool integer_token_value(std::string_view token, int32_t& value);

/// The eight data files opened by name in the working directory, in text
/// mode, all of them before any is checked.
struct ElementFiles {
  TextFile files[8];  // in the order of ELEMENT_FILE_NAMES
  /// The first file that could not be opened, "mass" first, then the others
  /// in the order of ELEMENT_FILE_NAMES; nullptr when all are open.
  const char* missing = nullptr;

  /// Opens the eight files; false when one cannot be opened (`missing`).
  bool open();
  /// The open files, for load_element_table and its kin.
  ElementSources sources();
};

enum class LoadResult { LOADED, MISSING_FILE };

/// Opens the eight data files by name in the working directory (all of them
/// before any is checked), loads `table` from them and closes them. When one
/// cannot be opened, loads nothing (count 0, an empty index) and returns
/// MISSING_FILE; the caller tells the user. `missing_file`, when given, is
/// then set to the name of the first file found missing (in the order the
/// files are checked, "mass" first), and to nullptr otherwise.
LoadResult open_and_load_element_table(ElementTable& table, const char** missing_file = nullptr);

/// Rebuilds the symbol index over records 0 to count - 1. The loader calls
/// it; so must anything else that fills or changes a table.
void build_symbol_index(ElementTable& table);

/// The index key of a symbol: its characters up to the first NUL, at most 4,
/// packed into one number, so that two symbols have the same key exactly
/// when they are equal over at most 4 characters. Reads nothing past the NUL.
inline uint32_t symbol_key(const char* symbol) {
  uint32_t key = 0;
  for (size_t i = 0; i < ELEMENT_SYMBOL_SIZE && symbol[i] != '\0'; ++i) {
    key |= uint32_t{static_cast<unsigned char>(symbol[i])} << (8 * i);
  }
  return key;
}

/// The slot of the index that holds `key`, or the free slot where it would go.
inline size_t symbol_slot(const SymbolIndex& index, uint32_t key) {
  // Fibonacci hashing: the top bits of the product spread symbols that share
  // their first letters; linear probing from there.
  constexpr int SLOT_BITS = std::countr_zero(SYMBOL_INDEX_SLOTS);
  size_t slot = (key * 0x9E3779B1u) >> (32 - SLOT_BITS);
  while (index.first[slot] != NO_RECORD && index.keys[slot] != key) {
    slot = (slot + 1) & (SYMBOL_INDEX_SLOTS - 1);
  }
  return slot;
}

/// True when the symbol of `record` equals `token` over at most 4 characters,
/// compared up to the first NUL: the equality the index keys stand for.
bool symbol_matches(const ElementRecord& record, const char* token);

/// Calls `on_match(position)` for every loaded record whose symbol equals
/// `token` (case-sensitive, at most 4 characters compared), in table order.
template <typename OnMatch>
void find_element(const char* token, const ElementTable& table, OnMatch&& on_match) {
  const SymbolIndex& index = table.symbols;
  int16_t position = index.first[symbol_slot(index, symbol_key(token))];
  for (; position != NO_RECORD; position = index.next[position]) on_match(int32_t{position});
}
