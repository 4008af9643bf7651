// A command's operands from standard input, as a shell script gives them:
// one request per line, answered as it comes with the same output, messages
// and status as arguments; blank lines skipped, a final CR dropped, a line
// too long refused without being kept, an empty input answered with nothing.
// On a terminal the command prompts with its name in the line editor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/json.h"
#include "support/pty_steps.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/terminal_screen.h"

namespace {

using Arguments = std::vector<std::string>;

const TempFolder& shipped_data() {
  static const TempFolder dir;
  static const bool copied = (copy_shipped_data(dir), true);
  (void)copied;
  return dir;
}

struct PipedCase {
  int line;  // __LINE__, to tell the rows apart
  Arguments args;
  std::string input;
  std::string output;
  std::string errors;
  int status;
};

void expect_piped(const PipedCase& c) {
  SCOPED_TRACE(testing::Message() << "row at line " << c.line);
  const ProgramResult result = run_piped(shipped_data().path(), c.input, c.args);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.output, c.output);
  EXPECT_EQ(result.error_output, c.errors);
  EXPECT_EQ(result.exit_status, c.status);
}

const std::string H2O = "H2O\t18.015\n";
const std::string NACL = "NaCl\t58.440\n";
const std::string CUSO4 = "CuSO4\t159.602\n";
const std::string XX_REFUSED = "chemterm: Xx: no element with the symbol Xx (position 1)\n";

TEST(CommandLineInput, LinesOfStandardInputAreTheOperands) {
  const std::string long_formula(70000, 'C');
  const PipedCase cases[] = {
      // The words of a line are its operands; a refused one does not stop the rest.
      {__LINE__, {"mass"}, "H2O NaCl\nXx\nCuSO4\n", H2O + NACL + CUSO4, XX_REFUSED, 1},
      {__LINE__, {"mass", "-"}, "H2O NaCl\nXx\nCuSO4\n", H2O + NACL + CUSO4, XX_REFUSED, 1},
      {__LINE__, {"mass", "--", "-"}, "H2O\n", H2O, "", 0},
      // Blank lines are skipped; blanks and tabs separate words; a CR before
      // the line end is dropped; the last line needs no line end.
      {__LINE__, {"mass"}, "\n \t\nH2O\r\n\r\n\tNaCl   CuSO4 \nH2O", H2O + NACL + CUSO4 + H2O, "",
       0},
      // An empty input answers nothing.
      {__LINE__, {"mass"}, "", "", "", 0},
      {__LINE__, {"element"}, "\n\n", "", "", 0},
      {__LINE__, {"--json", "mass"}, "", "[\n]\n", "", 0},
      // A CR inside a line is a character like any other, refused where it stands.
      {__LINE__, {"mass"}, "H2O\rNaCl\n", "",
       "chemterm: H2O\\x0DNaCl: unexpected character '\\x0D' (position 4)\n", 1},
      // A NUL byte is read as no end: it is refused where it stands.
      {__LINE__, {"mass"}, std::string("H2\0O NaCl\n", 10), NACL,
       "chemterm: H2\\x00O: unexpected character '\\x00' (position 3)\n", 1},
      // A line of more than 65536 bytes is refused by its number, the others answered.
      {__LINE__, {"mass"}, "H2O\n" + long_formula + "\nNaCl\n", H2O + NACL,
       "chemterm: line 2: longer than 65536 bytes\n", 1},
      {__LINE__, {"mass"}, long_formula, "", "chemterm: line 1: longer than 65536 bytes\n", 1},
      // 65536 bytes and a CR are a line: the formula is refused for its own length.
      {__LINE__, {"mass"}, std::string(65536, 'C') + "\r\nH2O\n", H2O,
       "chemterm: " + std::string(65536, 'C') + ": longer than 255 bytes\n", 1},
      // Element keys and compositions read the same way.
      {__LINE__, {"element"}, "iron Xx\n26\n",
       "26\tFe\tIron\t55.845\t1811\t1537.85\t3134\t2860.85\t8\t4\t7.874\n"
       "26\tFe\tIron\t55.845\t1811\t1537.85\t3134\t2860.85\t8\t4\t7.874\n",
       "chemterm: Xx: no such element\n", 1},
      {__LINE__, {"composition"}, "O2\nO3\n",
       "O2\t31.998\nO\t8\tOxygen\t2\t15.999\t31.998\t100.00\n\n"
       "O3\t47.997\nO\t8\tOxygen\t3\t15.999\t47.997\t100.00\n",
       "", 0},
      // Operands given: standard input is not read.
      {__LINE__, {"mass", "NaCl"}, "H2O\n", NACL, "", 0},
      {__LINE__, {"mass", "-", "NaCl"}, "H2O\n", NACL,
       "chemterm: -: unexpected character '-' (position 1)\n", 1},
  };
  for (const PipedCase& c : cases) expect_piped(c);
}

// With --json the whole run is one array, refusals in their places, a line
// too long as an object without input.
TEST(CommandLineInput, OneJsonDocumentForTheWholeInput) {
  const ProgramResult result = run_piped(shipped_data().path(),
                                         "H2O Xx\n" + std::string(65537, 'H') + "\n\nNaCl\n",
                                         {"mass", "--json"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.error_output, "");
  EXPECT_EQ(result.output,
            "[\n"
            "  {\"formula\": \"H2O\", \"charge\": 0, \"state\": null, \"mass\": 18.015},\n"
            "  {\"input\": \"Xx\", \"error\": \"no element with the symbol Xx\", \"position\": 1},\n"
            "  {\"input\": null, \"error\": \"line 2: longer than 65536 bytes\", \"position\": null},\n"
            "  {\"formula\": \"NaCl\", \"charge\": 0, \"state\": null, \"mass\": 58.440}\n"
            "]\n");
  try {
    EXPECT_EQ(JsonReader::parse(result.output).items.size(), 4u);
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
}

// The same answers, messages and status for operands given as arguments and
// as lines, whichever way they are split.
TEST(CommandLineInput, ArgumentsAndLinesAnswerAlike) {
  const Arguments formulas = {"H2O", "C02", "K4[Fe(CN)6]", "Xx", "CuSO4.5H2O", "H\u2082O"};
  for (const char* command : {"mass", "composition"}) {
    for (const char* layout : {"", "--json"}) {
      SCOPED_TRACE(std::string(command) + " " + layout);
      Arguments args = {command};
      if (*layout != '\0') args.emplace_back(layout);
      Arguments with_operands = args;
      with_operands.insert(with_operands.end(), formulas.begin(), formulas.end());
      const ProgramResult given = run_piped(shipped_data().path(), "", with_operands);
      std::string lines;
      for (size_t i = 0; i < formulas.size(); ++i) lines += formulas[i] + (i % 2 ? "\n" : " ");
      const ProgramResult read = run_piped(shipped_data().path(), lines, args);
      EXPECT_EQ(read.output, given.output);
      EXPECT_EQ(read.error_output, given.error_output);
      EXPECT_EQ(read.exit_status, given.exit_status);
      EXPECT_EQ(given.exit_status, 1);
    }
  }
}

// list takes no operands and reads nothing: its input stays unread.
TEST(CommandLineInput, ListReadsNothing) {
  const ProgramResult result = run_piped(shipped_data().path(), "H2O\n", {"list"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(occurrences(result.output, "\n"), 118u);
}

// Each line is answered before the next one is read: a script that writes a
// line and waits for its answer gets it. Standard input is a terminal here,
// standard output a pipe: no prompt, the terminal's own line mode.
TEST_F(PtyProgram, EachLineIsAnsweredAsItComes) {
  PtySession session(shipped_data().path(), PtyTarget::SHELL, nullptr,
                     R"("$CHEMTERM" mass | sed 's/^/answer: /'; echo "status $?")");
  session.send("H2O\n");
  ASSERT_TRUE(session.wait_for("answer: H2O\t18.015\r\n"));
  session.send("Xx NaCl\n");
  ASSERT_TRUE(session.wait_for("answer: NaCl\t58.440\r\n"));
  EXPECT_NE(session.output().find(on_terminal(XX_REFUSED)), std::string::npos);
  session.send("\x04");  // Ctrl+D: the end of the input in line mode
  ASSERT_TRUE(session.wait_for("status 0"));  // the status of sed, the pipeline's last
  EXPECT_EQ(session.wait_exit(), 0);
}

// ---- The prompt on a terminal -----------------------------------------------------------

const std::string UP = "\x1b[A";

// The window's rows from the first, up to the last one that holds anything.
std::vector<std::string> rows_of(const std::string& output) {
  const TerminalScreen screen = screen_of(output);
  std::vector<std::string> rows;
  for (size_t r = 0; r < 25; ++r) rows.push_back(screen.row(r));
  while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos) rows.pop_back();
  for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
  return rows;
}

// Both standard input and output a terminal: the command prompts with its
// name, each line typed is answered (a refusal on standard error, the same
// terminal), Up recalls a line typed before, an empty line ends.
TEST_F(PtyProgram, CommandPromptsWithItsNameOnATerminal) {
  PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {}, {"mass"});
  ASSERT_TRUE(session.wait_for("mass> "));
  session.send("H2O Xx\r");
  ASSERT_TRUE(session.wait_for("mass> "));
  session.send(UP);
  ASSERT_TRUE(session.wait_for("H2O Xx"));
  session.send("\x7f\x7fNaCl\r");  // Backspace twice: H2O NaCl
  ASSERT_TRUE(session.wait_for("mass> "));
  session.send("\r");
  EXPECT_EQ(session.wait_exit(), 1);
  EXPECT_EQ(rows_of(session.output()),
            (std::vector<std::string>{"mass> H2O Xx", "H2O     18.015",
                                      "chemterm: Xx: no element with the symbol Xx (position 1)",
                                      "mass> H2O NaCl", "H2O     18.015", "NaCl    58.440",
                                      "mass>"}));
  EXPECT_EQ(session.terminal_settings(), session.initial_terminal_settings());
}

// Ctrl+D at the prompt ends the input: the line is ended for the shell's
// prompt, nothing answered is status 0. The same for element keys with JSON,
// where the prompt still stands at the start of a row.
TEST_F(PtyProgram, CtrlDEndsThePrompt) {
  {
    PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {}, {"element"});
    ASSERT_TRUE(session.wait_for("element> "));
    session.send("\x04");
    EXPECT_EQ(session.wait_exit(), 0);
    EXPECT_EQ(session.output(), "element> \r\n");
    EXPECT_EQ(session.terminal_settings(), session.initial_terminal_settings());
  }
  {
    PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                       {"--json", "mass", "-"});
    ASSERT_TRUE(session.wait_for("mass> "));
    session.send("H2O\r");
    ASSERT_TRUE(session.wait_for("mass> "));
    session.send("NaCl\r");
    ASSERT_TRUE(session.wait_for("mass> "));
    session.send("\x04");
    EXPECT_EQ(session.wait_exit(), 0);
    EXPECT_EQ(rows_of(session.output()),
              (std::vector<std::string>{"[", "mass> H2O", "  {\"formula\": \"H2O\", \"charge\": 0, \"state\": null, \"mass\": 18.015}",
                                        "mass> NaCl", ",", "  {\"formula\": \"NaCl\", \"charge\": 0, \"state\": null, \"mass\": 58.440}",
                                        "mass>", "]"}));
  }
}

// With TERM=dumb the terminal's own line mode reads the line after the
// prompt; Ctrl+D there is the end of the input.
TEST_F(PtyProgram, PromptInTheTerminalsLineModeWithTermDumb) {
  PtySession session(shipped_data().path(), PtyTarget::SHELL, nullptr,
                     R"(TERM=dumb exec "$CHEMTERM" mass)");
  ASSERT_TRUE(session.wait_for("mass> "));
  session.send("NaCl\n");
  ASSERT_TRUE(session.wait_for("NaCl\t58.440\r\nmass> "));
  session.send("\x04");
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_EQ(session.terminal_settings(), session.initial_terminal_settings());
}

}  // namespace
