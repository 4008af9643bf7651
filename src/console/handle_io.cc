#include "console/handle_io.h"

#include <windows.h>

#include <algorithm>

namespace {

// Line-mode reads of a console are taken in pieces of this size: the console
// refuses very large buffers.
constexpr DWORD CONSOLE_READ_BYTES = 4096;

// Writes are handed over in pieces of at most this size.
constexpr size_t WRITE_PIECE_BYTES = 1u << 20;

}  // namespace

long HandleIo::read(char* buffer, size_t capacity, int) {
  DWORD limit = static_cast<DWORD>(std::min<size_t>(capacity, MAXDWORD));
  if (console_input_) limit = std::min(limit, CONSOLE_READ_BYTES);
  DWORD got = 0;
  if (ReadFile(input_, buffer, limit, &got, nullptr) == 0) return 0;  // a pipe or console gone
  return static_cast<long>(got);
}

uint32_t write_all(void* output, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), WRITE_PIECE_BYTES));
    DWORD put = 0;
    if (WriteFile(output, bytes.data(), piece, &put, nullptr) == 0) return GetLastError();
    if (put == 0) return NOTHING_WRITTEN;
    bytes.remove_prefix(put);
  }
  return 0;
}

// Nothing more will reach the screen once a write has failed.
bool HandleIo::write(std::string_view bytes) { return write_all(output_, bytes) == 0; }

bool HandleIo::output_open() const { return output_ != nullptr && output_ != INVALID_HANDLE_VALUE; }
