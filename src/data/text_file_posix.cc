// ReadOnlyFile on POSIX: a descriptor opened without blocking, kept only when
// fstat() says it is a regular file; a relative name is opened in the data
// folder, held open as a descriptor.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "data/text_file.h"

namespace {

// The folder relative names are opened in: AT_FDCWD for the working
// directory, or a descriptor of the folder chosen, or -1 when the folder
// chosen could not be opened (then openat() fails every relative name).
// Set at start-up only.
int data_folder_fd = AT_FDCWD;

}  // namespace

bool open_files_in(const char* folder) {
  if (data_folder_fd >= 0) (void)::close(data_folder_fd);
  data_folder_fd = AT_FDCWD;
  if (folder == nullptr) return true;
  // O_DIRECTORY: anything else fails at once, a FIFO without waiting for a
  // writer.
  data_folder_fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return data_folder_fd >= 0;
}

std::string program_folder() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return "";
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      break;
    }
    path.resize(path.size() * 2);  // perhaps cut short: read it again with more room
  }
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool ReadOnlyFile::open(const char* name) {
  close();
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, and some
  // devices wait too. O_NOCTTY: a terminal opened by name never becomes the
  // program's controlling terminal.
  const int fd = ::openat(data_folder_fd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
