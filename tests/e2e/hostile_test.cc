// The program against what a hostile user, a pipe or a damaged install can do
// to it: a reader that goes away, an output that is closed or full, words and
// banners of hundreds of megabytes, signals at a key read, and files that are
// not files. Whatever comes, it must end through its normal path with status
// 0 (or die of the signal sent), never spin, never grow, and leave the
// terminal as it found it. Each run has a generous deadline only to catch a
// hang; the cases that limit or read memory run in the plain build only.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/build_kind.h"
#include "support/data_files.h"
#include "support/fixture.h"
#include "support/run_program.h"
#include "support/screen_texts.h"

namespace {

using std::chrono::seconds;

const std::string BANNER = "  chemterm (test)\n";
const std::string START = BANNER + BANNER_PROMPT;

const std::vector<FixtureElement> ELEMENTS = {
    {"H", "Hydrogen", "1.008", "0.0899", "14.01", "20.28", "1", "1"},
    {"O", "Oxygen", "15.999", "1.429", "54.36", "90.2", "16", "2"},
};

constexpr size_t MEBIBYTE = size_t{1} << 20;
}  // namespace

// ---- A console that is gone ----------------------------------------------------

// A write that fails for good (the reader went away, the output is closed or
// full) means nobody sees the screen: from then on key reads give E and word
// reads the end of the input, so endless input cannot keep the program
// spinning. Each script reports the program's own status on standard error.
TEST_F(ShellProgram, AConsoleThatIsGoneEndsTheProgram) {
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"endless input, the reader gone after 100 bytes",
       R"(yes m | { "$CHEMTERM"; echo "status $?" >&2; } | head -c 100 >/dev/null)"},
      {"endless input, standard output closed",
       R"(yes m | { "$CHEMTERM" >&-; echo "status $?" >&2; })"},
      {"endless input, standard output a full disk",
       R"(yes m | { "$CHEMTERM" >/dev/full; echo "status $?" >&2; })"},
      {"endless formulas, the reader gone after 100 bytes",
       R"(yes 'mH2O' | { "$CHEMTERM"; echo "status $?" >&2; } | head -c 100 >/dev/null)"},
      {"no input at all, standard output closed", R"("$CHEMTERM" >&- </dev/null; echo "status $?" >&2)"},
  };
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramResult result = run_shell(dir.path(), c.script);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.error_output, "status 0\n");
  }
}

// A terminal as standard input and a pipe nobody reads as standard output: a
// key read answers E once a write has failed, instead of waiting for a key
// nobody can see the need for. The program ends with status 0 and the
// terminal as it was. Whether its first writes still reach the pipe before
// the reader has gone is a race, so keys are sent as long as it reads keys.
TEST_F(PtyProgram, ATerminalInputWithADeadOutputEnds) {
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path(), PtyTarget::SHELL, nullptr,
                     R"({ "$CHEMTERM"; echo "status $?" >status; } | head -c 0)");
  for (int keys = 0; keys < 10 && program.wait_for_key_mode(seconds(1)); ++keys) {
    program.send("m");
  }
  EXPECT_EQ(program.wait_exit(), 0);
  EXPECT_EQ(read_file(dir.path() / "status"), "status 0\n");
  EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
}

// A standard descriptor closed at start gets /dev/null, so that no file the
// program opens takes its number: with standard input closed, the banner file
// would otherwise be read as keys, here the x's after its end mark, each of
// which would draw the menu again. A closed standard output is a console gone
// from the start.
TEST_F(ShellProgram, ClosedStandardDescriptors) {
  const struct {
    const char* what;
    const char* script;
    std::string output;
  } cases[] = {
      {"standard input closed", R"("$CHEMTERM" <&-; echo "status $?" >&2)",
       "banner" + BANNER_PROMPT + MENU},
      {"standard error closed", R"(printf kpH | "$CHEMTERM" 2>&-; echo "status $?" >&2)",
       "banner" + BANNER_PROMPT + MENU + FORMULA_PROMPT + "\n\n        H\nElement is     ::  "},
      {"standard output closed", R"("$CHEMTERM" >&-; echo "status $?" >&2)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    write_fixture(dir, ELEMENTS, "");
    dir.write(BANNER_FILE_NAME, "banner\x1a" + std::string(3 * 4096, 'x'));
    const ProgramResult result = run_shell(dir.path(), c.script);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.error_output, "status 0\n");
    EXPECT_EQ(result.output.substr(0, c.output.size()), c.output);
    EXPECT_EQ(occurrences(result.output, MENU), c.output.empty() ? 0u : 1u);
  }
}

// ---- Words of any length ----------------------------------------------------------

// Under a memory limit of 64 MiB, far less than the input: a word longer than
// the buffer is taken as it streams, and at most 64 KiB of a line's rest is
// kept, so the program answers as for any word that does not fit, or weighs
// the first word of a huge line, and ends with status 0.
TEST_F(ShellProgram, HugeWordsAndLinesKeepMemoryFlat) {
  if (SANITIZED_BUILD) GTEST_SKIP() << "a memory limit does not fit the sanitizers' own memory";
  const std::string limited = R"( | (ulimit -v 65536; exec "$CHEMTERM"))";
  const struct {
    const char* what;
    std::string input;  // a shell command that writes the input
    std::string output;
  } cases[] = {
      {"a word of 100 MB",
       R"((printf km; head -c 100000000 /dev/zero | tr '\0' A; printf '\nke'))",
       START + MENU + FORMULA_PROMPT + ERROR_SCREEN + MENU},
      {"300 MB of NUL bytes after m, then the end of the input",
       R"((printf km; head -c 300000000 /dev/zero))", START + MENU + FORMULA_PROMPT + ERROR_SCREEN},
      {"a formula, then 100 MB more on its line",
       R"((printf 'km H2O '; head -c 100000000 /dev/zero | tr '\0' A; printf ' O\nkme'))",
       START + MENU + FORMULA_PROMPT + mass_result("18.015") + CALCULATOR_CLOSING + MENU +
           FORMULA_PROMPT + ERROR_SCREEN},
  };
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramResult result = run_shell(dir.path(), c.input + limited);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error_output, "");
    EXPECT_EQ(result.output, c.output);
  }
}

// ---- A banner of any length on a terminal -----------------------------------------

// A 1 GB banner (a sparse file) copied to a terminal: the copy of the window
// kept for a colour change is bounded, so the program's resident memory stays
// under 16 MiB while the first 64 MiB reach the terminal.
TEST_F(PtyProgram, AHugeBannerKeepsMemoryFlat) {
  if (SANITIZED_BUILD) GTEST_SKIP() << "the sanitizers' own memory is far larger";
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  std::filesystem::resize_file(dir.path() / BANNER_FILE_NAME, 0);
  std::filesystem::resize_file(dir.path() / BANNER_FILE_NAME, size_t{1} << 30);
  PtySession program(dir.path());
  EXPECT_GE(program.discard_output(64 * MEBIBYTE, seconds(10)), 64 * MEBIBYTE);
  const long peak_kib = program.resident_kib("VmHWM");
  EXPECT_GT(peak_kib, 0);
  EXPECT_LT(peak_kib, 16 * 1024);
}
