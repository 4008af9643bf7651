#include "cli/output.h"

#include "cli/platform.h"

namespace {

constexpr int FAILED = 1;

}  // namespace

bool Output::complain(std::string_view line) {
  if (!flush()) return false;
  (void)write_standard(StandardStream::ERRORS, line);  // lost if it cannot be written
  return true;
}

bool Output::flush() {
  if (failed_) return false;
  if (buffer_.empty()) return true;
  at_line_start_ = buffer_.back() == '\n';
  const WriteResult result = write_standard(StandardStream::OUTPUT, buffer_);
  buffer_.clear();
  if (result.written) return true;
  failed_ = true;
  failure_ = result.failure;
  return false;
}

int Output::failure_status() {
  if (!failure_.empty()) {
    (void)write_standard(StandardStream::ERRORS, "chemterm: write error: " + failure_ + "\n");
  }
  return FAILED;
}
