#pragma once
// `chemterm table [--by family|state] [--explore] [KEY...]`: the periodic
// table as a picture on standard output, the elements that the KEYs name
// marked; with --explore, the picture explored with a cursor on the
// terminal (cli/table_explorer.h). Reads nothing from standard input.
//
// The data: the eight element files, checked whole as for the other
// commands, and the card file when its facts are shown (--by state,
// --explore). A missing or damaged element file ends the command, named as
// the other commands name it; a damaged card file is refused, naming the
// damage; a missing card file leaves the card's fields and the states
// unknown, with one warning. The picture by family without the explorer
// shows nothing of the card file and does not read it.
//
// Exit status: 0; 1 when a KEY names no element (the picture is still drawn
// with the others marked, and the refusal goes to standard error after it),
// an element file is missing or damaged, the card file is damaged, or
// missing where it was needed, or the output failed (a closed pipe ends the
// command quietly); 2 for a usage error, --explore without a terminal
// included.

#include <string>
#include <vector>

#include "cli/periodic_table.h"

struct TableRequest {
  Colouring colouring = Colouring::BY_FAMILY;
  bool explore = false;
  std::vector<std::string> keys;  // symbols, names or atomic numbers, as given
};

// The command itself is TABLE_COMMAND (cli/command.h), listed in
// cli/command_table.cc.
