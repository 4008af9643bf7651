#include "console/handle_io.h"

#include <windows.h>

#include <algorithm>

#include "text/write_all.h"

namespace {

// Line-mode reads of a console are taken in pieces of this size: the console
// refuses very large buffers.
constexpr DWORD CONSOLE_READ_BYTES = 4096;

}  // namespace

long HandleIo::read(char* buffer, size_t capacity, int) {
  DWORD limit = static_cast<DWORD>(std::min<size_t>(capacity, MAXDWORD));
  if (console_input_) limit = std::min(limit, CONSOLE_READ_BYTES);
  DWORD got = 0;
  if (ReadFile(input_, buffer, limit, &got, nullptr) == 0) return 0;  // a pipe or console gone
  return static_cast<long>(got);
}

// Nothing more will reach the screen once a write has failed.
bool HandleIo::write(std::string_view bytes) { return write_all(output_, bytes).written; }

bool HandleIo::output_open() const { return output_ != nullptr && output_ != INVALID_HANDLE_VALUE; }
