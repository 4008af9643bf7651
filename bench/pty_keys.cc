// Runs a command in a pseudo-terminal of 80x25, as a user at a terminal would:
// reads and throws away everything it writes, and presses the next of KEYS
// each time the command waits for a key (the terminal out of line mode) and
// has answered the key before. A key is one byte, or an escape sequence
// (ESC [ ... and its final byte, ESC O and one byte), sent in one write as a
// terminal sends it. Ends when the command has closed the terminal; exits
// with its status. With --count, prints the number of bytes the command
// wrote to the terminal.
//
//   pty_keys [--count] KEYS COMMAND [ARGUMENT...]

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

/// The bytes of the key at the start of `keys` (not empty).
size_t key_length(const char* keys) {
  if (keys[0] != '\x1b' || keys[1] == '\0') return 1;
  if (keys[1] == 'O') return keys[2] == '\0' ? 2 : 3;
  if (keys[1] != '[') return 1;
  size_t length = 2;
  while (keys[length] != '\0' && (keys[length] < 0x40 || keys[length] > 0x7e)) ++length;
  return keys[length] == '\0' ? length : length + 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool count = argc > 1 && std::strcmp(argv[1], "--count") == 0;
  if (count) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: pty_keys [--count] KEYS COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const char* keys = argv[1];
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 2;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  static char block[1 << 16];
  bool answered = true;  // the command has written something since the last key
  unsigned long long written = 0;  // bytes the command wrote
  for (;;) {
    struct termios settings {};
    const bool key_read = tcgetattr(master, &settings) == 0 && (settings.c_lflag & ICANON) == 0;
    if (key_read && answered && *keys != '\0') {
      const size_t length = key_length(keys);
      (void)!write(master, keys, length);
      keys += length;
      answered = false;
    }
    // The settings change without a sign on the terminal: look again soon.
    struct pollfd output {master, POLLIN, 0};
    if (poll(&output, 1, 2) < 0 && errno != EINTR) break;
    if ((output.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    const ssize_t got = read(master, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO: every descriptor on the terminal is closed
    written += static_cast<unsigned long long>(got);
    answered = true;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (count) std::printf("%llu\n", written);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
