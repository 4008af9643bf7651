#pragma once
// The two outputs of a command: the answers, gathered and written to
// standard output in large pieces, and the messages, written to standard
// error at once, after what standard output holds, so that on a terminal
// every message stands where its input does.

#include <cstddef>
#include <string>
#include <string_view>

class Output {
 public:
  /// Answers are written once this many bytes are gathered.
  static constexpr size_t FLUSH_BYTES = size_t{64} * 1024;

  /// Text for standard output; false once a write to it has failed, which
  /// ends the command (failure_status).
  bool answer(std::string_view text) {
    if (failed_) return false;
    buffer_.append(text);
    return buffer_.size() < FLUSH_BYTES || flush();
  }

  /// A line for standard error, after what standard output holds. A
  /// standard error that is closed or full loses the line and nothing else:
  /// the answers go on. False once standard output has failed.
  bool complain(std::string_view line);

  /// Writes what standard output holds; false once a write to it has failed.
  bool flush();

  /// True when nothing was answered yet or the last answer ended a line.
  bool at_line_start() const { return buffer_.empty() ? at_line_start_ : buffer_.back() == '\n'; }

  /// The status of a command whose standard output failed: a closed pipe
  /// ends it quietly, any other failure is named on standard error.
  int failure_status();

 private:
  std::string buffer_;
  bool failed_ = false;
  bool at_line_start_ = true;
  std::string failure_;  // what the system said; empty for a closed pipe
};
