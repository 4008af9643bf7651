/*
 * Runs the POSIX terminal device: each device call flushes or writes through one byte stream,
 * handing output to the chosen window and reads to the chosen keyboard. TerminalKeys takes the
 * terminal and opens the wake pipe when built, and gives both back when destroyed; EditingKeys
 * gives its line editor that pipe.
 */
#include "console/terminal_device.h"

#include "console/keys.h"
#include "console/terminal_restore.h"

// ---- Keyboards ----------------------------------------------------------------------

TerminalKeys::TerminalKeys(int input_fd, const struct termios& user_settings,
                           SequenceWindow* window)
    : input_fd_(input_fd), window_(window) {
  take_terminal(input_fd, user_settings);
  wake_fd_ = open_wake_pipe();
}

TerminalKeys::~TerminalKeys() {
  close_wake_pipe(wake_fd_);
  release_terminal();
}

KeyPress TerminalKeys::read_key(ByteStream& stream) {
  // Key mode lasts only for this read: the user's settings return when the guard goes, and a
  // continue during the wait puts key mode back.
  const ReadModeGuard mode(ReadMode::KEY);
  wait_for_key(stream);
  return stream.read_key(TERMINAL_ESCAPE_TIMEOUT_MS);
}

// Waits until a key can be read without waiting. A program continued after a
// stop, now or since the last read, paints the window again: the shell wrote
// over it meanwhile.
void TerminalKeys::wait_for_key(ByteStream& stream) {
  for (;;) {
    if (take_program_continued() && window_ != nullptr) window_->repaint(stream);
    if (stream.input_buffered() || stream.input_ended() || stream.console_gone()) return;
    // False after a wake-up or a signal: the loop looks at the continue flag again before waiting.
    if (wait_for_typing_or_wake_up(input_fd_, wake_fd_)) return;
  }
}

size_t TerminalKeys::read_line(ByteStream& stream, char* buffer, size_t capacity) {
  // Pending output, such as a prompt, reaches the terminal before its line mode waits.
  stream.flush();
  return stream.read_line(buffer, capacity);
}

EditingKeys::EditingKeys(int input_fd, const struct termios& user_settings, int output_fd,
                         SequenceWindow& window)
    : TerminalKeys(input_fd, user_settings, &window),
      editor_(input_fd, output_fd, window, wake_fd()) {}

size_t EditingKeys::read_line(ByteStream& stream, char* buffer, size_t capacity) {
  return editor_.read_line(stream, buffer, capacity);
}

// ---- The device ---------------------------------------------------------------------

TerminalDevice::TerminalDevice(int input_fd, int output_fd, std::unique_ptr<Window> window,
                               std::unique_ptr<Keyboard> keyboard)
    : io_(input_fd, output_fd),
      stream_(io_),
      window_(std::move(window)),
      keyboard_(std::move(keyboard)) {}

TerminalDevice::~TerminalDevice() {
  window_->finish(stream_);
  stream_.flush();
}

KeyPress TerminalDevice::read_key() {
  stream_.flush();
  // Once the console is gone, every key read is the end, without asking the keyboard.
  if (stream_.console_gone()) return {KeyPress::Kind::ENDED, 0};
  return keyboard_->read_key(stream_);
}
