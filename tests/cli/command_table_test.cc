// The table of the commands as the framework needs it: each name once, the
// function its form calls, an entry in --help, and an option's name meaning
// the same for every command that takes it.

#include "cli/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cli/arguments.h"

namespace {

TEST(CommandTable, EveryCommandIsWhole) {
  std::map<std::string, bool> takes_value;  // by option name
  for (const OptionSpec& common : {JSON_OPTION, DATA_OPTION, HELP_OPTION, VERSION_OPTION}) {
    takes_value[std::string(common.name)] = !common.value_name.empty();
  }
  std::map<std::string, int> names;
  for (const CommandSpec* command : command_table()) {
    const std::string name(command->name);
    SCOPED_TRACE(name);
    EXPECT_EQ(++names[name], 1) << "two commands of one name";
    EXPECT_FALSE(name.empty() || name[0] == '-');
    EXPECT_EQ(command->answer != nullptr, command->form != OperandForm::NONE);
    EXPECT_EQ(command->run != nullptr, command->form == OperandForm::NONE);
    EXPECT_EQ(command->synopsis.substr(0, name.size() + 1), name + (command->synopsis.size() >
                                                                            name.size()
                                                                        ? " "
                                                                        : ""));
    EXPECT_EQ(command->help.substr(0, name.size() + 3), "  " + name + " ");
    EXPECT_EQ(command->help.back(), '\n');
    for (const OptionSpec& option : command->options) {
      const std::string option_name(option.name);
      EXPECT_EQ(option_name.substr(0, 2), "--") << option_name;
      EXPECT_NE(option_name, "--") << option_name;
      const auto [known, added] = takes_value.emplace(option_name, !option.value_name.empty());
      EXPECT_EQ(known->second, !option.value_name.empty())
          << option_name << " takes a value for one command and none for another";
      (void)added;
    }
  }
}

}  // namespace
