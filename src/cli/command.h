#pragma once
// A command of the command line, as the framework runs it: one file in
// src/cli/ per command (mass_command.cc, ...) defines its CommandSpec, and
// one line of the table in command_table.cc lists it. The framework reads
// the options and the operands, checks the data, forms the requests and
// writes the answers and the refusals; a command says how its operands form
// requests and answers one request at a time, with pure functions of the
// core, never printing.
//
// How operands form requests:
//   EACH_OPERAND  every operand is one request (mass H2O NaCl); read from
//                 standard input, the blank-separated words of a line are
//                 its operands, each one request;
//   ALL_OPERANDS  the operands joined by one blank are one request
//                 (balance H2 + O2 '->' H2O); read from standard input,
//                 every line is one;
//   NONE          no requests: the command's own run takes the operands as
//                 they are and reads nothing from standard input (list).
// A command of the first two forms given no operand, or "-" alone, reads its
// requests from standard input, one line at a time, answered as they come;
// where standard input and output are both terminals it prompts with its
// name ("mass> ") in the line editor.
//
// An answer depends on its request and the Invocation alone, never on the
// requests before it: the framework answers a request met again from the
// answers it keeps (cli/answer_cache.h).
//
// Adding a command:
//   1. src/cli/NAME_command.cc: its answer function (or, for the form NONE,
//      its run) over the core's pure functions, and its CommandSpec,
//        extern const CommandSpec NAME_COMMAND;
//        const CommandSpec NAME_COMMAND = {.name = "NAME", .form = ..., ...};
//      with its own options (OptionSpec; their values reach the answer in
//      Invocation::options), its synopsis and its entry in --help;
//   2. command_table.cc: the declaration and one line of the table;
//   3. CMakeLists.txt: the file among the sources.
// Usage errors, the data check, standard input, the prompt, JSON, refusals
// on standard error and the exit status are the framework's.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/answers.h"
#include "cli/output.h"
#include "data/checked_data.h"
#include "data/data_folder.h"

/// Exit statuses of a command.
constexpr int ANSWERED = 0;     // every request answered
constexpr int FAILED = 1;       // a request refused, the data missing or damaged, the output failed
constexpr int USAGE_ERROR = 2;  // the command line itself is wrong

enum class OperandForm { EACH_OPERAND, ALL_OPERANDS, NONE };

/// An option that one command takes, beyond those every command takes
/// (--json, --data DIR, --help, --version). Its value, when it takes one,
/// follows as the next argument or after "=" (--given H2=4g). An option's
/// name means the same for every command that takes it.
struct OptionSpec {
  std::string_view name;        // "--given"
  std::string_view value_name;  // "SPECIES=QUANTITY" for --help; empty: the option takes no value
};

/// The command's own options as given, in the order given.
struct GivenOption {
  std::string_view name;  // the OptionSpec's name
  std::string value;      // empty for an option without a value
};

struct GivenOptions {
  std::vector<GivenOption> given;

  /// True when the option was given at least once.
  bool has(std::string_view name) const;
  /// The value the option was given last (the last one counts), or nullptr.
  const std::string* last(std::string_view name) const;
  /// Every value the option was given, in order (a repeatable option).
  std::vector<std::string_view> all(std::string_view name) const;
};

/// What a request is answered from.
struct Invocation {
  const CheckedData& data;
  Layout layout;
  const GivenOptions& options;
  FormulaWork& work;  // reused from one request to the next
};

/// Answers one request: appends the answer to `out` and returns true, or
/// returns false with `refused` filled and `out` as it was. `request` holds
/// no NUL byte and is followed by one (request.data() is a C string). Plain
/// layout: whole lines. JSON: one value; several values separated by ", "
/// stand side by side in the run's array.
using AnswerFunction = bool (*)(std::string_view request, const Invocation& invocation,
                                std::string& out, Refused& refused);

struct CommandRun;

/// The whole run of a command of the form NONE; returns the exit status.
using RunFunction = int (*)(CommandRun& run);

struct CommandSpec {
  std::string_view name;
  OperandForm form;
  std::span<const OptionSpec> options;  // its own options
  std::string_view synopsis;            // "mass [FORMULA]...", for the usage lines of --help
  std::string_view help;            // its entry in the command list of --help, lines ended by "\n"
  AnswerFunction answer;            // EACH_OPERAND, ALL_OPERANDS
  RunFunction run;                  // NONE
  bool blank_line_between = false;  // plain layout: an empty line between two answers
};

/// The operands after the command's name, one at a time, in order.
class OperandCursor {
 public:
  virtual ~OperandCursor() = default;
  /// The next operand, valid until the next call; false after the last.
  virtual bool next(std::string_view& operand) = 0;
};

/// What a command of the form NONE runs with. The data are checked only
/// when it asks for them (checked_data), so that a usage error comes first.
struct CommandRun {
  const CommandSpec& spec;
  Layout layout;
  const GivenOptions& options;
  OperandCursor& operands;
  size_t operand_count;
  Output& output;
  // Where the data are looked for: the framework's, for checked_data.
  const DataFolderChoice& data_folder;
  std::string_view given_folder;  // the folder --data named
  std::unique_ptr<CheckedData> data = nullptr;
};

/// The element data, checked whole; nullptr when a file is missing or
/// damaged, which has then been named on standard error (the command
/// returns FAILED).
const CheckedData* checked_data(CommandRun& run);

/// The folder the data files are read from, made readable for a message
/// ("/home/ann/data"; "DIR1 or in DIR2" when the files were found in
/// neither).
std::string data_folder_text(const CommandRun& run);

/// Names the reason on standard error with the usage lines; USAGE_ERROR.
int usage_error(CommandRun& run, std::string_view reason);
