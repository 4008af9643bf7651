// Micro-benchmarks of the pieces every request goes through: the formula
// analysis, the weighing, the two calculator screens over an endless stream
// of requests, float formatting, and the loading of the shipped data set.
// Run from any folder: the data files are read from the source tree.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "console/byte_stream.h"
#include "console/console.h"
#include "console/format.h"
#include "console/stream_device.h"
#include "data/element_table.h"
#include "formula/analyse_formula.h"
#include "formula/chemistry.h"
#include "formula/formula.h"
#include "screens/composition.h"
#include "screens/molecular_mass.h"

namespace {

constexpr const char* FORMULAS[] = {
    "H2O",
    "Al2(SO4)3",
    "CuSO4.5H2O",
    "CH3(CH2)7CHCH(CH2)7COOH",  // oleic acid: two groups, many tokens
};

// The shipped data set, loaded once from the source tree's data folder.
const ElementTable& shipped_table() {
  static const std::unique_ptr<ElementTable> table = [] {
    auto loaded = std::make_unique<ElementTable>();
    if (open_and_load_element_table(*loaded) != LoadResult::LOADED) {
      std::fprintf(stderr, "data files missing in %s/data\n", CHEMTERM_SOURCE_DIR);
    }
    return loaded;
  }();
  return *table;
}

FormulaBuffer buffer_holding(const char* text) {
  FormulaBuffer buffer{};
  std::strncpy(buffer.text, text, FORMULA_MAX_LENGTH);
  return buffer;
}

/// The raw ends of a stream that types the same request again and again, a
/// whole pipe buffer at a time, and throws the output away: under the plain
/// stream device, the screens run as they do under a script, without the
/// pipe.
class RepeatingIo : public ByteIo {
 public:
  explicit RepeatingIo(std::string request) : request_(std::move(request)) {}

  long read(char* buffer, size_t capacity, int) override {
    for (size_t i = 0; i < capacity; ++i) {
      buffer[i] = request_[position_];
      position_ = (position_ + 1) % request_.size();
    }
    return static_cast<long>(capacity);
  }
  bool write(std::string_view bytes) override {
    written_ += bytes.size();
    return true;
  }

  size_t written() const { return written_; }

 private:
  std::string request_;
  size_t position_ = 0;
  size_t written_ = 0;
};

/// The raw ends of a stream that types one text, then ends, and keeps what
/// is written.
class TextIo : public ByteIo {
 public:
  explicit TextIo(std::string_view text) : text_(text) {}

  long read(char* buffer, size_t capacity, int) override {
    const size_t count = std::min(capacity, text_.size());
    text_.copy(buffer, count);
    text_.remove_prefix(count);
    return static_cast<long>(count);
  }
  bool write(std::string_view bytes) override {
    output_.append(bytes);
    return true;
  }

 private:
  std::string_view text_;
  std::string output_;
};

// ---- Formula analysis ---------------------------------------------------------

// One formula analysed and weighed as the molecular mass screen does it,
// without the console: checks, expansion, scan, lookup of every token, sum.
void BM_AnalyseAndWeigh(benchmark::State& state) {
  const ElementTable& table = shipped_table();
  const FormulaBuffer typed = buffer_holding(FORMULAS[state.range(0)]);
  state.SetLabel(typed.text);
  FormulaAnalysis analysis;
  for (auto _ : state) {
    analyse_formula(typed.text, analysis);
    const MolecularMass mass = molecular_mass_of(analysis, table);
    benchmark::DoNotOptimize(mass);
  }
}
BENCHMARK(BM_AnalyseAndWeigh)->DenseRange(0, 3);

// The lookup alone: the last element of the table is the longest search.
void BM_FindElement(benchmark::State& state) {
  const ElementTable& table = shipped_table();
  const char* symbols[] = {"H", "Og"};
  const char* symbol = symbols[state.range(0)];
  state.SetLabel(symbol);
  for (auto _ : state) {
    int32_t found = -1;
    find_element(symbol, table, [&](int32_t position) { found = position; });
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindElement)->DenseRange(0, 1);

// ---- The calculator screens -------------------------------------------------

// One whole molecular mass request through the real screen: prompt, word
// read, analysis, result and closing prompt, as a script sends it.
void BM_MolecularMassScreen(benchmark::State& state) {
  const ElementTable& table = shipped_table();
  RepeatingIo io(std::string(FORMULAS[state.range(0)]) + "\nx");
  StreamDevice device(io);
  state.SetLabel(FORMULAS[state.range(0)]);
  Console console(device);
  FormulaBuffer formula{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(molecular_mass_screen(console, table, formula));
  }
  device.flush();
  state.counters["out_bytes"] =
      benchmark::Counter(static_cast<double>(io.written()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MolecularMassScreen)->DenseRange(0, 3);

// One composition request, merge of repeated elements included.
void BM_CompositionScreen(benchmark::State& state) {
  const ElementTable& table = shipped_table();
  RepeatingIo io(std::string(FORMULAS[state.range(0)]) + "\nx");
  StreamDevice device(io);
  state.SetLabel(FORMULAS[state.range(0)]);
  Console console(device);
  FormulaBuffer formula{};
  CompositionList list{};
  list.last = -1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(composition_screen(console, table, formula, list));
  }
  device.flush();
  state.counters["out_bytes"] =
      benchmark::Counter(static_cast<double>(io.written()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CompositionScreen)->DenseRange(0, 3);

// The same request over a fresh device and console each time: what one
// isolated request costs with its buffers set up from nothing.
void BM_MolecularMassScreenFresh(benchmark::State& state) {
  const ElementTable& table = shipped_table();
  FormulaBuffer formula{};
  for (auto _ : state) {
    TextIo io("H2O\nx");
    StreamDevice device(io);
    Console console(device);
    benchmark::DoNotOptimize(molecular_mass_screen(console, table, formula));
  }
}
BENCHMARK(BM_MolecularMassScreenFresh);

// ---- Number formatting ---------------------------------------------------------

// 0: the molecular mass screen's default (general, 6 digits); 1: the
// composition's contribution (fixed, 4 decimals, show-point).
void BM_FormatFloat(benchmark::State& state) {
  ConsoleFormatState format;
  if (state.range(0) == 1) {
    add_flags(format, FORMAT_FIXED | FORMAT_SHOW_POINT);
    set_precision(format, 4);
  }
  state.SetLabel(state.range(0) == 0 ? "general 6" : "fixed 4 show-point");
  float value = 342.132f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(format_float(value, format));
  }
}
BENCHMARK(BM_FormatFloat)->DenseRange(0, 1);

// ---- Data loading ------------------------------------------------------------------

void BM_LoadElementTable(benchmark::State& state) {
  auto table = std::make_unique<ElementTable>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(open_and_load_element_table(*table));
    benchmark::DoNotOptimize(table->count);
  }
  state.counters["elements"] = table->count;
}
BENCHMARK(BM_LoadElementTable);

}  // namespace

int main(int argc, char** argv) {
  // The loader reads its files from the working directory.
  if (chdir(CHEMTERM_SOURCE_DIR "/data") != 0) {
    std::perror(CHEMTERM_SOURCE_DIR "/data");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
