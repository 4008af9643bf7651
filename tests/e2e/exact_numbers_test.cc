// Every digit the command line prints for a mass, a contribution or a
// percentage is the correctly rounded digit of the exact value. A helper in
// Python (tests/support/exact_answers.py) reads the shipped data files' text,
// makes a few hundred real and generated formulas up to 255 bytes, and
// computes what `chemterm mass`, `chemterm composition` and
// `chemterm --json composition` must print, in exact rational arithmetic;
// the real binary is run on the same formulas and its output compared byte
// for byte.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

/// One run's formulas and the output each command must give for them.
struct Batch {
  std::vector<std::string> formulas;
  std::string mass, composition, json;
};

/// Reads the helper's output: "batch N", N formulas one per line, then
/// "mass BYTES", "composition BYTES" and "json BYTES", each followed by that
/// many bytes.
std::vector<Batch> batches_of(const std::string& text) {
  std::vector<Batch> batches;
  size_t at = 0;
  auto line = [&] {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) throw std::runtime_error("a line cut short");
    std::string read = text.substr(at, end - at);
    at = end + 1;
    return read;
  };
  auto section = [&](const std::string& name) {
    std::istringstream header(line());
    std::string word;
    size_t bytes = 0;
    header >> word >> bytes;
    if (word != name || at + bytes > text.size()) throw std::runtime_error("no " + name);
    std::string body = text.substr(at, bytes);
    at += bytes;
    return body;
  };
  while (at < text.size()) {
    std::istringstream header(line());
    std::string word;
    size_t count = 0;
    header >> word >> count;
    if (word != "batch") throw std::runtime_error("no batch");
    Batch batch;
    for (size_t i = 0; i < count; ++i) batch.formulas.push_back(line());
    batch.mass = section("mass");
    batch.composition = section("composition");
    batch.json = section("json");
    batches.push_back(std::move(batch));
  }
  return batches;
}

void expect_output(const TempFolder& dir, std::vector<std::string> args,
                   const std::vector<std::string>& formulas, const std::string& expected) {
  args.insert(args.end(), formulas.begin(), formulas.end());
  const ProgramResult result = run_piped(dir.path(), "", args);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.error_output, "");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, expected);
}

TEST(ExactNumbers, EveryPrintedDigitIsTheCorrectlyRoundedOne) {
  TempFolder dir;
  copy_shipped_data(dir);
  const std::string script = source_file("tests/support/exact_answers.py").string();
  const ProgramResult helper = run_shell(dir.path(), "python3 '" + script + "' .");
  if (helper.exit_status == 127) GTEST_SKIP() << "python3 is not installed";
  ASSERT_EQ(helper.exit_status, 0) << helper.error_output;
  std::vector<Batch> batches;
  try {
    batches = batches_of(helper.output);
  } catch (const std::exception& error) {
    FAIL() << "the helper's output: " << error.what();
  }
  size_t formulas = 0;
  for (const Batch& batch : batches) formulas += batch.formulas.size();
  EXPECT_GE(formulas, 300u);
  for (size_t b = 0; b < batches.size(); ++b) {
    SCOPED_TRACE("batch " + std::to_string(b + 1));
    const Batch& batch = batches[b];
    expect_output(dir, {"mass"}, batch.formulas, batch.mass);
    expect_output(dir, {"composition"}, batch.formulas, batch.composition);
    expect_output(dir, {"--json", "composition"}, batch.formulas, batch.json);
  }
}

}  // namespace
