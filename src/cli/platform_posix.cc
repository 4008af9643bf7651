#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/platform.h"

ProgramArguments::ProgramArguments(int argc, char** argv)
    : argv_(argv + 1), count_(argc > 1 ? static_cast<size_t>(argc - 1) : 0) {}

ProgramArguments::~ProgramArguments() = default;

std::string_view ProgramArguments::at(size_t index, std::string&) const { return argv_[index]; }

void keep_standard_streams_apart() {
  // From 0 upwards, so that open() gives the lowest free number, the one
  // wanted. Read-only: a write to a stream that was closed still fails.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) {
      (void)dup2(opened, fd);
      (void)close(opened);
    }
  }
}

WriteResult write_standard(StandardStream stream, std::string_view bytes) {
  return write_all(stream == StandardStream::OUTPUT ? STDOUT_FILENO : STDERR_FILENO, bytes);
}

size_t read_standard_input(char* buffer, size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) return 0;  // a read error ends the input
  }
}

std::string working_folder() {
  std::string folder(256, '\0');
  for (;;) {
    if (::getcwd(folder.data(), folder.size()) != nullptr) {
      folder.resize(std::strlen(folder.c_str()));
      return folder;
    }
    if (errno != ERANGE) return "";
    folder.resize(folder.size() * 2);
  }
}
