#include "console/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

long DescriptorIo::read(char* buffer, size_t capacity, int timeout_ms) {
  for (;;) {
    if (timeout_ms != NO_TIMEOUT) {
      pollfd input{input_fd_, POLLIN, 0};
      const int ready = poll(&input, 1, timeout_ms);
      if (ready == 0) return -1;
      if (ready < 0 && errno != EINTR) return 0;
      if (ready < 0) continue;
    }
    const ssize_t got = ::read(input_fd_, buffer, capacity);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd input{input_fd_, POLLIN, 0};
      (void)poll(&input, 1, -1);
      continue;
    }
    return 0;  // a terminal that is gone, or any other failure: the input has ended
  }
}

int write_all(int fd, std::string_view bytes) {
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
    } else {
      return put < 0 ? errno : -1;
    }
  }
  return 0;
}

// A reader that went away, a closed descriptor, a terminal that hung up, a
// full disk: nothing more will reach the screen.
bool DescriptorIo::write(std::string_view bytes) { return write_all(output_fd_, bytes) == 0; }
