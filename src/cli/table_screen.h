#pragma once
// Where the table command draws: standard output for the printed picture,
// and the terminal (or console) of standard input and output for the
// explorer. One source file per platform: table_screen_posix.cc,
// table_screen_windows.cc.

#include <memory>
#include <string>

#include "cli/periodic_table.h"
#include "cli/table_explorer.h"
#include "text/write_all.h"

/// Writes the picture to standard output as it can show it: plain text
/// through a pipe or into a file, and on a terminal that takes no control
/// sequences (TERM=dumb); on a terminal that takes them, coloured with them
/// (POSIX), or on a console, coloured through its attributes (Windows); with
/// NO_COLOR, marks in reverse video and no colours.
WriteResult print_table_picture(const TablePicture& picture);

/// Why the explorer cannot run on this program's standard input and output
/// (they are not both a terminal, or the terminal takes no control
/// sequences), in words to follow "--explore needs "; empty when it can.
std::string explorer_unavailable_reason();

/// The terminal (or console) of standard input and output as the explorer's
/// screen, taken for the screen's life: keys read one at a time without
/// echo for the whole of it, the user's settings and colours put back at its
/// end and on every way out the console layer covers (exit, a signal that
/// ends the program, a stop; console/terminal_restore.h). Its colours follow
/// NO_COLOR. Call only when explorer_unavailable_reason() is empty.
std::unique_ptr<ExplorerScreen> open_explorer_screen();
