#pragma once
// What the command line needs of the platform: its arguments as UTF-8, the
// two standard streams written as they are, and the working folder. One
// source file per platform: platform_posix.cc, platform_windows.cc.

#include <string>
#include <string_view>
#include <vector>

#include "text/write_all.h"

/// The program's arguments after its name, in UTF-8. On Windows they are
/// read again from the wide command line: argv holds them only in the ANSI
/// code page, where a subscript digit is lost.
std::vector<std::string> program_arguments(int argc, char** argv);

enum class StandardStream { OUTPUT, ERRORS };

/// Writes every byte to the stream (write_all).
WriteResult write_standard(StandardStream stream, std::string_view bytes);

/// The working folder, for messages; empty when it cannot be told.
std::string working_folder();
