#pragma once
// The program under test run in a folder through pipes or in a
// pseudo-terminal.
//
// The program under test is the one built beside the tests, or the one that
// CHEMTERM_TEST_BINARY names (an installed copy, or the Windows build), started
// through CHEMTERM_TEST_RUNNER when that names an emulator (wine64).
//
// Every wait has a deadline: a program that hangs fails its test and is
// killed, it never stops the test run.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ProgramResult {
  std::string output;  // everything the program wrote to standard output
  int exit_status;     // exit code, or 128 + signal when it was killed
  bool timed_out;      // killed after the time limit
  std::string error_output;  // everything it wrote to standard error
};

/// Runs the program under test in `dir` with `input` as its standard input (a
/// pipe closed after the input) and its standard output captured through a
/// pipe. Killed after `limit`. The environment holds only TERM=xterm, PATH
/// and HOME (the folder itself).
ProgramResult run_piped(const std::string& dir, const std::string& input,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

/// The same with command-line arguments after the program name.
ProgramResult run_piped(const std::string& dir, const std::string& input,
                        const std::vector<std::string>& args,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

/// The file of the program under test, and the name of the folder it lies in
/// (the last part of its path).
std::filesystem::path program_under_test();
std::string program_folder_name();

/// Copies the program under test into `folder`, under its own file name;
/// the copy's path.
std::filesystem::path copy_program_under_test(const std::filesystem::path& folder);

/// As run_piped, for `program`: a copy of the program under test, started
/// through the same runner.
ProgramResult run_piped_program(const std::filesystem::path& program, const std::string& dir,
                                const std::string& input, const std::vector<std::string>& args,
                                std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Runs `script` with /bin/sh in `dir`, the program under test named by the
/// variable CHEMTERM, standard input empty and standard output and error
/// captured: for the pipelines a user builds around the program (a reader
/// that goes away, a closed output, a memory limit). The shell leads a
/// process group of its own, all of which is killed after `limit`.
ProgramResult run_shell(const std::string& dir, const std::string& script,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

/// True when the program under test gets its arguments as the very bytes
/// given. The Windows program gets them as UTF-16, so bytes that are no
/// UTF-8 never reach it as they were.
bool arguments_reach_the_program_as_bytes();

/// Where the standard output of run_with_failing_output goes.
enum class FailingOutput {
  CLOSED_PIPE,  // a pipe whose reading end is closed before the program starts
  FULL_DEVICE,  // /dev/full: every write fails for want of space
};

/// Runs the program under test in `dir` with `args`, its standard input
/// empty and its standard output one that every write to fails; standard
/// error is captured. Killed after `limit`.
ProgramResult run_with_failing_output(const std::string& dir, const std::vector<std::string>& args,
                                      FailingOutput output,
                                      std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Looks at `condition` again and again, a few milliseconds apart, until it
/// holds or the deadline passes (for a state nothing can be waited on for);
/// true when it held.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Waits until process `pid` is in `state`, as /proc/PID/stat tells it (R
/// running, S sleeping, T stopped, ...). False when the deadline passed first.
bool wait_for_process_state(int pid, char state,
                            std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Which program a PtySession runs.
enum class PtyTarget {
  CHEMTERM,         // the program under test
  CHEMTERM_AS_JOB,  // the same as a job-control shell runs it: in a process group of its own,
                    // under a parent that waits for it, so that stop signals stop it
  CONSOLE_PROBE,    // built from the sources: prints "ready\n", then the code of every key it
                    // reads, one per line
  SHELL,            // a script run by /bin/sh, the program under test named by CHEMTERM
  WINDOWS_CONSOLE,  // the program under test through its runner: the Windows build under
                    // Wine, which draws a Windows console on the terminal
};

/// Why the program under test cannot run in a Windows console drawn on a
/// pseudo-terminal (it is no Windows build run through Wine), or an empty
/// text when it can.
std::string windows_console_unavailable_reason();

/// `text` as a terminal with the default settings shows what the program
/// wrote: every line feed turned into CR LF.
std::string on_terminal(const std::string& text);

/// Why the program under test cannot run in a POSIX pseudo-terminal, or an
/// empty text when it can. Through a runner it cannot: the Windows program
/// reads a Windows console, which a pseudo-terminal under Wine is not.
std::string pty_unavailable_reason();

/// The fixture of the tests that run the program under test in a
/// pseudo-terminal: where it cannot run in one, they are skipped, saying why.
class PtyProgram : public testing::Test {
 protected:
  void SetUp() override;
};

/// The fixture of the tests that run the program in shell pipelines and
/// look at its descriptors, signals and memory: skipped, saying why, when
/// the program under test runs through an emulator.
class ShellProgram : public testing::Test {
 protected:
  void SetUp() override;
};

struct termios;

/// Changes the settings a pseudo-terminal starts with, before the program runs.
using TerminalAdjust = void (*)(struct termios& settings);

/// The program under test (or the console probe) in a pseudo-terminal of 80x25,
/// with TERM=xterm, PATH, HOME (the folder) and the `NAME=value` texts of
/// `environment` as its whole environment and `dir` as its working directory.
/// The terminal starts with the system's default settings (line mode, echo,
/// signal keys, NL to CR NL on output), so the program's output is read back
/// with "\r\n" line ends. `adjust`, when given, changes those settings first,
/// as a user's own settings would. `script` is the shell target's script;
/// `args` go to the program after its name.
/// Throws when the program under test cannot run in a pseudo-terminal.
class PtySession {
 public:
  explicit PtySession(const std::string& dir, PtyTarget target = PtyTarget::CHEMTERM,
                      TerminalAdjust adjust = nullptr, const std::string& script = {},
                      const std::vector<std::string>& args = {},
                      const std::vector<std::string>& environment = {});
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void send(const std::string& bytes);
  /// Reads output until `text` has appeared in everything read so far (after
  /// the position of the last match), or the deadline passes. True if found.
  bool wait_for(const std::string& text,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
  /// Waits until the program has switched the terminal to key mode (line
  /// mode off), as it does for the length of every key read. Keys sent before
  /// that would be echoed by the terminal in line mode. True if it happened.
  bool wait_for_key_mode(std::chrono::milliseconds limit = std::chrono::seconds(10));
  /// Everything the program has written so far.
  const std::string& output() const { return output_; }
  /// The output after the end of the last match of wait_for.
  std::string output_after_match() const { return output_.substr(matched_); }
  /// Waits for the program to end; returns its exit status (128 + signal
  /// when killed), or -1 when it did not end in time. Reads all its output.
  int wait_exit(std::chrono::milliseconds limit = std::chrono::seconds(10));
  /// After wait_exit: the signal the program died of (its default action,
  /// not an exit status that looks like one), or 0 when it exited.
  int ending_signal() const { return ending_signal_; }
  void kill_with(int signal_number);
  /// Sends a signal to the terminal's foreground process group (the job of
  /// CHEMTERM_AS_JOB).
  void signal_foreground(int signal_number);
  /// Gives the terminal a new window size, as a terminal emulator does when
  /// its window is resized: the program gets SIGWINCH.
  void resize(unsigned short columns, unsigned short rows);
  /// Reads whatever output arrives for `limit`; false once the terminal has
  /// closed (the program has ended).
  bool read_for(std::chrono::milliseconds limit);
  /// Waits for the program to end without reading its output, as a terminal
  /// whose output is stalled; the status as wait_exit gives it.
  int wait_exit_unread(std::chrono::milliseconds limit = std::chrono::seconds(10));
  /// Reads and throws away up to `bytes` of output; returns how many came
  /// before the deadline or the end.
  size_t discard_output(size_t bytes, std::chrono::milliseconds limit = std::chrono::seconds(10));
  /// A memory figure of the process started, in KiB, from /proc/PID/status
  /// (`field` "VmHWM": its peak resident memory so far); -1 when unreadable.
  long resident_kib(const char* field) const;
  /// The terminal settings of the pseudo-terminal, as the program left them,
  /// as a readable text (flags in octal, control characters in decimal).
  std::string terminal_settings() const;
  /// The same, taken before the program was started.
  const std::string& initial_terminal_settings() const { return initial_settings_; }
  int master_fd() const { return master_; }

 private:
  void read_available(int timeout_ms);
  bool reap(bool wait);
  int master_ = -1;
  int pid_ = -1;
  size_t matched_ = 0;
  std::string output_;
  int exit_status_ = -1;
  int ending_signal_ = 0;
  bool output_ended_ = false;  // the terminal is gone: the program has ended
  std::string initial_settings_;
};
