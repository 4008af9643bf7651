#pragma once
// Data sets, runs that every test expects to end well, and small text
// helpers shared by the end-to-end tests.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

/// One record of the data files, every value as the text written for it.
struct FixtureElement {
  const char* symbol;
  const char* name;
  const char* mass;
  const char* density;
  const char* melt;
  const char* boil;
  const char* group;
  const char* period;
};

/// Writes the eight data files (one value per line, in the order of
/// `elements`) and `banner` as the banner file.
void write_fixture(const TempFolder& dir, const std::vector<FixtureElement>& elements,
                   const std::string& banner);

/// Copies every file of the repository's data/ folder into `dir`.
void copy_shipped_data(const TempFolder& dir);

/// The shipped banner as the program shows it: read in text mode.
std::string shipped_banner();

/// The path of a file of the source tree, given relative to its top.
std::filesystem::path source_file(const std::string& relative);

/// Runs the program under test in `dir` through a pipe and checks what every
/// run must show: it ended by itself, with status 0, and wrote nothing to
/// standard error.
ProgramResult run_ok(const TempFolder& dir, const std::string& input,
                     const std::vector<std::string>& args = {},
                     std::chrono::milliseconds limit = std::chrono::seconds(10));

/// The same as run_ok, then expects the output to be exactly `expected`.
void expect_transcript(const TempFolder& dir, const std::string& input,
                       const std::string& expected);

/// `piece` written `times` times in a row.
std::string repeated(const std::string& piece, int times);

/// How often `part` stands in `text`, overlapping matches included.
size_t occurrences(const std::string& text, const std::string& part);

/// The whole content of a file, byte for byte (empty when it cannot be read).
std::string read_file(const std::filesystem::path& path);
