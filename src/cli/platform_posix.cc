#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "cli/platform.h"

void prepare_standard_streams() { std::signal(SIGPIPE, SIG_IGN); }

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

WriteResult write_standard(StandardStream stream, std::string_view bytes) {
  const int fd = stream == StandardStream::OUTPUT ? STDOUT_FILENO : STDERR_FILENO;
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<size_t>(put));
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor left non-blocking by whoever started us: wait for room.
      pollfd output{fd, POLLOUT, 0};
      (void)poll(&output, 1, -1);
    } else if (put < 0 && errno == EPIPE) {
      return {false, true, ""};
    } else {
      return {false, false, put < 0 ? std::strerror(errno) : "nothing written"};
    }
  }
  return {true, false, ""};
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
