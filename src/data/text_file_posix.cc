// ReadOnlyFile on POSIX: a descriptor opened without blocking, kept only when
// fstat() says it is a regular file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/text_file.h"

bool ReadOnlyFile::open(const char* name) {
  close();
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, and some
  // devices wait too. O_NOCTTY: a terminal opened by name never becomes the
  // program's controlling terminal.
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    (void)::close(fd);
    return false;
  }
  fd_ = fd;
  unread_ = status.st_size > 0 ? static_cast<long long>(status.st_size) : -1;
  return true;
}

bool ReadOnlyFile::is_open() const { return fd_ >= 0; }

void ReadOnlyFile::close() {
  if (fd_ >= 0) (void)::close(fd_);
  fd_ = -1;
  unread_ = -1;
}

size_t ReadOnlyFile::read(char* buffer, size_t capacity) {
  if (fd_ < 0 || unread_ == 0) return 0;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, capacity);
    if (got > 0 && unread_ > 0) {
      // All of it read: the end needs no read of its own. A file that grew
      // since it was opened is read on until a read gives nothing.
      unread_ = got <= unread_ ? unread_ - got : -1;
    }
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) return 0;  // a read error ends the file
  }
}
