// Analyses and weighs one formula REPETITIONS times, as the molecular mass
// screen does, over a small table of its own (no data files): a driver for
// counting what a formula costs by its length. The whole-program benchmark
// runs it under callgrind with two numbers of repetitions and takes the
// difference, which leaves the cost of the repetitions alone.
//
//   formula_cost FAMILY LENGTH REPETITIONS
//
// FAMILY is one of
//   carbon  LENGTH times C: one symbol per character;
//   nested  groups nested in one another, one for every 5.5 characters or
//           so (46 in 255 characters), "(C2" ... ")1" around a core of
//           "H2" (and one "H10" when the core's length is odd).
// Prints the formula and its mass, so that a refused formula shows.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "data/element_table.h"
#include "formula/analyse_formula.h"
#include "formula/chemistry.h"

namespace {

std::string carbon_formula(size_t length) { return std::string(length, 'C'); }

std::string nested_formula(size_t length) {
  const size_t groups = (length * 46 + 127) / 255;
  std::string core;
  size_t core_length = length - 5 * groups;
  if (core_length % 2 == 1) {
    core = "H10";
    core_length -= 3;
  }
  for (size_t i = 0; i < core_length / 2; ++i) core += "H2";
  std::string formula;
  for (size_t i = 0; i < groups; ++i) formula += "(C2";
  formula += core;
  for (size_t i = 0; i < groups; ++i) formula += ")1";
  return formula;
}

std::unique_ptr<ElementTable> small_table() {
  auto table = std::make_unique<ElementTable>();
  std::memset(static_cast<void*>(table.get()), 0, sizeof(ElementTable));
  const struct {
    const char* symbol;
    float mass;
  } elements[] = {{"H", 1.008f}, {"C", 12.011f}, {"N", 14.007f}, {"O", 15.999f}};
  for (const auto& element : elements) {
    ElementRecord& record = table->records[table->count++];
    std::strncpy(record.symbol, element.symbol, sizeof record.symbol - 1);
    record.mass = element.mass;
  }
  build_symbol_index(*table);
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: formula_cost carbon|nested LENGTH REPETITIONS\n");
    return 2;
  }
  const std::string family = argv[1];
  const auto length = static_cast<size_t>(std::strtoul(argv[2], nullptr, 10));
  const long repetitions = std::strtol(argv[3], nullptr, 10);
  if ((family != "carbon" && family != "nested") || length < 32 || length > FORMULA_MAX_LENGTH) {
    std::fprintf(stderr, "formula_cost: carbon or nested, 32 to %zu characters\n",
                 FORMULA_MAX_LENGTH);
    return 2;
  }
  const std::string formula = family == "carbon" ? carbon_formula(length) : nested_formula(length);
  const auto table = small_table();
  const auto analysis = std::make_unique<FormulaAnalysis>();
  MolecularMass mass{0.0f, ACCEPTED};
  for (long i = 0; i < repetitions; ++i) {
    analyse_formula(formula.c_str(), *analysis);
    mass = molecular_mass_of(*analysis, *table);
  }
  std::printf("%s %.3f%s\n", formula.c_str(), static_cast<double>(mass.mass),
              refused(mass.refusal) ? " refused" : "");
  return refused(mass.refusal) ? 1 : 0;
}
