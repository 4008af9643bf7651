#pragma once
// The lines of standard input, read in blocks and handed out one at a time
// as each ends, none kept beyond a bound: a command reads its requests this
// way, however many lines come and however long one is. Pure over a
// ByteSource, so that tests feed it from memory in pieces of any size.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "data/text_file.h"

/// The most a line of standard input holds, in bytes, without its line end;
/// a longer line is refused whole and read to its end without being kept.
constexpr size_t STDIN_LINE_MAX_BYTES = size_t{64} * 1024;

struct InputLine {
  std::string_view text;  // without its line end and a CR before it; empty when too long
  size_t number = 0;      // counted from 1
  bool too_long = false;  // longer than STDIN_LINE_MAX_BYTES
};

class InputLines {
 public:
  /// Bytes are read from `source` a block at a time, when the lines read
  /// before are all handed out.
  explicit InputLines(ByteSource& source);

  /// The next line, valid until the next call; false at the end of the
  /// input. A last line without a line end is a line.
  bool next(InputLine& line);

  /// Bytes of input read at a time.
  static constexpr size_t BLOCK_BYTES = size_t{64} * 1024;

 private:
  bool take_line(InputLine& line);

  ByteSource& source_;
  std::unique_ptr<char[]> block_;
  size_t pos_ = 0;      // the first byte of the block not handed out
  size_t end_ = 0;      // the bytes the block holds
  bool ended_ = false;  // the source has no more
  std::string kept_;    // a line begun in an earlier block, up to the bound and a CR
  size_t number_ = 0;   // lines handed out
};
