#include "cli/command_line.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/answers.h"
#include "cli/platform.h"
#include "cli/table_command.h"
#include "data/checked_data.h"
#include "text/append.h"

#ifndef CHEMTERM_VERSION
#error "CHEMTERM_VERSION, the package version, comes from the build"
#endif

namespace {

constexpr int ANSWERED = 0;
constexpr int FAILED = 1;
constexpr int USAGE_ERROR = 2;

constexpr std::string_view USAGE =
    "usage: chemterm [--json] mass|composition FORMULA... | element KEY... | list"
    "  (more: chemterm --help)\n";

constexpr std::string_view HELP =
    "usage: chemterm [--json] mass|composition FORMULA... | element KEY... | list\n"
    "       chemterm table [--by family|state] [--explore] [KEY...]\n"
    "       chemterm --help | --version\n"
    "\n"
    "Answers from the shell, one per argument. With no arguments chemterm starts\n"
    "the interactive program.\n"
    "\n"
    "Commands (fields separated by tabs, one line per answer):\n"
    "  mass FORMULA...         the formula as typed, the molar mass in g/mol\n"
    "  composition FORMULA...  the mass line as above, then one line per element in\n"
    "                          order of first appearance: symbol, atomic number,\n"
    "                          name, atoms, atomic mass, contribution in g/mol,\n"
    "                          percentage; an empty line between two formulas\n"
    "  element KEY...          for each element given by symbol (Fe), name in any\n"
    "                          case (iron; aluminum, cesium and sulphur too) or\n"
    "                          atomic number (26): atomic number, symbol, name,\n"
    "                          molar mass, melting point in K and in \xC2\xB0"
    "C, boiling\n"
    "                          point in K and in \xC2\xB0"
    "C, group (or lanthanoid,\n"
    "                          actinoid), period, density in g/cm3\n"
    "  list                    every element: atomic number, symbol, name, molar mass\n"
    "  table [KEY...]          the periodic table as a picture, with its legend, the\n"
    "                          elements the KEYs name marked: on a terminal coloured\n"
    "                          by family (NO_COLOR: no colours) and marked in\n"
    "                          reverse video, elsewhere plain text marked as [Fe]\n"
    "    --by state            coloured by the state at 25 \xC2\xB0"
    "C and 1 atm instead\n"
    "    --explore             on a terminal: a cursor over the table and the card\n"
    "                          of its element below. Arrows move (over gaps to the\n"
    "                          next element), Home and End go to the ends of the\n"
    "                          row, PgUp and PgDn to the first and last period;\n"
    "                          typing a symbol (F, then e: Fe) or an atomic number\n"
    "                          (2, then 6 within a second: 26) jumps to it; Ctrl+L\n"
    "                          paints the window again; Enter, q or Escape leaves\n"
    "\n"
    "Molar masses and contributions have 3 decimals, percentages and \xC2\xB0"
    "C 2; atomic\n"
    "masses, kelvins and densities are written as the data give them, and\n"
    "\"unknown\" where the data have no value. Masses, contributions and\n"
    "percentages are computed exactly from the masses as the data files write\n"
    "them, and every digit printed is correctly rounded (a tie away from zero).\n"
    "The screens work in single precision, as the original program did, so\n"
    "their last digits can differ.\n"
    "\n"
    "Options, before the command:\n"
    "  --json         the answers as one JSON document: an array with one object\n"
    "                 per argument (per element for list), the same numbers, null\n"
    "                 for unknown; a refused argument is {\"input\", \"error\",\n"
    "                 \"position\"} in its place, and nothing goes to standard error\n"
    "  -h, --help     this text\n"
    "  -V, --version  the version\n"
    "\n"
    "Formulas are read as the calculator screens read them: element symbols with\n"
    "counts, groups in (), [] or {}, hydrates after \".\", \"*\" or \"\xC2\xB7\" (CuSO4.5H2O),\n"
    "subscript digits (H\xE2\x82\x82O). No count begins with 0 or is 0 (C02 is refused:\n"
    "the letter O?), and an oxidation state such as Cu(II)SO4 is no group.\n"
    "Anything else is refused, and named on standard error with the position of\n"
    "the character to blame; a bracket that does not pair names the bracket it\n"
    "meets open. Blanks and tabs around an argument are no part of it.\n"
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
    "Exit status: 0 when every argument was answered; 1 when any was refused, a\n"
    "data file is missing or damaged, or the output failed; 2 for a usage error.\n"
    "\n"
    "Interactive keys: M molecular mass, C composition, L list of elements,\n"
    "P properties of elements, H help, E exit.\n"
    "\n"
    "Data: the element files symbol, mass, name, density, melt, boil, group and\n"
    "period, and for the table's states and card the file card, read from the\n"
    "working directory (the installed chemterm starts in its own folder) and\n"
    "checked before anything is answered from them: damage is named on standard\n"
    "error with the file and the element.\n";

// ---- Output ---------------------------------------------------------------------------------

// Standard output is gathered and written in large pieces; standard error
// goes out at once, after what standard output holds, so that on a terminal
// every line stands where its argument does. The first failed write ends
// the command.
class Output {
 public:
  static constexpr size_t FLUSH_BYTES = size_t{64} * 1024;

  /// Text for standard output; false once a write has failed.
  bool answer(std::string_view text) {
    buffer_.append(text);
    return buffer_.size() < FLUSH_BYTES || flush();
  }

  /// A line for standard error; false once a write has failed.
  bool complain(std::string_view line) {
    return flush() && check(write_standard(StandardStream::ERRORS, line));
  }

  bool flush() {
    if (failed_) return false;
    const WriteResult result = write_standard(StandardStream::OUTPUT, buffer_);
    buffer_.clear();
    return check(result);
  }

  /// The status of a command that failed to write: a closed pipe ends it
  /// quietly, any other failure is named.
  int failure_status() {
    if (!failure_.empty()) {
      write_standard(StandardStream::ERRORS, "chemterm: write error: " + failure_ + "\n");
    }
    return FAILED;
  }

 private:
  bool check(const WriteResult& result) {
    if (result.written) return true;
    failed_ = true;
    failure_ = result.failure;
    return false;
  }

  std::string buffer_;
  bool failed_ = false;
  std::string failure_;  // empty for a closed pipe
};

// ---- Commands -----------------------------------------------------------------------------

enum class Command { MASS, COMPOSITION, ELEMENT, LIST };

struct Request {
  Command command;
  Layout layout;
  std::vector<std::string> arguments;  // the command's own
};

/// The reason, with the argument to blame made readable, then the usage line.
int usage_error(Output& output, std::string_view reason, std::string_view argument = {}) {
  std::string line = "chemterm: ";
  line += reason;
  if (!argument.empty()) {
    line += " '";
    append_readable(line, argument);
    line += "'";
  }
  line += '\n';
  if (!output.complain(line) || !output.complain(USAGE)) {
    return output.failure_status();
  }
  return USAGE_ERROR;
}

/// Blanks and tabs around an argument are no part of it: a formula copied
/// from a document often brings one along ('CO2 '). One inside stays, and
/// is refused where it stands.
void trim_blanks(std::string& argument) {
  const size_t first = argument.find_first_not_of(" \t");
  if (first == std::string::npos) {
    argument.clear();
    return;
  }
  argument.erase(argument.find_last_not_of(" \t") + 1);
  argument.erase(0, first);
}

bool command_named(std::string_view name, Command& command) {
  struct Name {
    std::string_view name;
    Command command;
  };
  constexpr Name NAMES[] = {{"mass", Command::MASS},
                            {"composition", Command::COMPOSITION},
                            {"element", Command::ELEMENT},
                            {"list", Command::LIST}};
  for (const Name& entry : NAMES) {
    if (entry.name == name) {
      command = entry.command;
      return true;
    }
  }
  return false;
}

/// One argument's answer, or its refusal, for `request`.
bool answer_one(const Request& request, const std::string& argument, const CheckedData& data,
                FormulaWork& work, std::string& out, Refused& refused) {
  switch (request.command) {
    case Command::MASS:
      return answer_mass(argument.c_str(), data, request.layout, work, out, refused);
    case Command::COMPOSITION:
      return answer_composition(argument.c_str(), data, request.layout, work, out, refused);
    case Command::ELEMENT:
    case Command::LIST:
      break;
  }
  return answer_element(argument.c_str(), data, request.layout, out, refused);
}

/// Answers every argument in order; the status, or a write failure's.
int answer_all(const Request& request, const CheckedData& data, Output& output) {
  const bool json = request.layout == Layout::JSON;
  const auto work = std::make_unique<FormulaWork>();
  bool any_answered = false;
  bool any_refused = false;
  std::string text;
  if (json && !output.answer("[\n")) return output.failure_status();
  for (size_t i = 0; i < request.arguments.size(); ++i) {
    const std::string& argument = request.arguments[i];
    text.clear();
    if (json) text += i == 0 ? "  " : ",\n  ";
    const size_t separated = text.size();
    // Two compositions are set apart by an empty line.
    if (!json && request.command == Command::COMPOSITION && any_answered) text += '\n';
    Refused refused;
    if (answer_one(request, argument, data, *work, text, refused)) {
      any_answered = true;
    } else {
      any_refused = true;
      text.resize(separated);
      if (json) {
        append_json_refusal(text, argument, refused);
      } else {
        std::string line;
        append_error_line(line, argument, refused);
        if (!output.complain(line)) return output.failure_status();
      }
    }
    if (!output.answer(text)) return output.failure_status();
  }
  if (json && !output.answer("\n]\n")) return output.failure_status();
  if (!output.flush()) return output.failure_status();
  return any_refused ? FAILED : ANSWERED;
}

int list_all(Layout layout, const CheckedData& data, Output& output) {
  const bool json = layout == Layout::JSON;
  std::string text = json ? "[\n" : "";
  for (int32_t position = 0; position < data.table.count; ++position) {
    if (json) text += position == 0 ? "  " : ",\n  ";
    answer_list_entry(data, position, layout, text);
  }
  if (json) text += data.table.count == 0 ? "]\n" : "\n]\n";
  if (!output.answer(text) || !output.flush()) return output.failure_status();
  return ANSWERED;
}

/// The line that says why the data cannot be answered from: a file missing
/// (with the folder it was looked for in), or damaged.
std::string data_fault_line(DataCheck check, const DataDamage& damage) {
  std::string line;
  if (check == DataCheck::MISSING_FILE) {
    const std::string folder = working_folder();
    line = "chemterm: cannot open the data file \"";
    line += damage.file;
    if (folder.empty()) {
      line += "\" in the working directory";
    } else {
      line += "\" in ";
      append_readable(line, folder);
    }
  } else {
    line = "chemterm: data file \"";
    line += damage.file;
    line += '"';
    if (damage.element > 0) {
      line += ", element ";
      append_integer(line, damage.element);
    }
    line += ": ";
    line += damage.what;
  }
  return line + '\n';
}

int run_request(const Request& request, Output& output) {
  // Nothing is answered from damaged data: the files are checked whole first.
  const auto data = std::make_unique<CheckedData>();
  DataDamage damage;
  const DataCheck check = open_and_check_element_data(*data, damage);
  if (check != DataCheck::SOUND) {
    if (!output.complain(data_fault_line(check, damage))) return output.failure_status();
    return FAILED;
  }
  if (request.command == Command::LIST) return list_all(request.layout, *data, output);
  return answer_all(request, *data, output);
}

}  // namespace

int run_command_line(int argc, char** argv) {
  std::vector<std::string> arguments = program_arguments(argc, argv);
  Output output;
  Request request{Command::LIST, Layout::PLAIN, {}};
  size_t next = 0;
  // Options come before the command; every argument after it is the command's.
  for (; next < arguments.size() && arguments[next].starts_with("-"); ++next) {
    const std::string& option = arguments[next];
    if (option == "--json") {
      request.layout = Layout::JSON;
    } else if (option == "--help" || option == "-h") {
      return output.answer(HELP) && output.flush() ? ANSWERED : output.failure_status();
    } else if (option == "--version" || option == "-V") {
      return output.answer("chemterm " CHEMTERM_VERSION "\n") && output.flush()
                 ? ANSWERED
                 : output.failure_status();
    } else {
      return usage_error(output, "unknown option", option);
    }
  }
  if (next == arguments.size()) return usage_error(output, "no command");
  const std::string& name = arguments[next];
  if (name == TABLE_COMMAND_NAME) {
    const auto operands = arguments.begin() + static_cast<std::ptrdiff_t>(next + 1);
    return run_table_command({operands, arguments.end()}, request.layout == Layout::JSON);
  }
  if (!command_named(name, request.command)) {
    return usage_error(output, "unknown command", name);
  }
  const auto first = arguments.begin() + static_cast<std::ptrdiff_t>(next + 1);
  request.arguments.assign(std::make_move_iterator(first),
                           std::make_move_iterator(arguments.end()));
  for (std::string& argument : request.arguments) trim_blanks(argument);
  if (request.command == Command::LIST && !request.arguments.empty()) {
    return usage_error(output, "list takes no arguments");
  }
  if (request.command != Command::LIST && request.arguments.empty()) {
    return usage_error(output, request.command == Command::ELEMENT
                                   ? name + " needs at least one element"
                                   : name + " needs at least one formula");
  }
  return run_request(request, output);
}
