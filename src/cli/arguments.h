#pragma once
// The program's arguments read as the shell tools read theirs: options
// anywhere before "--", which ends them; the first operand names the
// command, the others are its operands. Pure: the arguments are read where
// they are (ArgumentList), twice: once for the options and the command, then
// once more for the operands, one at a time, so that nothing is kept per
// operand.
//
// What an argument is, before "--":
//   - an operand: "-" alone; anything that does not start with "-"; "-"
//     followed by a digit or a dot (a negative number: -5, -.5); an arrow
//     of an equation ("->", "-->"; "<->" and "<=>" start with no "-");
//   - otherwise an option: --NAME, --NAME=VALUE, or -h, -V. An option that
//     takes a value takes the next argument, whatever it is, when no "="
//     gives it. An unknown option is a usage error wherever it stands, and
//     so is an option of another command.
// With no command the interactive program runs, when at most --data DIR
// was given; any other option alone is a usage error ("no command").

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cli/platform.h"

/// The options every command takes.
inline constexpr OptionSpec JSON_OPTION = {"--json", ""};
inline constexpr OptionSpec DATA_OPTION = {"--data", "DIR"};
inline constexpr OptionSpec HELP_OPTION = {"--help", ""};
inline constexpr OptionSpec VERSION_OPTION = {"--version", ""};

/// True when `argument` before "--" is an operand, not an option.
bool is_operand(std::string_view argument);

struct ParsedArguments {
  enum class Outcome {
    COMMAND,     // run `command`
    NO_COMMAND,  // no command: the interactive program
    HELP,        // --help or -h, before anything wrong
    VERSION,     // --version or -V, before anything wrong
    WRONG_USAGE  // `error` says why
  };
  Outcome outcome = Outcome::NO_COMMAND;
  std::string error;  // the reason, with the argument to blame made readable
  const CommandSpec* command = nullptr;
  Layout layout = Layout::PLAIN;
  bool data_given = false;
  std::string data_folder;   // the value of the last --data
  GivenOptions options;      // the command's own
  size_t operand_count = 0;  // after the command's name
};

/// Reads the options and finds the command among `commands`. Help, version
/// and usage errors are taken in the order of the arguments: the first one
/// met decides.
ParsedArguments parse_arguments(const ArgumentList& arguments,
                                std::span<const CommandSpec* const> commands);

/// The command's operands, in order, read from `arguments` as
/// parse_arguments read them: options, their values and the command's name
/// left out. For arguments that parse_arguments found no usage error in.
class ArgumentOperands final : public OperandCursor {
 public:
  ArgumentOperands(const ArgumentList& arguments, std::span<const CommandSpec* const> commands);
  bool next(std::string_view& operand) override;

 private:
  const ArgumentList& arguments_;
  std::span<const CommandSpec* const> commands_;
  size_t index_ = 0;
  bool options_ended_ = false;
  bool command_seen_ = false;
  std::string scratch_;
};
