#include "console/handle_io.h"

#include <windows.h>

#include <algorithm>

#include "text/write_all.h"

long HandleIo::read(char* buffer, size_t capacity, int) {
  const DWORD limit = static_cast<DWORD>(std::min({capacity, read_limit_, size_t{MAXDWORD}}));
  DWORD got = 0;
  if (ReadFile(input_, buffer, limit, &got, nullptr) == 0) return 0;  // a pipe or console gone
  return static_cast<long>(got);
}

// Nothing more will reach the screen once a write has failed.
bool HandleIo::write(std::string_view bytes) { return write_all(output_, bytes).written; }

bool HandleIo::output_open() const { return output_ != nullptr && output_ != INVALID_HANDLE_VALUE; }
