#include "cli/command_table.h"

// A new command: its file in src/cli/ defines its CommandSpec (see
// cli/command.h), declared here and listed in the table below.
extern const CommandSpec MASS_COMMAND;
extern const CommandSpec COMPOSITION_COMMAND;
extern const CommandSpec ELEMENT_COMMAND;
extern const CommandSpec LIST_COMMAND;
extern const CommandSpec TABLE_COMMAND;

namespace {

const CommandSpec* const COMMANDS[] = {
    &MASS_COMMAND, &COMPOSITION_COMMAND, &ELEMENT_COMMAND, &LIST_COMMAND, &TABLE_COMMAND,
};

}  // namespace

std::span<const CommandSpec* const> command_table() { return COMMANDS; }
