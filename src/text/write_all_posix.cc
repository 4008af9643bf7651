#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "text/write_all.h"

WriteResult write_all(PlatformOutput fd, std::string_view bytes) {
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
    } else if (put == 0) {
      return {false, false, "nothing written"};
    } else {
      // EPIPE: the reader went away. Otherwise a closed descriptor, a
      // terminal that hung up, a full disk...
      if (errno == EPIPE) return {false, true, ""};
      return {false, false, std::strerror(errno)};
    }
  }
  return {true, false, ""};
}

void fail_writes_to_closed_pipes() { (void)std::signal(SIGPIPE, SIG_IGN); }
