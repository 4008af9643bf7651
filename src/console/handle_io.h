#pragma once
// The raw ends of a byte stream on Windows: the standard input and output
// handles, each a console, a pipe or a file.

#include <cstddef>
#include <string>
#include <string_view>

#include "console/byte_stream.h"

class HandleIo final : public ByteIo {
 public:
  /// What the input handle is.
  enum class Input {
    BYTES,    // a pipe or a file: its bytes as they are
    CONSOLE,  // a console in line mode: its lines read as Unicode, handed on in UTF-8
  };

  /// `input` and `output` are HANDLEs.
  HandleIo(void* input, void* output, Input input_kind = Input::BYTES)
      : input_(input), output_(output), console_input_(input_kind == Input::CONSOLE) {}

  /// A console line is read at most this many UTF-16 units at a time: the
  /// console refuses very large buffers. A longer line comes in several
  /// reads, none of which waits again.
  static constexpr size_t CONSOLE_READ_UNITS = 1024;

  /// Reads what is there, with no time limit (there is no Escape to time on
  /// Windows: a console reports its keys as events). A console's line comes
  /// in UTF-8, whatever its code page, so that what is typed or pasted there
  /// reads as on any other terminal; Ctrl+Z at the start of a line is the end
  /// of the input, as for the console's bytes.
  long read(char* buffer, size_t capacity, int timeout_ms) override;
  /// Writes everything (text/write_all.h). False when a write fails (a pipe whose
  /// reader went away, a full disk): the output has failed for good.
  bool write(std::string_view bytes) override;
  /// A process started without standard output has a null handle.
  bool output_open() const override;

 private:
  bool read_console_line();

  void* input_;
  void* output_;
  bool console_input_;
  // The UTF-8 of the last console read (at most 3 bytes for each of its
  // CONSOLE_READ_UNITS units), and how much of it the reads have handed out.
  std::string console_text_;
  size_t console_text_pos_ = 0;
  // The high surrogate that ended the last console read, whose low half the
  // next one brings, or 0.
  char16_t held_unit_ = 0;
  bool at_line_start_ = true;  // the next console read begins a typed line
};
