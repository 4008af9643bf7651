#include "cli/input_lines.h"

#include <cstring>

// Both are zeroed: the bytes past the end of what was read, which a search
// may look at, are never left undefined.
InputLines::InputLines(ByteSource& source)
    : source_(source),
      block_(std::make_unique<char[]>(BLOCK_BYTES + SCAN_PADDING_BYTES)),
      kept_(std::make_unique<char[]>(KEPT_MAX_BYTES + SCAN_PADDING_BYTES)) {}

// A line that begins in one block and ends in another, or at the end of the
// input: its pieces are kept, up to the bound.
bool InputLines::next_across_blocks(InputLine& line) {
  kept_length_ = 0;
  bool begun = false;     // bytes of a line have come
  bool too_long = false;  // and were more than a line may hold
  for (;;) {
    if (pos_ == end_) {
      end_ = ended_ ? 0 : source_.read(block_.get(), BLOCK_BYTES);
      pos_ = 0;
      if (end_ == 0) {
        ended_ = true;
        if (!begun) return false;
        line = {kept(), 0, too_long};  // the last line, without a line end
        return take_line(line);
      }
    }
    begun = true;
    const char* start = block_.get() + pos_;
    const size_t left = end_ - pos_;
    const size_t length = find_line_end(start, left);
    const char* const line_end = length < left ? start + length : nullptr;
    pos_ += line_end == nullptr ? length : length + 1;
    if (line_end != nullptr && kept_length_ == 0 && !too_long) {
      line = {std::string_view(start, length), 0, false};  // the whole line in this block
      return take_line(line);
    }
    if (!too_long && kept_length_ + length > KEPT_MAX_BYTES) {
      too_long = true;
      kept_length_ = 0;
    }
    if (!too_long) {
      std::memcpy(kept_.get() + kept_length_, start, length);
      kept_length_ += length;
    }
    if (line_end != nullptr) {
      line = {kept(), 0, too_long};
      return take_line(line);
    }
  }
}
