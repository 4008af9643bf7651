#include "console/terminal_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

struct termios key_mode_of(const struct termios& user_settings) {
  struct termios settings = user_settings;
  // Input: no flow control (Ctrl+S, Ctrl+Q reach us), Enter arrives as 13
  // (no CR to NL), no NL or CR translation, no break signal, 8-bit bytes.
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP | INPCK);
  // Local: no echo, no line editing, no Ctrl+V literal-next processing. The
  // signal keys stay as the user has them: Ctrl+C, Ctrl+\ and Ctrl+Z belong
  // to the user's job control, at a key read as anywhere else on the
  // terminal, and the paths below put the terminal back before the program
  // ends or stops.
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  // A read returns as soon as one byte is there; timing is done with poll.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  // Output processing (NL to CR NL) stays on: the screens write "\n".
  return settings;
}

// The line editor's settings: those of key mode, but the user's flow control
// keeps its meaning, as in the terminal's own line mode.
struct termios edit_mode_of(const struct termios& user_settings) {
  struct termios settings = key_mode_of(user_settings);
  settings.c_iflag |= user_settings.c_iflag & (IXON | IXOFF);
  return settings;
}

int set_terminal(int fd, const struct termios& settings) {
  int result;
  do {
    result = tcsetattr(fd, TCSADRAIN, &settings);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Every signal whose default action ends the program (POSIX "T" and "A"),
// besides SIGKILL, which cannot be caught, and SIGPIPE, which is ignored: a
// write into a pipe that nobody reads fails instead, and the console is
// gone. The real-time signals, which end the program too, are added in a
// loop (their numbers are not constants).
constexpr int FATAL_SIGNALS[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Indices of the settings of each kind of read, and of none waiting.
enum : int { NO_READ_MODE, KEY_MODE, EDIT_MODE, READ_MODE_COUNT };

// Set by take_terminal and the devices, read by the exit and signal paths.
struct termios saved_settings;                       // the user's settings
struct termios read_mode_settings[READ_MODE_COUNT];  // ready for each kind of read
volatile sig_atomic_t saved_fd = -1;                 // the taken terminal, or -1
volatile sig_atomic_t reset_fd = -1;                 // where a signal resets the colours, or -1
// The kind of read that waits: a program continued after a stop puts its
// settings back.
volatile sig_atomic_t read_mode_waiting = NO_READ_MODE;
// The wake-up of a read that waits: a handler writes a byte to this pipe (or
// -1) after raising one of the flags, so that a wait for a key ends and the
// window or the line is drawn again.
volatile sig_atomic_t wake_write_fd = -1;
volatile sig_atomic_t window_resized = 0;     // SIGWINCH came
volatile sig_atomic_t program_continued = 0;  // SIGCONT came

// The actions in force before ours, put back before a signal is raised again:
// the default, or a sanitizer's report of a crash.
struct sigaction previous_actions[NSIG];

// Putting the user's settings back must never fail the program: at this point
// there is nothing better to do than to carry on.
void restore_terminal() {
  if (saved_fd >= 0) (void)set_terminal(saved_fd, saved_settings);
}

// The same from a signal handler: at once, without waiting for the output.
void restore_terminal_now() {
  if (saved_fd >= 0) (void)tcsetattr(saved_fd, TCSANOW, &saved_settings);
}

// Writes what the descriptor takes at once and gives up on the rest: the
// descriptor is non-blocking for the length of the write.
void write_without_waiting(int fd, std::string_view bytes) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  const bool was_blocking = (flags & O_NONBLOCK) == 0;
  if (was_blocking) (void)fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  (void)!::write(fd, bytes.data(), bytes.size());
  if (was_blocking) (void)fcntl(fd, F_SETFL, flags);
}

// Restore the settings, reset the colours, then die of the same signal under
// the action it had before. After a hang-up there is no terminal to write to.
void on_fatal_signal(int signal_number) {
  const int saved_errno = errno;
  restore_terminal_now();
  if (reset_fd >= 0 && signal_number != SIGHUP) write_without_waiting(reset_fd, RESET_ATTRIBUTES);
  (void)sigaction(signal_number, &previous_actions[signal_number], nullptr);
  errno = saved_errno;
  // Blocked until this handler returns, then delivered: the program ends (or a
  // crash is reported) with the terminal as the user had it.
  (void)raise(signal_number);
}

void install_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes carry on by themselves.
  action.sa_flags = SA_RESTART;
  (void)sigaction(signal_number, &action, nullptr);
}

// Puts back the settings of a read that waits. The terminal's settings may
// have changed while the program was stopped: the shell takes the terminal
// back in its own settings.
void resume_read_mode() {
  const int mode = read_mode_waiting;
  if (mode != NO_READ_MODE && saved_fd >= 0) {
    (void)tcsetattr(saved_fd, TCSANOW, &read_mode_settings[mode]);
  }
}

void wake_waiting_read() {
  if (wake_write_fd >= 0) (void)!::write(wake_write_fd, "w", 1);  // a full pipe is awake enough
}

// Ctrl+Z or kill -TSTP: the user's settings and colours back, then stop as
// the default action would. When continued (or when the stop was discarded,
// as it is for a process group no shell controls) the read that waits gets
// its settings back and this handler is put back.
void on_stop_signal(int signal_number) {
  const int saved_errno = errno;
  restore_terminal_now();
  if (reset_fd >= 0) write_without_waiting(reset_fd, RESET_ATTRIBUTES);
  (void)signal(signal_number, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  (void)raise(signal_number);
  (void)sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stops here until continued
  install_handler(signal_number, on_stop_signal);
  resume_read_mode();
  errno = saved_errno;
}

// Continued after a stop (fg, kill -CONT): a read that still waits gets its
// settings back, or the keys would be echoed and held until Enter, and the
// window is painted again, over what the shell wrote while it was stopped.
void on_continue_signal(int) {
  const int saved_errno = errno;
  resume_read_mode();
  program_continued = 1;
  wake_waiting_read();
  errno = saved_errno;
}

// The window changed its size: the line editor draws its line again.
void on_window_change(int) {
  const int saved_errno = errno;
  window_resized = 1;
  wake_waiting_read();
  errno = saved_errno;
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
bool ignored_at_start(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void install_fatal_handler(int signal_number) {
  if (signal_number <= 0 || signal_number >= NSIG) return;
  if (sigaction(signal_number, nullptr, &previous_actions[signal_number]) != 0) return;
  if (previous_actions[signal_number].sa_handler == SIG_IGN) return;
  install_handler(signal_number, on_fatal_signal);
}

void install_restore_paths() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restore_terminal);
  for (int signal_number : FATAL_SIGNALS) install_fatal_handler(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    install_fatal_handler(signal_number);
  }
  if (!ignored_at_start(SIGTSTP)) install_handler(SIGTSTP, on_stop_signal);
  install_handler(SIGCONT, on_continue_signal);
}

}  // namespace

void take_terminal(int fd, const struct termios& user_settings) {
  saved_settings = user_settings;
  read_mode_settings[KEY_MODE] = key_mode_of(user_settings);
  read_mode_settings[EDIT_MODE] = edit_mode_of(user_settings);
  saved_fd = fd;
  install_restore_paths();
}

void release_terminal() {
  restore_terminal();
  saved_fd = -1;
}

void reset_attributes_on_signals(int fd) {
  reset_fd = fd;
  if (fd >= 0) install_restore_paths();
}

// The flag that lets a continued program put the settings back is raised
// before they are set and lowered before the user's settings go back, so
// that a signal in between can never leave them behind.
ReadModeGuard::ReadModeGuard(ReadMode mode) {
  const int index = mode == ReadMode::KEY ? KEY_MODE : EDIT_MODE;
  read_mode_waiting = index;
  (void)set_terminal(saved_fd, read_mode_settings[index]);
}

ReadModeGuard::~ReadModeGuard() {
  read_mode_waiting = NO_READ_MODE;
  (void)set_terminal(saved_fd, saved_settings);
}

// ---- The wake-up of a read that waits ------------------------------------------------

int open_wake_pipe() {
  install_handler(SIGWINCH, on_window_change);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  wake_write_fd = ends[1];
  return ends[0];
}

bool wait_for_typing_or_wake_up(int input_fd, int wake_fd) {
  // A pipe that could not be opened (-1) is passed over by poll.
  pollfd ready[2] = {{input_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  if (poll(ready, 2, -1) < 0) return false;  // a signal: the caller looks at the flags again
  if (ready[1].revents != 0) {
    char drained[64];
    while (::read(wake_fd, drained, sizeof drained) > 0) {
    }
  }
  return ready[0].revents != 0;  // typing, or the end of the input
}

void close_wake_pipe(int read_end) {
  (void)signal(SIGWINCH, SIG_DFL);
  const int write_end = wake_write_fd;
  wake_write_fd = -1;
  if (write_end >= 0) (void)::close(write_end);
  if (read_end >= 0) (void)::close(read_end);
}

bool take_window_resized() {
  if (window_resized == 0) return false;
  window_resized = 0;
  return true;
}

bool take_program_continued() {
  if (program_continued == 0) return false;
  program_continued = 0;
  return true;
}
