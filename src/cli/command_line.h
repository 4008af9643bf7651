#pragma once
// The program used from the shell: a command, its options and its operands,
// answered on standard output, plain or as one JSON document, with the
// refusals on standard error. A second front end over the formula core; the
// interactive program is the other. The commands and how they are run:
// cli/command.h.

#include <string>

/// What the interactive program starts with when the arguments name no
/// command.
struct InteractiveStart {
  bool data_given = false;  // --data DIR was given: the data files are read from DIR
  std::string data_folder;
};

/// run_command_line's answer when the arguments name no command (there are
/// none, or --data DIR alone): the interactive program is to run.
constexpr int RUN_INTERACTIVE = -1;

/// Runs the command that the program's arguments name and returns the exit
/// status: 0 when everything was answered, 1 when anything was refused, a
/// data file is missing or damaged or the output failed (a closed pipe ends
/// the command quietly), 2 for a usage error. RUN_INTERACTIVE, with
/// `interactive` filled, when they name none.
int run_command_line(int argc, char** argv, InteractiveStart& interactive);
