#pragma once
// What the command line needs of the platform: its arguments as UTF-8, the
// two standard streams written as they are, and the working folder. One
// source file per platform: platform_posix.cc, platform_windows.cc.

#include <string>
#include <string_view>
#include <vector>

/// Makes a write to a closed pipe fail with an error that write_standard()
/// reports, rather than end the process (POSIX: SIGPIPE is ignored).
void prepare_standard_streams();

/// The program's arguments after its name, in UTF-8. On Windows they are
/// read again from the wide command line: argv holds them only in the ANSI
/// code page, where a subscript digit is lost.
std::vector<std::string> program_arguments(int argc, char** argv);

enum class StandardStream { OUTPUT, ERRORS };

struct WriteResult {
  bool written;         // every byte went out
  bool closed_pipe;     // not written: the reader has gone
  std::string failure;  // not written for another reason: what the system says
};

/// Writes every byte to the stream, without any translation of line ends.
WriteResult write_standard(StandardStream stream, std::string_view bytes);

/// The working folder, for messages; empty when it cannot be told.
std::string working_folder();
