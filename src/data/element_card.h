#pragma once
// The element card: the facts beyond the element table that a card shows
// (ground-state electron configuration, Pauling electronegativity, first
// ionisation energy, common oxidation states, state at 25 degrees Celsius and 1 atm),
// read from the data file "card" and checked line by line against the
// element table. A card file is loaded whole or not at all: a damaged one
// is refused with the line and the element to blame, never shown in part.
//
// The file is ASCII text, one line per record, lines ended by LF (CR LF
// reads the same, as for every data file):
//   chemterm-card 1                  the format and its version
//   Z SYMBOL CONFIGURATION STATUS ELECTRONEGATIVITY IONISATION STATES STATE
//                                    one line per element, Z = 1 to N in
//                                    order, the fields separated by tabs
//   end N                            N: the number of element lines
// Each element line's fields, any but Z and SYMBOL empty when unknown:
//   Z                  the atomic number, decimal, no leading zero
//   SYMBOL             the element table's symbol for Z
//   CONFIGURATION      noble-gas short form: an optional core ([He], [Ne],
//                      [Ar], [Kr], [Xe], [Rn]), then subshells such as 3d6
//                      in order of n then l, one blank between the parts;
//                      the electrons add up to Z
//   STATUS             measured or predicted; empty exactly when
//                      CONFIGURATION is
//   ELECTRONEGATIVITY  Pauling scale, and
//   IONISATION         first ionisation energy in eV: decimals above zero,
//                      digits with an optional point and fraction digits
//                      (2.2, 13.598), no leading zero before a digit
//   STATES             oxidation states separated by commas, each 0 or a
//                      sign and one digit (+3,+2,0,-1), each once
//   STATE              solid, liquid, gas, predicted solid or predicted gas
// A byte-order mark at the start is read as nothing. Nothing may follow the
// end line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/element_table.h"
#include "data/text_file.h"

constexpr const char* CARD_FILE_NAME = "card";
constexpr const char* CARD_FORMAT_LINE = "chemterm-card 1";

// No line of a card file comes near this length, in bytes without its line
// end; a longer line is damage, read no further than this.
constexpr size_t CARD_LINE_MAX_BYTES = 256;
constexpr int32_t CARD_FIELD_COUNT = 8;
constexpr size_t CARD_CONFIGURATION_SIZE = 40;  // 39 characters and the NUL
// Nine characters leave room for the card of one element within 80 columns;
// the data need six ("13.598").
constexpr size_t CARD_NUMBER_SIZE = 10;  // 9 characters and the NUL
constexpr int32_t CARD_OXIDATION_STATES_MAX = 16;

enum class ConfigurationStatus : uint8_t { UNKNOWN, MEASURED, PREDICTED };

/// The state at 25 degrees Celsius and 1 atm; PREDICTED_* where no bulk sample has ever
/// been made.
enum class StandardState : uint8_t { UNKNOWN, SOLID, LIQUID, GAS, PREDICTED_SOLID, PREDICTED_GAS };

/// One element's card fields, as the file writes them. An empty text, a
/// count of 0 or UNKNOWN: the file gives no value.
struct ElementCard {
  char configuration[CARD_CONFIGURATION_SIZE];  // "[Ar] 3d6 4s2", ASCII
  ConfigurationStatus configuration_status;     // UNKNOWN exactly when configuration is empty
  char electronegativity[CARD_NUMBER_SIZE];     // Pauling scale, the decimal as written: "1.83"
  char ionisation_energy_ev[CARD_NUMBER_SIZE];  // first ionisation energy in eV: "7.902"
  int16_t oxidation_states[CARD_OXIDATION_STATES_MAX];  // in the file's order: +3, +2
  int32_t oxidation_state_count;
  StandardState state;
};

/// cards[position] belongs to the element table's record at `position`
/// (atomic number position + 1). `count` equals the element table's count
/// when the file was loaded, and is 0 otherwise: then no card holds anything.
struct CardTable {
  ElementCard cards[ELEMENT_TABLE_CAPACITY];
  int32_t count;
};

enum class CardLoadStatus { LOADED, MISSING, DAMAGED };

/// Where a card file is damaged and how. Quoted text from the file is shown
/// as printable ASCII, any other byte as \xNN.
struct CardDamage {
  const char* file;  // CARD_FILE_NAME, or the name the file was opened by
  int32_t line;      // line of the file, from 1
  int32_t element;   // atomic number of the element line to blame; 0: the first or the end line
  std::string what;  // what is wrong, in words
};

struct CardLoad {
  CardLoadStatus status;
  CardDamage damage;  // when DAMAGED
};

/// Reads a card file's text from `source` (text mode, as TextFile reads
/// it: no CR, nothing after a byte 26) and checks it against `table`: one
/// element line for each of its `count` records, each with that record's
/// symbol. LOADED: `cards` holds every card and its count is table.count.
/// DAMAGED: the first fault found, and `cards` holds nothing (count 0, every
/// card cleared). Never returns MISSING. Reads at most one line past the
/// bound of CARD_LINE_MAX_BYTES and keeps no more than one line in memory.
CardLoad load_card_table(CardTable& cards, ByteSource& source, const ElementTable& table);

/// Opens the card file `name` in the working directory in text mode and
/// loads it (load_card_table). MISSING when it cannot be opened as a regular
/// file (absent, a folder, a device): `cards` then holds nothing, and the
/// caller carries on without the card fields, telling the user once.
CardLoad open_and_load_card_table(CardTable& cards, const ElementTable& table,
                                  const char* name = CARD_FILE_NAME);

/// The card of the record at `position`; nullptr when the cards were not
/// loaded or there is no such record.
const ElementCard* card_at(const CardTable& cards, int32_t position);

/// "card, line 27 (element 26): the symbol is "Co", the element table's is "Fe"";
/// "card, line 1: ..." for the first and end lines.
std::string describe_card_damage(const CardDamage& damage);

/// The word the file writes for each state: "solid", "predicted gas";
/// "unknown" for UNKNOWN.
const char* standard_state_name(StandardState state);
