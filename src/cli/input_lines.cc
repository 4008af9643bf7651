#include "cli/input_lines.h"

#include <cstring>

namespace {

/// A line kept across blocks may hold one byte beyond the bound: the CR that
/// goes with its line end.
constexpr size_t KEPT_MAX_BYTES = STDIN_LINE_MAX_BYTES + 1;

}  // namespace

InputLines::InputLines(ByteSource& source)
    : source_(source), block_(std::make_unique<char[]>(BLOCK_BYTES)) {}

bool InputLines::next(InputLine& line) {
  kept_.clear();
  bool begun = false;     // bytes of a line have come
  bool too_long = false;  // and were more than a line may hold
  for (;;) {
    if (pos_ == end_) {
      end_ = ended_ ? 0 : source_.read(block_.get(), BLOCK_BYTES);
      pos_ = 0;
      if (end_ == 0) {
        ended_ = true;
        if (!begun) return false;
        line = {kept_, 0, too_long};  // the last line, without a line end
        return take_line(line);
      }
    }
    begun = true;
    const char* start = block_.get() + pos_;
    const size_t left = end_ - pos_;
    const auto* line_end = static_cast<const char*>(std::memchr(start, '\n', left));
    const size_t length = line_end == nullptr ? left : static_cast<size_t>(line_end - start);
    pos_ += line_end == nullptr ? length : length + 1;
    if (line_end != nullptr && kept_.empty() && !too_long) {
      line = {std::string_view(start, length), 0, false};  // the whole line in this block
      return take_line(line);
    }
    if (!too_long && kept_.size() + length > KEPT_MAX_BYTES) {
      too_long = true;
      kept_.clear();
    }
    if (!too_long) kept_.append(start, length);
    if (line_end != nullptr) {
      line = {kept_, 0, too_long};
      return take_line(line);
    }
  }
}

// Numbers the line, drops a CR before its end, and refuses it when it holds
// more than a line may.
bool InputLines::take_line(InputLine& line) {
  line.number = ++number_;
  if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
  if (line.text.size() > STDIN_LINE_MAX_BYTES) line.too_long = true;
  if (line.too_long) line.text = {};
  return true;
}
