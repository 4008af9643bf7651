#pragma once
// The device under the console: what the console needs of the window, the
// keyboard and the screen, whatever realises them. One device per platform,
// chosen once at start-up by open_console_device() with all it runs:
//   - POSIX, standard input or output a terminal: TerminalDevice
//     (console/terminal_device.h), with a window that takes control
//     sequences (coloured or not) or none (TERM=dumb), and a keyboard;
//   - Windows, standard input or output a console: WindowsConsoleDevice
//     (console/windows_device.h);
//   - either platform, pipes or files on both sides: StreamDevice
//     (console/stream_device.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

/// One key press as a device reports it, already decoded.
struct KeyPress {
  enum class Kind {
    CHARACTER,  // a key with a character: `code` is its code (1 to 255)
    EXTENDED,   // a key without one: `code` is its PC extended code
    ENDED,      // the input has ended: no key will come
  };
  Kind kind;
  uint8_t code;
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  /// Blanks the whole window in the colours it had at start-up and puts the
  /// cursor at the top-left corner.
  virtual void clear() = 0;
  /// Blanks the whole window in the colours in force, cursor top-left (the
  /// shell's "cls").
  virtual void clear_in_current_colours() = 0;
  /// Colours the whole window at once, what it shows and what comes after:
  /// palette entries 0 to 15 (the shell's "color XY").
  virtual void set_colours(int background, int foreground) = 0;

  /// Waits for one key press and returns it, without echo and without
  /// waiting for Enter.
  virtual KeyPress read_key() = 0;
  /// Reads typed bytes in line mode into `buffer` (`capacity` >= 1 bytes):
  /// at most `capacity`, and never past the first line end, which is
  /// included. A longer line comes in several reads. 0: no line for this
  /// read. Either the input has ended (every later read says so again, and
  /// key reads end too), or, on a terminal, the user ended this read alone
  /// (Ctrl+D on an empty line): the next read waits for typing again.
  virtual size_t read_line(char* buffer, size_t capacity) = 0;

  /// Writes bytes to the screen. They may be held back for a while, but
  /// they reach the screen before the next read waits, before the next
  /// window operation and at the device's end.
  virtual void write(std::string_view bytes) = 0;
};

/// The device for the program's standard input and output on this platform.
std::unique_ptr<ConsoleDevice> open_console_device();

/// The device for a command's prompt (console/line_prompt.h), when standard
/// input and standard output are both terminals (consoles on Windows);
/// nullptr otherwise. It clears and colours nothing: on a POSIX terminal
/// that takes control sequences the lines are typed in the line editor,
/// with TERM=dumb in the terminal's own line mode, in the Windows console
/// in the console's own line mode with its history.
std::unique_ptr<ConsoleDevice> open_prompt_device();
