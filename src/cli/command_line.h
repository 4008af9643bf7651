#pragma once
// The program used from the shell: one command and its arguments, answered
// at once on standard output, plain or as one JSON document, with the
// refusals on standard error. A second front end over the formula core; the
// interactive program is the other.

/// Runs the command that the program's arguments (argc > 1) name and returns
/// the exit status: 0 when every argument was answered, 1 when any was
/// refused, a data file is missing or the output failed (a closed pipe ends
/// the command quietly), 2 for a usage error.
int run_command_line(int argc, char** argv);
