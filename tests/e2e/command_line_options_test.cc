// The command line as the shell tools have it: options anywhere before "--",
// negative numbers and the arrows of equations as operands, the data folder
// named with --data (for the menu too) or found beside the program, and the
// answers going on when standard error is closed or full.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/fixture.h"
#include "support/run_program.h"
#include "support/screen_texts.h"
#include "support/temp_folder.h"

namespace {

using Arguments = std::vector<std::string>;

const TempFolder& shipped_data() {
  static const TempFolder dir;
  static const bool copied = (copy_shipped_data(dir), true);
  (void)copied;
  return dir;
}

const std::string USAGE =
    "usage: chemterm [OPTION]... COMMAND [OPERAND]...\n"
    "commands: mass composition element list table  (more: chemterm --help)\n";

struct Case {
  int line;  // __LINE__, to tell the rows apart
  Arguments args;
  std::string output;
  std::string errors;
  int status;
};

void expect_run(const std::string& dir, const Case& c) {
  SCOPED_TRACE(testing::Message() << "row at line " << c.line);
  const ProgramResult result = run_piped(dir, "", c.args);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.output, c.output);
  EXPECT_EQ(result.error_output, c.errors);
  EXPECT_EQ(result.exit_status, c.status);
}

const std::string H2O = "H2O\t18.015\n";
const std::string H2O_JSON = "[\n  {\"formula\": \"H2O\", \"charge\": 0, \"state\": null, \"mass\": 18.015}\n]\n";

TEST(CommandLineOptions, AnywhereBeforeTheEndOfOptions) {
  const Case cases[] = {
      {__LINE__, {"mass", "H2O", "--json"}, H2O_JSON, "", 0},
      {__LINE__, {"--json", "mass", "H2O"}, H2O_JSON, "", 0},
      {__LINE__, {"mass", "--json", "H2O"}, H2O_JSON, "", 0},
      // "--" ends the options: what follows is an operand, "--" too.
      {__LINE__, {"mass", "H2O", "--", "--json", "--"}, H2O,
       "chemterm: --json: unexpected character '-' (position 1)\n"
       "chemterm: --: unexpected character '-' (position 1)\n",
       1},
      {__LINE__, {"--", "mass", "H2O"}, H2O, "", 0},
      // A negative number is an operand, and so is an arrow of an equation.
      {__LINE__, {"element", "-5", "-.5", "-1e3"}, "",
       "chemterm: -5: no such element\nchemterm: -.5: no such element\n"
       "chemterm: -1e3: no such element\n",
       1},
      {__LINE__, {"mass", "->", "-->", "<->", "<=>"}, "",
       "chemterm: ->: unexpected character '-' (position 1)\n"
       "chemterm: -->: unexpected character '-' (position 1)\n"
       "chemterm: <->: a charge comes at the end of the formula (position 2)\n"
       "chemterm: <=>: unexpected character '<' (position 1)\n",
       1},
      // An unknown option is a usage error wherever it stands: nothing is answered.
      {__LINE__, {"mass", "H2O", "--frobnicate"}, "",
       "chemterm: unknown option '--frobnicate'\n" + USAGE, 2},
      {__LINE__, {"mass", "H2O", "-x"}, "", "chemterm: unknown option '-x'\n" + USAGE, 2},
      {__LINE__, {"mass", "-J", "H2O"}, "", "chemterm: unknown option '-J'\n" + USAGE, 2},
      {__LINE__, {"mass", "--json=yes", "H2O"}, "",
       "chemterm: option '--json' takes no value\n" + USAGE, 2},
      {__LINE__, {"mass", "H2O", "--data"}, "", "chemterm: option '--data' needs a value\n" + USAGE,
       2},
      {__LINE__, {"mass", "H2O", "--data="}, "",
       "chemterm: option '--data' needs a value\n" + USAGE, 2},
      // An option alone is no command; the name of one is made readable.
      {__LINE__, {"--json", "--data", "."}, "", "chemterm: no command\n" + USAGE, 2},
      {__LINE__, {"mass", "--\x1b[2J"}, "", "chemterm: unknown option '--\\x1B[2J'\n" + USAGE, 2},
      {__LINE__, {"--", "--json"}, "", "chemterm: unknown command '--json'\n" + USAGE, 2},
  };
  for (const Case& c : cases) expect_run(shipped_data().path(), c);
}

// ---- The data folder ------------------------------------------------------------------------

// --data names the folder of the data files, as --data DIR or --data=DIR,
// wherever it stands; the last one counts. A folder without them is named.
TEST(CommandLineData, DataFolderGivenWithAnOption) {
  TempFolder elsewhere;  // the working directory, without data
  const std::string data = shipped_data().path().string();
  const Case cases[] = {
      {__LINE__, {"--data", data, "mass", "H2O"}, H2O, "", 0},
      {__LINE__, {"mass", "H2O", "--data=" + data}, H2O, "", 0},
      {__LINE__, {"--data", "nowhere", "mass", "H2O", "--data", data}, H2O, "", 0},
      {__LINE__, {"--data", data, "mass", "H2O", "--data", "nowhere"}, "",
       "chemterm: cannot open the data file \"mass\" in nowhere\n", 1},
      {__LINE__, {"--data", "new\nline", "list"}, "",
       "chemterm: cannot open the data file \"mass\" in new\\x0Aline\n", 1},
  };
  for (const Case& c : cases) expect_run(elsewhere.path(), c);
  // A folder given is taken as it is: files missing there are not looked for elsewhere.
  TempFolder partial;
  copy_shipped_data(partial);
  partial.remove("period");
  const ProgramResult result =
      run_piped(shipped_data().path(), "", {"--data", partial.path().string(), "mass", "H2O"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.error_output, "chemterm: cannot open the data file \"period\" in " +
                                     partial.path().string() + "\n");
}

// The menu reads its files from the folder --data names, and shows its one
// message when they are not there.
TEST(CommandLineData, DataFolderOfTheMenu) {
  TempFolder elsewhere;
  const ProgramResult answered =
      run_ok(elsewhere, "xmH2O\ne", {"--data", shipped_data().path().string()});
  EXPECT_NE(answered.output.find("Mass is 18.015 gm/mol"), std::string::npos) << answered.output;
  EXPECT_EQ(answered.output.substr(0, shipped_banner().size()), shipped_banner());
  const ProgramResult missing =
      run_ok(shipped_data(), "x", {"--data=" + elsewhere.path().string()});
  EXPECT_EQ(missing.output, MISSING_FILES);
}

// A program unpacked beside its data files answers from any folder: when the
// working directory holds no "mass" file, the data come from the program's
// folder, for the commands and the menu. A working directory that holds
// the files comes first.
TEST(CommandLineData, DataBesideTheProgram) {
  TempFolder unpacked;
  copy_shipped_data(unpacked);
  const std::filesystem::path program = copy_program_under_test(unpacked.path());
  TempFolder elsewhere;
  const ProgramResult answered = run_piped_program(program, elsewhere.path(), "", {"mass", "H2O"});
  EXPECT_EQ(answered.output, H2O);
  EXPECT_EQ(answered.error_output, "");
  EXPECT_EQ(answered.exit_status, 0);
  const ProgramResult menu = run_piped_program(program, elsewhere.path(), "xmH2O\ne", {});
  EXPECT_NE(menu.output.find("Mass is 18.015 gm/mol"), std::string::npos) << menu.output;
  EXPECT_EQ(menu.exit_status, 0);

  TempFolder own;
  write_fixture(own, {{"H", "Hydrogen", "2", "0", "0", "0", "1", "1"},
                      {"O", "Oxygen", "16", "0", "0", "0", "16", "2"}},
                "banner\n");
  const ProgramResult local = run_piped_program(program, own.path(), "", {"mass", "H2O"});
  EXPECT_EQ(local.output, "H2O\t20.000\n");
  EXPECT_EQ(local.exit_status, 0);
}

// A program installed in PREFIX/bin finds its data in PREFIX/share/chemterm,
// where the package puts them, and nowhere else of its own: in
// PREFIX/libexec it finds none.
TEST(CommandLineData, DataOfAnInstalledProgram) {
  TempFolder prefix;
  const std::filesystem::path bin = prefix.path() / "bin";
  const std::filesystem::path libexec = prefix.path() / "libexec";
  const std::filesystem::path share = prefix.path() / "share" / "chemterm";
  for (const auto& folder : {bin, libexec, share}) std::filesystem::create_directories(folder);
  for (const char* name : DATA_FILE_NAMES) {
    std::filesystem::copy_file(shipped_data().path() / name, share / name);
  }
  TempFolder elsewhere;
  const ProgramResult answered =
      run_piped_program(copy_program_under_test(bin), elsewhere.path(), "", {"mass", "H2O"});
  EXPECT_EQ(answered.output, H2O);
  EXPECT_EQ(answered.error_output, "");
  EXPECT_EQ(answered.exit_status, 0);
  const ProgramResult missing =
      run_piped_program(copy_program_under_test(libexec), elsewhere.path(), "", {"mass", "H2O"});
  EXPECT_EQ(missing.output, "");
  EXPECT_EQ(missing.exit_status, 1);
}

// Started from a working directory that has been removed, the program takes
// its data from its own folder, without a word about the working directory.
TEST_F(ShellProgram, DeletedWorkingDirectory) {
  TempFolder unpacked;
  copy_shipped_data(unpacked);
  const std::filesystem::path program = copy_program_under_test(unpacked.path());
  TempFolder dir;
  const ProgramResult result =
      run_shell(dir.path(), "mkdir gone && cd gone && rmdir ../gone && '" + program.string() +
                                "' mass H2O; echo \"status $?\"");
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.output, H2O + "status 0\n");
  EXPECT_EQ(result.error_output, "");
}

// ---- Standard error closed or full --------------------------------------------------------

// A refusal that cannot be told does not stop the answers: every other
// operand is still answered, and the status says that one was refused.
TEST_F(ShellProgram, ClosedOrFullStandardErrorDoesNotStopTheAnswers) {
  const std::string answers = H2O + "NaCl\t58.440\nCuSO4\t159.602\n";
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"closed", R"("$CHEMTERM" mass H2O Xx NaCl CuSO4 2>&-; echo "status $?")"},
      {"full", R"("$CHEMTERM" mass H2O Xx NaCl CuSO4 2>/dev/full; echo "status $?")"},
      {"closed, from a pipe",
       R"(printf 'H2O Xx\nNaCl\nC02 CuSO4\n' | "$CHEMTERM" mass 2>&-; echo "status $?")"},
      {"a pipe nobody reads",
       R"(exec 3>&1; { "$CHEMTERM" mass H2O Xx NaCl CuSO4 2>&1 >&3 3>&-; echo "status $?" >&3; })"
       R"( | true)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramResult result = run_shell(shipped_data().path(), c.script);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.output, answers + "status 1\n");
    EXPECT_EQ(result.error_output, "");
  }
}

}  // namespace
