// ReadOnlyFile on Windows: a handle opened for reading, kept only when it is
// a file on disk. A folder does not open without FILE_FLAG_BACKUP_SEMANTICS,
// and pipes and devices are not disk files.

#include <windows.h>

#include <algorithm>

#include "data/text_file.h"

bool ReadOnlyFile::open(const char* name) {
  close();
  HANDLE handle = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return false;
  }
  handle_ = handle;
  return true;
}

bool ReadOnlyFile::is_open() const { return handle_ != nullptr; }

void ReadOnlyFile::close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

size_t ReadOnlyFile::read(char* buffer, size_t capacity) {
  if (handle_ == nullptr) return 0;
  DWORD got = 0;
  const DWORD limit = static_cast<DWORD>(std::min<size_t>(capacity, MAXDWORD));
  if (ReadFile(handle_, buffer, limit, &got, nullptr) == 0) return 0;  // an error ends the file
  return got;
}
