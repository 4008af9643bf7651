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
#include "support/pty_steps.h"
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
// terminal as it was. The reader goes away at a point the test knows: before
// the program starts (it waits for the reader to close its end), or once the
// banner has been read, when the reader says so on the terminal; then one
// key answers the banner, and the menu's write fails.
TEST_F(PtyProgram, ATerminalInputWithADeadOutputEnds) {
  const struct {
    const char* what;
    const char* script;
    bool key_for_the_banner;
  } cases[] = {
      {"the reader gone before the start",
       R"(mkfifo started; { read go <started; "$CHEMTERM"; echo "status $?" >status; })"
       R"( | { exec 0<&-; echo go >started; })",
       false},
      {"the reader gone after the banner",
       R"({ "$CHEMTERM"; echo "status $?" >status; })"
       R"( | { head -c 1 >/dev/null; exec 0<&-; echo "reader gone" >&2; })",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    write_fixture(dir, ELEMENTS, BANNER);
    PtySession program(dir.path(), PtyTarget::SHELL, nullptr, c.script);
    if (c.key_for_the_banner) {
      ASSERT_TRUE(program.wait_for("reader gone"));
      ASSERT_NO_FATAL_FAILURE(press(program, "x"));
    }
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_EQ(read_file(dir.path() / "status"), "status 0\n");
    EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
  }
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

// ---- Signals at a key read --------------------------------------------------------

namespace {

// Bytes the program wrote that the terminal holds unread.
int unread_output(const PtySession& session) {
  int bytes = 0;
  return ioctl(session.master_fd(), FIONREAD, &bytes) == 0 ? bytes : -1;
}

}  // namespace

// Every signal whose default ends the program puts the terminal back before
// it ends; a stop puts it back before stopping, and the key read gets key
// mode back when continued; a signal that ends the program never waits for
// an output nobody reads.
TEST_F(PtyProgram, SignalsAtAKeyReadLeaveTheTerminalSound) {
  enum class Flow {
    ENDS,               // the signal ends the program at the menu
    STOPS_THEN_GOES_ON,  // stopped at the menu, continued, then E
    STOP_DISCARDED,      // a stop the system discards (no shell controls the group), then E
    ENDS_WITH_OUTPUT_STALLED,  // sent while a long banner fills a terminal nobody reads
  };
  const struct {
    const char* what;
    int signal_number;
    Flow flow;
  } cases[] = {
      {"SIGQUIT", SIGQUIT, Flow::ENDS},
      {"SIGUSR1", SIGUSR1, Flow::ENDS},
      {"SIGALRM", SIGALRM, Flow::ENDS},
      {"SIGUSR2", SIGUSR2, Flow::ENDS},
      {"SIGTSTP, then SIGCONT", SIGTSTP, Flow::STOPS_THEN_GOES_ON},
      {"SIGTSTP to an orphaned process group", SIGTSTP, Flow::STOP_DISCARDED},
      {"SIGTERM, the output never read", SIGTERM, Flow::ENDS_WITH_OUTPUT_STALLED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    write_fixture(dir, ELEMENTS, BANNER);
    switch (c.flow) {
      case Flow::ENDS: {
        PtySession program(dir.path());
        ASSERT_NO_FATAL_FAILURE(reach_menu(program));
        ASSERT_TRUE(program.wait_for_key_mode());
        program.kill_with(c.signal_number);
        EXPECT_EQ(program.wait_exit(), 128 + c.signal_number);
        EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
        break;
      }
      case Flow::STOPS_THEN_GOES_ON: {
        PtySession program(dir.path(), PtyTarget::CHEMTERM_AS_JOB);
        ASSERT_NO_FATAL_FAILURE(reach_menu(program));
        ASSERT_TRUE(program.wait_for_key_mode());
        const pid_t job = tcgetpgrp(program.master_fd());
        program.signal_foreground(c.signal_number);
        ASSERT_TRUE(wait_for_process_state(job, 'T')) << "stopped";
        EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings())
            << "the user's settings while it is stopped";
        program.signal_foreground(SIGCONT);
        ASSERT_TRUE(program.wait_for_key_mode()) << "key mode again, for the key read that waits";
        program.send("e");
        EXPECT_EQ(program.wait_exit(), 0) << "a key without Enter was read";
        EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
        break;
      }
      case Flow::STOP_DISCARDED: {
        // The program leads its session: nothing outside it can continue it,
        // so the system drops a stop signal's stop.
        PtySession program(dir.path());
        ASSERT_NO_FATAL_FAILURE(reach_menu(program));
        ASSERT_TRUE(program.wait_for_key_mode());
        program.kill_with(c.signal_number);
        ASSERT_TRUE(program.wait_for("\x1b[0m")) << "the handler reset the colours";
        ASSERT_TRUE(program.wait_for_key_mode()) << "key mode again, for the key read that waits";
        program.send("e");
        EXPECT_EQ(program.wait_exit(), 0) << "a key without Enter was read";
        EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
        break;
      }
      case Flow::ENDS_WITH_OUTPUT_STALLED: {
        dir.write(BANNER_FILE_NAME, std::string(MEBIBYTE, 'x'));
        PtySession program(dir.path());
        // The terminal holds at most a few KiB unread; once it is full, the
        // program waits in a write of the banner.
        ASSERT_TRUE(eventually([&program] { return unread_output(program) >= 4000; }))
            << "unread: " << unread_output(program);
        program.kill_with(c.signal_number);
        EXPECT_EQ(program.wait_exit_unread(), 128 + c.signal_number) << "it ended, unread";
        EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
        break;
      }
    }
  }
}

// ---- Files that are not files -----------------------------------------------------

// Every file is opened without blocking and must be a regular file: a FIFO (no
// writer ever comes) or /dev/zero (it never ends) in place of any of the nine
// files is a missing file, the one message. A token of 10^8 characters fails
// its read after 4 KiB, so the menu comes at once; as the banner, a regular
// file of any length is copied whole.
TEST_F(ShellProgram, FilesThatAreNotFiles) {
  TempFolder shared;
  const std::filesystem::path token = shared.path() / "token";
  {
    std::ofstream out(token, std::ios::binary);
    const std::string block(MEBIBYTE, '1');
    for (int i = 0; i < 100; ++i) out.write(block.data(), static_cast<std::streamsize>(MEBIBYTE));
  }
  constexpr size_t TOKEN_BYTES = 100 * MEBIBYTE;
  enum class Kind { FIFO, DEV_ZERO, HUGE_TOKEN };
  for (const Kind kind : {Kind::FIFO, Kind::DEV_ZERO, Kind::HUGE_TOKEN}) {
    for (const char* name : ALL_FILE_NAMES) {
      const bool banner = std::string(name) == BANNER_FILE_NAME;
      SCOPED_TRACE(testing::Message() << "\"" << name << "\" is "
                                      << (kind == Kind::FIFO       ? "a FIFO"
                                          : kind == Kind::DEV_ZERO ? "/dev/zero"
                                                                   : "a 10^8-character token"));
      TempFolder dir;
      write_fixture(dir, ELEMENTS, BANNER);
      dir.remove(name);
      const std::filesystem::path path = dir.path() / name;
      switch (kind) {
        case Kind::FIFO:
          ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
          break;
        case Kind::DEV_ZERO:
          std::filesystem::create_symlink("/dev/zero", path);
          break;
        case Kind::HUGE_TOKEN:
          std::filesystem::create_symlink(token, path);
          break;
      }
      const ProgramResult result = run_ok(dir, "ke");
      if (kind != Kind::HUGE_TOKEN) {
        EXPECT_EQ(result.output, (banner ? "" : START) + MISSING_FILES);
      } else if (!banner) {
        EXPECT_EQ(result.output, START + MENU);
      } else {
        EXPECT_EQ(result.output.size(), TOKEN_BYTES + BANNER_PROMPT.size() + MENU.size());
        EXPECT_EQ(result.output.find_first_not_of('1'), TOKEN_BYTES);
        EXPECT_EQ(result.output.substr(TOKEN_BYTES), BANNER_PROMPT + MENU);
      }
    }
  }
}
