#pragma once
// The lines of standard input, read in blocks and handed out one at a time
// as each ends, none kept beyond a bound: a command reads its requests this
// way, however many lines come and however long one is. Pure over a
// ByteSource, so that tests feed it from memory in pieces of any size.

#include <cstddef>
#include <memory>
#include <string_view>

#include "cli/padded_scan.h"
#include "data/text_file.h"

/// The most a line of standard input holds, in bytes, without its line end;
/// a longer line is refused whole and read to its end without being kept.
constexpr size_t STDIN_LINE_MAX_BYTES = size_t{64} * 1024;

struct InputLine {
  std::string_view text;  // without its line end and a CR before it; empty when too long;
                          // padded: SCAN_PADDING_BYTES readable bytes follow it
  size_t number = 0;      // counted from 1
  bool too_long = false;  // longer than STDIN_LINE_MAX_BYTES
};

class InputLines {
 public:
  /// Bytes are read from `source` a block at a time, when the lines read
  /// before are all handed out.
  explicit InputLines(ByteSource& source);

  /// The next line, valid until the next call; false at the end of the
  /// input. A last line without a line end is a line. (Inline: a line that
  /// ends in the block read, nearly every one, is handed out here.)
  bool next(InputLine& line) {
    if (pos_ < end_) {
      const char* const start = block_.get() + pos_;
      const size_t length = find_line_end(start, end_ - pos_);
      if (length < end_ - pos_) {
        pos_ += length + 1;
        line = {std::string_view(start, length), 0, false};
        return take_line(line);
      }
    }
    return next_across_blocks(line);
  }

  /// Bytes of input read at a time.
  static constexpr size_t BLOCK_BYTES = size_t{64} * 1024;

 private:
  /// A line kept across blocks may hold one byte beyond the bound: the CR
  /// that goes with its line end.
  static constexpr size_t KEPT_MAX_BYTES = STDIN_LINE_MAX_BYTES + 1;

  bool next_across_blocks(InputLine& line);
  std::string_view kept() const { return {kept_.get(), kept_length_}; }
  bool take_line(InputLine& line) {
    line.number = ++number_;
    if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
    if (line.text.size() > STDIN_LINE_MAX_BYTES) line.too_long = true;
    if (line.too_long) line.text = {};
    return true;
  }

  ByteSource& source_;
  std::unique_ptr<char[]> block_;  // BLOCK_BYTES, and the padding
  size_t pos_ = 0;                 // the first byte of the block not handed out
  size_t end_ = 0;                 // the bytes the block holds
  bool ended_ = false;             // the source has no more
  std::unique_ptr<char[]> kept_;   // a line begun in an earlier block, up to the bound and a
                                   // CR, and the padding
  size_t kept_length_ = 0;
  size_t number_ = 0;  // lines handed out
};
