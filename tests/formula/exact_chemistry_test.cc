// The molecular mass and the composition in exact arithmetic, over a small
// table with masses in units of 10^-4 g/mol: sums, merged rows, refusals,
// and the bounds that no formula of the buffer's length can pass.

#include "formula/exact_chemistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formula/analysis_support.h"

namespace {

struct Element {
  const char* symbol;
  int64_t units;  // of 10^-4 g/mol
};

std::unique_ptr<CheckedData> data_of(const std::vector<Element>& elements) {
  auto data = std::make_unique<CheckedData>();
  std::memset(static_cast<void*>(data.get()), 0, sizeof(CheckedData));
  data->masses.scale = 4;
  for (const Element& element : elements) {
    const int32_t position = data->table.count++;
    ElementRecord& record = data->table.records[position];
    std::strncpy(record.symbol, element.symbol, sizeof record.symbol - 1);
    record.mass = static_cast<float>(element.units) / 10000.0f;
    data->masses.units[position] = element.units;
  }
  build_symbol_index(data->table);
  return data;
}

/// H 1.0080, C 12.011, N 14.007, O 15.999, S 32.06, Og 294, Tc unknown.
const CheckedData& common_data() {
  static const auto data = data_of({{"H", 10080},
                                    {"C", 120110},
                                    {"N", 140070},
                                    {"O", 159990},
                                    {"S", 320600},
                                    {"Og", 2940000},
                                    {"Tc", 0}});
  return *data;
}

std::string units_text(UInt128 units) {
  std::string text;
  append_scaled_decimal(text, units, 0);
  return text;
}

TEST(ExactMolecularMass, SumsCountTimesMassExactly) {
  struct Case {
    std::string typed;
    const char* units;
  };
  const Case cases[] = {
      {"H2O", "180150"},             // 2 × 10080 + 159990
      {"C6H12O6", "1801560"},
      {"(CH3)2SO4", "1261260"},      // C 2, H 6, S 1, O 4
      {"H", "10080"},
      {"Og99999999", "293999997060000"},  // the largest count typed
      {std::string(255, 'H'), "2570400"},  // as many tokens as the buffer holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const ExactMass mass = exact_molecular_mass(*analyse(c.typed), common_data());
    ASSERT_EQ(describe(mass.refusal), accepted());
    EXPECT_EQ(units_text(mass.units), c.units);
  }
  // As many of the largest counts typed of the heaviest mass the data may hold
  // (999999999.9999 g/mol here) as the buffer holds: beyond 64 bits.
  const auto heavy = data_of({{"Hv", 9999999999999}});
  std::string many;
  for (int i = 0; i < 25; ++i) many += "Hv99999999";
  const ExactMass mass = exact_molecular_mass(*analyse(many), *heavy);
  ASSERT_EQ(describe(mass.refusal), accepted());
  EXPECT_EQ(units_text(mass.units), "24999999749997500000025");
}

TEST(ExactMolecularMass, Refusals) {
  struct Case {
    const char* typed;
    std::string refusal;
  };
  const Case cases[] = {
      {"NaCl", refusal(RefusalReason::UNKNOWN_SYMBOL, 1, "Na")},
      {"H2Tc", refusal(RefusalReason::UNKNOWN_SYMBOL, 3, "Tc")},  // no known mass
      {"", refusal(RefusalReason::NO_MASS, 0)},
      {".", refusal(RefusalReason::NO_MASS, 0)},
      {"H0", refusal(RefusalReason::ZERO_COUNT, 2)},  // the analysis's refusal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(describe(exact_molecular_mass(*analyse(c.typed), common_data()).refusal),
              c.refusal);
  }
}

struct Row {
  int32_t index;
  int64_t atoms;
  bool operator==(const Row&) const = default;
};

std::vector<Row> rows_of(const ExactComposition& composition) {
  std::vector<Row> rows;
  for (int32_t r = 0; r < composition.row_count; ++r) {
    rows.push_back({composition.rows[r].index, composition.rows[r].atoms});
  }
  return rows;
}

TEST(ExactComposition, RowsMergedAsTheyAreCollected) {
  struct Case {
    std::string typed;
    std::vector<Row> rows;
    const char* total;
  };
  // CH3(CH2)49CH3 written out: 153 characters, 102 tokens, two elements.
  std::string alkane = "CH3";
  for (int i = 0; i < 49; ++i) alkane += "CH2";
  alkane += "CH3";
  std::string nines;
  for (int i = 0; i < 22; ++i) nines += "H99999999";
  const Case cases[] = {
      {"H2O", {{0, 2}, {3, 1}}, "180150"},
      {"CH3COOH", {{1, 2}, {0, 4}, {3, 2}}, "600520"},
      {alkane, {{1, 51}, {0, 104}}, "7173930"},
      // Sums of counts beyond 32 bits.
      {nines, {{0, 2199999978}}, "22175999778240"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto composition = std::make_unique<ExactComposition>();
    exact_composition_of(*analyse(c.typed), common_data(), *composition);
    ASSERT_EQ(describe(composition->refusal), accepted());
    EXPECT_EQ(rows_of(*composition), c.rows);
    EXPECT_EQ(units_text(composition->total), c.total);
  }
  ASSERT_EQ(alkane.size(), 153u);
}

TEST(ExactComposition, ContributionsAndRefusals) {
  auto composition = std::make_unique<ExactComposition>();
  exact_composition_of(*analyse("C6H12O6"), common_data(), *composition);
  ASSERT_EQ(composition->row_count, 3);
  EXPECT_EQ(units_text(exact_contribution(composition->rows[0], common_data())), "720660");
  EXPECT_EQ(units_text(exact_contribution(composition->rows[1], common_data())), "120960");
  EXPECT_EQ(units_text(exact_contribution(composition->rows[2], common_data())), "959940");

  exact_composition_of(*analyse("H2Xx"), common_data(), *composition);
  EXPECT_EQ(describe(composition->refusal), refusal(RefusalReason::UNKNOWN_SYMBOL, 3, "Xx"));
  EXPECT_EQ(composition->row_count, 0);
}

// Two records with one symbol (data the command line refuses, but the
// functions take any table): the token weighs with the last one's mass, and
// each record gets a row, as on the screens.
TEST(ExactComposition, EveryMatchingRecordIsARow) {
  const auto data = data_of({{"H", 10000}, {"O", 160000}, {"H", 20000}});
  auto composition = std::make_unique<ExactComposition>();
  exact_composition_of(*analyse("H2OH"), *data, *composition);
  ASSERT_EQ(describe(composition->refusal), accepted());
  EXPECT_EQ(rows_of(*composition), (std::vector<Row>{{0, 3}, {2, 3}, {1, 1}}));
  EXPECT_EQ(units_text(composition->total), "220000");
}

}  // namespace
