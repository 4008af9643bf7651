// The chemistry both front ends share, as pure functions: the molecular
// mass, the composition and the word check of the properties screen, over a
// small table made for each test.

#include "formula/chemistry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/element_table.h"
#include "formula/analysis_support.h"
#include "formula/tokens.h"
#include "text/utf8.h"

namespace {

struct Element {
  const char* symbol;
  float mass;
};

/// A table of these elements in this order, indexed as the loader leaves it.
std::unique_ptr<ElementTable> table_of(const std::vector<Element>& elements) {
  auto table = std::make_unique<ElementTable>();
  std::memset(static_cast<void*>(table.get()), 0, sizeof(ElementTable));
  for (const Element& element : elements) {
    ElementRecord& record = table->records[table->count++];
    std::strncpy(record.symbol, element.symbol, sizeof record.symbol - 1);
    std::strncpy(record.name, element.symbol, sizeof record.name - 1);
    record.mass = element.mass;
  }
  build_symbol_index(*table);
  return table;
}

/// The elements the worked examples need, with the masses of a common data
/// set, and Tc with no known mass.
const ElementTable& common_table() {
  static const auto table = table_of({
      {"H", 1.008f},    {"C", 12.011f},   {"N", 14.007f},   {"O", 15.999f},  {"Na", 22.99f},
      {"Al", 26.982f},  {"S", 32.06f},    {"Cl", 35.45f},   {"K", 39.098f},  {"Ca", 40.078f},
      {"Fe", 55.845f},  {"Co", 58.933f},  {"Cu", 63.546f},  {"Tc", 0.0f},
  });
  return *table;
}

// The position counts a well-formed UTF-8 sequence as one character and any
// other byte as one of its own, however the bytes are broken. The reading
// rule refuses such bytes where they stand; the element properties screen,
// which passes over them, names the symbol after them.
TEST(TypedCharacters, BrokenUtf8CountsOneByteEach) {
  struct Case {
    std::string before;
    int32_t position;  // of the character typed right after `before`
  };
  const Case cases[] = {
      {"", 1},
      {"\xE2\x82\x82", 2},          // subscript two: three bytes, one character
      {"\xF0\x9F\x98\x80", 2},      // four bytes, one character
      {"\xB7", 2},                  // a continuation byte alone
      {"\xC2", 2},                  // a lead byte without its continuation
      {"\xE2\x82", 3},              // a three-byte sequence cut short
      {"\xC3\xA9\xA9", 3},          // one continuation byte too many
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes before: " << testing::PrintToString(c.before));
    EXPECT_EQ(describe(check_symbol_word((c.before + "Xx").c_str(), common_table())),
              refusal(RefusalReason::UNKNOWN_SYMBOL, c.position, "Xx"));
    const std::string typed = c.before + "Xx";
    const TypedCharacter found = typed_character_at(typed.c_str(), c.position);
    EXPECT_EQ(found.offset, c.before.size());
    EXPECT_EQ(found.length, 1u);
  }
}

// ---- Molecular mass -----------------------------------------------------------------------

std::string mass_of(const std::string& typed, float& mass) {
  const auto analysis = analyse(typed);
  const MolecularMass result = molecular_mass_of(*analysis, common_table());
  mass = result.mass;
  return describe(result.refusal);
}

TEST(MolecularMass, SumsInSinglePrecisionTokenByToken) {
  struct Case {
    const char* typed;
    float mass;
  };
  const Case cases[] = {
      // 2 × 1.008 + 15.999: the exact sum 18.01499962... is stored as the
      // nearest single-precision value.
      {"H2O", 18.0149993896484375f},
      {"NaCl", 58.44000244140625f},
      {"Co", 58.93299865722656f},
      {"CO", 28.009998321533203f},
      {"C10H8", 128.1739959716797f},
      {"CH3COOH", 60.051998138427734f},
      {"Al2(SO4)3", 342.13201904296875f},
      {"CuSO4.5H2O", 249.677001953125f},
      {"K4[Fe(CN)6]", 368.3450012207031f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    float mass = 0;
    ASSERT_EQ(mass_of(c.typed, mass), accepted());
    EXPECT_EQ(mass, c.mass);
  }
}

TEST(MolecularMass, RefusesAnUnknownSymbolWhereItStandsAndATotalOfZero) {
  struct Case {
    const char* typed;
    RefusalReason reason;
    int32_t position;
    const char* symbol = "";
  };
  const Case cases[] = {
      {"NaCL", RefusalReason::UNKNOWN_SYMBOL, 4, "L"},
      {"H2Xx", RefusalReason::UNKNOWN_SYMBOL, 3, "Xx"},
      {"XxH2", RefusalReason::UNKNOWN_SYMBOL, 1, "Xx"},
      {"Tc", RefusalReason::UNKNOWN_SYMBOL, 1, "Tc"},  // a record without a known mass
      {"Ca(OXx)2", RefusalReason::UNKNOWN_SYMBOL, 5, "Xx"},
      {"CuSO4.5H2Xxx", RefusalReason::UNKNOWN_SYMBOL, 10, "Xxx"},
      {"", RefusalReason::NO_MASS, 0},
      {"+-", RefusalReason::UNEXPECTED_CHARACTER, 1},
      // The analysis's refusal comes through: counts of 0 no longer weigh
      // nothing.
      {"Ca(OH", RefusalReason::UNCLOSED_BRACKET, 3},
      {"H0", RefusalReason::ZERO_COUNT, 2},
      {"NaCl0", RefusalReason::ZERO_COUNT, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    float mass = 0;
    EXPECT_EQ(mass_of(c.typed, mass), refusal(c.reason, c.position, c.symbol));
  }
}

TEST(MolecularMass, TakesTheLastMatchingRecord) {
  const auto table = table_of({{"H", 1.0f}, {"O", 16.0f}, {"H", 2.0f}});
  const auto analysis = analyse("H2O");
  EXPECT_EQ(molecular_mass_of(*analysis, *table).mass, 20.0f);
  // The last match decides even when it has no known mass.
  const auto unweighable = table_of({{"H", 1.0f}, {"H", 0.0f}});
  EXPECT_EQ(describe(molecular_mass_of(*analyse("H"), *unweighable).refusal),
            refusal(RefusalReason::UNKNOWN_SYMBOL, 1, "H"));
}

// ---- The two counting rules ----------------------------------------------------------------

// 16777217 = 2^24 + 1 has no single-precision value. The molecular mass
// screen converts the count to single precision first (2^24), the composition
// screen multiplies the integer count: the totals differ.
TEST(CountingRules, TheMassScreenRoundsTheCountTheCompositionScreenDoesNot) {
  const auto analysis = analyse("H16777217");
  const MolecularMass mass = molecular_mass_of(*analysis, common_table());
  CompositionList list;
  const Composition composition = composition_of(*analysis, common_table(), list);
  ASSERT_EQ(describe(mass.refusal), accepted());
  ASSERT_EQ(describe(composition.refusal), accepted());
  EXPECT_EQ(mass.mass, 16911434.0f);         // 2^24 × 1.008
  EXPECT_EQ(composition.total, 16911436.0f);  // (2^24 + 1) × 1.008
}

// ---- Composition ----------------------------------------------------------------------------

struct Row {
  std::string symbol;
  int32_t count;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.symbol << " " << row.count; }

/// The rows a composition shows, by symbol and merged count.
std::vector<Row> rows_of(const CompositionList& list, const ElementTable& table) {
  std::vector<Row> rows;
  for (int32_t r = 0; r <= list.last; ++r) {
    if (has_composition_row(list, r)) {
      rows.push_back({table.records[list.indices[r]].symbol, list.counts[r]});
    }
  }
  return rows;
}

/// A list as an earlier composition leaves it behind: entries everywhere.
CompositionList used_list() {
  CompositionList list;
  for (int32_t i = 0; i < COMPOSITION_CAPACITY; ++i) {
    list.indices[i] = i % 7;
    list.counts[i] = i % 2 == 0 ? COMPOSITION_MARK : 5;
  }
  list.last = COMPOSITION_CAPACITY - 1;
  return list;
}

TEST(Composition, OneRowPerElementInOrderOfFirstAppearance) {
  struct Case {
    const char* typed;
    std::vector<Row> rows;
    float total;
  };
  const Case cases[] = {
      {"H2O", {{"H", 2}, {"O", 1}}, 18.0149993896484375f},
      {"CH3COOH", {{"C", 2}, {"H", 4}, {"O", 2}}, 60.051998138427734f},
      {"Al2(SO4)3", {{"Al", 2}, {"S", 3}, {"O", 12}}, 342.13201904296875f},
      {"O2", {{"O", 2}}, 31.998f},
      // A text without a single atom is no refusal here: the header without
      // rows.
      {"", {}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CompositionList list = used_list();
    const Composition composition = composition_of(*analyse(c.typed), common_table(), list);
    ASSERT_EQ(describe(composition.refusal), accepted());
    EXPECT_EQ(rows_of(list, common_table()), c.rows);
    EXPECT_EQ(composition.total, c.total);
  }
}

TEST(Composition, FiguresOfARow) {
  struct Case {
    int32_t count;
    float mass, total;
    float contribution, percentage;
  };
  const Case cases[] = {
      // Both rows of H2O; the percentages add up to 100 within rounding.
      {2, 1.008f, 18.0149993896484375f, 2.0160000324249268f, 11.190674781799316f},
      {1, 15.999f, 18.0149993896484375f, 15.99899959564209f, 88.809326171875f},
      // Na2 in a compound of 61.98: 45.9800 and 74.1852 on the screen.
      {2, 22.99f, 61.98f, 45.97999954223633f, 74.18521881103516f},
      {12, 15.999f, 342.13201904296875f, 191.9879913330078f, 56.11518096923828f},
      {1, 15.999f, 15.999f, 15.999f, 100.0f},
      // Beyond the single-precision range: an infinity, not undefined behaviour.
      {2, FLT_MAX, 1.0f, INFINITY, INFINITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " x " << c.mass << " of " << c.total);
    const CompositionFigures figures = composition_figures(c.count, c.mass, c.total);
    EXPECT_EQ(figures.contribution, c.contribution);
    EXPECT_EQ(figures.percentage, c.percentage);
  }
}

TEST(Composition, EveryMatchingRecordIsAnEntry) {
  // Two records with one symbol: an entry for each, in table order, and the
  // token weighs with the last one's mass.
  const auto table = table_of({{"H", 1.0f}, {"O", 16.0f}, {"H", 2.0f}});
  CompositionList list = used_list();
  const Composition composition = composition_of(*analyse("H2O"), *table, list);
  ASSERT_EQ(describe(composition.refusal), accepted());
  ASSERT_EQ(list.last, 2);
  EXPECT_EQ(std::vector<int32_t>(list.indices, list.indices + 3), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(std::vector<int32_t>(list.counts, list.counts + 3), (std::vector<int32_t>{2, 2, 1}));
  EXPECT_EQ(composition.total, 20.0f);
}

TEST(Composition, Refusals) {
  // 60 records with the symbol X: two tokens would need 120 entries.
  std::vector<Element> many_x(60, {"X", 1.0f});
  many_x.push_back({"H", 1.0f});
  const auto crowded = table_of(many_x);
  // A mass below zero leaves a total below zero for a row to divide by.
  const auto damaged = table_of({{"H", 1.0f}, {"Ng", -5.0f}});
  std::string nines;
  for (int i = 0; i < 22; ++i) nines += "H99999999";  // 22 × 99999999 passes 2^31

  struct Case {
    std::string typed;
    const ElementTable* table;
    RefusalReason reason;
    int32_t position;
    const char* symbol = "";
  };
  const Case cases[] = {
      {"NaCL", &common_table(), RefusalReason::UNKNOWN_SYMBOL, 4, "L"},
      {"H2TcO", &common_table(), RefusalReason::UNKNOWN_SYMBOL, 3, "Tc"},
      {"K3(Fe(CXx)6)", &common_table(), RefusalReason::UNKNOWN_SYMBOL, 8, "Xx"},
      {"HX", crowded.get(), ACCEPTED.reason, 0},
      {"HXX", crowded.get(), RefusalReason::TOO_MANY_ENTRIES, 3},
      {nines, &common_table(), RefusalReason::SUM_TOO_LARGE, 0},
      {nines.substr(9), &common_table(), ACCEPTED.reason, 0},
      {"Ng", damaged.get(), RefusalReason::NO_POSITIVE_TOTAL, 0},
      {"H5Ng", damaged.get(), RefusalReason::NO_POSITIVE_TOTAL, 0},
      {"H6Ng", damaged.get(), ACCEPTED.reason, 0},
      {"", damaged.get(), ACCEPTED.reason, 0},  // no row to divide for
      {"H0O", &common_table(), RefusalReason::ZERO_COUNT, 2},
      {"2H", &common_table(), RefusalReason::BAD_START, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CompositionList list = used_list();
    const Composition composition = composition_of(*analyse(c.typed), *c.table, list);
    EXPECT_EQ(describe(composition.refusal), refusal(c.reason, c.position, c.symbol));
  }
}

// ---- Arithmetic --------------------------------------------------------------------------------

TEST(RoundToSingle, RoundsToNearestAndOverflowsToInfinity) {
  EXPECT_EQ(round_to_single(18.0149996280670166015625), 18.0149993896484375f);
  EXPECT_EQ(round_to_single(double{FLT_MAX}), FLT_MAX);
  EXPECT_EQ(round_to_single(2.0 * FLT_MAX), INFINITY);
  EXPECT_EQ(round_to_single(-2.0 * FLT_MAX), -INFINITY);
  EXPECT_EQ(round_to_single(0.0), 0.0f);
}

// ---- Element properties -----------------------------------------------------------------

TEST(SymbolWord, OnlyTheFirstSymbolMustBeFound) {
  struct Case {
    std::string text;
    RefusalReason reason;
    int32_t position;
    const char* symbol = "";
  };
  const Case cases[] = {
      {"NaCl", ACCEPTED.reason, 0},
      {"Al2(SO4", ACCEPTED.reason, 0},  // no parenthesis check here
      {"NaXx", ACCEPTED.reason, 0},     // once one matched, later misses pass
      {"Tc", ACCEPTED.reason, 0},       // a record without a mass is still a record
      {"(", ACCEPTED.reason, 0},
      {"", ACCEPTED.reason, 0},
      {"h2o", RefusalReason::BAD_START, 1},
      {"2H", RefusalReason::BAD_START, 1},
      {"XxNa", RefusalReason::UNKNOWN_SYMBOL, 1, "Xx"},
      {"(Xxyz)", RefusalReason::UNKNOWN_SYMBOL, 2, "Xxy"},
      {"\xC3\x89Xx", RefusalReason::UNKNOWN_SYMBOL, 2, "Xx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(describe(check_symbol_word(c.text.c_str(), common_table())),
              refusal(c.reason, c.position, c.symbol));
  }
}

TEST(SymbolWord, SymbolsAreWalkedAsTheScannerFormsThem) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, size_t>> symbols;  // symbol, byte
  };
  const Case cases[] = {
      {"NaCl", {{"Na", 0}, {"Cl", 2}}},
      {"H2O", {{"H", 0}, {"O", 2}}},
      {"HH", {{"H", 0}, {"H", 1}}},
      {"Al2(SO4)3", {{"Al", 0}, {"S", 4}, {"O", 5}}},
      {"Uuuuu", {{"Uuu", 0}}},
      {"h2o", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<std::string, size_t>> symbols;
    for_each_symbol(c.text, [&](const char* symbol, size_t byte) {
      symbols.emplace_back(symbol, byte);
    });
    EXPECT_EQ(symbols, c.symbols);
  }
}

}  // namespace
