// ReadOnlyFile on Windows: a handle opened for reading, kept only when it is
// a file on disk. A folder does not open without FILE_FLAG_BACKUP_SEMANTICS,
// and pipes and devices are not disk files. Names are UTF-8, opened as
// UTF-16, so that a folder named in any script opens; a relative name is
// opened in the data folder.

#include <windows.h>

#include <algorithm>
#include <string>

#include "data/text_file.h"

namespace {

std::wstring to_utf16(const char* text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (units <= 1) return L"";
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), units);
  wide.pop_back();  // the NUL
  return wide;
}

std::string to_utf8(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return "";
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), bytes, nullptr, nullptr);
  utf8.pop_back();  // the NUL
  return utf8;
}

bool is_relative(const std::wstring& name) {
  if (name.empty()) return true;
  if (name[0] == L'\\' || name[0] == L'/') return false;
  return !(name.size() >= 2 && name[1] == L':');  // C:
}

// The folder relative names are opened in, set at start-up only: empty for
// the working directory; `data_folder_missing` when the folder chosen is no
// folder, and then no relative name opens.
std::wstring data_folder;
bool data_folder_missing = false;

}  // namespace

bool open_files_in(const char* folder) {
  data_folder.clear();
  data_folder_missing = false;
  if (folder == nullptr) return true;
  data_folder = to_utf16(folder);
  const DWORD attributes = GetFileAttributesW(data_folder.c_str());
  data_folder_missing = data_folder.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
                        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return !data_folder_missing;
}

std::string program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut short: read it again with more room
  }
  const size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return "";
  return to_utf8(path.substr(0, separator));
}

bool ReadOnlyFile::open(const char* name) {
  close();
  std::wstring path = to_utf16(name);
  if (is_relative(path)) {
    if (data_folder_missing) return false;
    if (!data_folder.empty()) path = data_folder + L"\\" + path;
  }
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
