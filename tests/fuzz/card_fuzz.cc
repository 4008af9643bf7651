// The card loader over a card file made from the fuzz input, checked against
// the shipped element table, then the periodic table picture and every
// element's card drawn from what it loaded. Loading must always end, and
// either load every card whole (each text ended by a NUL within its field,
// printable ASCII, every oxidation state a digit with its sign, every state
// one of the file's words) or refuse the file and keep no byte of it. The
// picture and the cards must stay within 80 columns, and plain text must
// carry no control byte, whatever the file held.
//
// The input is the card file's bytes as they are; the seed in
// regressions/card_fuzz is the shipped file, so that mutations start from
// a file that loads.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "cli/periodic_table.h"
#include "data/element_card.h"
#include "data/element_table.h"
#include "data/memory_bytes.h"
#include "data/text_file.h"

namespace {

void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

const ElementTable& shipped_table() {
  static const std::unique_ptr<ElementTable> table = [] {
    auto loaded = std::make_unique<ElementTable>();
    char previous[4096];
    require(::getcwd(previous, sizeof previous) != nullptr, "working directory known");
    require(::chdir(CHEMTERM_SOURCE_DIR "/data") == 0, "data folder reached");
    require(open_and_load_element_table(*loaded) == LoadResult::LOADED, "shipped table loads");
    require(::chdir(previous) == 0, "working directory back");
    return loaded;
  }();
  return *table;
}

template <size_t SIZE>
bool printable_text(const char (&field)[SIZE]) {
  const size_t length = strnlen(field, SIZE);
  if (length == SIZE) return false;
  for (size_t i = 0; i < length; ++i) {
    if (field[i] < 0x20 || field[i] >= 0x7F) return false;
  }
  return true;
}

void check_loaded(const CardTable& cards, const ElementTable& table) {
  require(cards.count == table.count, "a loaded file has a card for every element");
  for (int32_t position = 0; position < cards.count; ++position) {
    const ElementCard& card = cards.cards[position];
    require(printable_text(card.configuration), "configuration printable and ended");
    require(printable_text(card.electronegativity), "electronegativity printable and ended");
    require(printable_text(card.ionisation_energy_ev), "ionisation energy printable and ended");
    require((card.configuration[0] == '\0') ==
                (card.configuration_status == ConfigurationStatus::UNKNOWN),
            "a status exactly with a configuration");
    require(
        card.oxidation_state_count >= 0 && card.oxidation_state_count <= CARD_OXIDATION_STATES_MAX,
        "oxidation states within their bound");
    for (int32_t i = 0; i < card.oxidation_state_count; ++i) {
      require(card.oxidation_states[i] >= -9 && card.oxidation_states[i] <= 9,
              "an oxidation state is one signed digit");
    }
    require(card.state <= StandardState::PREDICTED_GAS, "a state of the file's words");
  }
}

void check_cleared(const CardTable& cards) {
  require(cards.count == 0, "a refused file loads nothing");
  const auto* bytes = reinterpret_cast<const unsigned char*>(&cards.cards);
  for (size_t i = 0; i < sizeof cards.cards; ++i) require(bytes[i] == 0, "no card byte kept");
}

void draw_everything(const CardTable& cards, const ElementTable& table) {
  auto picture = std::make_unique<TablePicture>();
  for (Colouring colouring : {Colouring::BY_FAMILY, Colouring::BY_STATE}) {
    PictureOptions options;
    options.colouring = colouring;
    options.marked.set(25);
    options.cursor = 79;
    draw_table_picture(*picture, table, cards, options);
    std::string plain;
    render_table_picture(plain, *picture, PictureInk::PLAIN);
    size_t column = 0;
    for (char c : plain) {
      require(c == '\n' || (c >= 0x20 && c < 0x7F), "plain picture without control bytes");
      column = c == '\n' ? 0 : column + 1;
      require(column <= 80, "picture within 80 columns");
    }
  }
  for (int32_t position = 0; position < table.count; ++position) {
    CardText text;
    write_element_card(text, table, cards, position);
    require(text.line_count <= ELEMENT_CARD_MAX_LINES, "card within its lines");
    for (int32_t i = 0; i < text.line_count; ++i) {
      require(text.lines[i].size() <= 80, "card line within 80 columns");
      for (char c : text.lines[i]) require(c >= 0x20 && c < 0x7F, "card line printable");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ElementTable& table = shipped_table();
  auto cards = std::make_unique<CardTable>();
  std::memset(static_cast<void*>(cards.get()), 0xA5, sizeof(CardTable));
  MemoryBytes bytes(std::string(reinterpret_cast<const char*>(data), size), 97);
  TextModeSource text(&bytes);
  const CardLoad load = load_card_table(*cards, text, table);
  require(load.status != CardLoadStatus::MISSING, "a file read is never missing");
  if (load.status == CardLoadStatus::LOADED) {
    check_loaded(*cards, table);
  } else {
    check_cleared(*cards);
    for (char c : describe_card_damage(load.damage)) {
      require(c >= 0x20 && c < 0x7F, "the damage described in printable ASCII");
    }
  }
  draw_everything(*cards, table);
  return 0;
}
