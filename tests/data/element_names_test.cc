// Elements by name: the IUPAC name in any case, and the accepted spellings
// beside it.

#include "data/element_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<ElementTable> table_of_names(const std::vector<std::string>& names) {
  auto table = std::make_unique<ElementTable>();
  table->count = static_cast<int32_t>(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    ElementRecord& record = table->records[i];
    record = ElementRecord{};
    std::strncpy(record.name, names[i].c_str(), sizeof record.name - 1);
  }
  build_symbol_index(*table);
  return table;
}

TEST(ElementNames, IupacNamesAndTheAcceptedSpellingsInAnyCase) {
  const auto table = table_of_names({"Aluminium", "Sulfur", "Caesium", "Iron", "Iron"});
  struct Case {
    const char* typed;
    int32_t position;
  };
  const Case cases[] = {
      {"Aluminium", 0}, {"aluminium", 0}, {"ALUMINIUM", 0}, {"aluminum", 0}, {"Aluminum", 0},
      {"ALUMINUM", 0},  {"sulfur", 1},    {"Sulphur", 1},   {"SULPHUR", 1},  {"SuLfUr", 1},
      {"cesium", 2},    {"Caesium", 2},   {"CESIUM", 2},    {"iron", 3},     // the first of two
      // Near misses and other spellings are no names.
      {"aluminio", -1}, {"sulfer", -1},   {"caesum", -1},   {"ferrum", -1},  {"", -1},
      {"aluminum ", -1}, {"sulph", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(find_element_by_name(c.typed, *table), c.position);
  }
  EXPECT_EQ(iupac_name_for("Sulphur"), "Sulfur");
  EXPECT_EQ(iupac_name_for("sulfur"), "");
}

// A name the data spell otherwise is found as the data spell it.
TEST(ElementNames, ANameAsTheDataSpellItComesFirst) {
  const auto table = table_of_names({"Aluminum", "Cesium", "Aluminium"});
  EXPECT_EQ(find_element_by_name("aluminum", *table), 0);
  EXPECT_EQ(find_element_by_name("CESIUM", *table), 1);
  EXPECT_EQ(find_element_by_name("caesium", *table), -1);
}

}  // namespace
