#include "console/terminal_device.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

// Set at start-up by the device, read by the exit and signal paths.
struct termios saved_settings;
volatile sig_atomic_t saved_fd = -1;  // the terminal whose settings are saved, or -1
volatile sig_atomic_t reset_fd = -1;  // where a signal resets the colours, or -1

// Putting the user's settings back must never fail the program: at this point
// there is nothing better to do than to carry on.
void restore_terminal() {
  if (saved_fd >= 0) (void)set_terminal(saved_fd, saved_settings);
}

// Only async-signal-safe work here: restore the settings, reset the colours,
// then die of the same signal with its default action. After a hang-up there
// is no terminal to write to.
void on_fatal_signal(int signal_number) {
  const int saved_errno = errno;
  restore_terminal();
  if (reset_fd >= 0 && signal_number != SIGHUP) {
    (void)!::write(reset_fd, RESET_ATTRIBUTES.data(), RESET_ATTRIBUTES.size());
  }
  errno = saved_errno;
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void install_restore_paths() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restore_terminal);
  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

}  // namespace

// Key mode for the length of one key read, on an input terminal only.
class TerminalDevice::KeyMode {
 public:
  explicit KeyMode(const TerminalDevice& device) : device_(device) {
    if (device_.input_terminal_) (void)set_terminal(device_.input_fd_, device_.key_mode_);
  }
  ~KeyMode() {
    if (device_.input_terminal_) (void)set_terminal(device_.input_fd_, device_.saved_);
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  const TerminalDevice& device_;
};

TerminalDevice::TerminalDevice(int input_fd, int output_fd, bool sequences)
    : input_fd_(input_fd), sequences_(sequences), io_(input_fd, output_fd), stream_(io_) {
  input_terminal_ = isatty(input_fd) && tcgetattr(input_fd, &saved_) == 0;
  if (input_terminal_) {
    key_mode_ = key_mode_of(saved_);
    saved_settings = saved_;
    saved_fd = input_fd;
  }
  if (sequences_) reset_fd = output_fd;
  if (input_terminal_ || sequences_) install_restore_paths();
}

TerminalDevice::~TerminalDevice() {
  // The shell's later output comes in its own colours, on a line of its own.
  if (sequences_) stream_.write(std::string(RESET_ATTRIBUTES) + "\n");
  stream_.flush();
  reset_fd = -1;
  if (input_terminal_) {
    (void)set_terminal(input_fd_, saved_);
    saved_fd = -1;
  }
}

void TerminalDevice::send_control(std::string_view sequence) {
  stream_.write(sequence);
  stream_.flush();
}

void TerminalDevice::clear() {
  screen_.clear();
  if (sequences_) send_control(std::string(RESET_ATTRIBUTES) + std::string(ERASE_WINDOW));
}

void TerminalDevice::clear_in_current_colours() {
  screen_.clear();
  if (sequences_) send_control(ERASE_WINDOW);
}

void TerminalDevice::set_colours(int background, int foreground) {
  if (!sequences_) return;
  send_control(colour_sequence(background, foreground) + std::string(ERASE_WINDOW) + screen_);
}

KeyPress TerminalDevice::read_key() {
  stream_.flush();
  if (stream_.console_gone()) return {KeyPress::Kind::ENDED, 0};
  const KeyMode mode(*this);
  return stream_.read_key(input_terminal_ ? ESCAPE_TIMEOUT_MS : ByteIo::NO_TIMEOUT);
}

size_t TerminalDevice::read_line(char* buffer, size_t capacity) {
  stream_.flush();
  return stream_.read_line(buffer, capacity);
}

void TerminalDevice::write(std::string_view bytes) {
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
  while (stray < screen_.size() && (static_cast<unsigned char>(screen_[stray]) & 0xC0) == 0x80) {
    ++stray;
  }
  screen_.erase(0, stray);
}
