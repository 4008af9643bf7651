// `chemterm table`: the periodic table printed, byte for byte, plain
// through a pipe and coloured in a pseudo-terminal, with marks; its
// refusals, usage errors and data files; and the explorer driven in a
// pseudo-terminal: moving, jumping by symbol and by number, a resize, a
// stop and a continue, leaving, the terminal's settings as they were, and
// the signals and the hang-up that end it.

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/pty_steps.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/terminal_screen.h"

namespace {

using Arguments = std::vector<std::string>;
using std::chrono::milliseconds;
using std::chrono::seconds;

// ---- What the program writes --------------------------------------------------------------

// Checked by eye against a printed periodic table.
const std::string PLAIN_TABLE =
    "   1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18\n"
    "1  H                                                                   He\n"
    "2  Li  Be                                          B   C   N   O   F   Ne\n"
    "3  Na  Mg                                          Al  Si  P   S   Cl  Ar\n"
    "4  K   Ca  Sc  Ti  V   Cr  Mn  Fe  Co  Ni  Cu  Zn  Ga  Ge  As  Se  Br  Kr\n"
    "5  Rb  Sr  Y   Zr  Nb  Mo  Tc  Ru  Rh  Pd  Ag  Cd  In  Sn  Sb  Te  I   Xe\n"
    "6  Cs  Ba  *   Hf  Ta  W   Re  Os  Ir  Pt  Au  Hg  Tl  Pb  Bi  Po  At  Rn\n"
    "7  Fr  Ra  **  Rf  Db  Sg  Bh  Hs  Mt  Ds  Rg  Cn  Nh  Fl  Mc  Lv  Ts  Og\n"
    "\n"
    "       *   La  Ce  Pr  Nd  Pm  Sm  Eu  Gd  Tb  Dy  Ho  Er  Tm  Yb  Lu\n"
    "       **  Ac  Th  Pa  U   Np  Pu  Am  Cm  Bk  Cf  Es  Fm  Md  No  Lr\n"
    "\n"
    "   alkali metals  alkaline earth metals  transition elements  other\n"
    "   pnictogens  chalcogens  halogens  noble gases  lanthanoids  actinoids\n"
    "   *  lanthanoids, in period 6    **  actinoids, in period 7\n";

const std::string FAMILY_LEGEND =
    "   alkali metals  alkaline earth metals  transition elements  other\n"
    "   pnictogens  chalcogens  halogens  noble gases  lanthanoids  actinoids\n";
const std::string STATE_LEGEND = "   state at 25 C and 1 atm:  solid  liquid  gas  predicted\n";

const std::string USAGE =
    "usage: chemterm [OPTION]... table [--by family|state] [--explore] [KEY]...  (more: chemterm "
    "--help)\n";

const std::string KEYS_LINE =
    "arrows, Home, End, PgUp, PgDn: move   Fe or 26: jump   Enter, q, Esc: leave";

const std::string RESET_ATTRIBUTES = "\x1b[0m";
const std::string ERASE_WINDOW = "\x1b[2J";

/// `table` with `from` replaced by `to` where it first stands.
std::string replaced(std::string table, const std::string& from, const std::string& to) {
  const size_t at = table.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) table.replace(at, from.size(), to);
  return table;
}

/// The plain table with `symbols` marked as [Fe]: the blank before the
/// symbol's first cell becomes "[" and the column after it "]".
std::string plain_marked(const std::vector<std::string>& symbols) {
  std::string table = PLAIN_TABLE;
  for (const std::string& symbol : symbols) {
    size_t at = table.find(" " + symbol);
    while (at != std::string::npos && table[at + 1 + symbol.size()] != ' ' &&
           table[at + 1 + symbol.size()] != '\n') {
      at = table.find(" " + symbol, at + 1);
    }
    EXPECT_NE(at, std::string::npos) << symbol;
    if (at == std::string::npos) continue;
    table[at] = '[';
    const size_t after = at + 1 + symbol.size();
    if (table[after] == ' ') {
      table[after] = ']';
    } else {
      table.insert(after, "]");
    }
  }
  return table;
}

// The colour of each family on a terminal (SGR foreground numbers), as the
// legend names them; 0 for "other", which keeps the terminal's own colour.
int family_colour(int group, bool hydrogen) {
  if (hydrogen) return 0;
  if (group == 1) return 31;                 // alkali metals: red
  if (group == 2) return 33;                 // alkaline earth metals: yellow
  if (group >= 3 && group <= 12) return 36;  // transition elements: cyan
  if (group == 15) return 32;                // pnictogens: green
  if (group == 16) return 91;                // chalcogens: bright red
  if (group == 17) return 34;                // halogens: blue
  if (group == 18) return 35;                // noble gases: magenta
  return 0;                                  // groups 13 and 14: other
}

std::string styled(const std::string& text, int colour, bool marked) {
  std::string parameters = colour > 0 ? std::to_string(colour) : "";
  if (marked) parameters += parameters.empty() ? "7" : ";7";
  if (parameters.empty()) return text;
  return "\x1b[" + parameters + "m" + text + RESET_ATTRIBUTES;
}

/// The table as a terminal gets it: every symbol in its family's colour
/// (the group from its column, the f rows their own), the legend's words in
/// theirs, `marked` in reverse video; with `colours` false only the marks.
/// Worked out from the plain table, not from the program.
std::string coloured_table(const std::vector<std::string>& marked, bool colours) {
  std::string out;
  size_t line_start = 0;
  for (int line = 0; line_start < PLAIN_TABLE.size(); ++line) {
    const size_t line_end = PLAIN_TABLE.find('\n', line_start);
    const std::string text = PLAIN_TABLE.substr(line_start, line_end - line_start);
    line_start = line_end + 1;
    const bool period = line >= 1 && line <= 7;
    const bool f_row = line == 9 || line == 10;
    if (!period && !f_row) {
      std::string legend = text;
      if (colours && line == 12) {
        for (const auto& [words, colour] :
             std::vector<std::pair<std::string, int>>{{"alkali metals", 31},
                                                      {"alkaline earth metals", 33},
                                                      {"transition elements", 36}}) {
          legend = replaced(legend, words, styled(words, colour, false));
        }
      } else if (colours && line == 13) {
        for (const auto& [words, colour] :
             std::vector<std::pair<std::string, int>>{{"pnictogens", 32},
                                                      {"chalcogens", 91},
                                                      {"halogens", 34},
                                                      {"noble gases", 35},
                                                      {"lanthanoids", 95},
                                                      {"actinoids", 94}}) {
          legend = replaced(legend, words, styled(words, colour, false));
        }
      }
      out += legend + "\n";
      continue;
    }
    // Cells: 4 columns each from column 2, the symbol in the middle two.
    std::string row = text.substr(0, 3);
    for (size_t cell = 3; cell < text.size(); cell += 4) {
      std::string symbol = text.substr(cell, 2);
      symbol.erase(symbol.find_last_not_of(' ') + 1);
      const std::string after = cell + 2 < text.size() ? text.substr(cell + 2, 2) : "";
      const int group = static_cast<int>(cell - 3) / 4 + 1;
      int colour = f_row ? (line == 9 ? 95 : 94) : family_colour(group, symbol == "H");
      if (symbol.empty() || symbol[0] == '*') colour = 0;
      const bool mark = std::find(marked.begin(), marked.end(), symbol) != marked.end();
      row += styled(symbol, colours ? colour : 0, mark && !symbol.empty());
      row += std::string(2 - symbol.size(), ' ') + after;
    }
    row.erase(row.find_last_not_of(' ') + 1);
    out += row + "\n";
  }
  return out;
}

/// The parameters of every SGR sequence (ESC [ ... m) in `output`.
std::vector<std::string> sgr_parameters(const std::string& output) {
  std::vector<std::string> found;
  for (size_t at = output.find("\x1b["); at != std::string::npos;
       at = output.find("\x1b[", at + 1)) {
    const size_t end = output.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && output[end] == 'm') {
      found.push_back(output.substr(at + 2, end - at - 2));
    }
  }
  return found;
}

// ---- Runs ---------------------------------------------------------------------------------

/// A folder with the shipped data, made once for the tests that only read it.
const TempFolder& shipped_data() {
  static const TempFolder dir;
  static const bool copied = (copy_shipped_data(dir), true);
  (void)copied;
  return dir;
}

ProgramResult run_table(const TempFolder& dir, const Arguments& args) {
  ProgramResult result = run_piped(dir.path(), "", args);
  EXPECT_FALSE(result.timed_out);
  return result;
}

// ---- Through a pipe -----------------------------------------------------------------------

TEST(TableCommand, ThePlainPictureThroughAPipe) {
  struct Case {
    Arguments args;
    std::string output;
  };
  const Case cases[] = {
      {{"table"}, PLAIN_TABLE},
      {{"table", "--by", "family"}, PLAIN_TABLE},
      // KEYs as element takes them: a symbol, a name in any case, a number.
      {{"table", "Fe", "COPPER", "118", "C"}, plain_marked({"Fe", "Cu", "Og", "C"})},
      {{"table", "H", "He", "La", "Lr", "Fe"}, plain_marked({"H", "He", "La", "Lr", "Fe"})},
      // Options and KEYs in any order; "--" ends the options.
      {{"table", "Fe", "--by=state"}, replaced(plain_marked({"Fe"}), FAMILY_LEGEND, STATE_LEGEND)},
      {{"table", "--by", "state", "--", "Hg"},
       replaced(plain_marked({"Hg"}), FAMILY_LEGEND, STATE_LEGEND)},
  };
  for (const Case& c : cases) {
    std::string described;
    for (const std::string& arg : c.args) described += " " + arg;
    SCOPED_TRACE(described);
    const ProgramResult result = run_table(shipped_data(), c.args);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error_output, "");
    EXPECT_EQ(result.exit_status, 0);
  }
}

TEST(TableCommand, AKeyThatNamesNoElementIsRefusedAfterThePicture) {
  const ProgramResult result = run_table(shipped_data(), {"table", "Fe", "Xx", "0", "iron", "119"});
  EXPECT_EQ(result.output, plain_marked({"Fe"}));
  EXPECT_EQ(result.error_output,
            "chemterm: Xx: no such element\nchemterm: 0: no such element\n"
            "chemterm: 119: no such element\n");
  EXPECT_EQ(result.exit_status, 1);
}

TEST(TableCommand, UsageErrors) {
  struct Case {
    Arguments args;
    std::string reason;
  };
  const Case cases[] = {
      {{"table", "--by", "colour"}, "--by takes family or state, not 'colour'"},
      {{"--json", "table"}, "the table has no JSON form"},
      {{"table", "--explore"},
       "--explore needs a terminal: standard input and output are not both one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const ProgramResult result = run_table(shipped_data(), c.args);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.error_output, "chemterm: " + c.reason + "\n" + USAGE);
    EXPECT_EQ(result.exit_status, 2);
  }
}

// The card file is read only where its facts are shown: the states, or the
// explorer's card. Missing there, the states are unknown and one warning
// says so; damaged, nothing is drawn.
TEST(TableCommand, TheCardFileMissingOrDamaged) {
  TempFolder missing;
  copy_shipped_data(missing);
  missing.remove("card");
  ProgramResult result = run_table(missing, {"table", "Fe"});
  EXPECT_EQ(result.output, plain_marked({"Fe"}));
  EXPECT_EQ(result.error_output, "");
  EXPECT_EQ(result.exit_status, 0);

  result = run_table(missing, {"table", "--by", "state"});
  EXPECT_EQ(result.output,
            replaced(PLAIN_TABLE, FAMILY_LEGEND,
                     "   state at 25 C and 1 atm:  solid  liquid  gas  predicted  unknown\n"));
  const std::string start = "chemterm: cannot open the data file \"card\" in ";
  const std::string end =
      missing.path().filename().string() + ": the card's fields and the states are unknown\n";
  EXPECT_EQ(result.error_output.substr(0, start.size()), start) << result.error_output;
  ASSERT_GE(result.error_output.size(), end.size());
  EXPECT_EQ(result.error_output.substr(result.error_output.size() - end.size()), end);
  EXPECT_EQ(result.exit_status, 1);

  TempFolder damaged;
  copy_shipped_data(damaged);
  std::string card = read_file(damaged.path() / "card");
  card = replaced(card, "\n26\tFe\t", "\n26\tCo\t");
  damaged.write("card", card);
  result = run_table(damaged, {"table", "--by", "state"});
  EXPECT_EQ(result.output, "");
  const std::string damage = "chemterm: card, line 27 (element 26): ";
  EXPECT_EQ(result.error_output.substr(0, damage.size()), damage) << result.error_output;
  EXPECT_EQ(occurrences(result.error_output, "\n"), 1u) << result.error_output;
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(run_table(damaged, {"table"}).exit_status, 0);  // the card file not read
}

// The element files are checked whole, as for the other commands: nothing
// is drawn from a missing or damaged one, which is named.
TEST(TableCommand, AMissingOrDamagedElementFileIsNamed) {
  TempFolder dir;
  copy_shipped_data(dir);
  dir.remove("group");
  ProgramResult result = run_table(dir, {"table"});
  EXPECT_EQ(result.output, "");
  const std::string start = "chemterm: cannot open the data file \"group\" in ";
  EXPECT_EQ(result.error_output.substr(0, start.size()), start) << result.error_output;
  EXPECT_EQ(result.exit_status, 1);

  TempFolder damaged;
  copy_shipped_data(damaged);
  damaged.write("symbol", replaced(read_file(damaged.path() / "symbol"), "Og", "O"));
  result = run_table(damaged, {"table", "Fe"});
  EXPECT_EQ(result.output, "");
  const std::string damage = "chemterm: data file \"symbol\", element 118: ";
  EXPECT_EQ(result.error_output.substr(0, damage.size()), damage) << result.error_output;
  EXPECT_EQ(occurrences(result.error_output, "\n"), 1u) << result.error_output;
  EXPECT_EQ(result.exit_status, 1);
}

TEST(TableCommand, OutputThatCannotBeWritten) {
  ProgramResult result =
      run_with_failing_output(shipped_data().path(), {"table", "Xx"}, FailingOutput::CLOSED_PIPE);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.error_output, "chemterm: Xx: no such element\n");  // the closed pipe is quiet
  result = run_with_failing_output(shipped_data().path(), {"table"}, FailingOutput::FULL_DEVICE);
  EXPECT_EQ(result.exit_status, 1);
  const std::string start = "chemterm: write error: ";
  EXPECT_EQ(result.error_output.substr(0, start.size()), start) << result.error_output;
}

TEST(TableCommand, HelpNamesTheTableAndTheExplorersKeys) {
  const ProgramResult help = run_table(shipped_data(), {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  for (const char* part :
       {"\n       chemterm [OPTION]... table [--by family|state] [--explore] [KEY]...\n",
        "\n  table [KEY]...", "\n    --by state", "\n    --explore", "Arrows move", "Home and End",
        "PgUp and PgDn", "(F, then e: Fe)", "(2, then 6 within a second: 26)", "Ctrl+L",
        "Enter, q or Escape leaves", "the file card"}) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part;
  }
}

// ---- On a terminal --------------------------------------------------------------------------

// Foreground colours by family and reverse video for the marks; NO_COLOR:
// the marks alone; TERM=dumb: the plain text, as through a pipe.
TEST_F(PtyProgram, TheColouredPictureOnATerminal) {
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::string expected;
  };
  const Case cases[] = {
      {"coloured", {}, coloured_table({"Fe", "C", "Og"}, true)},
      {"NO_COLOR", {"NO_COLOR=1"}, coloured_table({"Fe", "C", "Og"}, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                       {"table", "Fe", "C", "118"}, c.environment);
    EXPECT_EQ(session.wait_exit(), 0);
    EXPECT_EQ(session.output(), on_terminal(c.expected));
  }
  PtySession dumb(shipped_data().path(), PtyTarget::SHELL, nullptr,
                  R"(TERM=dumb exec "$CHEMTERM" table Fe)");
  EXPECT_EQ(dumb.wait_exit(), 0);
  EXPECT_EQ(dumb.output(), on_terminal(plain_marked({"Fe"})));
}

// ---- The explorer -----------------------------------------------------------------------------

/// Starts the explorer in a pseudo-terminal of 80 x 25 and waits for its
/// first painting.
void start_explorer(PtySession& session) {
  ASSERT_TRUE(session.wait_for(KEYS_LINE)) << testing::PrintToString(session.output());
  ASSERT_TRUE(session.wait_for_key_mode());
}

/// Sends `keys` and waits for the card of `card` (its first words) to be
/// painted; returns the window as it then stands.
TerminalScreen step(PtySession& session, const std::string& keys, const std::string& card) {
  session.send(keys);
  EXPECT_TRUE(session.wait_for(card)) << testing::PrintToString(keys);
  return screen_of(session.output());
}

const size_t CARD_ROW = 16;

TEST_F(PtyProgram, ExploringMovesJumpsResizesAndLeaves) {
  PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                     {"table", "--explore"});
  const std::string before = session.initial_terminal_settings();
  ASSERT_NO_FATAL_FAILURE(start_explorer(session));
  TerminalScreen screen = screen_of(session.output());
  EXPECT_EQ(screen.row(CARD_ROW), "Hydrogen (H)   atomic number 1   molar mass 1.008 g/mol");
  EXPECT_EQ(screen.row(22), KEYS_LINE);
  EXPECT_NE(session.output().find("\x1b[4;7mH\x1b[0m"), std::string::npos);  // the cursor on H
  EXPECT_EQ(screen.cursor_row(), 22u);  // the terminal's, off the picture
  EXPECT_EQ(screen.cursor_column(), 75u);

  // The arrows, both spellings; over the gap of period 1 to He.
  screen = step(session, "\x1b[C", "Helium (He)   atomic number 2");
  EXPECT_EQ(screen.row(CARD_ROW + 2), "Electron configuration: 1s2");
  EXPECT_NE(session.output().find("\x1b[2;4HH\x1b[2;72H\x1b[35;4;7mHe\x1b[0m"), std::string::npos);
  screen = step(session, "\x1bOB", "Neon (Ne)   atomic number 10");
  // A symbol, a letter at a time; then an atomic number, a digit at a time.
  step(session, "F", "Fluorine (F)   atomic number 9");
  screen = step(session, "e", "Iron (Fe)   atomic number 26");
  EXPECT_EQ(screen.row(CARD_ROW + 1),
            "Family: transition element   Block: d   State at 25 C: solid");
  step(session, "\x1b[C", "Cobalt (Co)   atomic number 27");  // and the symbol typed is done
  step(session, "2", "Helium (He)   atomic number 2");
  step(session, "6", "Iron (Fe)");
  step(session, "\x1b[H", "Potassium (K)   atomic number 19");   // Home
  step(session, "\x1b[6~", "Francium (Fr)   atomic number 87");  // PgDn

  // A window too small: one line with the size needed; back: the whole window.
  session.resize(60, 20);
  ASSERT_TRUE(session.wait_for("The table needs 75 x 23 (columns x rows), not 60 x 20"));
  session.resize(80, 25);
  ASSERT_TRUE(session.wait_for(KEYS_LINE));
  screen = screen_of(session.output());
  EXPECT_EQ(screen.row(0),
            "   1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18");
  EXPECT_EQ(screen.row(CARD_ROW), "Francium (Fr)   atomic number 87   molar mass 223 g/mol");
  EXPECT_EQ(screen.row(22), KEYS_LINE);

  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_EQ(session.terminal_settings(), before);
  screen = screen_of(session.output());
  EXPECT_EQ(screen.cursor_row(), 23u);  // below the keys line, for the shell's prompt
  EXPECT_EQ(screen.cursor_column(), 0u);
  EXPECT_EQ(session.output().substr(session.output().size() - RESET_ATTRIBUTES.size()),
            RESET_ATTRIBUTES);
}

// A move paints the two cells whose style changed and the card's lines that
// changed, from the first column that changed: these bytes and no others.
TEST_F(PtyProgram, AMoveRedrawsOnlyWhatChanged) {
  PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                     {"table", "--explore", "Fe"});
  ASSERT_NO_FATAL_FAILURE(start_explorer(session));
  const size_t painted = session.output().size();
  session.send("\x1b[C");
  const std::string move =
      "\x1b[5;32H\x1b[36;7mFe\x1b[0m"    // iron, marked, no longer under the cursor
      "\x1b[5;36H\x1b[36;4;7mCo\x1b[0m"  // cobalt under the cursor
      "\x1b[17;1HCobalt (Co)   atomic number 27   molar mass 58.933 g/mol"
      "\x1b[19;32H7 4s2"                                  // [Ar] 3d6 4s2 to [Ar] 3d7 4s2
      "\x1b[20;33H8   First ionisation energy: 7.881 eV"  // 1.83 to 1.88, 7.902 to 7.881
      "\x1b[23;76H";  // the terminal's cursor back at the end of the keys line
  ASSERT_TRUE(session.wait_for(move)) << testing::PrintToString(session.output().substr(painted));
  EXPECT_EQ(session.output().substr(painted), move);
  session.send("\r");  // Enter leaves too
  EXPECT_EQ(session.wait_exit(), 0);
}

// The one test that waits for time to pass: digits more than a second
// apart are two numbers.
TEST_F(PtyProgram, DigitsASecondApartAreTwoNumbers) {
  PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                     {"table", "--explore"});
  ASSERT_NO_FATAL_FAILURE(start_explorer(session));
  step(session, "2", "Helium (He)");
  session.read_for(milliseconds(1100));
  const TerminalScreen screen = step(session, "6", "Carbon (C)   atomic number 6");
  EXPECT_EQ(screen.row(CARD_ROW + 2), "Electron configuration: [He] 2s2 2p2");
  session.send("\x1b");  // Escape leaves, once no sequence follows it
  EXPECT_EQ(session.wait_exit(), 0);
}

TEST_F(PtyProgram, ExploringWithoutColoursOrControlSequences) {
  PtySession plain(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                   {"table", "--explore", "Fe"}, {"NO_COLOR=1"});
  ASSERT_NO_FATAL_FAILURE(start_explorer(plain));
  plain.send("\x1b[D");
  ASSERT_TRUE(plain.wait_for("Manganese (Mn)"));
  plain.send("q");
  EXPECT_EQ(plain.wait_exit(), 0);
  // Reverse video for the mark, underlined for the cursor, and no colour.
  EXPECT_NE(plain.output().find("\x1b[4;7mFe\x1b[0m"), std::string::npos);
  EXPECT_NE(plain.output().find("\x1b[7mFe\x1b[0m\x1b[5;28H\x1b[4;7mMn\x1b[0m"), std::string::npos);
  for (const std::string& parameters : sgr_parameters(plain.output())) {
    EXPECT_TRUE(parameters == "0" || parameters == "7" || parameters == "4;7") << parameters;
  }

  PtySession dumb(shipped_data().path(), PtyTarget::SHELL, nullptr,
                  R"(TERM=dumb exec "$CHEMTERM" table --explore)");
  EXPECT_EQ(dumb.wait_exit(), 2);
  EXPECT_EQ(dumb.output(),
            on_terminal("chemterm: --explore needs a terminal that takes control sequences, and "
                        "TERM is dumb\n" +
                        USAGE));
}

// Ctrl+Z stops the explorer with the terminal as the user had it; `fg`
// paints the whole window again, and the keys work as before.
TEST_F(PtyProgram, ExploringStopsAndContinues) {
  PtySession session(shipped_data().path(), PtyTarget::CHEMTERM_AS_JOB, nullptr, {},
                     {"table", "--explore", "Fe"});
  ASSERT_NO_FATAL_FAILURE(start_explorer(session));
  const std::string key_mode = session.terminal_settings();
  session.send("\x1a");
  ASSERT_TRUE(wait_for_process_state(tcgetpgrp(session.master_fd()), 'T')) << "stopped";
  EXPECT_EQ(session.terminal_settings(), session.initial_terminal_settings());
  session.signal_foreground(SIGCONT);
  ASSERT_TRUE(session.wait_for(ERASE_WINDOW));
  ASSERT_TRUE(session.wait_for(KEYS_LINE));
  EXPECT_EQ(session.terminal_settings(), key_mode);
  EXPECT_EQ(screen_of(session.output()).row(CARD_ROW),
            "Iron (Fe)   atomic number 26   molar mass 55.845 g/mol");
  step(session, "\x1b[B", "Ruthenium (Ru)   atomic number 44");
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_EQ(session.terminal_settings(), session.initial_terminal_settings());
}

// Whatever ends it, the terminal is left as the user had it: a signal it
// dies of (the colours reset first, but not after a hang-up, when there is
// no terminal to write to), the end of the input.
TEST_F(PtyProgram, SignalsAndAHangUpEndTheExplorer) {
  struct Case {
    const char* what;
    int signal_number;  // sent; 0: Ctrl+C typed
  };
  const Case cases[] = {{"hang-up", SIGHUP}, {"SIGTERM", SIGTERM}, {"Ctrl+C", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                       {"table", "--explore"});
    ASSERT_NO_FATAL_FAILURE(start_explorer(session));
    const size_t before = session.output().size();
    if (c.signal_number == 0) {
      session.send("\x03");
    } else {
      session.kill_with(c.signal_number);
    }
    const int expected = c.signal_number == 0 ? SIGINT : c.signal_number;
    EXPECT_EQ(session.wait_exit(), 128 + expected);
    EXPECT_EQ(session.ending_signal(), expected);
    EXPECT_EQ(session.terminal_settings(), session.initial_terminal_settings());
    EXPECT_EQ(session.output().substr(before), expected == SIGHUP ? "" : RESET_ATTRIBUTES);
  }
}

}  // namespace
