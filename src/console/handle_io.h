#pragma once
// The raw ends of a byte stream on Windows: the standard input and output
// handles, each a console, a pipe or a file.

#include <string_view>

#include "console/byte_stream.h"

class HandleIo final : public ByteIo {
 public:
  /// `input` and `output` are HANDLEs; `console_input` says whether the
  /// input is a console, which then delivers one typed line per read in its
  /// own line mode.
  HandleIo(void* input, void* output, bool console_input)
      : input_(input), output_(output), console_input_(console_input) {}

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
  bool console_input_;
};
