#include "console/line_prompt.h"

namespace {

/// A line comes in pieces of at most this many bytes.
constexpr size_t READ_PIECE_BYTES = 4096;

}  // namespace

PromptRead LinePrompt::read_line(std::string_view prompt, std::string& line) {
  line.clear();
  device_->write(prompt);
  char piece[READ_PIECE_BYTES];
  bool any = false;
  bool too_long = false;
  for (;;) {
    const size_t got = device_->read_line(piece, sizeof piece);
    if (got == 0) break;  // ended, with or without a line begun
    any = true;
    const bool ends = piece[got - 1] == '\n';
    const size_t text = ends ? got - 1 : got;
    if (line.size() + text > PROMPT_LINE_MAX_BYTES) too_long = true;
    if (!too_long) line.append(piece, text);
    if (ends) break;
  }
  if (!any) return PromptRead::ENDED;
  if (too_long) {
    line.clear();
    return PromptRead::TOO_LONG;
  }
  return PromptRead::LINE;
}
