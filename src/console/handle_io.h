#pragma once
// The raw ends of a byte stream on Windows: the standard input and output
// handles, each a console, a pipe or a file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/byte_stream.h"

class HandleIo final : public ByteIo {
 public:
  /// `input` and `output` are HANDLEs; a read asks for at most
  /// `read_limit` bytes (a console input: CONSOLE_READ_BYTES).
  HandleIo(void* input, void* output, size_t read_limit = SIZE_MAX)
      : input_(input), output_(output), read_limit_(read_limit) {}

  /// Line-mode reads of a console are taken in pieces of this size: the
  /// console refuses very large buffers. It delivers one typed line per read.
  static constexpr size_t CONSOLE_READ_BYTES = 4096;

  /// Reads what is there, with no time limit (there is no Escape to time on
  /// Windows: a console reports its keys as events).
  long read(char* buffer, size_t capacity, int timeout_ms) override;
  /// Writes everything (text/write_all.h). False when a write fails (a pipe whose
  /// reader went away, a full disk): the output has failed for good.
  bool write(std::string_view bytes) override;
  /// A process started without standard output has a null handle.
  bool output_open() const override;

 private:
  void* input_;
  void* output_;
  size_t read_limit_;
};
