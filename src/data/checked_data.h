#pragma once
// The element data as the command line takes them: the eight data files read
// whole and checked before anything is answered from them, and every mass
// kept exactly as its file writes it. A damaged file is named, with the
// element and what is wrong, rather than answered from: a duplicate symbol,
// a mass that is no number, a name that holds control characters all give
// wrong answers without a word otherwise. (The interactive screens read the
// files as load_element_table does, whatever they hold.)
//
// The checks, file by file, on the tokens as text mode gives them (a
// byte-order mark at the start of a file is read as nothing):
//  - "mass": 1 to ELEMENT_TABLE_CAPACITY numbers, each 0 (no known mass) or
//    above, below 10^MASS_MAX_WHOLE_DIGITS g/mol, with at most
//    MASS_MAX_DECIMALS decimals once trailing zeros are dropped;
//  - every other file: exactly as many tokens as "mass" holds;
//  - "symbol": a capital and up to two small letters, no symbol twice;
//  - "name": UTF-8 without control characters, at most 19 bytes;
//  - "density", "melt", "boil": numbers within the single-precision range,
//    0 (unknown) or above;
//  - "group": 1 to 18, or -1 (lanthanoids) or -2 (actinoids); "period": 1
//    to 7.

#include <cstdint>
#include <string>

#include "data/element_table.h"

/// A mass has at most this many decimals, and fewer than this many digits
/// before the point: in units of its finest decimal every mass is below
/// 10^18, which 64 bits hold.
constexpr int32_t MASS_MAX_DECIMALS = 9;
constexpr int32_t MASS_MAX_WHOLE_DIGITS = 9;

/// Every loaded record's mass exactly as the "mass" file writes it, in units
/// of 10^-scale g/mol; `scale` is the most decimals any mass has once its
/// trailing zeros are dropped (4 for the shipped data: He 4.0026). 0: the
/// element has no known mass.
struct ExactMasses {
  int64_t units[ELEMENT_TABLE_CAPACITY];
  int32_t scale;
};

/// The table as the loader fills it from sound files, and the exact masses.
struct CheckedData {
  ElementTable table;
  ExactMasses masses;
};

/// What is wrong with the data files: the file, the element (its atomic
/// number, the place of its token in the file; 0 when the file as a whole
/// is to blame) and what, in words.
struct DataDamage {
  const char* file = nullptr;
  int32_t element = 0;
  std::string what;
};

enum class DataCheck { SOUND, MISSING_FILE, DAMAGED };

/// Reads the eight sources whole and checks them. SOUND: `data` holds the
/// table, as load_element_table fills it from the same files, and the exact
/// masses. DAMAGED: `damage` names the first fault, files taken in the order
/// "mass", "symbol", "name", "density", "melt", "boil", "group", "period",
/// and tokens in file order; `data` is not to be used.
DataCheck check_element_data(const ElementSources& sources, CheckedData& data, DataDamage& damage);

/// Opens the eight files by name in the working directory, all of them
/// before any is checked (ELEMENT_FILE_NAMES), and checks them. MISSING_FILE,
/// with `damage.file` the first file found missing ("mass" first), when one
/// cannot be opened.
DataCheck open_and_check_element_data(CheckedData& data, DataDamage& damage);
