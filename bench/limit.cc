// The physical limit of a job through pipes: a program that does nothing but
// move the job's bytes. It reads its standard input in 64 KiB blocks to the
// end and writes the bytes of SAVED_OUTPUT (the output of a real run, kept in
// a file) to its standard output in 64 KiB blocks, one block of each in
// turn. The whole-program benchmark times the program against it on the same
// input, through the same pipes.
//
//   limit SAVED_OUTPUT

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

namespace {

constexpr size_t BLOCK_BYTES = size_t{64} * 1024;

bool write_all(const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t put = write(STDOUT_FILENO, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    count -= static_cast<size_t>(put);
  }
  return true;
}

/// Reads one block of standard input and throws it away; false at its end.
bool read_block() {
  static char block[BLOCK_BYTES];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    return got > 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: limit SAVED_OUTPUT\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  // The saved bytes are mapped, already read in: writing them is all that
  // is left to do, as it is for a program that has just made them.
  const auto size = static_cast<size_t>(status.st_size);
  const char* output = nullptr;
  if (size > 0) {
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED) {
      std::perror(argv[1]);
      return 2;
    }
    output = static_cast<const char*>(mapped);
  }
  bool input_open = true;
  for (size_t written = 0; written < size; written += BLOCK_BYTES) {
    if (input_open) input_open = read_block();
    const size_t count = size - written < BLOCK_BYTES ? size - written : BLOCK_BYTES;
    if (!write_all(output + written, count)) return 1;
  }
  while (input_open) input_open = read_block();
  return 0;
}
