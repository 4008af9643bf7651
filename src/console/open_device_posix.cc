// The console device on POSIX, chosen once at start-up: the terminal device
// when standard input or standard output is a terminal, the plain stream
// when both are pipes or files.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

// The line editor draws on the window and reads its own keys: both ends must
// be terminals, and TERM must name one that is not dumb.
bool line_editor_wanted() {
  const char* term = std::getenv("TERM");
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && term != nullptr && *term != '\0' &&
         std::strcmp(term, "dumb") != 0;
}

bool descriptor_closed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// Puts /dev/null on a standard descriptor that was closed at start, so that
// no file the program opens later takes its number: a data file on
// descriptor 0 would be read as keys. Done from 0 upwards, so that open()
// gives the lowest free number, the one wanted.
void fill_closed_descriptor(int fd, int flags) {
  if (!descriptor_closed(fd)) return;
  const int opened = open("/dev/null", flags);
  if (opened >= 0 && opened != fd) {
    (void)dup2(opened, fd);
    (void)close(opened);
  }
}

}  // namespace

std::unique_ptr<ConsoleDevice> open_console_device() {
  // A standard output closed at start is a console already gone: nothing is
  // written anywhere, and the program ends by its normal path.
  const bool output_closed = descriptor_closed(STDOUT_FILENO);
  fill_closed_descriptor(STDIN_FILENO, O_RDONLY);
  fill_closed_descriptor(STDOUT_FILENO, O_WRONLY);
  fill_closed_descriptor(STDERR_FILENO, O_WRONLY);
  const int output_fd = output_closed ? -1 : STDOUT_FILENO;
  if (isatty(STDIN_FILENO) || isatty(output_fd)) {
    return std::make_unique<TerminalDevice>(STDIN_FILENO, output_fd, output_takes_sequences(),
                                            colours_wanted(),
                                            !output_closed && line_editor_wanted());
  }
  // The standard descriptors live as long as the program.
  static DescriptorIo standard_io(STDIN_FILENO, output_fd);
  return std::make_unique<StreamDevice>(standard_io);
}
