/*
 * Reads the command line in two passes through the same scanner. parse_arguments walks every
 * argument with scan_item, applies the options to a ParsedArguments, takes the first operand as
 * the command's name, counts the remaining operands, and stops at the first help, version or usage
 * error; settle_command then looks the command up and checks each of its given options against the
 * ones it takes. ArgumentOperands later scans the arguments again with scan_item, skipping options
 * and the command's name, to hand out operands one at a time. A shared scratch string holds the
 * text of the argument last read, so views into it last only until the next read.
 */
#include "cli/arguments.h"

#include <utility>

#include "text/append.h"

namespace {

// The common options are searched before any command's, so a command option with one of these
// names would never be found as the command's own.
constexpr OptionSpec COMMON_OPTIONS[] = {JSON_OPTION, DATA_OPTION, HELP_OPTION, VERSION_OPTION};

/// The option a spelling names, and whose it is: nullptr for every command
/// (`common`), or the command that takes it.
struct FoundOption {
  const OptionSpec* option = nullptr;
  const CommandSpec* owner = nullptr;
};

FoundOption find_option(std::string_view name, std::span<const CommandSpec* const> commands) {
  // The short spellings become long names before the lookup, so -h and --help are one option from
  // here on.
  if (name == "-h") name = HELP_OPTION.name;
  if (name == "-V") name = VERSION_OPTION.name;
  for (const OptionSpec& option : COMMON_OPTIONS) {
    if (option.name == name) return {&option, nullptr};
  }
  // Options of every command in the list are found, not just the named command's; settle_command
  // rejects those the command does not take.
  for (const CommandSpec* command : commands) {
    for (const OptionSpec& option : command->options) {
      if (option.name == name) return {&option, command};
    }
  }
  return {};
}

/// One argument, or an option and the argument that is its value, as the
/// scan takes it.
struct Item {
  enum class Kind { OPERAND, OPTION, END_OF_OPTIONS, ERROR } kind;
  std::string_view text;  // OPERAND: the operand; OPTION: its value
  FoundOption option;     // OPTION
  std::string error;      // ERROR: why, the argument made readable
};

std::string quoted(std::string_view before, std::string_view argument,
                   std::string_view after = {}) {
  std::string text(before);
  text += '\'';
  append_readable(text, argument);
  text += '\'';
  text += after;
  return text;
}

/// Reads the item at `index` (below the count), one argument or two for an
/// option with its value as the next argument; `index` moves past it.
Item scan_item(const ArgumentList& arguments, size_t& index, bool options_ended,
               std::span<const CommandSpec* const> commands, std::string& scratch) {
  const std::string_view argument = arguments.at(index++, scratch);
  // Once "--" has been seen, every argument is an operand, a second "--" included.
  if (options_ended || is_operand(argument)) return {Item::Kind::OPERAND, argument, {}, {}};
  if (argument == "--") return {Item::Kind::END_OF_OPTIONS, {}, {}, {}};
  // Only long options split at "=": "--data=DIR" gives the name "--data", while "-h=x" is looked
  // up whole and ends up as an unknown option.
  const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
  const std::string_view name = argument.substr(0, equals);
  const FoundOption found = find_option(name, commands);
  if (found.option == nullptr) {
    return {Item::Kind::ERROR, {}, {}, quoted("unknown option ", argument)};
  }
  const bool takes_value = !found.option->value_name.empty();
  if (!takes_value) {
    if (equals != std::string_view::npos) {
      // Example: "--json=1" is refused as "option '--json' takes no value".
      return {Item::Kind::ERROR, {}, {}, quoted("option ", name, " takes no value")};
    }
    return {Item::Kind::OPTION, {}, found, {}};
  }
  std::string_view value;
  if (equals != std::string_view::npos) {
    value = argument.substr(equals + 1);
  } else if (index < arguments.count()) {
    value = arguments.at(index++, scratch);
  }
  // A missing next argument, "--data=", and an empty next argument all come out as an empty value
  // and are refused.
  if (value.empty()) {
    return {Item::Kind::ERROR, {}, {}, quoted("option ", found.option->name, " needs a value")};
  }
  return {Item::Kind::OPTION, value, found, {}};
}

/// Applies an option met in the scan; false when it decides the outcome
/// (help or version).
bool take_option(const Item& item, ParsedArguments& parsed) {
  const OptionSpec* option = item.option.option;
  // Help and version stop parsing at once; any earlier usage error has already returned, so the
  // first of these met decides the outcome.
  if (option->name == HELP_OPTION.name || option->name == VERSION_OPTION.name) {
    parsed.outcome = option->name == HELP_OPTION.name ? ParsedArguments::Outcome::HELP
                                                      : ParsedArguments::Outcome::VERSION;
    return false;
  }
  if (option->name == JSON_OPTION.name) {
    parsed.layout = Layout::JSON;
  } else if (option->name == DATA_OPTION.name) {
    parsed.data_given = true;
    // Each --data overwrites the folder, so the last one given counts.
    parsed.data_folder.assign(item.text);
  } else {
    // The value is copied into a std::string because item.text may point into the scratch string,
    // which the next argument overwrites.
    parsed.options.given.push_back({option->name, std::string(item.text)});
  }
  return true;
}

const CommandSpec* find_command(std::string_view name,
                                std::span<const CommandSpec* const> commands) {
  for (const CommandSpec* command : commands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

ParsedArguments usage_error(std::string reason) {
  ParsedArguments parsed;
  parsed.outcome = ParsedArguments::Outcome::WRONG_USAGE;
  parsed.error = std::move(reason);
  return parsed;
}

/// After the scan: the command, and the options it was given checked
/// against those it takes.
ParsedArguments settle_command(ParsedArguments parsed, std::string_view name, bool named,
                               bool other_options, std::span<const CommandSpec* const> commands) {
  // Without a command, --data alone leads to the interactive program; any other option makes a
  // usage error.
  if (!named) {
    if (other_options) return usage_error("no command");
    parsed.outcome = ParsedArguments::Outcome::NO_COMMAND;
    return parsed;
  }
  parsed.command = find_command(name, commands);
  if (parsed.command == nullptr) return usage_error(quoted("unknown command ", name));
  // Each given option is matched by name against the command's own list; the first one the command
  // does not take makes the usage error.
  for (const GivenOption& option : parsed.options.given) {
    bool takes = false;
    for (const OptionSpec& own : parsed.command->options) takes = takes || own.name == option.name;
    if (!takes) {
      return usage_error(std::string(parsed.command->name) +
                         quoted(" takes no option ", option.name));
    }
  }
  parsed.outcome = ParsedArguments::Outcome::COMMAND;
  return parsed;
}

}  // namespace

bool GivenOptions::has(std::string_view name) const { return last(name) != nullptr; }

const std::string* GivenOptions::last(std::string_view name) const {
  // The whole list is scanned so that the last value wins; the pointer stays valid only while
  // `given` is left unchanged.
  const std::string* value = nullptr;
  for (const GivenOption& option : given) {
    if (option.name == name) value = &option.value;
  }
  return value;
}

std::vector<std::string_view> GivenOptions::all(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const GivenOption& option : given) {
    if (option.name == name) values.emplace_back(option.value);
  }
  return values;
}

bool is_operand(std::string_view argument) {
  // The empty string, "-" and anything not starting with "-" are operands.
  if (argument.size() < 2 || argument[0] != '-') return true;  // "-" alone too
  const char second = argument[1];
  // A digit or a dot after "-" reads as a negative number, e.g. "-5" or "-.5".
  if ((second >= '0' && second <= '9') || second == '.') return true;
  return argument == "->" || argument == "-->";
}

ParsedArguments parse_arguments(const ArgumentList& arguments,
                                std::span<const CommandSpec* const> commands) {
  ParsedArguments parsed;
  std::string scratch;
  // The name is copied out because the scratch string that item.text may view is overwritten by
  // the next argument read.
  std::string name;  // the command's, kept: `scratch` holds each argument in turn
  bool named = false;
  bool other_options = false;  // an option besides --data
  bool options_ended = false;
  for (size_t index = 0; index < arguments.count();) {
    const Item item = scan_item(arguments, index, options_ended, commands, scratch);
    switch (item.kind) {
      case Item::Kind::OPERAND:
        if (named) {
          // Operands after the name are only counted here; ArgumentOperands reads them later.
          ++parsed.operand_count;
        } else {
          name.assign(item.text);
          named = true;
        }
        break;
      case Item::Kind::END_OF_OPTIONS:
        options_ended = true;
        break;
      case Item::Kind::ERROR:
        return usage_error(item.error);
      case Item::Kind::OPTION:
        if (!take_option(item, parsed)) return parsed;
        // Only an option other than --data counts, so "--data DIR" with no command still leads to
        // NO_COMMAND.
        other_options = other_options || item.option.option->name != DATA_OPTION.name;
        break;
    }
  }
  return settle_command(std::move(parsed), name, named, other_options, commands);
}

ArgumentOperands::ArgumentOperands(const ArgumentList& arguments,
                                   std::span<const CommandSpec* const> commands)
    : arguments_(arguments), commands_(commands) {}

bool ArgumentOperands::next(std::string_view& operand) {
  while (index_ < arguments_.count()) {
    // The same scan as in parse_arguments, carrying its own options_ended state, keeps "--" and
    // option values out of the operands; scan_item has already consumed an option's separate
    // value.
    const Item item = scan_item(arguments_, index_, options_ended_, commands_, scratch_);
    if (item.kind == Item::Kind::END_OF_OPTIONS) options_ended_ = true;
    if (item.kind != Item::Kind::OPERAND) continue;
    // The first operand is the command's name, so it is skipped.
    if (!command_seen_) {
      command_seen_ = true;
      continue;
    }
    operand = item.text;
    return true;
  }
  return false;
}
