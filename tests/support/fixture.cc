/*
 * Helpers for the end-to-end tests: building and copying data sets in a temporary folder, running
 * the program with the checks every run shares, and counting and reading text. write_fixture turns
 * element records into one file per field, one line per element, in the order DATA_FILE_NAMES
 * gives. run_ok runs the program through run_piped and checks its end, status and error output,
 * and expect_transcript adds a check of the whole output.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/data_files.h"
#include "support/text_mode.h"

namespace fs = std::filesystem;

namespace {

const char* const SHIPPED_DATA_DIR = CHEMTERM_SOURCE_DIR "/data";

// A failure message names the input when it is short enough to read.
std::string describe_input(const std::string& input) {
  // Failure messages quote inputs up to 200 bytes; a 2048-byte input is reported only as "input of
  // 2048 bytes".
  constexpr size_t READABLE_BYTES = 200;
  if (input.size() <= READABLE_BYTES) return "input: " + testing::PrintToString(input);
  return "input of " + std::to_string(input.size()) + " bytes";
}

}  // namespace

void write_fixture(const TempFolder& dir, const std::vector<FixtureElement>& elements,
                   const std::string& banner) {
  // One text per data file, indexed like DATA_FILE_NAMES; with no elements every data file is
  // written empty, and the banner is still written.
  std::string files[DATA_FILE_NAMES.size()];
  for (const FixtureElement& e : elements) {
    // In the order of DATA_FILE_NAMES.
    const char* tokens[DATA_FILE_NAMES.size()] = {e.symbol, e.mass, e.name,  e.density,
                                                  e.melt,   e.boil, e.group, e.period};
    // Every token ends with a newline, so line k of file f holds element k's value. The tokens are
    // taken by member name, so the order of the struct's fields does not matter.
    for (size_t f = 0; f < DATA_FILE_NAMES.size(); ++f) files[f].append(tokens[f]).append("\n");
  }
  for (size_t f = 0; f < DATA_FILE_NAMES.size(); ++f) dir.write(DATA_FILE_NAMES[f], files[f]);
  dir.write(BANNER_FILE_NAME, banner);
}

void copy_shipped_data(const TempFolder& dir) {
  // The throwing form of directory_iterator: a missing data folder ends the test with an
  // exception. Only regular files are copied, over any copy already there.
  for (const fs::directory_entry& entry : fs::directory_iterator(SHIPPED_DATA_DIR)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), dir.path() / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

fs::path source_file(const std::string& relative) {
  return fs::path(CHEMTERM_SOURCE_DIR) / relative;
}

std::string shipped_banner() {
  // Read byte for byte, then converted as a text-mode read would convert it, so that it compares
  // equal to what the program shows.
  return as_text_mode(read_file(fs::path(SHIPPED_DATA_DIR) / BANNER_FILE_NAME));
}

ProgramResult run_ok(const TempFolder& dir, const std::string& input,
                     const std::vector<std::string>& args, std::chrono::milliseconds limit) {
  // EXPECT, not ASSERT: a failed check does not stop the test, the result is returned all the
  // same, and each message names the input.
  ProgramResult result = run_piped(dir.path(), input, args, limit);
  EXPECT_FALSE(result.timed_out) << describe_input(input);
  EXPECT_EQ(result.exit_status, 0) << describe_input(input);
  EXPECT_EQ(result.error_output, "") << describe_input(input);
  return result;
}

void expect_transcript(const TempFolder& dir, const std::string& input,
                       const std::string& expected) {
  EXPECT_EQ(run_ok(dir, input).output, expected);
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Each search starts one byte past the last match, so overlapping matches count: "aa" stands
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened gives a failed stream, so both iterators start at the end and the
  // result is empty.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
