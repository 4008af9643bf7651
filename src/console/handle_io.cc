#include "console/handle_io.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "text/utf8.h"
#include "text/write_all.h"

long HandleIo::read(char* buffer, size_t capacity, int) {
  if (console_input_) {
    if (console_text_pos_ == console_text_.size() && !read_console_line()) return 0;
    const size_t count = std::min(capacity, console_text_.size() - console_text_pos_);
    std::memcpy(buffer, console_text_.data() + console_text_pos_, count);
    console_text_pos_ += count;
    return static_cast<long>(count);
  }
  const DWORD limit = static_cast<DWORD>(std::min(capacity, size_t{MAXDWORD}));
  DWORD got = 0;
  if (ReadFile(input_, buffer, limit, &got, nullptr) == 0) return 0;  // a pipe gone
  return static_cast<long>(got);
}

// Reads the next piece of a typed line in the console's line mode, in
// UTF-16, into console_text_ in UTF-8. False at the end of the input: the
// console is gone, or Ctrl+Z began the line (as ReadFile has it for a
// console with processed input).
bool HandleIo::read_console_line() {
  console_text_.clear();
  console_text_pos_ = 0;
  while (console_text_.empty()) {
    wchar_t read_units[CONSOLE_READ_UNITS];
    DWORD got = 0;
    if (ReadConsoleW(input_, read_units, CONSOLE_READ_UNITS, &got, nullptr) == 0 || got == 0) {
      return false;
    }
    DWORD mode = 0;
    const bool processed = GetConsoleMode(input_, &mode) != 0 && (mode & ENABLE_PROCESSED_INPUT);
    if (at_line_start_ && held_unit_ == 0 && read_units[0] == 0x1A && processed) return false;
    std::u16string units;
    if (held_unit_ != 0) units += held_unit_;
    for (DWORD k = 0; k < got; ++k) units += static_cast<char16_t>(read_units[k]);
    const size_t taken = append_utf16_as_utf8(console_text_, units);
    held_unit_ = taken < units.size() ? units[taken] : 0;
  }
  at_line_start_ = console_text_.back() == '\n';
  return true;
}

// Nothing more will reach the screen once a write has failed.
bool HandleIo::write(std::string_view bytes) { return write_all(output_, bytes).written; }

bool HandleIo::output_open() const { return output_ != nullptr && output_ != INVALID_HANDLE_VALUE; }
