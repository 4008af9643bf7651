// The console device on POSIX, chosen once at start-up: the terminal device
// when standard input or standard output is a terminal, the plain stream
// when both are pipes or files.

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "console/descriptor_io.h"
#include "console/device.h"
#include "console/stream_device.h"
#include "console/terminal_device.h"

namespace {

// Control sequences go only to a terminal that understands them.
bool output_takes_sequences() {
  if (!isatty(STDOUT_FILENO)) return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

// The NO_COLOR convention (no-color.org): set and not empty, no colours.
bool colours_wanted() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || *no_color == '\0';
}

}  // namespace

std::unique_ptr<ConsoleDevice> open_console_device() {
  // A reader that goes away must not kill the program: the write simply fails.
  ::signal(SIGPIPE, SIG_IGN);
  if (isatty(STDIN_FILENO) || isatty(STDOUT_FILENO)) {
    return std::make_unique<TerminalDevice>(STDIN_FILENO, STDOUT_FILENO, output_takes_sequences(),
                                            colours_wanted());
  }
  // The standard descriptors live as long as the program.
  static DescriptorIo standard_io(STDIN_FILENO, STDOUT_FILENO);
  return std::make_unique<StreamDevice>(standard_io);
}
