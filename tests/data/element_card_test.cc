// The element card file: the shipped one against the reference table it is
// made from, damaged ones refused with the line and the element to blame,
// a missing one told apart from a damaged one.

#include "data/element_card.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/element_table.h"
#include "data/memory_bytes.h"
#include "data/text_file.h"
#include "support/temp_folder.h"

namespace {

// ---------------------------------------------------------------------------
// Helpers

const char* const SHIPPED_DATA = CHEMTERM_SOURCE_DIR "/data";
// The checked reference table data/card is made from (tools/make_data.py).
const char* const CARD_REFERENCE = CHEMTERM_SOURCE_DIR "/tools/reference/elements-card.tsv";

/// A table of the elements with these symbols, atomic numbers 1, 2, ...
std::unique_ptr<ElementTable> table_of(const std::vector<std::string>& symbols) {
  // Each symbol is copied to at most ELEMENT_SYMBOL_SIZE - 1 bytes, leaving room for the
  // terminator.
  auto table = std::make_unique<ElementTable>();
  table->count = static_cast<int32_t>(symbols.size());
  for (size_t i = 0; i < symbols.size(); ++i) {
    std::strncpy(table->records[i].symbol, symbols[i].c_str(), ELEMENT_SYMBOL_SIZE - 1);
  }
  // The index is built after the count and symbols are set, since it is built from them.
  build_symbol_index(*table);
  return table;
}

// Built on the first call and shared by every later caller, so the table is made only once.
const ElementTable& three_elements() {
  static const std::unique_ptr<ElementTable> table = table_of({"H", "He", "Li"});
  return *table;
}

// The first three rows of the reference table, as the card file holds them.
const std::string HYDROGEN_LINE = "1\tH\t1s1\tmeasured\t2.2\t13.598\t+1,-1\tgas\n";
// Helium's electronegativity field is empty: two tabs in a row after 1s2's status.
const std::string HELIUM_LINE = "2\tHe\t1s2\tmeasured\t\t24.587\t0\tgas\n";
const std::string LITHIUM_LINE = "3\tLi\t[He] 2s1\tmeasured\t0.98\t5.392\t+1\tsolid\n";

// A header line naming the format and version, the three element lines, then an end line giving
// the count.
std::string three_cards() {
  return "chemterm-card 1\n" + HYDROGEN_LINE + HELIUM_LINE + LITHIUM_LINE + "end 3\n";
}

/// `text` with its first `from` replaced by `to`; fails the test when there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // When from is not found, the text comes back unchanged and the EXPECT_NE above has already
  // failed the test.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Every byte of a card table starts as this, so that a card left half
// written shows.
constexpr unsigned char UNWRITTEN = 0xA5;

// Every byte starts as UNWRITTEN, so any byte of a card the loader neither writes nor clears stays
// 0xA5 and all_cleared sees it.
std::unique_ptr<CardTable> unwritten_cards() {
  auto cards = std::make_unique<CardTable>();
  std::memset(static_cast<void*>(cards.get()), UNWRITTEN, sizeof(CardTable));
  return cards;
}

// The bytes pass through TextModeSource, so CR LF line ends and a byte 26 are read as text mode
// reads them, as in the cases below.
CardLoad load(CardTable& cards, const std::string& text, const ElementTable& table,
              size_t piece = 512) {
  MemoryBytes bytes(text, piece);
  TextModeSource text_mode(&bytes);
  return load_card_table(cards, text_mode, table);
}

/// No byte of any card left from the file or from before.
bool all_cleared(const CardTable& cards) {
  // Every byte of the cards array is checked, padding and cards beyond count included, not only
  // the cards up to count.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&cards.cards);
  for (size_t i = 0; i < sizeof cards.cards; ++i) {
    if (bytes[i] != 0) return false;
  }
  return cards.count == 0;
}

/// The oxidation states as the file writes them: "+3,+2,0,-1".
std::string states_text(const ElementCard& card) {
  std::string text;
  // Worked: states {3, 2, 0, -1} give "+3,+2,0,-1". Only a positive state gets "+", so 0 is
  // written bare, as the file writes it.
  for (int32_t i = 0; i < card.oxidation_state_count; ++i) {
    if (i > 0) text += ',';
    const int state = card.oxidation_states[i];
    text += state > 0 ? "+" + std::to_string(state) : std::to_string(state);
  }
  return text;
}

// UNKNOWN gives "", matching an empty status field in the reference table.
std::string status_text(ConfigurationStatus status) {
  switch (status) {
    case ConfigurationStatus::MEASURED:
      return "measured";
    case ConfigurationStatus::PREDICTED:
      return "predicted";
    case ConfigurationStatus::UNKNOWN:
      break;
  }
  return "";
}

// Every tab splits, and empty fields are kept: "a\t\tb" gives "a", "", "b", and a tab at the end
// gives a last empty field, so a line always has one field more than it has tabs.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// ---------------------------------------------------------------------------
// The shipped file

const ElementTable& shipped_table() {
  // Loaded once, from inside the shipped data folder; WorkingDirectory changes the working
  // directory only for this load. A failed load is recorded by EXPECT_EQ, and the table is still
  // returned.
  static const std::unique_ptr<ElementTable> table = [] {
    auto loaded = std::make_unique<ElementTable>();
    WorkingDirectory inside(SHIPPED_DATA);
    EXPECT_EQ(open_and_load_element_table(*loaded), LoadResult::LOADED);
    return loaded;
  }();
  return *table;
}

TEST(ShippedCard, EveryValueIsTheReferenceTables) {
  // Binary mode keeps the lines as stored, so a CR at a line end would stay in the last field and
  // fail its compare.
  std::ifstream reference(CARD_REFERENCE, std::ios::binary);
  ASSERT_TRUE(reference) << "no reference table at " << CARD_REFERENCE;
  auto cards = unwritten_cards();
  // Declared outside the block so that the result outlives the change of working directory.
  CardLoad loaded{};
  {
    WorkingDirectory inside(SHIPPED_DATA);
    loaded = open_and_load_card_table(*cards, shipped_table());
  }
  ASSERT_EQ(loaded.status, CardLoadStatus::LOADED) << describe_card_damage(loaded.damage);
  ASSERT_EQ(cards->count, shipped_table().count);

  std::string line;
  // The header must be exactly the eight column names, tab-separated, so a reordered column fails
  // here and not as a wrong value.
  ASSERT_TRUE(std::getline(reference, line));
  ASSERT_EQ(line,
            "Z\tsymbol\telectron_configuration\tconfiguration_status\telectronegativity\t"
            "ionisation_energy_ev\toxidation_states\tstandard_state");
  int32_t rows = 0;
  while (std::getline(reference, line)) {
    const std::vector<std::string> row = split_tabs(line);
    ASSERT_EQ(row.size(), 8u) << line;
    ++rows;
    SCOPED_TRACE(line);
    // Rows must be numbered 1, 2, 3, … in order, so row n is compared with cards[n - 1] and with
    // the table's record n - 1.
    ASSERT_EQ(row[0], std::to_string(rows));
    ASSERT_LE(rows, cards->count);
    const ElementCard& card = cards->cards[rows - 1];
    EXPECT_EQ(row[1], shipped_table().records[rows - 1].symbol);
    EXPECT_EQ(row[2], card.configuration);
    EXPECT_EQ(row[3], status_text(card.configuration_status));
    // Electronegativity and ionisation energy are kept as the text written, so they are compared
    // as strings, with no rounding.
    EXPECT_EQ(row[4], card.electronegativity);
    EXPECT_EQ(row[5], card.ionisation_energy_ev);
    EXPECT_EQ(row[6], states_text(card));
    // An UNKNOWN state is an empty field in the reference table.
    EXPECT_EQ(row[7], card.state == StandardState::UNKNOWN ? "" : standard_state_name(card.state));
  }
  // As many rows as cards, so no card is left without its reference row.
  EXPECT_EQ(rows, cards->count);
}

TEST(ShippedCard, RowsCopiedByHandFromTheReference) {
  // Iron, mercury and oganesson, their reference rows read by eye: a
  // measured configuration, a liquid, and a predicted one with empty fields.
  auto cards = unwritten_cards();
  {
    WorkingDirectory inside(SHIPPED_DATA);
    ASSERT_EQ(open_and_load_card_table(*cards, shipped_table()).status, CardLoadStatus::LOADED);
  }
  // Cards are indexed from zero: index 25 is atomic number 26, 79 is 80 and 117 is 118.
  const ElementCard& iron = cards->cards[25];
  EXPECT_STREQ(iron.configuration, "[Ar] 3d6 4s2");
  EXPECT_EQ(iron.configuration_status, ConfigurationStatus::MEASURED);
  EXPECT_STREQ(iron.electronegativity, "1.83");
  EXPECT_STREQ(iron.ionisation_energy_ev, "7.902");
  EXPECT_EQ(states_text(iron), "+3,+2");
  EXPECT_EQ(iron.state, StandardState::SOLID);

  const ElementCard& mercury = cards->cards[79];
  EXPECT_STREQ(mercury.configuration, "[Xe] 4f14 5d10 6s2");
  EXPECT_EQ(mercury.state, StandardState::LIQUID);

  const ElementCard& oganesson = cards->cards[117];
  EXPECT_STREQ(oganesson.configuration, "[Rn] 5f14 6d10 7s2 7p6");
  EXPECT_EQ(oganesson.configuration_status, ConfigurationStatus::PREDICTED);
  EXPECT_STREQ(oganesson.electronegativity, "");
  EXPECT_STREQ(oganesson.ionisation_energy_ev, "");
  EXPECT_EQ(states_text(oganesson), "+6,+4,+2,+1,0,-1");
  EXPECT_EQ(oganesson.state, StandardState::PREDICTED_GAS);
}

// ---------------------------------------------------------------------------
// Whole files read the same however they come

TEST(CardLoader, ReadsEveryField) {
  auto cards = unwritten_cards();
  const CardLoad loaded = load(*cards, three_cards(), three_elements());
  ASSERT_EQ(loaded.status, CardLoadStatus::LOADED) << describe_card_damage(loaded.damage);
  ASSERT_EQ(cards->count, 3);
  const ElementCard& hydrogen = cards->cards[0];
  EXPECT_STREQ(hydrogen.configuration, "1s1");
  EXPECT_EQ(hydrogen.configuration_status, ConfigurationStatus::MEASURED);
  EXPECT_STREQ(hydrogen.electronegativity, "2.2");
  EXPECT_STREQ(hydrogen.ionisation_energy_ev, "13.598");
  ASSERT_EQ(hydrogen.oxidation_state_count, 2);
  EXPECT_EQ(hydrogen.oxidation_states[0], 1);
  EXPECT_EQ(hydrogen.oxidation_states[1], -1);
  EXPECT_EQ(hydrogen.state, StandardState::GAS);
  // An empty field is read as an empty string, not as zero.
  EXPECT_STREQ(cards->cards[1].electronegativity, "");  // empty in the file: unknown
  ASSERT_EQ(cards->cards[1].oxidation_state_count, 1);
  EXPECT_EQ(cards->cards[1].oxidation_states[0], 0);
  EXPECT_STREQ(cards->cards[2].configuration, "[He] 2s1");
  EXPECT_EQ(cards->cards[2].state, StandardState::SOLID);
  // card_at takes a zero-based index and gives null outside 0 to count - 1, here for 3 and for -1.
  EXPECT_EQ(card_at(*cards, 2), &cards->cards[2]);
  EXPECT_EQ(card_at(*cards, 3), nullptr);
  EXPECT_EQ(card_at(*cards, -1), nullptr);
}

TEST(CardLoader, LineEndsBlocksAndAByteOrderMarkChangeNothing) {
  const std::string lf = three_cards();
  std::string crlf;
  // Every LF becomes CR LF.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Case {
    const char* name;
    std::string text;
    size_t piece;
  };
  // The block sizes are chosen against the line ends and the mark: 3 bytes per read cuts CR LF
  // pairs apart, and 2 cuts the three-byte mark.
  const Case cases[] = {
      {"as written", lf, 512},
      {"one byte per read", lf, 1},
      {"CR LF", crlf, 3},
      {"byte-order mark", "\xEF\xBB\xBF" + lf, 2},
      {"no line end after the end line", lf.substr(0, lf.size() - 1), 512},
      {"byte 26 after the end line ends the text",
       lf + "\x1A"
            "anything",
       512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cards = unwritten_cards();
    const CardLoad loaded = load(*cards, c.text, three_elements(), c.piece);
    EXPECT_EQ(loaded.status, CardLoadStatus::LOADED) << describe_card_damage(loaded.damage);
    EXPECT_EQ(cards->count, 3);
    EXPECT_EQ(states_text(cards->cards[0]), "+1,-1");
    EXPECT_STREQ(cards->cards[2].configuration, "[He] 2s1");
  }
}

TEST(CardLoader, EmptyFieldsAreUnknown) {
  // Everything but the number and the symbol may be unknown.
  const std::string text = replaced(three_cards(), LITHIUM_LINE, "3\tLi\t\t\t\t\t\t\n");
  auto cards = unwritten_cards();
  const CardLoad loaded = load(*cards, text, three_elements());
  ASSERT_EQ(loaded.status, CardLoadStatus::LOADED) << describe_card_damage(loaded.damage);
  const ElementCard& lithium = cards->cards[2];
  EXPECT_STREQ(lithium.configuration, "");
  EXPECT_EQ(lithium.configuration_status, ConfigurationStatus::UNKNOWN);
  EXPECT_STREQ(lithium.electronegativity, "");
  EXPECT_STREQ(lithium.ionisation_energy_ev, "");
  EXPECT_EQ(lithium.oxidation_state_count, 0);
  EXPECT_EQ(lithium.state, StandardState::UNKNOWN);
}

// ---------------------------------------------------------------------------
// Damaged files

struct DamagedCase {
  const char* name;
  std::string text;
  int32_t line;      // expected line to blame
  int32_t element;   // expected element to blame, 0 for none
  const char* what;  // expected to be part of the description
};

// Every damaged file is read 7 bytes at a time, so a fault can fall anywhere within a read.
void expect_damaged(const DamagedCase& c, const ElementTable& table) {
  SCOPED_TRACE(c.name);
  auto cards = unwritten_cards();
  const CardLoad loaded = load(*cards, c.text, table, 7);
  ASSERT_EQ(loaded.status, CardLoadStatus::DAMAGED);
  EXPECT_EQ(loaded.damage.line, c.line) << loaded.damage.what;
  EXPECT_EQ(loaded.damage.element, c.element) << loaded.damage.what;
  EXPECT_NE(loaded.damage.what.find(c.what), std::string::npos) << loaded.damage.what;
  // After damage nothing is kept: every card byte must be zero and count 0, so the UNWRITTEN fill
  // must have been overwritten.
  EXPECT_TRUE(all_cleared(*cards)) << "a card of a damaged file kept";
  EXPECT_EQ(card_at(*cards, 0), nullptr);
  // What is quoted from the file never carries a control byte to the terminal.
  for (char ch : describe_card_damage(loaded.damage)) {
    // Only printable ASCII from 0x20 to 0x7E; other bytes must appear escaped, like "\x1B" in the
    // cases below.
    EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << int{static_cast<unsigned char>(ch)};
  }
}

TEST(CardLoader, DamagedFilesAreRefusedWithTheLineAndElement) {
  const std::string good = three_cards();
  const std::string header = "chemterm-card 1\n";
  const DamagedCase cases[] = {
      {"empty file", "", 1, 0, "empty"},
      {"no first line", good.substr(header.size()), 1, 0, "the first line is \"1\\x09H"},
      {"another version", replaced(good, "card 1", "card 2"), 1, 0,
       "the format is \"chemterm-card 2\", this program reads \"chemterm-card 1\""},
      {"a line missing", replaced(good, HELIUM_LINE, ""), 3, 2,
       "the atomic number is \"3\" where 2 belongs"},
      {"two lines swapped", header + HYDROGEN_LINE + LITHIUM_LINE + HELIUM_LINE + "end 3\n", 3, 2,
       "the atomic number is \"3\" where 2 belongs"},
      {"a symbol not the table's", replaced(good, "\tHe\t", "\tHf\t"), 3, 2,
       "the symbol is \"Hf\", the element table's is \"He\""},
      {"a line cut short", header + HYDROGEN_LINE + HELIUM_LINE + "3\tLi\t[He] 2", 4, 3,
       "3 fields, not 8"},
      {"cut after a line", header + HYDROGEN_LINE + HELIUM_LINE, 4, 3,
       "the file ends before element 3"},
      {"the end line early", header + HYDROGEN_LINE + HELIUM_LINE + "end 2\n", 4, 3,
       "the end line comes where element 3 belongs"},
      {"no end line", header + HYDROGEN_LINE + HELIUM_LINE + LITHIUM_LINE, 5, 0,
       "the file ends without its end line"},
      {"wrong count", replaced(good, "end 3", "end 4"), 5, 0,
       "the end line is \"end 4\": the element table has 3"},
      {"more elements than the table", replaced(good, "end 3", "4\tBe\t[He] 2s2\tmeasured\t\t\t\t"),
       5, 0, "more elements than the element table's 3"},
      {"text after the end line", good + "\n", 6, 0, "text after the end line"},
      {"a field missing", replaced(good, "\t+1\tsolid", "\tsolid"), 4, 3, "7 fields, not 8"},
      {"a field too many", replaced(good, "\tsolid", "\tsolid\t"), 4, 3, "9 fields, not 8"},
      {"an escape sequence", replaced(good, "\tHe\t", "\tHe\x1B[31m\t"), 3, 2,
       "a control character (\"\\x1B\") at byte 5 of the line"},
      {"a C1 control character", replaced(good, "1s2", "1s2\xC2\x85"), 3, 2,
       "a control character (\"\\xC2\\x85\")"},
      {"a NUL", replaced(good, "gas\n2", std::string("gas\0\n2", 6)), 2, 1, "control character"},
      {"a stray byte", replaced(good, "\tLi\t", "\tL\xFF\t"), 4, 3, "invalid UTF-8 at byte 4"},
      {"an overlong form", replaced(good, "\tLi\t", "\tL\xC1\xA9\t"), 4, 3, "invalid UTF-8"},
      {"a sequence cut short", replaced(good, "solid\n", "solid\xE2\x82\n"), 4, 3, "invalid UTF-8"},
      {"a long line", replaced(good, "\tHe\t", "\tHe" + std::string(300, 'x') + "\t"), 3, 2,
       "a line longer than 256 bytes"},
      {"a huge line with no line end", good.substr(0, 20) + std::string(1 << 20, '7'), 2, 1,
       "a line longer than 256 bytes"},
      {"a huge first line", std::string(1 << 20, 'c'), 1, 0, "a line longer than 256 bytes"},
  };
  for (const DamagedCase& c : cases) expect_damaged(c, three_elements());
}

TEST(CardLoader, DamagedFieldsAreRefused) {
  // Each row changes one field of lithium's line ("3 Li [He] 2s1 measured
  // 0.98 5.392 +1 solid").
  struct Case {
    const char* from;
    const char* to;
    const char* what;
  };
  // Lithium has 3 electrons: "[He] 2s2" counts 2 + 2 = 4 and "[Ne] 2s1" counts 10 + 1 = 11, so
  // both are refused by count. The decimal cases show the bound: "0.98000000" (10 characters) is
  // refused where "0.0000001" (9) is read below.
  const Case cases[] = {
      // Electron configurations.
      {"[He] 2s1", "[He] 2s2", "has 4 electrons"},
      {"[He] 2s1", "[Ne] 2s1", "has 11 electrons"},
      {"[He] 2s1", "[He 2s1", "\"[He\", which is no noble-gas core or subshell"},
      {"[He] 2s1", "[Li] 1s1", "\"[Li]\", which is no noble-gas core"},
      {"[He] 2s1", "[He]  2s1", "\"\", which is no noble-gas core or subshell"},
      {"[He] 2s1", "[He] 2s1 ", "ends in a blank"},
      {"[He] 2s1", " [He] 2s1", "which is no noble-gas core"},
      {"[He] 2s1", "[He]", "has no subshell"},
      {"[He] 2s1", "[He] 2S1", "\"2S1\", which is no"},
      {"[He] 2s1", "[He] 2d1", "\"2d1\", which is no"},
      {"[He] 2s1", "[He] 8s1", "\"8s1\", which is no"},
      {"[He] 2s1", "[He] 2s01", "\"2s01\", which is no"},
      {"[He] 2s1", "[He] 2s0", "\"2s0\", which is no"},
      {"[He] 2s1", "[He] 2s", "\"2s\", which is no"},
      {"[He] 2s1", "1s3", "\"1s3\", which is no"},
      {"[He] 2s1", "2s1 1s2", "\"1s2\" out of order"},
      {"[He] 2s1", "1s2 1s1", "\"1s1\" out of order"},
      {"[He] 2s1",
       "[He]\xC2\xA0"
       "2s1",
       "which is no noble-gas core"},
      {"[He] 2s1", "[He] 2s1 2p0 3s0 3p0 3d0 4s0 4p0 4d0 4f0 5s0", "longer than 39 characters"},
      // The status.
      {"measured", "Measured", "neither measured nor predicted"},
      {"measured", "", "the configuration has no status"},
      {"[He] 2s1\tmeasured", "\tmeasured", "a status without configuration"},
      // Electronegativity and ionisation energy.
      {"0.98", "-0.98", "electronegativity \"-0.98\" is not a decimal above zero"},
      {"0.98", "0", "not a decimal above zero"},
      {"0.98", "0.00", "not a decimal above zero"},
      {"0.98", "nan", "not a decimal above zero"},
      {"0.98", "inf", "not a decimal above zero"},
      {"0.98", "1e5", "not a decimal above zero"},
      {"0.98", "00.98", "not a decimal above zero"},
      {"0.98", ".98", "not a decimal above zero"},
      {"0.98", "0.", "not a decimal above zero"},
      {"0.98", "0.9.8", "not a decimal above zero"},
      {"0.98", "+0.98", "not a decimal above zero"},
      {"0.98", " 0.98", "not a decimal above zero"},
      {"0.98", "0.98000000", "not a decimal above zero"},  // 10 characters
      {"5.392", "5,392", "ionisation energy \"5,392\" is not a decimal above zero"},
      // Oxidation states.
      {"+1\tsolid", "1\tsolid", "the oxidation states \"1\" are not signed digits"},
      {"+1\tsolid", "+0\tsolid", "are not signed digits"},
      {"+1\tsolid", "-0\tsolid", "are not signed digits"},
      {"+1\tsolid", "+10\tsolid", "are not signed digits"},
      {"+1\tsolid", "+1,\tsolid", "are not signed digits"},
      {"+1\tsolid", ",+1\tsolid", "are not signed digits"},
      {"+1\tsolid", "+1,,-1\tsolid", "are not signed digits"},
      {"+1\tsolid", "+1, -1\tsolid", "are not signed digits"},
      {"+1\tsolid", "+1,+1\tsolid", "repeat one"},
      {"+1\tsolid", "0,0\tsolid", "repeat one"},
      // The state.
      {"solid", "Solid", "the state \"Solid\" is not solid, liquid, gas"},
      {"solid", "predicted", "the state \"predicted\" is not"},
      {"solid", "solid ", "is not solid"},
  };
  for (const Case& c : cases) {
    const std::string line = replaced(LITHIUM_LINE, c.from, c.to);
    const std::string text = replaced(three_cards(), LITHIUM_LINE, line);
    expect_damaged({c.to, text, 4, 3, c.what}, three_elements());
  }
}

TEST(CardLoader, FieldsAtTheirBoundsAreRead) {
  struct Case {
    const char* from;
    const char* to;
  };
  // The values just inside each bound, which must load, where the cases above just outside them
  // must not.
  const Case cases[] = {
      {"[He] 2s1", "1s2 2s1"},  // no core
      {"0.98", "1"},
      {"0.98", "0.0000001"},  // 9 characters
      {"5.392", "123456789"},
      {"+1\tsolid", "+9,+8,+7,+6,+5,+4,+3,+2,+1,0,-1,-2,-3,-4,-5,-6\tsolid"},  // 16
      {"solid", "predicted solid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const std::string text =
        replaced(three_cards(), LITHIUM_LINE, replaced(LITHIUM_LINE, c.from, c.to));
    auto cards = unwritten_cards();
    const CardLoad loaded = load(*cards, text, three_elements());
    EXPECT_EQ(loaded.status, CardLoadStatus::LOADED) << describe_card_damage(loaded.damage);
  }
  // One oxidation state more than the card holds.
  const std::string seventeen = replaced(
      LITHIUM_LINE, "+1\tsolid", "+9,+8,+7,+6,+5,+4,+3,+2,+1,0,-1,-2,-3,-4,-5,-6,-7\tsolid");
  // Seventeen states, one past the limit, refused on lithium's line.
  expect_damaged({"17 oxidation states", replaced(three_cards(), LITHIUM_LINE, seventeen), 4, 3,
                  "are more than 16"},
                 three_elements());
}

TEST(CardLoader, AGoodLoadThenADamagedOneLeavesNothing) {
  auto cards = unwritten_cards();
  ASSERT_EQ(load(*cards, three_cards(), three_elements()).status, CardLoadStatus::LOADED);
  // "solids" is no state, so the second load is damaged, and the three cards of the first load
  // must be cleared.
  const std::string damaged = replaced(three_cards(), "\tsolid", "\tsolids");
  EXPECT_EQ(load(*cards, damaged, three_elements()).status, CardLoadStatus::DAMAGED);
  EXPECT_TRUE(all_cleared(*cards));
}

TEST(CardLoader, TheTablesCountDecides) {
  // The card of three elements against a table of two: more elements than
  // the table has, named at the end line's place.
  expect_damaged({"table of two", three_cards(), 4, 0, "more elements than the element table's 2"},
                 *table_of({"H", "He"}));
  // An empty table takes a card of no elements.
  auto cards = unwritten_cards();
  // A table of no elements takes a file whose end line gives 0 and no element lines.
  EXPECT_EQ(load(*cards, "chemterm-card 1\nend 0\n", *table_of({})).status, CardLoadStatus::LOADED);
  EXPECT_EQ(cards->count, 0);
}

// ---------------------------------------------------------------------------
// The file by name

TEST(CardFile, MissingIsNotDamaged) {
  TempFolder dir;
  WorkingDirectory inside(dir.path());
  auto cards = unwritten_cards();
  // The folder is empty, so there is no card file; that is MISSING, not damaged, and the cards are
  // cleared all the same.
  CardLoad loaded = open_and_load_card_table(*cards, three_elements());
  EXPECT_EQ(loaded.status, CardLoadStatus::MISSING);
  EXPECT_TRUE(all_cleared(*cards));

  // A folder named "card" opens as no file, so it counts as missing too.
  dir.replace_with_folder("card");  // a folder is no file
  *cards = {};
  // count is set to 5 first, to show a missing file still resets it to 0.
  cards->count = 5;
  loaded = open_and_load_card_table(*cards, three_elements());
  EXPECT_EQ(loaded.status, CardLoadStatus::MISSING);
  EXPECT_EQ(cards->count, 0);
}

TEST(CardFile, ReadInTextModeAndNamedInTheDamage) {
  TempFolder dir;
  WorkingDirectory inside(dir.path());
  std::string crlf;
  // The file is written with CR LF line ends and read back by name, so it must be read in text
  // mode to load.
  for (char c : three_cards()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  dir.write("card", crlf);
  auto cards = unwritten_cards();
  CardLoad loaded = open_and_load_card_table(*cards, three_elements());
  ASSERT_EQ(loaded.status, CardLoadStatus::LOADED) << describe_card_damage(loaded.damage);
  EXPECT_STREQ(cards->cards[2].configuration, "[He] 2s1");

  dir.write("other", replaced(three_cards(), "\tHe\t", "\tHf\t"));
  // The third argument names the file to read, and that name starts the damage description.
  loaded = open_and_load_card_table(*cards, three_elements(), "other");
  ASSERT_EQ(loaded.status, CardLoadStatus::DAMAGED);
  EXPECT_EQ(describe_card_damage(loaded.damage),
            "other, line 3 (element 2): the symbol is \"Hf\", the element table's is \"He\"");
  EXPECT_EQ(cards->count, 0);
}

TEST(CardFile, DescriptionOfTheFirstAndEndLinesNamesNoElement) {
  // Element 0, as for the first and end lines, leaves the "(element n)" part out of the
  // description.
  const CardDamage damage{CARD_FILE_NAME, 120, 0, "the file ends without its end line"};
  EXPECT_EQ(describe_card_damage(damage), "card, line 120: the file ends without its end line");
}

}  // namespace
