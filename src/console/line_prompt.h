#pragma once
// Lines typed after a prompt, for a command that answers each line as it
// comes (`mass> `): the prompt written, the line read through the device's
// line reads (the line editor and its history on a terminal), without its
// line end.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/device.h"

/// The most of one typed line a prompt keeps, in bytes; the rest of a
/// longer one is read and dropped.
inline constexpr size_t PROMPT_LINE_MAX_BYTES = size_t{64} * 1024;

enum class PromptRead {
  LINE,      // a line, in `line`
  TOO_LONG,  // a line longer than PROMPT_LINE_MAX_BYTES: read to its end, not kept
  ENDED,     // no line: the user ended the input (Ctrl+D on an empty line), or it ended
};

class LinePrompt {
 public:
  /// Prompts and reads on `device`, which writes what it is given to the
  /// window as it is.
  explicit LinePrompt(std::unique_ptr<ConsoleDevice> device) : device_(std::move(device)) {}

  /// Writes `prompt` and reads the line typed after it into `line`, without
  /// its line end. A final line without a line end counts as a line.
  PromptRead read_line(std::string_view prompt, std::string& line);

 private:
  std::unique_ptr<ConsoleDevice> device_;
};
