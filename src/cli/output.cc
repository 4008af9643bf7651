/*
 * Gives Output's slow paths: answers too long for the buffer's free space, lines for standard
 * error, flushing, and the status after a failed write. Each path flushes the buffered answers
 * first, so text reaches the two streams in call order. The first failed write sets failed_, after
 * which answers, flushes and complaints return false without writing.
 */
#include "cli/output.h"

#include "cli/platform.h"

namespace {

constexpr int FAILED = 1;

}  // namespace

bool Output::answer_at_length(std::string_view text) {
  if (!flush()) return false;
  // After the flush the buffer is empty, so text up to BUFFER_BYTES still goes through it; only
  // larger text is written directly.
  if (text.size() <= BUFFER_BYTES) return answer(text);
  // Larger than the buffer: written as it is.
  const WriteResult result = write_standard(StandardStream::OUTPUT, text);
  // text holds more than BUFFER_BYTES here, so it has a last byte to test.
  at_line_start_ = text.back() == '\n';
  if (result.written) return true;
  failed_ = true;
  failure_ = result.failure;
  return false;
}

bool Output::complain(std::string_view line) {
  if (!flush()) return false;
  (void)write_standard(StandardStream::ERRORS, line);  // lost if it cannot be written
  return true;
}

bool Output::flush() {
  if (failed_) return false;
  if (used_ == 0) return true;
  // at_line_start_ is recorded before used_ is reset, so at_line_start still answers once the
  // buffer is empty.
  at_line_start_ = buffer_[used_ - 1] == '\n';
  const WriteResult result =
      write_standard(StandardStream::OUTPUT, std::string_view(buffer_.get(), used_));
  used_ = 0;
  if (result.written) return true;
  failed_ = true;
  failure_ = result.failure;
  return false;
}

int Output::failure_status() {
  // An empty failure_ stands for a closed pipe, which gets no message. Either way the status is 1.
  if (!failure_.empty()) {
    (void)write_standard(StandardStream::ERRORS, "chemterm: write error: " + failure_ + "\n");
  }
  return FAILED;
}
