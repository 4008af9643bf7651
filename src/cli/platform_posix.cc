#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "cli/platform.h"
#include "console/descriptor_io.h"

void prepare_standard_streams() { std::signal(SIGPIPE, SIG_IGN); }

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

WriteResult write_standard(StandardStream stream, std::string_view bytes) {
  const int fd = stream == StandardStream::OUTPUT ? STDOUT_FILENO : STDERR_FILENO;
  const int error = write_all(fd, bytes);
  if (error == 0) return {true, false, ""};
  if (error == EPIPE) return {false, true, ""};
  return {false, false, error > 0 ? std::strerror(error) : "nothing written"};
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
