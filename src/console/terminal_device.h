#pragma once
// The POSIX terminal: standard input or standard output (or both) is a
// terminal. The one place that knows the terminal's control sequences: it
// clears and colours the window with them (only when the output is a
// terminal that understands them), and keeps a copy of the end of what the
// window shows so that a colour change can repaint it. It switches an input
// terminal to key mode for the length of each key read and puts the user's
// settings back afterwards, at the end, at exit, on every signal that ends
// the program and before a stop (Ctrl+Z); a key read continued after a stop
// gets key mode back.

#include <termios.h>

#include <string>
#include <string_view>

#include "console/byte_stream.h"
#include "console/descriptor_io.h"
#include "console/device.h"
#include "console/line_editor.h"

class TerminalDevice final : public ConsoleDevice {
 public:
  /// The terminal on `input_fd` and `output_fd`. Control sequences are
  /// written only with `sequences` set, colour sequences only with `colours`
  /// set as well: without, a colour change changes nothing and clearing
  /// leaves the terminal's own colours alone. When the input is a terminal, its
  /// settings are saved and come back after every key read, at the device's
  /// end, at exit, on every signal whose default ends the program, and on
  /// SIGTSTP before the program stops. With `line_editor` (and an input
  /// terminal, and sequences), word reads go through the line editor.
  TerminalDevice(int input_fd, int output_fd, bool sequences, bool colours, bool line_editor);
  /// Resets the attributes (when it colours), delivers what is pending and puts
  /// the terminal's settings back.
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  void clear() override;
  void clear_in_current_colours() override;
  /// The new pair takes the whole window at once: the window is erased in
  /// the new colours and what it showed is written again.
  void set_colours(int background, int foreground) override;
  /// In key mode on an input terminal: no echo, no line editing, Ctrl+C and
  /// the other signal and flow-control keys arrive as codes.
  KeyPress read_key() override;
  /// In the line editor (console/line_editor.h), or else in the terminal's
  /// own line mode: the user sees and corrects the line. In the editor,
  /// Ctrl+D on an empty line ends this read only (0): the next read waits for
  /// typing again, and key reads go on as before.
  size_t read_line(char* buffer, size_t capacity) override;
  void write(std::string_view bytes) override;

  /// How long the bytes of an escape sequence may take to follow an Escape
  /// on an input terminal before the Escape counts as a key of its own.
  static constexpr int ESCAPE_TIMEOUT_MS = 50;
  /// The copy of the window kept for a repaint holds at most this many bytes
  /// of what was written since the window was last blanked, and at least the
  /// last half of that: far more than a window shows, and no more however
  /// much is written.
  static constexpr size_t SCREEN_COPY_BYTES = size_t{64} * 1024;

 private:
  class RawModeGuard;
  void send_control(std::string_view sequence);
  void keep_screen_copy(std::string_view bytes);
  bool open_wake_pipe();
  bool edit_line();
  std::string_view row_text() const;
  void wait_for_typing(LineEdit& edit);

  int input_fd_;
  int output_fd_;
  bool sequences_;               // the output understands control sequences
  bool colours_;                 // ... and the program colours it
  bool input_terminal_ = false;  // the input is a terminal whose settings are saved
  bool line_editor_ = false;     // word reads go through the line editor
  termios saved_{};              // the user's settings, as found at start
  DescriptorIo io_;
  ByteStream stream_;
  std::string screen_;           // the end of what was written since the window was last blanked
                                 // (with sequences only), SCREEN_COPY_BYTES at most
  std::string colour_sequence_;  // the last colour sequence sent, empty for the defaults
  LineHistory history_;          // the lines typed in the editor during this run
  std::string edited_;           // the last line the editor took, with its line end
  size_t edited_pos_ = 0;        // how much of `edited_` line reads have handed out
  int wake_read_fd_ = -1;        // the editor's wake-up pipe (see the signal handlers)
  int wake_write_fd_ = -1;
};
