#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/platform.h"

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

WriteResult write_standard(StandardStream stream, std::string_view bytes) {
  return write_all(stream == StandardStream::OUTPUT ? STDOUT_FILENO : STDERR_FILENO, bytes);
}

std::string working_folder() {
  std::string folder(256, '\0');
  for (;;) {
    if (::getcwd(folder.data(), folder.size()) != nullptr) {
      folder.resize(std::strlen(folder.c_str()));
      return folder;
    }
    if (errno != ERANGE) return "";
    folder.resize(folder.size() * 2);
  }
}
