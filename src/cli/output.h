#pragma once
// The two outputs of a command: the answers, gathered and written to
// standard output in large pieces, and the messages, written to standard
// error at once, after what standard output holds, so that on a terminal
// every message stands where its input does.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class Output {
 public:
  /// Answers are gathered up to this many bytes before they are written.
  static constexpr size_t BUFFER_BYTES = size_t{64} * 1024;

  // Left as it comes: only the bytes written are ever read.
  Output() : buffer_(std::make_unique_for_overwrite<char[]>(BUFFER_BYTES)) {}

  /// Text for standard output; false once a write to it has failed, which
  /// ends the command (failure_status). (Inline: a short answer is copied
  /// in a few moves, the inner loop of a run.)
  bool answer(std::string_view text) {
    if (failed_) return false;
    if (text.size() > BUFFER_BYTES - used_) return answer_at_length(text);
    copy_short(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
    return true;
  }

  /// A line for standard error, after what standard output holds. A
  /// standard error that is closed or full loses the line and nothing else:
  /// the answers go on. False once standard output has failed.
  bool complain(std::string_view line);

  /// Writes what standard output holds; false once a write to it has failed.
  bool flush();

  /// True when nothing was answered yet or the last answer ended a line.
  bool at_line_start() const { return used_ == 0 ? at_line_start_ : buffer_[used_ - 1] == '\n'; }

  /// The status of a command whose standard output failed: a closed pipe
  /// ends it quietly, any other failure is named on standard error.
  int failure_status();

 private:
  /// A copy of `count` bytes in moves of 4, 8 or 16 (which may overlap),
  /// for the few bytes of an answer; memcpy beyond 32.
  static void copy_short(char* to, const char* from, size_t count) {
    if (count > 32) {
      std::memcpy(to, from, count);
    } else if (count >= 16) {
      std::memcpy(to, from, 16);
      std::memcpy(to + count - 16, from + count - 16, 16);
    } else if (count >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + count - 4, from + count - 4, 4);
    } else {
      for (size_t i = 0; i < count; ++i) to[i] = from[i];
    }
  }

  /// An answer that does not fit what the buffer has left.
  bool answer_at_length(std::string_view text);

  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;  // bytes of the buffer not yet written
  bool failed_ = false;
  bool at_line_start_ = true;  // of what was written
  std::string failure_;        // what the system said; empty for a closed pipe
};
