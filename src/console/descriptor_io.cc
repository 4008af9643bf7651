#include "console/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "text/write_all.h"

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

// A reader that went away, a closed descriptor, a terminal that hung up, a
// full disk: nothing more will reach the screen.
bool DescriptorIo::write(std::string_view bytes) { return write_all(output_fd_, bytes).written; }
