/*
 * Turns the program's arguments into one of five parse outcomes and acts on each one. Help and
 * version texts go to standard output, and a usage error goes to standard error with USAGE_ERROR.
 * No command returns RUN_INTERACTIVE with the --data choice copied out. A command whose form is
 * OperandForm::NONE gets a CommandRun and runs itself, loading the data only if it calls
 * checked_data. Any other command has its data loaded and checked first, then answers from its
 * operands, from a terminal prompt or from standard input lines. All text passes through one
 * Output, which flushes its buffered answers before each standard error line and before each read
 * of standard input.
 */
#include "cli/command_line.h"

#include <memory>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/command_table.h"
#include "cli/input_lines.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/requests.h"
#include "console/line_prompt.h"
#include "data/checked_data.h"
#include "data/data_folder.h"
#include "text/append.h"

#ifndef CHEMTERM_VERSION
#error "CHEMTERM_VERSION, the package version, comes from the build"
#endif
#if !defined(CHEMTERM_CONTACT_EMAIL) || !defined(CHEMTERM_CONTACT_WEBSITE)
#error \
    "CHEMTERM_CONTACT_EMAIL and CHEMTERM_CONTACT_WEBSITE, where to report bugs, come from the build"
#endif

namespace {

// ---- Texts --------------------------------------------------------------------------------

constexpr std::string_view VERSION_TEXT =
    "chemterm " CHEMTERM_VERSION
    "\n"
    "Copyright (C) 2026 the chemterm developers\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// help_text places this between the synopsis lines and the commands' own help entries; its last
// line introduces those entries.
constexpr std::string_view HELP_INTRODUCTION =
    "Answers from the shell. Without a command chemterm starts the interactive\n"
    "program, with its data files read from DIR when --data DIR is given.\n"
    "\n"
    "Commands (fields separated by tabs, one line per answer):\n";

// Comes after the commands' help entries, and the contact macros checked above are spliced into
// its last lines. The literal is split after a hex escape wherever the next character is a hex
// digit, because a hex escape takes every hex digit that follows it.
constexpr std::string_view HELP_BODY =
    "\n"
    "A command given no operands, or \"-\" alone, reads them from standard input,\n"
    "one line at a time, each answered as it comes: a line holds what the\n"
    "operands would (for mass, formulas separated by blanks). A line that\n"
    "cannot be read is refused as an operand is and the next line answered;\n"
    "blank lines are skipped, and a line longer than 65536 bytes is refused.\n"
    "Where standard input and output are both terminals the command prompts\n"
    "with its name (mass> ) and answers each line typed, with the line editor\n"
    "of the interactive program and its history, until an empty line or Ctrl+D.\n"
    "\n"
    "Molar masses and contributions have 3 decimals, percentages and \xC2\xB0"
    "C 2; atomic\n"
    "masses, kelvins and densities are written as the data give them, and\n"
    "\"unknown\" where the data have no value. Masses, contributions and\n"
    "percentages are computed exactly from the masses as the data files write\n"
    "them, and every digit printed is correctly rounded (a tie away from zero).\n"
    "The screens compute in single precision and write numbers in the formats\n"
    "of the original program, which one screen leaves in force for the next: 6\n"
    "significant digits at first (5807.63 for C257H383N65O77S6, 5807.629 here),\n"
    "4 decimals after the composition screen, 8 significant digits after the\n"
    "properties screen (18.014999 for H2O).\n"
    "\n"
    "Options, anywhere before \"--\", which ends them (an operand that starts\n"
    "with \"-\" and a digit or a dot, such as -5, and the arrows -> and -->,\n"
    "are operands):\n"
    "  --json          the answers as one JSON document: an array with one object\n"
    "                  per answer (per element for list), the same numbers, null\n"
    "                  for unknown; a refused operand is {\"input\", \"error\",\n"
    "                  \"position\"} in its place, and nothing goes to standard error\n"
    "  --data DIR      the data files are read from the folder DIR (also --data=DIR)\n"
    "  -h, --help      this text\n"
    "  -V, --version   the version and the licence\n"
    "\n"
    "Formulas are read as the calculator screens read them: element symbols with\n"
    "counts, groups in (), [] or {}, hydrates after \".\", \"*\" or \"\xC2\xB7\" (CuSO4.5H2O),\n"
    "subscript digits (H\xE2\x82\x82O), at most 255 bytes. No count begins with 0 or is 0\n"
    "(C02 is refused: the letter O?), and an oxidation state such as Cu(II)SO4\n"
    "is no group. Anything else is refused, and named on standard error with\n"
    "the position of the character to blame; a bracket that does not pair names\n"
    "the bracket it meets open. Blanks and tabs around an operand are no part\n"
    "of it.\n"
    "\n"
    "A formula may end in a charge, then a state symbol: superscripts (Fe\xC2\xB3\xE2\x81\xBA,\n"
    "SO\xE2\x82\x84\xC2\xB2\xE2\x81\xBB), a caret (Fe^3+, SO4^-2, NH4^+), a final sign and digits "
    "(SO4-2), a\n"
    "final sign after a letter or a closing bracket (Na+, OH-, Ca(OH)+), a final\n"
    "\"-\" after a one-digit count, which stays the count (NO3-, HCO3-), NH4+ and\n"
    "H3O+, digits after a subscript count (SO\xE2\x82\x84"
    "2-); a charge is 1 to 99, \"\xE2\x88\x92\" reads\n"
    "as \"-\". State symbols: (s) (l) (g) (aq) (cr), at the end (Fe^3+(aq)). The mass\n"
    "of an ion is the sum of its atoms: the electrons' 0.00055 g/mol per charge is\n"
    "below the precision of the atomic weights and is not counted, as school\n"
    "tables do. In JSON a formula's object has \"charge\" (0 for none) and \"state\"\n"
    "(\"aq\", null for none) after \"formula\". Refused, with a hint: digits that may\n"
    "be the charge or a count (Fe3+: Fe^3+ or Fe3^+? SO42-, VO2+), two signs (Ca++:\n"
    "write Ca^2+), a sign before superscript digits (Fe\xE2\x81\xBA\xC2\xB3), a charge not at the\n"
    "end (Na+Cl), a caret without a charge (Fe^3), a state symbol in capitals\n"
    "(NaCl(S): state symbols are lower case) or before the charge.\n"
    "\n"
    "Exit status: 0 when everything was answered; 1 when anything was refused,\n"
    "a data file is missing or damaged, or the output failed; 2 for a usage\n"
    "error.\n"
    "\n"
    "Interactive keys: M molecular mass, C composition, L list of elements,\n"
    "P properties of elements, H help, E exit.\n"
    "\n"
    "Data: the element files symbol, mass, name, density, melt, boil, group and\n"
    "period, for the interactive program head, its banner, and for the table's\n"
    "states and the element card the file card, read from the folder --data\n"
    "names; without it from the working directory, or when that holds no file\n"
    "\"mass\", from the folder the program is in (or ../share/chemterm beside it,\n"
    "for a program in a folder bin). The commands check them before anything is\n"
    "answered from them: damage is named on standard error with the file and the\n"
    "element.\n"
    "\n"
    "Report bugs to: <" CHEMTERM_CONTACT_EMAIL
    ">\n"
    "chemterm home page: <" CHEMTERM_CONTACT_WEBSITE ">\n";

/// The usage lines for a usage error, with the names of the commands.
std::string usage_text(std::span<const CommandSpec* const> commands) {
  // Names are appended in table order, each after one blank. With the commands mass and list, the
  // second line would read "commands: mass list  (more: chemterm --help)".
  std::string text = "usage: chemterm [OPTION]... COMMAND [OPERAND]...\ncommands:";
  for (const CommandSpec* command : commands) {
    text += ' ';
    text += command->name;
  }
  return text + "  (more: chemterm --help)\n";
}

std::string help_text(std::span<const CommandSpec* const> commands) {
  std::string text;
  for (const CommandSpec* command : commands) {
    // text is empty only on the first pass, so the first synopsis gets "usage: " and each later
    // one seven blanks that line it up beneath.
    text += text.empty() ? "usage: " : "       ";
    text += "chemterm [OPTION]... ";
    text += command->synopsis;
    text += '\n';
  }
  // The two forms that name no command close the synopsis list, followed by one empty line.
  text += "       chemterm [--data DIR]\n       chemterm --help | --version\n\n";
  text += HELP_INTRODUCTION;
  // Help entries come in table order, so the order of command_table is the order --help shows.
  for (const CommandSpec* command : commands) text += command->help;
  text += HELP_BODY;
  return text;
}

// ANSWERED only when the text was taken and the flush succeeded. Otherwise failure_status, which
// names the system's failure when there is one.
int write_text(Output& output, std::string_view text) {
  return output.answer(text) && output.flush() ? ANSWERED : output.failure_status();
}

/// The reason, then the usage: the command's own line once the command is
/// known, else the general one with the names of the commands.
int report_usage_error(Output& output, std::string_view reason, const CommandSpec* command) {
  // The reason and the usage lines are built as one string and handed to complain in one call. Its
  // result is ignored because the status is USAGE_ERROR whatever standard output does.
  std::string lines = "chemterm: ";
  lines += reason;
  lines += '\n';
  // nullptr comes from a parse that failed before a command was recognised, and that case lists
  // every command name.
  if (command == nullptr) {
    lines += usage_text(command_table());
  } else {
    lines += "usage: chemterm [OPTION]... ";
    lines += command->synopsis;
    lines += "  (more: chemterm --help)\n";
  }
  (void)output.complain(lines);
  return USAGE_ERROR;
}

// ---- Data -------------------------------------------------------------------------------

/// "DIR", or "DIR1 or in DIR2": the folders the data were looked for in.
std::string looked_in(const DataFolderChoice& choice, std::string_view given) {
  std::string text;
  // GIVEN and PROGRAM_FOLDER each name one folder. The other two cases fall through to the working
  // directory.
  switch (choice.folder) {
    case DataFolder::GIVEN:
      append_readable(text, given);
      return text;
    case DataFolder::PROGRAM_FOLDER:
      append_readable(text, choice.program_folder);
      return text;
    case DataFolder::WORKING_DIRECTORY:
    case DataFolder::NOT_FOUND:
      break;
  }
  const std::string working = working_folder();
  // An empty working_folder result is written in words rather than as an empty name.
  if (working.empty()) {
    text = "the working directory";
  } else {
    append_readable(text, working);
  }
  // The program folder is added as a second place only when nothing was found and it differs from
  // the working directory, so one folder is never named twice. NOT_FOUND thus gives the working
  // directory, " or in ", then the program folder.
  if (choice.folder == DataFolder::NOT_FOUND && !choice.program_folder.empty() &&
      choice.program_folder != working) {
    text += " or in ";
    append_readable(text, choice.program_folder);
  }
  return text;
}

/// The line that says why the data cannot be answered from: a file missing
/// (with the folders it was looked for in), or damaged.
std::string data_fault_line(DataCheck check, const DataDamage& damage,
                            const DataFolderChoice& folder, std::string_view given) {
  std::string line;
  // MISSING_FILE names the folders looked in. Any other check result is damage inside a file,
  // described by damage.what.
  if (check == DataCheck::MISSING_FILE) {
    line = "chemterm: cannot open the data file \"";
    line += damage.file;
    line += "\" in ";
    line += looked_in(folder, given);
  } else {
    line = "chemterm: data file \"";
    line += damage.file;
    line += '"';
    // An element of 0 or below names no element, so the line goes straight from the file to the
    // description.
    if (damage.element > 0) {
      line += ", element ";
      append_integer(line, damage.element);
    }
    line += ": ";
    append_readable(line, damage.what);
  }
  return line + '\n';
}

/// The element data checked whole, or nullptr after naming the fault.
std::unique_ptr<CheckedData> load_checked_data(Output& output, const DataFolderChoice& folder,
                                               std::string_view given) {
  // open_and_check_element_data fills *data, and fills damage when a check fails. The folder
  // choice and the given text are used only for the message. Only SOUND hands the data on; any
  // other result is reported once through complain and yields nullptr, which answer_requests and
  // run_list turn into FAILED.
  auto data = std::make_unique<CheckedData>();
  DataDamage damage;
  const DataCheck check = open_and_check_element_data(*data, damage);
  if (check == DataCheck::SOUND) return data;
  (void)output.complain(data_fault_line(check, damage, folder, given));
  return nullptr;
}

// ---- Requests ---------------------------------------------------------------------------

/// Reads standard input, writing what the output holds before each read
/// that may wait.
class StandardInput final : public ByteSource {
 public:
  explicit StandardInput(Output& output) : output_(output) {}
  // The flush before each read sends the answers to lines already read out before the read may
  // block waiting for more. Returning 0 is taken by InputLines as the end of the input.
  size_t read(char* buffer, size_t capacity) override {
    if (!output_.flush()) return 0;  // nobody reads the answers: read no more
    return read_standard_input(buffer, capacity);
  }

 private:
  // Held by reference, so the Output must outlive this source.
  Output& output_;
};

/// True when the operands ask for standard input: none, or "-" alone.
bool reads_standard_input(const ArgumentList& arguments, size_t operand_count) {
  // With one operand, the first one ArgumentOperands yields is compared with "-". With two or
  // more, a "-" among them is an ordinary operand.
  if (operand_count == 0) return true;
  if (operand_count > 1) return false;
  ArgumentOperands operands(arguments, command_table());
  std::string_view operand;
  return operands.next(operand) && operand == "-";
}

int answer_requests(const ParsedArguments& parsed, const ArgumentList& arguments, Output& output,
                    const DataFolderChoice& folder) {
  // The data are loaded and checked before any request is read, so missing or damaged files fail
  // the command with nothing answered.
  const std::unique_ptr<CheckedData> data = load_checked_data(output, folder, parsed.data_folder);
  if (data == nullptr) return FAILED;
  // One FormulaWork serves every request of the run, reached through the Invocation.
  const auto work = std::make_unique<FormulaWork>();
  const CommandSpec& command = *parsed.command;
  const Invocation invocation{*data, parsed.layout, parsed.options, *work};
  AnswerRun run(command, invocation, output);
  // Operands on the command line are answered there and then. Otherwise the requests come from a
  // prompt or from plain lines.
  if (!reads_standard_input(arguments, parsed.operand_count)) {
    ArgumentOperands operands(arguments, command_table());
    return answer_operands(run, command.form, operands);
  }
  // A null device falls through to reading plain lines through StandardInput.
  if (std::unique_ptr<ConsoleDevice> device = open_prompt_device()) {
    bool written = false;
    {
      // The scope closes before finish or failure_status runs, so nothing final is written while
      // the prompt still holds the terminal.
      LinePrompt prompt(std::move(device));
      written = answer_prompted_lines(run, command.form, prompt, std::string(command.name) + "> ");
    }  // the prompt's row ended, the terminal given back
    // A false result from the prompted loop gives the output failure's status instead of the run's
    // own finish.
    return written ? run.finish() : output.failure_status();
  }
  // StandardInput shares the same Output, so each block read is preceded by a flush of the answers
  // so far.
  StandardInput input(output);
  InputLines lines(input);
  return answer_lines(run, command.form, lines);
}

}  // namespace

// ---- A command's own run ---------------------------------------------------------------

const CheckedData* checked_data(CommandRun& run) {
  // Loaded on the first call and kept in run.data for later calls. A command that never calls this
  // never opens the data files. A failed load leaves run.data null, so a later call loads again.
  if (run.data == nullptr)
    run.data = load_checked_data(run.output, run.data_folder, run.given_folder);
  return run.data.get();
}

// The same folder wording the missing-file message uses.
std::string data_folder_text(const CommandRun& run) {
  return looked_in(run.data_folder, run.given_folder);
}

int usage_error(CommandRun& run, std::string_view reason) {
  // Passing the spec makes a running command's usage error show that command's own synopsis rather
  // than the general command list.
  return report_usage_error(run.output, reason, &run.spec);
}

// ---- The command line ---------------------------------------------------------------------

int run_command_line(int argc, char** argv, InteractiveStart& interactive) {
  // The Output is made before the switch, so help, version and usage texts follow the same
  // flushing and failure rules as answers.
  const ProgramArguments arguments(argc, argv);
  const std::span<const CommandSpec* const> commands = command_table();
  const ParsedArguments parsed = parse_arguments(arguments, commands);
  Output output;
  switch (parsed.outcome) {
    case ParsedArguments::Outcome::HELP:
      return write_text(output, help_text(commands));
    case ParsedArguments::Outcome::VERSION:
      return write_text(output, VERSION_TEXT);
    case ParsedArguments::Outcome::WRONG_USAGE:
      return report_usage_error(output, parsed.error, parsed.command);
    case ParsedArguments::Outcome::NO_COMMAND:
      // Copies the --data choice out and returns without choosing a data folder or opening any
      // data.
      interactive.data_given = parsed.data_given;
      interactive.data_folder = parsed.data_folder;
      return RUN_INTERACTIVE;
    case ParsedArguments::Outcome::COMMAND:
      break;
  }
  // Reached only on the command path, before the data folder is chosen or any answer is written.
  keep_standard_streams_apart();
  const DataFolderChoice folder =
      choose_data_folder(parsed.data_given ? parsed.data_folder.c_str() : nullptr);
  const CommandSpec& command = *parsed.command;
  // A NONE command gets the raw operands and their count and runs itself through command.run.
  // Every other form goes through answer_requests.
  if (command.form == OperandForm::NONE) {
    ArgumentOperands operands(arguments, commands);
    CommandRun run{command, parsed.layout, parsed.options,    operands, parsed.operand_count,
                   output,  folder,        parsed.data_folder};
    return command.run(run);
  }
  return answer_requests(parsed, arguments, output, folder);
}
