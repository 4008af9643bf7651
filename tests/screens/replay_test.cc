// Whole sessions replayed through the real menu loop over the shipped data,
// from the inputs kept in tests/fuzz/regressions/session_fuzz/, so that the
// plain and sanitized test builds run them even where no fuzzer can be built:
//   every-screen         each screen once, closed by a key, then E at the menu
//   extended-keys        arrows in both spellings, function keys, Ctrl+F8, a lone
//                        Escape and an unknown sequence at the menu, the closing
//                        prompts and the help menu
//   end-mid-screen       the input ends inside a formula word
//   groups-and-hydrates  nested groups and hydrate dots on both calculators
//   refused-formulas     formulas the screens refuse: a digit or lower case first,
//                        unbalanced or empty groups, unknown symbols, a long count
//   long-formula         words longer than the formula buffer, and a long
//                        list of symbols
//   random-bytes         2 KiB of random bytes, e and E left out so that the
//                        session does not end at the first of them
// tools/run_fuzzers.sh adds the inputs that break a session there too (its
// fuzzer reads the folder as seeds).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/memory_device.h"
#include "data/element_table.h"
#include "screens/startup.h"
#include "support/temp_folder.h"

namespace {

const char* const SHIPPED_DATA = CHEMTERM_SOURCE_DIR "/data";
const char* const SESSION_REGRESSIONS = CHEMTERM_SOURCE_DIR "/tests/fuzz/regressions/session_fuzz";

std::vector<std::filesystem::path> regression_inputs(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> inputs;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The states the screens leave behind, as the session fuzz target checks them.
bool format_state_is_one_the_screens_leave(const ConsoleFormatState& format) {
  const bool precision_known =
      format.precision == 6 || format.precision == 4 || format.precision == 8;
  return precision_known && format.width == 0 && format.fill == ' ' && !format.internal &&
         !format.scientific && !(format.left && format.right) &&
         (!format.fixed || format.show_point);
}

}  // namespace

TEST(FuzzRegressions, SessionInputsEndWithTheFormatStateTheScreensLeave) {
  const std::vector<std::filesystem::path> inputs = regression_inputs(SESSION_REGRESSIONS);
  if (inputs.empty()) GTEST_SKIP() << "no session inputs kept in " << SESSION_REGRESSIONS;
  // In the data folder, as the fuzz target runs: Help/About reads the banner.
  WorkingDirectory inside(SHIPPED_DATA);
  const auto table = std::make_unique<ElementTable>();
  ASSERT_EQ(open_and_load_element_table(*table), LoadResult::LOADED);
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    MemoryDevice device(read_bytes(input));
    Console console(device);
    run_main_menu(console, *table);  // returns: the end of the input acts as E
    EXPECT_TRUE(format_state_is_one_the_screens_leave(console.format));
  }
}
