#pragma once
// The table of the commands: every command the command line knows, in the
// order --help lists them.

#include <span>

#include "cli/command.h"

std::span<const CommandSpec* const> command_table();
