#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <system_error>

#include "cli/platform.h"
#include "console/handle_io.h"

namespace {

std::string to_utf8(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return "";
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
  utf8.pop_back();  // the NUL
  return utf8;
}

}  // namespace

void prepare_standard_streams() {}

std::vector<std::string> program_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(to_utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

WriteResult write_standard(StandardStream stream, std::string_view bytes) {
  const HANDLE handle =
      GetStdHandle(stream == StandardStream::OUTPUT ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  const uint32_t error = write_all(handle, bytes);
  if (error == 0) return {true, false, ""};
  // The reader has gone: closed, being closed, or never there any more.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED) {
    return {false, true, ""};
  }
  if (error == NOTHING_WRITTEN) return {false, false, "nothing written"};
  return {false, false, std::system_category().message(static_cast<int>(error))};
}

std::string working_folder() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return "";
  std::wstring folder(length, L'\0');
  if (GetCurrentDirectoryW(length, folder.data()) == 0) return "";
  return to_utf8(folder.c_str());
}
