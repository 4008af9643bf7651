// The console device on Windows, chosen once at start-up: the console device
// when standard input or standard output is a console, with what each side
// runs, the plain stream when both are pipes or files.

#include <windows.h>

#include "console/colours.h"
#include "console/device.h"
#include "console/handle_io.h"
#include "console/stream_device.h"
#include "console/windows_device.h"

std::unique_ptr<ConsoleDevice> open_console_device() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  const bool input_console = GetConsoleMode(input, &mode) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  const bool output_console =
      GetConsoleMode(output, &mode) != 0 && GetConsoleScreenBufferInfo(output, &info) != 0;
  if (!input_console && !output_console) {
    // The standard handles live as long as the program.
    static HandleIo standard_io(input, output);
    return std::make_unique<StreamDevice>(standard_io);
  }

  std::unique_ptr<Window> window;
  if (!output_console) {
    window = std::make_unique<TextWindow>();
  } else if (colours_wanted()) {
    window = std::make_unique<ColouredConsoleWindow>(output);
  } else {
    window = std::make_unique<UncolouredConsoleWindow>(output);
  }
  std::unique_ptr<Keyboard> keys;
  if (input_console) {
    keys = std::make_unique<ConsoleKeys>(input);
  } else {
    keys = std::make_unique<PipedKeys>();
  }
  const HandleIo io(input, output,
                    input_console ? HandleIo::Input::CONSOLE : HandleIo::Input::BYTES);
  return std::make_unique<WindowsConsoleDevice>(io, std::move(window), std::move(keys));
}

std::unique_ptr<ConsoleDevice> open_prompt_device() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleMode(input, &mode) == 0 || GetConsoleMode(output, &mode) == 0 ||
      GetConsoleScreenBufferInfo(output, &info) == 0) {
    return nullptr;
  }
  // The console's own line mode edits the line and keeps its history.
  const HandleIo io(input, output, HandleIo::Input::CONSOLE);
  return std::make_unique<WindowsConsoleDevice>(
      io, std::make_unique<UncolouredConsoleWindow>(output), std::make_unique<ConsoleKeys>(input));
}
