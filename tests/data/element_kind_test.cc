// Family, block and state of an element, and their words.

#include "data/element_kind.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "data/element_card.h"
#include "data/element_table.h"
#include "support/temp_folder.h"

namespace {

// The path is built by joining string literals, so the macro must be a string literal that names
// the source tree.
const char* const SHIPPED_DATA = CHEMTERM_SOURCE_DIR "/data";

// The table and the cards are kept together because the card loader reads the element table, so
// both must come from one load.
struct Shipped {
  ElementTable table;
  CardTable cards;
};

/// The shipped element table and cards, loaded once by the real loaders.
const Shipped& shipped() {
  // The lambda runs once, on the first call, and every test shares its result. A load failure is
  // reported by the EXPECT lines in whichever test calls first; later tests get the same data
  // without those checks.
  static const std::unique_ptr<Shipped> data = [] {
    auto loaded = std::make_unique<Shipped>();
    // The loaders open their files by name, so the working directory is switched to the shipped
    // data folder while they run.
    WorkingDirectory inside(SHIPPED_DATA);
    EXPECT_EQ(open_and_load_element_table(loaded->table), LoadResult::LOADED);
    EXPECT_EQ(open_and_load_card_table(loaded->cards, loaded->table).status,
              CardLoadStatus::LOADED);
    // The element table is loaded before the card table because the card loader is handed the
    // table.
    return loaded;
  }();
  return *data;
}

TEST(ElementKind, FamilyBlockAndStateOfWellKnownElements) {
  // Atomic numbers and groups as the reference table writes them; family,
  // block and state as a chemistry course teaches them.
  struct Case {
    const char* symbol;
    int32_t z;
    int32_t group;
    Family family;
    Block block;
    StateCategory state;
  };
  // A group of -1 marks the lanthanoid row and -2 the actinoid row. Hydrogen shows that group 1
  // alone does not make an alkali metal, and helium that group 18 alone does not make the p block.
  const Case cases[] = {
      {"H", 1, 1, Family::OTHER, Block::S, StateCategory::GAS},
      {"He", 2, 18, Family::NOBLE_GAS, Block::S, StateCategory::GAS},
      {"Li", 3, 1, Family::ALKALI_METAL, Block::S, StateCategory::SOLID},
      {"Be", 4, 2, Family::ALKALINE_EARTH_METAL, Block::S, StateCategory::SOLID},
      {"B", 5, 13, Family::OTHER, Block::P, StateCategory::SOLID},
      {"C", 6, 14, Family::OTHER, Block::P, StateCategory::SOLID},
      {"N", 7, 15, Family::PNICTOGEN, Block::P, StateCategory::GAS},
      {"O", 8, 16, Family::CHALCOGEN, Block::P, StateCategory::GAS},
      {"F", 9, 17, Family::HALOGEN, Block::P, StateCategory::GAS},
      {"Ne", 10, 18, Family::NOBLE_GAS, Block::P, StateCategory::GAS},
      {"Ga", 31, 13, Family::OTHER, Block::P, StateCategory::SOLID},
      {"Br", 35, 17, Family::HALOGEN, Block::P, StateCategory::LIQUID},
      {"Cs", 55, 1, Family::ALKALI_METAL, Block::S, StateCategory::SOLID},
      {"La", 57, -1, Family::LANTHANOID, Block::F, StateCategory::SOLID},
      {"Lu", 71, -1, Family::LANTHANOID, Block::F, StateCategory::SOLID},
      {"Hg", 80, 12, Family::TRANSITION_ELEMENT, Block::D, StateCategory::LIQUID},
      {"Ac", 89, -2, Family::ACTINOID, Block::F, StateCategory::SOLID},
      {"Lr", 103, -2, Family::ACTINOID, Block::F, StateCategory::SOLID},
      {"Og", 118, 18, Family::NOBLE_GAS, Block::P, StateCategory::PREDICTED},
  };
  // Both counts are asserted first so that records[c.z - 1] stays in range: Og, with z = 118,
  // reads index 117.
  ASSERT_EQ(shipped().table.count, 118);
  ASSERT_EQ(shipped().cards.count, 118);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(element_family(c.z, c.group), c.family);
    EXPECT_EQ(element_block(c.z, c.group), c.block);
    // The shipped data say the same of the element.
    const ElementRecord& record = shipped().table.records[c.z - 1];
    EXPECT_STREQ(record.symbol, c.symbol);
    EXPECT_EQ(record.group, c.group);
    EXPECT_EQ(state_category(shipped().cards.cards[c.z - 1].state), c.state);
  }
  // Index 117 is Og. The PREDICTED category checked above hides which predicted state the card
  // holds, so the finer state is checked here.
  EXPECT_EQ(shipped().cards.cards[117].state, StandardState::PREDICTED_GAS);
}

// The expected families add up to 6+6+38+15+15+13+6+6+6+7 = 118, and the blocks to 14+36+38+30 =
// 118.
TEST(ElementKind, EveryShippedElementHasAFamilyAndABlock) {
  // Counted by hand on a periodic table with the lanthanoid and actinoid
  // rows apart (group 3 holds Sc and Y only): 118 in all.
  const std::map<Family, int> expected = {
      {Family::ALKALI_METAL, 6},
      {Family::ALKALINE_EARTH_METAL, 6},
      {Family::TRANSITION_ELEMENT, 38},
      {Family::LANTHANOID, 15},
      {Family::ACTINOID, 15},
      {Family::OTHER, 13},
      {Family::PNICTOGEN, 6},
      {Family::CHALCOGEN, 6},
      {Family::HALOGEN, 6},
      {Family::NOBLE_GAS, 7},
  };
  const std::map<Block, int> expected_blocks = {
      {Block::S, 14}, {Block::P, 36}, {Block::D, 38}, {Block::F, 30}};
  std::map<Family, int> families;
  std::map<Block, int> blocks;
  const ElementTable& table = shipped().table;
  for (int32_t position = 0; position < table.count; ++position) {
    const ElementRecord& record = table.records[position];
    // The atomic number is position + 1. operator[] starts a missing key at 0, so each element
    // adds exactly one to its family.
    ++families[element_family(position + 1, record.group)];
    ++blocks[element_block(position + 1, record.group)];
  }
  // Comparing whole maps also fails if any element lands under UNKNOWN, because that key is absent
  // from the expected map.
  EXPECT_EQ(families, expected);
  EXPECT_EQ(blocks, expected_blocks);
}

TEST(ElementKind, GroupsOutsideTheTableHaveNoFamilyOrBlock) {
  // Groups 0 and 19 lie on either side of 1 to 18. -3 is next to the series codes -1 and -2, and
  // INT32_MIN is the extreme.
  for (int32_t group : {0, 19, -3, 100, INT32_MIN}) {
    SCOPED_TRACE(group);
    // Atomic number 5 is a valid element, so only the group can make the result UNKNOWN.
    EXPECT_EQ(element_family(5, group), Family::UNKNOWN);
    EXPECT_EQ(element_block(5, group), Block::UNKNOWN);
  }
  // Hydrogen's and helium's exceptions hold only where they stand.
  EXPECT_EQ(element_family(1, 2), Family::ALKALINE_EARTH_METAL);
  // With group 17, atomic number 2 gets the p block like any other group-17 element, so helium's s
  // block depends on group 18. Group 0 stays UNKNOWN even for helium.
  EXPECT_EQ(element_block(2, 17), Block::P);
  EXPECT_EQ(element_block(2, 0), Block::UNKNOWN);
}

TEST(ElementKind, Words) {
  struct FamilyCase {
    Family family;
    const char* name;
    const char* plural;
  };
  const FamilyCase families[] = {
      {Family::UNKNOWN, "unknown", "unknown"},
      {Family::ALKALI_METAL, "alkali metal", "alkali metals"},
      {Family::ALKALINE_EARTH_METAL, "alkaline earth metal", "alkaline earth metals"},
      {Family::TRANSITION_ELEMENT, "transition element", "transition elements"},
      {Family::LANTHANOID, "lanthanoid", "lanthanoids"},
      {Family::ACTINOID, "actinoid", "actinoids"},
      {Family::OTHER, "other", "other"},
      {Family::PNICTOGEN, "pnictogen", "pnictogens"},
      {Family::CHALCOGEN, "chalcogen", "chalcogens"},
      {Family::HALOGEN, "halogen", "halogens"},
      {Family::NOBLE_GAS, "noble gas", "noble gases"},
  };
  for (const FamilyCase& c : families) {
    EXPECT_STREQ(family_name(c.family), c.name);
    EXPECT_STREQ(family_plural(c.family), c.plural);
  }
  // FAMILY_COUNT is one past the last family, and a value out of range is named "unknown".
  EXPECT_STREQ(family_name(static_cast<Family>(FAMILY_COUNT)), "unknown");

  EXPECT_STREQ(block_name(Block::S), "s");
  EXPECT_STREQ(block_name(Block::P), "p");
  EXPECT_STREQ(block_name(Block::D), "d");
  EXPECT_STREQ(block_name(Block::F), "f");
  EXPECT_STREQ(block_name(Block::UNKNOWN), "unknown");

  EXPECT_STREQ(state_category_name(StateCategory::SOLID), "solid");
  EXPECT_STREQ(state_category_name(StateCategory::LIQUID), "liquid");
  EXPECT_STREQ(state_category_name(StateCategory::GAS), "gas");
  EXPECT_STREQ(state_category_name(StateCategory::PREDICTED), "predicted");
  EXPECT_STREQ(state_category_name(StateCategory::UNKNOWN), "unknown");

  EXPECT_STREQ(standard_state_name(StandardState::SOLID), "solid");
  EXPECT_STREQ(standard_state_name(StandardState::LIQUID), "liquid");
  EXPECT_STREQ(standard_state_name(StandardState::GAS), "gas");
  EXPECT_STREQ(standard_state_name(StandardState::PREDICTED_SOLID), "predicted solid");
  EXPECT_STREQ(standard_state_name(StandardState::PREDICTED_GAS), "predicted gas");
  EXPECT_STREQ(standard_state_name(StandardState::UNKNOWN), "unknown");
  // Both predicted standard states fold into the single PREDICTED category.
  EXPECT_EQ(state_category(StandardState::PREDICTED_SOLID), StateCategory::PREDICTED);
  EXPECT_EQ(state_category(StandardState::UNKNOWN), StateCategory::UNKNOWN);

  EXPECT_STREQ(group_series(-1), "lanthanoid");
  EXPECT_STREQ(group_series(-2), "actinoid");
  // Only the series codes -1 and -2 have a word. Real groups such as 1, and 0, give nullptr rather
  // than an empty string.
  EXPECT_EQ(group_series(1), nullptr);
  EXPECT_EQ(group_series(0), nullptr);
}

}  // namespace
