// The arguments as the command line reads them: options anywhere before
// "--", the values they take, negative numbers and arrows as operands, the
// command, the options of other commands, and the operands read again one
// at a time. Over a table of made-up commands, so that options of a command
// of their own are tried too.

#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListOfArguments final : public ArgumentList {
 public:
  explicit ListOfArguments(std::vector<std::string> arguments)
      : arguments_(std::move(arguments)) {}
  size_t count() const override { return arguments_.size(); }
  // Through `scratch`, as the Windows arguments come, so that a view kept
  // across two reads shows.
  std::string_view at(size_t index, std::string& scratch) const override {
    scratch = arguments_.at(index);
    return scratch;
  }

 private:
  std::vector<std::string> arguments_;
};

constexpr OptionSpec WEIGH_OPTIONS[] = {{"--given", "SPECIES=QUANTITY"}, {"--exact", ""}};
constexpr OptionSpec SHOW_OPTIONS[] = {{"--by", "KIND"}, {"--exact", ""}};
const CommandSpec WEIGH = {"weigh", OperandForm::ALL_OPERANDS, WEIGH_OPTIONS, "", "", nullptr,
                           nullptr};
const CommandSpec SHOW = {"show", OperandForm::NONE, SHOW_OPTIONS, "", "", nullptr, nullptr};
const CommandSpec COUNT = {"count", OperandForm::EACH_OPERAND, {}, "", "", nullptr, nullptr};
const CommandSpec* const COMMANDS[] = {&WEIGH, &SHOW, &COUNT};

using Outcome = ParsedArguments::Outcome;

/// What parse_arguments made of the arguments, in one line.
std::string describe(const ParsedArguments& parsed) {
  switch (parsed.outcome) {
    case Outcome::HELP:
      return "help";
    case Outcome::VERSION:
      return "version";
    case Outcome::WRONG_USAGE:
      return "usage: " + parsed.error;
    case Outcome::NO_COMMAND:
    case Outcome::COMMAND:
      break;
  }
  std::string text =
      parsed.outcome == Outcome::NO_COMMAND ? "interactive" : std::string(parsed.command->name);
  if (parsed.layout == Layout::JSON) text += " json";
  if (parsed.data_given) text += " data=" + parsed.data_folder;
  for (const GivenOption& option : parsed.options.given) {
    text += " ";
    text += option.name;
    if (!option.value.empty()) text += "=" + option.value;
  }
  return text + " operands=" + std::to_string(parsed.operand_count);
}

std::vector<std::string> operands_of(const ListOfArguments& arguments) {
  ArgumentOperands operands(arguments, COMMANDS);
  std::vector<std::string> read;
  for (std::string_view operand; operands.next(operand);) read.emplace_back(operand);
  return read;
}

TEST(Arguments, OperandOrOption) {
  for (const char* operand : {"", "-", "H2O", "-5", "-.5", "-0", "->", "-->", "<->", "<=>",
                              "a-b", "-9x", "-.", "+5"}) {
    EXPECT_TRUE(is_operand(operand)) << operand;
  }
  for (const char* option : {"--", "--json", "-h", "-x", "--5", "--->", "-->x", "-a5", "-<"}) {
    EXPECT_FALSE(is_operand(option)) << option;
  }
}

TEST(Arguments, OptionsCommandAndOperands) {
  using Args = std::vector<std::string>;
  const struct {
    int line;
    Args args;
    std::string parsed;
    Args operands;
  } cases[] = {
      {__LINE__, {}, "interactive operands=0", {}},
      {__LINE__, {"--data", "d"}, "interactive data=d operands=0", {}},
      {__LINE__, {"--data=a", "--data", "b"}, "interactive data=b operands=0", {}},
      {__LINE__, {"--"}, "interactive operands=0", {}},
      {__LINE__, {"--json"}, "usage: no command", {}},
      {__LINE__, {"--exact"}, "usage: no command", {}},
      // Options anywhere before "--"; the value of an option is the next
      // argument, whatever it looks like, or follows "=".
      {__LINE__, {"count", "a", "--json", "b"}, "count json operands=2", {"a", "b"}},
      {__LINE__, {"--json", "count", "a"}, "count json operands=1", {"a"}},
      {__LINE__, {"count", "--data", "--json", "a"}, "count data=--json operands=1", {"a"}},
      {__LINE__, {"count", "--data=x=y", "a"}, "count data=x=y operands=1", {"a"}},
      {__LINE__, {"--data", "count", "weigh", "a"}, "weigh data=count operands=1", {"a"}},
      {__LINE__, {"count", "--", "--json", "-h"}, "count operands=2", {"--json", "-h"}},
      {__LINE__, {"--", "count", "--"}, "count operands=1", {"--"}},
      {__LINE__, {"count", "-", "-5", "->", "-.5"}, "count operands=4", {"-", "-5", "->", "-.5"}},
      // A command's own options, repeated, with their values.
      {__LINE__,
       {"--given", "H2=4g", "weigh", "H2", "+", "O2", "->", "H2O", "--given=O2=1", "--exact"},
       "weigh --given=H2=4g --given=O2=1 --exact operands=5",
       {"H2", "+", "O2", "->", "H2O"}},
      {__LINE__, {"show", "--by", "state", "--exact", "Fe"}, "show --by=state --exact operands=1",
       {"Fe"}},
      // Usage errors, the first one met deciding, help and version too.
      {__LINE__, {"count", "--frob"}, "usage: unknown option '--frob'", {}},
      {__LINE__, {"count", "--frob=1"}, "usage: unknown option '--frob=1'", {}},
      {__LINE__, {"-hV"}, "usage: unknown option '-hV'", {}},
      {__LINE__, {"count", "--json=1"}, "usage: option '--json' takes no value", {}},
      {__LINE__, {"count", "--data"}, "usage: option '--data' needs a value", {}},
      {__LINE__, {"count", "--data="}, "usage: option '--data' needs a value", {}},
      {__LINE__, {"--frob", "--help"}, "usage: unknown option '--frob'", {}},
      {__LINE__, {"--help", "--frob"}, "help", {}},
      {__LINE__, {"nothing", "-V"}, "version", {}},
      {__LINE__, {"count", "--", "-h"}, "count operands=1", {"-h"}},
      {__LINE__, {"weigh!"}, "usage: unknown command 'weigh!'", {}},
      {__LINE__, {"count\t\x01"}, "usage: unknown command 'count\\x09\\x01'", {}},
      // An option of another command names the option.
      {__LINE__, {"count", "--given", "x"}, "usage: count takes no option '--given'", {}},
      {__LINE__, {"--by=state", "weigh", "x"}, "usage: weigh takes no option '--by'", {}},
      {__LINE__, {"show", "--given=x"}, "usage: show takes no option '--given'", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row at line " << c.line);
    const ListOfArguments arguments(c.args);
    const ParsedArguments parsed = parse_arguments(arguments, COMMANDS);
    EXPECT_EQ(describe(parsed), c.parsed);
    if (parsed.outcome == Outcome::COMMAND) {
      EXPECT_EQ(operands_of(arguments), c.operands);
    }
  }
}

TEST(Arguments, GivenOptionsByName) {
  const ListOfArguments arguments({"weigh", "--given", "a", "--given=b", "x"});
  const ParsedArguments parsed = parse_arguments(arguments, COMMANDS);
  ASSERT_EQ(parsed.outcome, Outcome::COMMAND);
  EXPECT_TRUE(parsed.options.has("--given"));
  EXPECT_FALSE(parsed.options.has("--exact"));
  ASSERT_NE(parsed.options.last("--given"), nullptr);
  EXPECT_EQ(*parsed.options.last("--given"), "b");
  EXPECT_EQ(parsed.options.last("--exact"), nullptr);
  EXPECT_EQ(parsed.options.all("--given"), (std::vector<std::string_view>{"a", "b"}));
}

}  // namespace
