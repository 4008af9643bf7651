// The console device on Windows, chosen once at start-up: the console device
// when standard input or standard output is a console, the plain stream when
// both are pipes or files.

#include <windows.h>

#include <cstdlib>

#include "console/device.h"
#include "console/handle_io.h"
#include "console/stream_device.h"
#include "console/windows_device.h"

namespace {

// The NO_COLOR convention (no-color.org): set and not empty, no colours.
bool colours_wanted() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || *no_color == '\0';
}

}  // namespace

std::unique_ptr<ConsoleDevice> open_console_device() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  const bool input_console = GetConsoleMode(input, &mode) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  const bool output_console =
      GetConsoleMode(output, &mode) != 0 && GetConsoleScreenBufferInfo(output, &info) != 0;
  if (input_console || output_console) {
    return std::make_unique<WindowsConsoleDevice>(input, output, input_console, output_console,
                                                  colours_wanted());
  }
  // The standard handles live as long as the program.
  static HandleIo standard_io(input, output, false);
  return std::make_unique<StreamDevice>(standard_io);
}
