#pragma once
// The Windows console: standard input or standard output (or both) is a
// console. What the output does with the window and how keys and lines are
// read are chosen once at start-up (console/open_device_windows.cc): on a
// console output, clearing goes through the console API and "cls" and
// "color" run in the command interpreter; on a console input, key reads take
// the console's key events and line reads use its own line mode. A side that
// is a pipe or a file moves plain bytes (TextWindow, PipedKeys:
// console/device_parts.h).

#include <cstdint>
#include <memory>

#include "console/byte_stream.h"
#include "console/device.h"
#include "console/device_parts.h"
#include "console/handle_io.h"
#include "console/windows_keys.h"

struct _KEY_EVENT_RECORD;  // KEY_EVENT_RECORD of windows.h

/// A key event of the console as code_of_console_key takes it, its
/// character in the console's input code page.
ConsoleKeyEvent console_key_event(const _KEY_EVENT_RECORD& record);

/// A console output whose colours are not wanted (NO_COLOR): clearing
/// blanks it in its start-up colours, "cls" runs, "color" changes nothing.
class UncolouredConsoleWindow : public Window {
 public:
  /// Saves the start-up colours of the console screen buffer `output`.
  explicit UncolouredConsoleWindow(void* output);
  void clear(ByteStream& stream) override;
  void clear_in_current_colours(ByteStream& stream) override;
  void set_colours(ByteStream&, int, int) override {}
  void write(ByteStream& stream, std::string_view bytes) override { stream.write(bytes); }
  void finish(ByteStream&) override {}

 protected:
  /// Runs the command interpreter's own command; its result is ignored.
  static void run_shell_command(ByteStream& stream, const char* command);

 private:
  void* output_;                   // HANDLE
  uint16_t start_attributes_ = 0;  // the colours at start-up
};

/// A console output that "color" colours as a whole.
class ColouredConsoleWindow final : public UncolouredConsoleWindow {
 public:
  using UncolouredConsoleWindow::UncolouredConsoleWindow;
  void set_colours(ByteStream& stream, int background, int foreground) override;
};

/// A console input: key events, without echo and line input for the length
/// of a key read, and lines in its own line mode, read as Unicode and handed
/// on in UTF-8. Ctrl+C ends the program at either, as the console's own
/// handler does. The input mode found at start comes back at the end, and
/// before that handler ends the program.
class ConsoleKeys final : public Keyboard {
 public:
  explicit ConsoleKeys(void* input);
  ~ConsoleKeys() override;
  ConsoleKeys(const ConsoleKeys&) = delete;
  ConsoleKeys& operator=(const ConsoleKeys&) = delete;

  KeyPress read_key(ByteStream& stream) override;
  size_t read_line(ByteStream& stream, char* buffer, size_t capacity) override;

 private:
  void* input_;                   // HANDLE
  unsigned long input_mode_ = 0;  // the console input mode at start-up
  bool input_ended_ = false;      // the console input is gone: sticky
};

class WindowsConsoleDevice final : public ConsoleDevice {
 public:
  /// `io` moves the bytes of both standard handles.
  WindowsConsoleDevice(const HandleIo& io, std::unique_ptr<Window> window,
                       std::unique_ptr<Keyboard> keyboard);
  ~WindowsConsoleDevice() override;
  WindowsConsoleDevice(const WindowsConsoleDevice&) = delete;
  WindowsConsoleDevice& operator=(const WindowsConsoleDevice&) = delete;

  void clear() override { window_->clear(stream_); }
  void clear_in_current_colours() override { window_->clear_in_current_colours(stream_); }
  void set_colours(int background, int foreground) override {
    window_->set_colours(stream_, background, foreground);
  }
  KeyPress read_key() override;
  size_t read_line(char* buffer, size_t capacity) override {
    return keyboard_->read_line(stream_, buffer, capacity);
  }
  void write(std::string_view bytes) override { window_->write(stream_, bytes); }

 private:
  HandleIo io_;
  ByteStream stream_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Keyboard> keyboard_;
};
