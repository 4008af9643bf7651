// The console device on POSIX, chosen once at start-up: a terminal that takes
// control sequences, a terminal that takes none (TERM=dumb), or the plain
// stream.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/colours.h"
#include "console/descriptor_io.h"
#include "console/device.h"
#include "console/stream_device.h"
#include "console/terminal_device.h"
#include "console/terminal_window.h"

namespace {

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

  struct termios user_settings {};
  const bool input_terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &user_settings) == 0;
  const bool sequences = isatty(output_fd) && term_takes_sequences();

  // Neither side a terminal, or a terminal that takes no control sequences
  // with an input that is none: bytes in, the screens' text out.
  if (!input_terminal && !sequences) {
    // The standard descriptors live as long as the program.
    static DescriptorIo standard_io(STDIN_FILENO, output_fd);
    return std::make_unique<StreamDevice>(standard_io);
  }

  // A terminal that takes no control sequences (TERM=dumb), or an output
  // that is no terminal, with a terminal as input: the screens' text alone,
  // keys in key mode, lines in the terminal's own line mode.
  if (!sequences) {
    return std::make_unique<TerminalDevice>(
        STDIN_FILENO, output_fd, std::make_unique<TextWindow>(),
        std::make_unique<TerminalKeys>(STDIN_FILENO, user_settings, nullptr));
  }

  // A terminal that takes control sequences: the window cleared and
  // coloured with them, and when the input is a terminal too, lines typed in
  // the line editor, which draws on the window and reads its own keys.
  std::unique_ptr<SequenceWindow> window;
  if (colours_wanted()) {
    window = std::make_unique<ColourWindow>(output_fd);
  } else {
    window = std::make_unique<SequenceWindow>();
  }
  std::unique_ptr<Keyboard> keys;
  if (input_terminal) {
    keys = std::make_unique<EditingKeys>(STDIN_FILENO, user_settings, output_fd, *window);
  } else {
    keys = std::make_unique<PipedKeys>();
  }
  return std::make_unique<TerminalDevice>(STDIN_FILENO, output_fd, std::move(window),
                                          std::move(keys));
}

std::unique_ptr<ConsoleDevice> open_prompt_device() {
  struct termios user_settings {};
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &user_settings) != 0 ||
      !isatty(STDOUT_FILENO)) {
    return nullptr;
  }
  if (!term_takes_sequences()) {
    return std::make_unique<TerminalDevice>(
        STDIN_FILENO, STDOUT_FILENO, std::make_unique<TextWindow>(),
        std::make_unique<TerminalKeys>(STDIN_FILENO, user_settings, nullptr));
  }
  auto window = std::make_unique<PromptWindow>();
  auto keys = std::make_unique<EditingKeys>(STDIN_FILENO, user_settings, STDOUT_FILENO, *window);
  return std::make_unique<TerminalDevice>(STDIN_FILENO, STDOUT_FILENO, std::move(window),
                                          std::move(keys));
}
