// Damaged copies of the shipped data files, each run through the command
// line and through the menu. The command line names the damage (file,
// element, what is wrong) with status 1 and answers nothing from it. The
// screens read the files as they always have (a duplicate symbol, a mass of
// 0, a file that ends early all mean what they always meant), with one mend:
// no control character from a data file reaches the terminal.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/run_program.h"
#include "support/screen_texts.h"
#include "support/temp_folder.h"

namespace {

// ---- Damage ------------------------------------------------------------------------------

/// The token lines of a shipped data file, one token per line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

/// A change to one of the files of a folder of shipped data.
struct Change {
  const char* file;
  int element;        // the token to replace, counted from 1; 0: the whole file; -1: one more
  std::string token;  // the token (or the file) that takes its place; empty: the line goes
};

constexpr int WHOLE_FILE = 0;
constexpr int ONE_MORE = -1;

void apply(const TempFolder& dir, const Change& change) {
  const std::string original = read_file(dir.path() / change.file);
  if (change.element == WHOLE_FILE) {
    dir.write(change.file, change.token);
    return;
  }
  std::vector<std::string> lines = lines_of(original);
  if (change.element == ONE_MORE) {
    lines.push_back(change.token);
  } else if (change.token.empty()) {
    ASSERT_LE(static_cast<size_t>(change.element), lines.size());
    lines.erase(lines.begin() + change.element - 1);
  } else {
    ASSERT_LE(static_cast<size_t>(change.element), lines.size());
    lines[static_cast<size_t>(change.element) - 1] = change.token;
  }
  dir.write(change.file, joined(lines));
}

// ---- The menu's output --------------------------------------------------------------------

/// Control characters in the output of the screens through a pipe, which
/// holds only their text: every byte below 0x20 but the line feed and the
/// tab, DEL, and C1 controls in UTF-8.
size_t control_characters_in(const std::string& output) {
  size_t found = 0;
  for (size_t i = 0; i < output.size(); ++i) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) ++found;
    if (byte == 0xC2 && i + 1 < output.size()) {
      const auto next = static_cast<unsigned char>(output[i + 1]);
      if (next >= 0x80 && next <= 0x9F) ++found;
    }
  }
  return found;
}

// The banner key, then every screen that shows data: the mass and the
// composition of water, the list, and the properties of Fe and Og, each
// closed with k; then E at the menu.
const std::string EVERY_SCREEN = "x" "mH2O\nk" "cH2O\nk" "lk" "pFeOg\nk" "e";

// ---- The table ------------------------------------------------------------------------------

struct DamageCase {
  const char* what;
  std::vector<Change> changes;
  std::string named;  // standard error of the command line; empty: it answers
  // What the menu shows of it, as it always has: a text its output holds,
  // and one it does not.
  std::string screens_show;
  std::string screens_never_show;
};

const std::string ESCAPE_NAME = "\x1b]0;pwned\x07\x1b[31mIron";  // 19 bytes

std::vector<DamageCase> damage_cases() {
  return {
      // Oganesson's symbol written as O: the screens weigh O with the last
      // record of that symbol, 2 x 1.008 + 294.
      {"a duplicate symbol",
       {{"symbol", 118, "O"}},
       "chemterm: data file \"symbol\", element 118: O, the symbol of element 8, again\n",
       mass_result("296.016"),
       ""},
      {"a symbol with a control character",
       {{"symbol", 2, "\x1bH"}},
       "chemterm: data file \"symbol\", element 2: not a symbol (a capital and up to two "
       "small letters)\n",
       "\t\t?H \t\t  Helium",
       ""},
      {"a symbol missing at the end",
       {{"symbol", 118, ""}},
       "chemterm: data file \"symbol\", element 118: missing\n",
       mass_result("18.015"),
       ""},
      // A mass the screens' sum cannot hold: 2 x 3e38 is beyond single precision.
      {"a mass of 3e38",
       {{"mass", 1, "3e38"}},
       "chemterm: data file \"mass\", element 1: a mass of 10^9 g/mol or more\n",
       mass_result("inf"),
       ""},
      // Oxygen below 0: 2 x 1.008 - 15.999.
      {"a negative mass",
       {{"mass", 8, "-15.999"}},
       "chemterm: data file \"mass\", element 8: a negative mass\n",
       mass_result("-13.983"),
       ""},
      // The loading stops at the first mass that is no number: 49 elements.
      {"nan as the 50th mass",
       {{"mass", 50, "nan"}},
       "chemterm: data file \"mass\", element 50: not a number\n",
       "\n  49\t\tIn \t\t  Indium",
       "\n  50\t\t"},
      {"a mass with ten decimals",
       {{"mass", 1, "1.0080000001"}},
       "chemterm: data file \"mass\", element 1: more than 9 decimals\n",
       mass_result("18.015"),
       ""},
      // A name holding escape sequences: shown with "?" for each control
      // character, never written to the terminal.
      {"escape sequences in a name",
       {{"name", 26, ESCAPE_NAME}},
       "chemterm: data file \"name\", element 26: a control character\n",
       "Element is     ::  ?]0;pwned??[31mIron",
       ESCAPE_NAME},
      {"a C1 control in a name",
       {{"name", 26, "\xC2\x9B" "31mIron"}},
       "chemterm: data file \"name\", element 26: a control character\n",
       "\n  26\t\tFe \t\t  ?31mIron",
       ""},
      {"a name that is no UTF-8",
       {{"name", 26, "Iron\xFF"}},
       "chemterm: data file \"name\", element 26: not UTF-8\n",
       "Element is     ::  Iron\xFF\n",
       ""},
      {"a name more than the masses",
       {{"name", ONE_MORE, "Extra"}},
       "chemterm: data file \"name\", element 119: more elements than \"mass\" holds\n",
       mass_result("18.015"),
       ""},
      // A group that is no integer fails the file: every later group reads
      // as 0, iron's 8 among them.
      {"a bad group token",
       {{"group", 5, "x"}},
       "chemterm: data file \"group\", element 5: not a whole number\n",
       "\nGroup          ::  0\nPeriod         ::  4\n",
       ""},
      {"period 8",
       {{"period", 1, "8"}},
       "chemterm: data file \"period\", element 1: not a period (1 to 7)\n",
       mass_result("18.015"),
       ""},
      {"a negative density",
       {{"density", 26, "-7.874"}},
       "chemterm: data file \"density\", element 26: negative\n",
       "Density        ::  -7.87",  // in the format the screens before left
       ""},
      {"an empty mass file",
       {{"mass", WHOLE_FILE, "\n"}},
       "chemterm: data file \"mass\": no elements\n",
       LIST_HEADER + CLOSING,
       ""},
  };
}

TEST(DamagedData, TheCommandLineNamesItAndAnswersNothing) {
  for (const DamageCase& c : damage_cases()) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    copy_shipped_data(dir);
    for (const Change& change : c.changes) apply(dir, change);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"mass", "H2O"}, std::vector<std::string>{"--json", "list"},
          std::vector<std::string>{"element", "26"},
          std::vector<std::string>{"composition", "NaCl"}}) {
      const ProgramResult result = run_piped(dir.path(), "", args);
      EXPECT_FALSE(result.timed_out);
      EXPECT_EQ(result.output, "");
      EXPECT_EQ(result.error_output, c.named);
      EXPECT_EQ(result.exit_status, 1);
    }
  }
}

TEST(DamagedData, TheScreensReadItAsAlwaysAndWriteNoControlCharacter) {
  for (const DamageCase& c : damage_cases()) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    copy_shipped_data(dir);
    for (const Change& change : c.changes) apply(dir, change);
    const ProgramResult result = run_ok(dir, EVERY_SCREEN);
    EXPECT_EQ(occurrences(result.output, MENU), 5u) << "every screen came back to the menu";
    EXPECT_EQ(control_characters_in(result.output), 0u);
    EXPECT_EQ(occurrences(result.output, c.screens_show), 1u) << result.output;
    if (!c.screens_never_show.empty()) {
      EXPECT_EQ(occurrences(result.output, c.screens_never_show), 0u);
    }
  }
}

// A byte-order mark at the start of a file, as some editors save one: the
// command line reads it as nothing and answers; the screens read the files
// as always, where the mark makes the first mass no number and the table
// empty.
TEST(DamagedData, AByteOrderMarkAtTheStart) {
  TempFolder dir;
  copy_shipped_data(dir);
  const std::string mark = "\xEF\xBB\xBF";
  for (const char* file : {"mass", "symbol", "name"}) {
    dir.write(file, mark + read_file(dir.path() / file));
  }
  const ProgramResult mass = run_piped(dir.path(), "", {"mass", "H2O"});
  EXPECT_EQ(mass.output, "H2O\t18.015\n");
  EXPECT_EQ(mass.exit_status, 0);
  const ProgramResult list = run_piped(dir.path(), "", {"list"});
  EXPECT_EQ(occurrences(list.output, "\n"), 118u);
  EXPECT_EQ(list.output.substr(0, 16), "1\tH\tHydrogen\t1.0");

  const ProgramResult screens = run_ok(dir, "xlk" "mH2O\ne");
  EXPECT_EQ(occurrences(screens.output, LIST_HEADER + CLOSING), 1u);
  EXPECT_EQ(occurrences(screens.output, FORMULA_PROMPT + ERROR_SCREEN), 1u);
}

}  // namespace
