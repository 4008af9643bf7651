#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// ---- Child processes --------------------------------------------------------

[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// argv and envp built before the fork: between fork and exec the child only
// makes system calls.
struct ExecPlan {
  std::string dir;
  std::vector<std::string> strings_argv;
  std::vector<std::string> strings_env;
  std::vector<char*> argv;
  std::vector<char*> envp;
};

ExecPlan make_plan(const std::string& program, const std::string& dir,
                   const std::vector<std::string>& args,
                   const std::vector<std::string>& extra_env = {}) {
  ExecPlan plan;
  plan.dir = dir;
  plan.strings_argv.push_back(program);
  plan.strings_argv.insert(plan.strings_argv.end(), args.begin(), args.end());
  plan.strings_env = {"TERM=xterm", "PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + dir};
  plan.strings_env.insert(plan.strings_env.end(), extra_env.begin(), extra_env.end());
  for (std::string& s : plan.strings_argv) plan.argv.push_back(s.data());
  plan.argv.push_back(nullptr);
  for (std::string& s : plan.strings_env) plan.envp.push_back(s.data());
  plan.envp.push_back(nullptr);
  return plan;
}

// The program under test: the one built beside the tests, or the one named
// by CHEMTERM_TEST_BINARY (an installed copy, or the Windows build).
std::string binary_under_test() {
  const char* binary = std::getenv("CHEMTERM_TEST_BINARY");
  if (binary == nullptr || *binary == '\0') binary = CHEMTERM_BINARY;
  // The child changes its folder before the exec: relative paths would miss.
  return fs::absolute(binary).string();
}

// The emulator that starts the program under test (wine64 for the Windows
// build), named by CHEMTERM_TEST_RUNNER; empty when it runs by itself.
std::string runner_under_test() {
  const char* runner = std::getenv("CHEMTERM_TEST_RUNNER");
  return runner == nullptr || *runner == '\0' ? "" : fs::absolute(runner).string();
}

// `program` (the program under test, or a copy of it) started through its
// runner, if any. A runner also gets the test's own WINE* variables.
ExecPlan make_program_plan(const std::string& dir, const std::vector<std::string>& args,
                           const std::string& program = binary_under_test()) {
  const std::string runner = runner_under_test();
  if (runner.empty()) return make_plan(program, dir, args);
  std::vector<std::string> runner_args{program};
  runner_args.insert(runner_args.end(), args.begin(), args.end());
  // Arguments reach a Windows program as UTF-16: Wine decodes them from the
  // bytes given in the locale's character set, which must be UTF-8, as the
  // tests write them.
  std::vector<std::string> wine_env = {"LC_ALL=C.UTF-8"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "WINE", 4) == 0) wine_env.emplace_back(*variable);
  }
  return make_plan(runner, dir, runner_args, wine_env);
}

// `script` run by /bin/sh, with the program under test in CHEMTERM.
ExecPlan make_shell_plan(const std::string& dir, const std::string& script) {
  return make_plan("/bin/sh", dir, {"-c", script}, {"CHEMTERM=" + binary_under_test()});
}

// In the child after the fork: set up and exec, or end with 127.
[[noreturn]] void exec_child(const ExecPlan& plan) {
  // The tests ignore SIGPIPE; the program starts with the default, as from a shell.
  ::signal(SIGPIPE, SIG_DFL);
  if (::chdir(plan.dir.c_str()) == 0) ::execve(plan.argv[0], plan.argv.data(), plan.envp.data());
  ::_exit(127);
}

// In the child after login_tty, as a job-control shell runs a command: the
// program in a process group of its own, the terminal's foreground group,
// under a parent in the same session. Its group is then not orphaned, so a
// stop signal stops it (an orphaned group ignores stop signals). This
// process waits for it and ends as it ended.
[[noreturn]] void run_as_job(const ExecPlan& plan) {
  const pid_t job = ::fork();
  if (job < 0) ::_exit(125);
  if (job == 0) {
    ::setpgid(0, 0);
    ::signal(SIGTTOU, SIG_IGN);  // tcsetpgrp from a background group
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    ::signal(SIGTTOU, SIG_DFL);
    exec_child(plan);
  }
  ::setpgid(job, job);
  int wait_status = 0;
  while (::waitpid(job, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait_status)) ::_exit(WEXITSTATUS(wait_status));
  ::_exit(WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status) : 124);
}

int status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

int ms_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Waits for `pid` until `deadline`; past it the child is killed. Returns the
// exit status and whether it had to be killed.
std::pair<int, bool> reap_with_deadline(int pid, Clock::time_point deadline) {
  int wait_status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &wait_status, WNOHANG);
    if (done == pid) return {status_of(wait_status), false};
    if (done < 0 && errno != EINTR) return {-1, false};
    if (Clock::now() >= deadline) break;
    // Nothing to poll on for a process: look again in a moment.
    ::poll(nullptr, 0, std::min(5, ms_until(deadline) + 1));
  }
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  return {status_of(wait_status), true};
}

// Appends what `fd` has to `out`; closes it at its end.
void drain(int& fd, std::string& out) {
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got > 0) {
      out.append(block, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    close_fd(fd);  // end of the stream, or it is gone
    return;
  }
}

std::string describe_settings(const struct termios& t) {
  char text[128];
  std::snprintf(text, sizeof text, "iflag=%o oflag=%o cflag=%o lflag=%o ispeed=%u ospeed=%u cc=",
                static_cast<unsigned>(t.c_iflag), static_cast<unsigned>(t.c_oflag),
                static_cast<unsigned>(t.c_cflag), static_cast<unsigned>(t.c_lflag),
                static_cast<unsigned>(cfgetispeed(&t)), static_cast<unsigned>(cfgetospeed(&t)));
  std::string result = text;
  for (size_t i = 0; i < NCCS; ++i) {
    if (i > 0) result += ',';
    result += std::to_string(static_cast<unsigned>(t.c_cc[i]));
  }
  return result;
}

}  // namespace

// ---- Through pipes ------------------------------------------------------------

ProgramResult run_piped(const std::string& dir, const std::string& input,
                        std::chrono::milliseconds limit) {
  return run_piped(dir, input, {}, limit);
}

namespace {

// Runs `plan` with `input` through a pipe and its output captured, until the
// deadline. With `own_group` the child leads a process group of its own,
// and a timeout kills the whole group: a shell's pipeline, not the shell
// alone.
ProgramResult run_plan_piped(const ExecPlan& plan, const std::string& input,
                             std::chrono::milliseconds limit, bool own_group) {
  // A program that ends before it has read all its input must not kill the
  // test process with SIGPIPE: the write fails with EPIPE instead.
  ::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) fail("pipe");
  if (::pipe2(out, O_CLOEXEC) != 0) fail("pipe");
  if (::pipe2(err, O_CLOEXEC) != 0) fail("pipe");
  const Clock::time_point deadline = Clock::now() + limit;
  const pid_t pid = ::fork();
  if (pid < 0) fail("fork");
  if (pid == 0) {
    if (own_group) ::setpgid(0, 0);
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    exec_child(plan);
  }
  if (own_group) ::setpgid(pid, pid);  // also here, so that a kill cannot come first
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  int to_child = in[1], from_child = out[0], errors_from_child = err[0];
  set_nonblocking(to_child);
  set_nonblocking(from_child);
  set_nonblocking(errors_from_child);

  ProgramResult result{"", -1, false, ""};
  size_t written = 0;
  if (input.empty()) close_fd(to_child);
  while (from_child >= 0 || errors_from_child >= 0) {
    if (Clock::now() >= deadline) {
      result.timed_out = true;
      break;
    }
    struct pollfd fds[3];
    nfds_t count = 0;
    if (to_child >= 0) fds[count++] = {to_child, POLLOUT, 0};
    if (from_child >= 0) fds[count++] = {from_child, POLLIN, 0};
    if (errors_from_child >= 0) fds[count++] = {errors_from_child, POLLIN, 0};
    if (::poll(fds, count, ms_until(deadline)) < 0 && errno != EINTR) fail("poll");
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == to_child) {
        const ssize_t put = ::write(to_child, input.data() + written, input.size() - written);
        if (put > 0) written += static_cast<size_t>(put);
        const bool gone = put < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK;
        if (gone || written == input.size()) close_fd(to_child);  // end of the input
      } else if (fds[i].fd == from_child) {
        drain(from_child, result.output);
      } else {
        drain(errors_from_child, result.error_output);
      }
    }
  }
  // Killed before its pipes close, so that a hung program's status is
  // SIGKILL's and not that of a write into a closed pipe.
  if (result.timed_out) ::kill(own_group ? -pid : pid, SIGKILL);
  close_fd(to_child);
  close_fd(from_child);
  close_fd(errors_from_child);
  const auto [status, killed] = reap_with_deadline(pid, deadline);
  if (own_group) ::kill(-pid, SIGKILL);  // whatever of the pipeline is left
  result.exit_status = status;
  result.timed_out = result.timed_out || killed;
  return result;
}

}  // namespace

ProgramResult run_piped(const std::string& dir, const std::string& input,
                        const std::vector<std::string>& args, std::chrono::milliseconds limit) {
  return run_plan_piped(make_program_plan(dir, args), input, limit, false);
}

fs::path program_under_test() { return binary_under_test(); }

std::string program_folder_name() {
  return fs::path(binary_under_test()).parent_path().filename().string();
}

fs::path copy_program_under_test(const fs::path& folder) {
  const fs::path program = binary_under_test();
  const fs::path copy = folder / program.filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  return copy;
}

ProgramResult run_piped_program(const fs::path& program, const std::string& dir,
                                const std::string& input, const std::vector<std::string>& args,
                                std::chrono::milliseconds limit) {
  return run_plan_piped(make_program_plan(dir, args, fs::absolute(program).string()), input, limit,
                        false);
}

ProgramResult run_shell(const std::string& dir, const std::string& script,
                        std::chrono::milliseconds limit) {
  return run_plan_piped(make_shell_plan(dir, script), "", limit, true);
}

ProgramResult run_with_failing_output(const std::string& dir, const std::vector<std::string>& args,
                                      FailingOutput output, std::chrono::milliseconds limit) {
  const ExecPlan plan = make_program_plan(dir, args);
  int out = -1;
  if (output == FailingOutput::CLOSED_PIPE) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) fail("pipe");
    ::close(ends[0]);  // nobody will ever read
    out = ends[1];
  } else {
    out = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (out < 0) fail("open /dev/full");
  }
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (in < 0) fail("open /dev/null");
  int err[2];
  if (::pipe2(err, O_CLOEXEC) != 0) fail("pipe");
  const Clock::time_point deadline = Clock::now() + limit;
  const pid_t pid = ::fork();
  if (pid < 0) fail("fork");
  if (pid == 0) {
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    exec_child(plan);
  }
  ::close(in);
  ::close(out);
  ::close(err[1]);
  int errors_from_child = err[0];
  set_nonblocking(errors_from_child);
  ProgramResult result{"", -1, false, ""};
  while (errors_from_child >= 0) {
    if (Clock::now() >= deadline) {
      result.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    struct pollfd errors {errors_from_child, POLLIN, 0};
    if (::poll(&errors, 1, ms_until(deadline)) < 0 && errno != EINTR) fail("poll");
    if (errors.revents != 0) drain(errors_from_child, result.error_output);
  }
  close_fd(errors_from_child);
  const auto [status, killed] = reap_with_deadline(pid, deadline);
  result.exit_status = status;
  result.timed_out = result.timed_out || killed;
  return result;
}

bool arguments_reach_the_program_as_bytes() { return runner_under_test().empty(); }

// ---- Processes ------------------------------------------------------------------

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    ::poll(nullptr, 0, 2);  // nothing to wait on: look again in a moment
  }
}

bool wait_for_process_state(int pid, char state, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // "PID (NAME) STATE ...": the name may hold blanks and parentheses.
    const size_t name_end = text.rfind(')');
    if (name_end != std::string::npos && name_end + 2 < text.size() &&
        text[name_end + 2] == state) {
      return true;
    }
    if (Clock::now() >= deadline) return false;
    ::poll(nullptr, 0, 2);
  }
}

// ---- In a pseudo-terminal ----------------------------------------------------

std::string on_terminal(const std::string& text) {
  std::string result;
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

std::string pty_unavailable_reason() {
  const std::string runner = runner_under_test();
  if (runner.empty()) return "";
  return "the program under test runs through " + runner +
         ", as the Windows build runs under Wine: its console is no POSIX pseudo-terminal";
}

void PtyProgram::SetUp() {
  const std::string reason = pty_unavailable_reason();
  if (!reason.empty()) GTEST_SKIP() << reason;
}

std::string windows_console_unavailable_reason() {
  const std::string runner = runner_under_test();
  const std::string binary = binary_under_test();
  if (runner.empty() || binary.size() < 4 || binary.compare(binary.size() - 4, 4, ".exe") != 0) {
    return "the Windows build is tested in Wine's console only when it is the program under test "
           "(tests/windows/run_e2e_under_wine.sh sets CHEMTERM_TEST_BINARY and "
           "CHEMTERM_TEST_RUNNER)";
  }
  return "";
}

void ShellProgram::SetUp() {
  const std::string runner = runner_under_test();
  if (!runner.empty()) {
    GTEST_SKIP() << "the program under test runs through " << runner
                 << ": these runs are of the POSIX program, its descriptors and signals";
  }
}

PtySession::PtySession(const std::string& dir, PtyTarget target, TerminalAdjust adjust,
                       const std::string& script, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment) {
  // The probe is a test tool built from the sources; the program is the one under test.
  if (target == PtyTarget::WINDOWS_CONSOLE) {
    if (!windows_console_unavailable_reason().empty()) {
      throw std::runtime_error(windows_console_unavailable_reason());
    }
  } else if (target != PtyTarget::CONSOLE_PROBE && !pty_unavailable_reason().empty()) {
    throw std::runtime_error(pty_unavailable_reason());
  }
  const ExecPlan plan = target == PtyTarget::CONSOLE_PROBE
                            ? make_plan(fs::absolute(CHEMTERM_PROBE).string(), dir, {}, environment)
                        : target == PtyTarget::SHELL           ? make_shell_plan(dir, script)
                        : target == PtyTarget::WINDOWS_CONSOLE ? make_program_plan(dir, args)
                            : make_plan(binary_under_test(), dir, args, environment);
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  int slave = -1;
  // openpty, fork and login_tty are what forkpty does; done apart so that the
  // settings can be read before the program can change them.
  if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) fail("openpty");
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  struct termios settings {};
  if (::tcgetattr(slave, &settings) != 0) fail("tcgetattr");
  if (adjust != nullptr) {
    adjust(settings);
    if (::tcsetattr(slave, TCSANOW, &settings) != 0) fail("tcsetattr");
    if (::tcgetattr(slave, &settings) != 0) fail("tcgetattr");
  }
  initial_settings_ = describe_settings(settings);
  pid_ = ::fork();
  if (pid_ < 0) fail("fork");
  if (pid_ == 0) {
    ::close(master_);
    if (::login_tty(slave) != 0) ::_exit(126);
    if (target == PtyTarget::CHEMTERM_AS_JOB) run_as_job(plan);
    exec_child(plan);
  }
  ::close(slave);
  set_nonblocking(master_);
}

PtySession::~PtySession() {
  if (pid_ > 0 && exit_status_ < 0) {
    ::kill(pid_, SIGKILL);
    int wait_status = 0;
    while (::waitpid(pid_, &wait_status, 0) < 0 && errno == EINTR) {
    }
  }
  close_fd(master_);
}

void PtySession::read_available(int timeout_ms) {
  if (output_ended_) return;
  struct pollfd fd {master_, POLLIN, 0};
  const int ready = ::poll(&fd, 1, timeout_ms);
  if (ready <= 0) return;
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(master_, block, sizeof block);
    if (got > 0) {
      output_.append(block, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // EIO (or 0): every slave side is closed, the program has ended.
    output_ended_ = true;
    return;
  }
}

void PtySession::send(const std::string& bytes) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  size_t written = 0;
  while (written < bytes.size() && Clock::now() < deadline) {
    const ssize_t put = ::write(master_, bytes.data() + written, bytes.size() - written);
    if (put > 0) {
      written += static_cast<size_t>(put);
    } else if (put < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      return;  // the terminal is gone; the test sees it in the output
    } else {
      // The terminal's input queue is full: let the program read while we wait.
      read_available(std::min(10, ms_until(deadline)));
    }
  }
}

bool PtySession::wait_for(const std::string& text, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    const size_t found = output_.find(text, matched_);
    if (found != std::string::npos) {
      matched_ = found + text.size();
      return true;
    }
    if (output_ended_ || Clock::now() >= deadline) return false;
    read_available(ms_until(deadline));
  }
}

bool PtySession::wait_for_key_mode(std::chrono::milliseconds limit) {
  // Line mode alone tells a key read: echo is the tests' to check.
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    struct termios settings {};
    if (::tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ICANON) == 0) {
      return true;
    }
    if (output_ended_ || Clock::now() >= deadline) return false;
    // The settings change without a sign on the master: look again soon,
    // reading whatever output comes meanwhile.
    read_available(std::min(2, ms_until(deadline)));
  }
}

bool PtySession::reap(bool wait) {
  if (exit_status_ >= 0) return true;
  int wait_status = 0;
  const pid_t done = ::waitpid(pid_, &wait_status, wait ? 0 : WNOHANG);
  if (done != pid_) return false;
  exit_status_ = status_of(wait_status);
  ending_signal_ = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return true;
}

int PtySession::wait_exit(std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  // The end of the output comes when the program's last descriptor on the
  // terminal closes; read up to there so that nothing it wrote is lost.
  while (!output_ended_ && Clock::now() < deadline) read_available(ms_until(deadline));
  while (!reap(false)) {
    if (Clock::now() >= deadline) return -1;
    ::poll(nullptr, 0, std::min(5, ms_until(deadline) + 1));
  }
  return exit_status_;
}

void PtySession::kill_with(int signal_number) {
  if (exit_status_ < 0) ::kill(pid_, signal_number);
}

void PtySession::signal_foreground(int signal_number) {
  const pid_t group = ::tcgetpgrp(master_);
  if (exit_status_ < 0 && group > 0) ::kill(-group, signal_number);
}

bool PtySession::read_for(std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  while (!output_ended_ && Clock::now() < deadline) read_available(ms_until(deadline));
  return !output_ended_;
}

void PtySession::resize(unsigned short columns, unsigned short rows) {
  struct winsize size {};
  size.ws_row = rows;
  size.ws_col = columns;
  if (::ioctl(master_, TIOCSWINSZ, &size) != 0) fail("TIOCSWINSZ");
}

int PtySession::wait_exit_unread(std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  while (!reap(false)) {
    if (Clock::now() >= deadline) return -1;
    ::poll(nullptr, 0, std::min(5, ms_until(deadline) + 1));
  }
  return exit_status_;
}

size_t PtySession::discard_output(size_t bytes, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  size_t discarded = 0;
  char block[65536];
  while (discarded < bytes && !output_ended_ && Clock::now() < deadline) {
    struct pollfd fd {master_, POLLIN, 0};
    if (::poll(&fd, 1, ms_until(deadline)) <= 0) continue;
    const ssize_t got = ::read(master_, block, sizeof block);
    if (got > 0) {
      discarded += static_cast<size_t>(got);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      output_ended_ = true;
    }
  }
  return discarded;
}

long PtySession::resident_kib(const char* field) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, prefix.size(), prefix) == 0) return std::atol(line.c_str() + prefix.size());
  }
  return -1;
}

std::string PtySession::terminal_settings() const {
  struct termios settings {};
  if (::tcgetattr(master_, &settings) != 0) return std::string("unreadable: ") + std::strerror(errno);
  return describe_settings(settings);
}
