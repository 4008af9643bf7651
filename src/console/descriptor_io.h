#pragma once
// The raw ends of a byte stream on POSIX: an input and an output descriptor
// (standard input and output in the program, pipes in tests). An output
// descriptor of -1 is an output that is not there.

#include <string_view>

#include "console/byte_stream.h"

class DescriptorIo final : public ByteIo {
 public:
  DescriptorIo(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

  /// Waits with poll() for the timeout, then reads what is there. A read
  /// that fails for good (a terminal that is gone) reads as the end.
  long read(char* buffer, size_t capacity, int timeout_ms) override;
  /// Writes everything (text/write_all.h); false once a write failed for
  /// good.
  bool write(std::string_view bytes) override;
  bool output_open() const override { return output_fd_ >= 0; }

 private:
  int input_fd_;
  int output_fd_;
};
