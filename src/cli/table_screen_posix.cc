// The table's picture and explorer on a POSIX terminal.
//
// Control sequences written (xterm / ECMA-48):
//   ESC [ 0 m        reset the text attributes to the terminal's defaults
//   ESC [ 2 J        erase the whole window
//   ESC [ r ; c H    cursor to row r, column c (from 1)
//   ESC [ K          erase from the cursor to the end of its row
//   CR LF            the start of the next row, the window scrolled at its bottom
//   ESC [ ... m      a span's colour and reverse video (cli/periodic_table.h)

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string_view>

#include "cli/table_screen.h"
#include "console/byte_stream.h"
#include "console/colours.h"
#include "console/descriptor_io.h"
#include "console/keys.h"
#include "console/terminal_restore.h"

namespace {

bool is_terminal(int fd) { return isatty(fd) == 1; }

PictureInk terminal_ink() { return colours_wanted() ? PictureInk::COLOUR : PictureInk::NO_COLOUR; }

int64_t steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// The terminal of standard input and output. Key mode (no echo, no line
/// editing) lasts the whole session, not one key read: keys typed while a
/// move is drawn, as a held arrow key sends them, must not be echoed onto
/// the picture by the terminal.
class TerminalExplorerScreen final : public ExplorerScreen {
 public:
  explicit TerminalExplorerScreen(const struct termios& user_settings)
      : io_(STDIN_FILENO, STDOUT_FILENO), stream_(io_), ink_(terminal_ink()) {
    take_terminal(STDIN_FILENO, user_settings);
    reset_attributes_on_signals(STDOUT_FILENO);
    wake_fd_ = open_wake_pipe();
    key_mode_ = std::make_unique<ReadModeGuard>(ReadMode::KEY);
  }

  ~TerminalExplorerScreen() override {
    stream_.write(RESET_ATTRIBUTES);
    stream_.flush();
    key_mode_.reset();
    close_wake_pipe(wake_fd_);
    reset_attributes_on_signals(-1);
    release_terminal();
  }

  TerminalExplorerScreen(const TerminalExplorerScreen&) = delete;
  TerminalExplorerScreen& operator=(const TerminalExplorerScreen&) = delete;

  void erase_window() override { stream_.write("\x1b[0m\x1b[2J\x1b[H"); }

  void move_to(int32_t row, int32_t column) override {
    stream_.write("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
  }

  void write_text(std::string_view text) override { stream_.write(text); }

  void write_span(const PictureRow& row, const PictureSpan& span) override {
    std::string out;
    render_picture_span(out, row, span, ink_);
    stream_.write(out);
  }

  void erase_line_end() override { stream_.write("\x1b[K"); }

  void next_line() override { stream_.write("\r\n"); }

  ScreenSize size() override {
    struct winsize window {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0) return {0, 0};
    return {window.ws_col, window.ws_row};
  }

  ScreenEvent next_event() override {
    stream_.flush();
    for (;;) {
      if (stream_.console_gone()) return {ScreenEvent::Kind::ENDED, {}, 0};
      if (take_program_continued()) return {ScreenEvent::Kind::REPAINT, {}, 0};
      if (take_window_resized()) return {ScreenEvent::Kind::RESIZED, {}, 0};
      if (stream_.input_buffered() || stream_.input_ended()) break;
      if (wait_for_typing_or_wake_up(STDIN_FILENO, wake_fd_)) break;
    }
    const KeyPress key = stream_.read_key(TERMINAL_ESCAPE_TIMEOUT_MS);
    if (key.kind == KeyPress::Kind::ENDED) return {ScreenEvent::Kind::ENDED, key, 0};
    return {ScreenEvent::Kind::KEY, key, steady_ms()};
  }

 private:
  DescriptorIo io_;
  ByteStream stream_;
  PictureInk ink_;
  int wake_fd_ = -1;
  std::unique_ptr<ReadModeGuard> key_mode_;
};

}  // namespace

WriteResult print_table_picture(const TablePicture& picture) {
  const bool sequences = is_terminal(STDOUT_FILENO) && term_takes_sequences();
  std::string out;
  render_table_picture(out, picture, sequences ? terminal_ink() : PictureInk::PLAIN);
  return write_all(STDOUT_FILENO, out);
}

std::string explorer_unavailable_reason() {
  if (!is_terminal(STDIN_FILENO) || !is_terminal(STDOUT_FILENO)) {
    return "a terminal: standard input and output are not both one";
  }
  if (!term_takes_sequences()) return "a terminal that takes control sequences, and TERM is dumb";
  return "";
}

std::unique_ptr<ExplorerScreen> open_explorer_screen() {
  struct termios user_settings {};
  if (tcgetattr(STDIN_FILENO, &user_settings) != 0) return nullptr;
  return std::make_unique<TerminalExplorerScreen>(user_settings);
}
