#include <windows.h>

#include <algorithm>
#include <system_error>

#include "text/write_all.h"

namespace {

// Writes are handed over in pieces of at most this size.
constexpr size_t WRITE_PIECE_BYTES = 1u << 20;

}  // namespace

WriteResult write_all(PlatformOutput output, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), WRITE_PIECE_BYTES));
    DWORD put = 0;
    if (WriteFile(output, bytes.data(), piece, &put, nullptr) == 0) {
      const DWORD error = GetLastError();
      // The reader has gone: closed, being closed, or never there any more.
      if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
          error == ERROR_PIPE_NOT_CONNECTED) {
        return {false, true, ""};
      }
      return {false, false, std::system_category().message(static_cast<int>(error))};
    }
    if (put == 0) return {false, false, "nothing written"};
    bytes.remove_prefix(put);
  }
  return {true, false, ""};
}

void fail_writes_to_closed_pipes() {}
