#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "cli/platform.h"

namespace {

void append_utf8(std::string& out, const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return;
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data() + start, bytes, nullptr, nullptr);
  out.pop_back();  // the NUL
}

}  // namespace

// The wide command line is split once: the system bounds it to 32767
// characters, and each argument is converted only when it is asked for.
ProgramArguments::ProgramArguments(int argc, char** argv)
    : argv_(argv + 1), count_(argc > 1 ? static_cast<size_t>(argc - 1) : 0) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return;
  wide_ = wide;
  count_ = count > 1 ? static_cast<size_t>(count - 1) : 0;
}

ProgramArguments::~ProgramArguments() {
  if (wide_ != nullptr) LocalFree(wide_);
}

std::string_view ProgramArguments::at(size_t index, std::string& scratch) const {
  if (wide_ == nullptr) return argv_[index];
  scratch.clear();
  append_utf8(scratch, static_cast<wchar_t**>(wide_)[index + 1]);
  return scratch;
}

void keep_standard_streams_apart() {}  // a file never takes a standard handle's place

WriteResult write_standard(StandardStream stream, std::string_view bytes) {
  return write_all(
      GetStdHandle(stream == StandardStream::OUTPUT ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), bytes);
}

size_t read_standard_input(char* buffer, size_t capacity) {
  DWORD got = 0;
  const DWORD limit = capacity > MAXDWORD ? MAXDWORD : static_cast<DWORD>(capacity);
  // A pipe whose writer has gone says so with an error: the end of the input.
  if (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, limit, &got, nullptr) == 0) return 0;
  return got;
}

std::string working_folder() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return "";
  std::wstring folder(length, L'\0');
  if (GetCurrentDirectoryW(length, folder.data()) == 0) return "";
  std::string utf8;
  append_utf8(utf8, folder.c_str());
  return utf8;
}
