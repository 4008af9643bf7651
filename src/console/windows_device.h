#pragma once
// The Windows console: standard input or standard output (or both) is a
// console. On a console output, clearing goes through the console API and
// "cls" and "color" run in the command interpreter; on a console input, key
// reads take the console's key events and line reads use its own line mode.
// A side that is a pipe or a file moves plain bytes, as the stream device
// does.

#include <cstdint>

#include "console/byte_stream.h"
#include "console/device.h"
#include "console/handle_io.h"

class WindowsConsoleDevice final : public ConsoleDevice {
 public:
  /// Saves the start-up colours of a console output and the input mode of a
  /// console input; the input mode comes back at the device's end. Without
  /// `colours`, no "color" runs: a colour change changes nothing.
  WindowsConsoleDevice(void* input, void* output, bool input_console, bool output_console,
                       bool colours);
  ~WindowsConsoleDevice() override;
  WindowsConsoleDevice(const WindowsConsoleDevice&) = delete;
  WindowsConsoleDevice& operator=(const WindowsConsoleDevice&) = delete;

  void clear() override;
  void clear_in_current_colours() override;
  void set_colours(int background, int foreground) override;
  /// Key events, with the console's own processing off: Ctrl+C is the key 3.
  KeyPress read_key() override;
  size_t read_line(char* buffer, size_t capacity) override;
  void write(std::string_view bytes) override;

 private:
  KeyPress read_key_event();
  void run_shell_command(const char* command);

  void* input_;   // HANDLE
  void* output_;  // HANDLE
  bool input_console_;
  bool output_console_;
  bool colours_;                   // "color" runs (NO_COLOR unset or empty)
  unsigned long input_mode_ = 0;   // the console input mode at start-up
  uint16_t start_attributes_ = 0;  // the colours at start-up
  bool input_ended_ = false;       // the console input is gone: sticky
  HandleIo io_;
  ByteStream stream_;
};
