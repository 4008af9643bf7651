#include "console/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "text/utf8.h"

// Control sequences written to the terminal (xterm / ECMA-48):
//   ESC [ 0 m          reset the text attributes to the terminal's defaults
//   ESC [ 2 J          erase the whole window in the current background colour
//   ESC [ H            cursor to the top-left corner
//   ESC [ bg ; fg m    colours: 30-37 / 40-47 normal, 90-97 / 100-107 bright

namespace {

constexpr std::string_view RESET_ATTRIBUTES = "\x1b[0m";
constexpr std::string_view ERASE_WINDOW = "\x1b[2J\x1b[H";

// The ECMA-48 colour number of each console palette entry: the palette counts
// blue, green, red as bits 0, 1, 2 and bright as bit 3, ANSI red, green, blue.
constexpr int ANSI_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string colour_sequence(int background, int foreground) {
  const int bg = (background & 8 ? 100 : 40) + ANSI_COLOUR[background & 7];
  const int fg = (foreground & 8 ? 90 : 30) + ANSI_COLOUR[foreground & 7];
  return "\x1b[" + std::to_string(bg) + ";" + std::to_string(fg) + "m";
}

struct termios key_mode_of(const struct termios& user_settings) {
  struct termios settings = user_settings;
  // Input: no flow control (Ctrl+S, Ctrl+Q reach us), Enter arrives as 13
  // (no CR to NL), no NL or CR translation, no break signal, 8-bit bytes.
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP | INPCK);
  // Local: no echo, no line editing, no signal keys (Ctrl+C arrives as 3),
  // no Ctrl+V literal-next processing.
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  // A read returns as soon as one byte is there; timing is done with poll.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  // Output processing (NL to CR NL) stays on: the screens write "\n".
  return settings;
}

int set_terminal(int fd, const struct termios& settings) {
  int result;
  do {
    result = tcsetattr(fd, TCSADRAIN, &settings);
  } while (result != 0 && errno == EINTR);
  return result;
}

// ---- The exit and signal paths ------------------------------------------------
//
// The handlers do only async-signal-safe work (tcsetattr, fcntl, write,
// sigaction, sigprocmask, raise), and none of it can block: settings change
// at once (TCSANOW) rather than after the output drains, and the colour reset
// is written without waiting, so that a terminal whose output is stalled
// cannot keep the program alive past a signal that ends it.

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

// The settings a read needs while it waits, by kind of read.
enum RawMode : int {
  NO_RAW_MODE,  // no read waits: the user's settings are in force
  KEY_MODE,     // a key read
  EDIT_MODE,    // a word read in the line editor
  RAW_MODE_COUNT,
};

// Set at start-up by the device, read by the exit and signal paths.
struct termios saved_settings;                     // the user's settings
struct termios raw_mode_settings[RAW_MODE_COUNT];  // ready for each kind of read
volatile sig_atomic_t saved_fd = -1;               // the terminal whose settings are saved, or -1
volatile sig_atomic_t reset_fd = -1;               // where a signal resets the colours, or -1
// The kind of read that waits: a program continued after a stop puts its
// settings back.
volatile sig_atomic_t raw_mode_waiting = NO_RAW_MODE;
// The line editor's wake-up: a handler writes a byte to this pipe (or -1)
// after raising one of the flags, so that a wait for a key ends and the line
// is drawn again.
volatile sig_atomic_t wake_fd = -1;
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
void resume_raw_mode() {
  const int mode = raw_mode_waiting;
  if (mode != NO_RAW_MODE && saved_fd >= 0) {
    (void)tcsetattr(saved_fd, TCSANOW, &raw_mode_settings[mode]);
  }
}

void wake_line_editor() {
  if (wake_fd >= 0) (void)!::write(wake_fd, "w", 1);  // a full pipe is awake enough
}

// Ctrl+Z or kill -TSTP: the user's settings and colours back, then stop as
// the default action would. When continued (or when the stop was discarded,
// as it is for a process group no shell controls) the key read that waits
// gets key mode back and this handler is put back.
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
  resume_raw_mode();
  errno = saved_errno;
}

// Continued after a stop (fg, kill -CONT): a read that still waits gets its
// settings back, or the keys would be echoed and held until Enter, and the
// line editor draws its line again.
void on_continue_signal(int) {
  const int saved_errno = errno;
  resume_raw_mode();
  program_continued = 1;
  wake_line_editor();
  errno = saved_errno;
}

// The window changed its size: the line editor draws its line again.
void on_window_change(int) {
  const int saved_errno = errno;
  window_resized = 1;
  wake_line_editor();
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

// The line editor's settings: those of key mode, but the signal keys keep
// their meaning (Ctrl+C ends the program and Ctrl+Z stops it, as in the
// terminal's own line mode), and so does the user's flow control.
struct termios edit_mode_of(const struct termios& user_settings) {
  struct termios settings = key_mode_of(user_settings);
  settings.c_lflag |= user_settings.c_lflag & ISIG;
  settings.c_iflag |= user_settings.c_iflag & (IXON | IXOFF);
  return settings;
}

// The width of the window on `fd`; 80 when it cannot be read.
size_t window_columns(int fd) {
  struct winsize size {};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

// The settings of one read (key mode or the line editor's) for its length,
// on an input terminal only. The flag that lets a continued program put them
// back is raised before they are set and lowered before the user's settings
// go back, so that a signal in between can never leave them behind.
class TerminalDevice::RawModeGuard {
 public:
  RawModeGuard(const TerminalDevice& device, int mode) : device_(device) {
    if (!device_.input_terminal_) return;
    raw_mode_waiting = mode;
    (void)set_terminal(device_.input_fd_, raw_mode_settings[mode]);
  }
  ~RawModeGuard() {
    if (!device_.input_terminal_) return;
    raw_mode_waiting = NO_RAW_MODE;
    (void)set_terminal(device_.input_fd_, device_.saved_);
  }
  RawModeGuard(const RawModeGuard&) = delete;
  RawModeGuard& operator=(const RawModeGuard&) = delete;

 private:
  const TerminalDevice& device_;
};

TerminalDevice::TerminalDevice(int input_fd, int output_fd, bool sequences, bool colours,
                               bool line_editor)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      sequences_(sequences),
      colours_(sequences && colours),
      io_(input_fd, output_fd),
      stream_(io_) {
  input_terminal_ = isatty(input_fd) && tcgetattr(input_fd, &saved_) == 0;
  if (input_terminal_) {
    saved_settings = saved_;
    raw_mode_settings[KEY_MODE] = key_mode_of(saved_);
    raw_mode_settings[EDIT_MODE] = edit_mode_of(saved_);
    saved_fd = input_fd;
  }
  if (colours_) reset_fd = output_fd;
  if (input_terminal_ || sequences_) install_restore_paths();
  // The editor draws with control sequences and reads in its own mode.
  line_editor_ = line_editor && input_terminal_ && sequences_ && open_wake_pipe();
  if (line_editor_) install_handler(SIGWINCH, on_window_change);
}

TerminalDevice::~TerminalDevice() {
  // The shell's later output comes in its own colours, on a line of its own.
  if (colours_) stream_.write(RESET_ATTRIBUTES);
  if (sequences_) stream_.write("\n");
  stream_.flush();
  reset_fd = -1;
  if (input_terminal_) {
    (void)set_terminal(input_fd_, saved_);
    saved_fd = -1;
  }
  if (line_editor_) {
    (void)signal(SIGWINCH, SIG_DFL);
    wake_fd = -1;
    (void)::close(wake_read_fd_);
    (void)::close(wake_write_fd_);
  }
}

bool TerminalDevice::open_wake_pipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  wake_read_fd_ = ends[0];
  wake_write_fd_ = ends[1];
  wake_fd = wake_write_fd_;
  return true;
}

void TerminalDevice::send_control(std::string_view sequence) {
  stream_.write(sequence);
  stream_.flush();
}

void TerminalDevice::clear() {
  screen_.clear();
  colour_sequence_.clear();
  // Without colours the terminal's own are still in force: nothing to reset.
  if (colours_) stream_.write(RESET_ATTRIBUTES);
  if (sequences_) send_control(ERASE_WINDOW);
}

void TerminalDevice::clear_in_current_colours() {
  screen_.clear();
  if (sequences_) send_control(ERASE_WINDOW);
}

void TerminalDevice::set_colours(int background, int foreground) {
  if (!colours_) return;
  colour_sequence_ = colour_sequence(background, foreground);
  send_control(colour_sequence_ + std::string(ERASE_WINDOW) + screen_);
}

KeyPress TerminalDevice::read_key() {
  stream_.flush();
  if (stream_.console_gone()) return {KeyPress::Kind::ENDED, 0};
  const RawModeGuard mode(*this, KEY_MODE);
  return stream_.read_key(input_terminal_ ? ESCAPE_TIMEOUT_MS : ByteIo::NO_TIMEOUT);
}

size_t TerminalDevice::read_line(char* buffer, size_t capacity) {
  if (!line_editor_) {
    stream_.flush();
    return stream_.read_line(buffer, capacity);
  }
  if (edited_pos_ == edited_.size()) {
    edited_.clear();
    edited_pos_ = 0;
    if (!edit_line()) return 0;
  }
  const size_t count = std::min(capacity, edited_.size() - edited_pos_);
  edited_.copy(buffer, count, edited_pos_);
  edited_pos_ += count;
  return count;
}

// ---- The line editor ------------------------------------------------------------

bool TerminalDevice::edit_line() {
  // The editor's settings before the prompt shows, so that nothing typed in
  // answer is echoed by the terminal as well.
  const RawModeGuard mode(*this, EDIT_MODE);
  stream_.flush();
  window_resized = 0;
  program_continued = 0;
  LineEdit edit = start_line_edit(row_text(), window_columns(output_fd_), history_);
  std::string out;
  for (;;) {
    wait_for_typing(edit);
    std::string_view bytes;
    const KeyPress key = stream_.read_key(ESCAPE_TIMEOUT_MS, bytes);
    if (key.kind == KeyPress::Kind::ENDED) return false;
    out.clear();
    const EditOutcome outcome = apply_edit(edit, history_, edit_action_of(key, bytes), bytes, out);
    if (!out.empty()) send_control(out);
    if (outcome == EditOutcome::ENDED) return false;
    if (outcome == EditOutcome::ACCEPTED) {
      edited_ = edit.text + "\n";
      keep_screen_copy(edited_);  // the line is on the window now, and a new row begun
      return true;
    }
  }
}

// What the window's last row shows: the prompt the line is typed after.
std::string_view TerminalDevice::row_text() const {
  const size_t line_end = screen_.rfind('\n');
  return std::string_view(screen_).substr(line_end == std::string::npos ? 0 : line_end + 1);
}

// Waits until a key can be read without waiting, drawing the line again
// after a resize (in place, at the new width) or after the program was
// stopped and continued (from where the shell left the cursor, in the
// screen's colours).
void TerminalDevice::wait_for_typing(LineEdit& edit) {
  std::string out;
  for (;;) {
    out.clear();
    if (program_continued) {
      program_continued = 0;
      edit.columns = window_columns(output_fd_);
      out += colour_sequence_;
      redraw_line(edit, false, out);
    }
    if (window_resized) {
      window_resized = 0;
      edit.columns = window_columns(output_fd_);
      redraw_line(edit, true, out);
    }
    if (!out.empty()) send_control(out);
    if (stream_.input_buffered()) return;
    pollfd ready[2] = {{input_fd_, POLLIN, 0}, {wake_read_fd_, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) continue;  // a signal: look at the flags again
    if (ready[1].revents != 0) {
      char drained[64];
      while (::read(wake_read_fd_, drained, sizeof drained) > 0) {
      }
    }
    if (ready[0].revents != 0) return;  // typing, or the end of the input
  }
}

void TerminalDevice::write(std::string_view bytes) {
  // The copy serves the repaint after a colour change and tells the line
  // editor what its row shows before the line: kept whenever sequences are.
  if (sequences_) keep_screen_copy(bytes);
  stream_.write(bytes);
}

// Past SCREEN_COPY_BYTES the front of the copy goes, down to the last half:
// trimmed in bulk, so that a long text written a byte at a time costs a
// constant time per byte.
void TerminalDevice::keep_screen_copy(std::string_view bytes) {
  constexpr size_t KEPT_BYTES = SCREEN_COPY_BYTES / 2;
  if (screen_.size() + bytes.size() <= SCREEN_COPY_BYTES) {
    screen_.append(bytes);
    return;
  }
  if (bytes.size() >= KEPT_BYTES) {
    screen_.assign(bytes.substr(bytes.size() - KEPT_BYTES));
  } else {
    screen_.erase(0, screen_.size() + bytes.size() - KEPT_BYTES);
    screen_.append(bytes);
  }
  // Start on a whole character: the bytes that continue a UTF-8 character
  // cut at the front would show as stray marks.
  size_t stray = 0;
  while (stray < screen_.size() &&
         is_utf8_continuation(static_cast<unsigned char>(screen_[stray]))) {
    ++stray;
  }
  screen_.erase(0, stray);
}
