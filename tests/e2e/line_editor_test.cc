// The formula prompt on a terminal edits like a console line: keys typed in a
// pseudo-terminal, the word the screen then takes, and the window as the user
// sees it (the program's output fed to a small terminal emulator). Ctrl+D on
// an empty line ends that read only; Ctrl+C and the other signals leave the
// terminal as it was.

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/pty_steps.h"
#include "support/run_program.h"
#include "support/screen_texts.h"
#include "support/terminal_screen.h"

namespace {

const std::string BANNER = "  chemterm (test)\n";

const std::vector<FixtureElement> ELEMENTS = {
    {"H", "Hydrogen", "1.008", "0.0899", "14.01", "20.28", "1", "1"},
    {"O", "Oxygen", "15.999", "1.429", "54.36", "90.2", "16", "2"},
    {"Na", "Sodium", "22.99", "0.968", "370.87", "1156", "1", "3"},
    {"Cl", "Chlorine", "35.45", "3.214", "171.6", "239.11", "17", "3"},
};

// The start of the properties screen's block for sodium, right after the
// prompt when nothing was typed.
const std::string NA_BLOCK = "\n        Na\nElement is     ::  Sodium\nAtomic no      ::  3\n";

const std::string LEFT = "\x1b[D", HOME = "\x1b[H", END = "\x1b[F", DELETE = "\x1b[3~",
                  UP = "\x1b[A", ESCAPE = "\x1b", BACKSPACE = "\x7f";

// The row of the window that starts with the formula prompt, the last one.
std::string prompt_row(const TerminalScreen& screen) {
  std::string found;
  for (size_t r = 0; r < 25; ++r) {
    if (screen.row(r).rfind("Enter name of compound::", 0) == 0) found = screen.row(r);
  }
  return found;
}

// Starts the program and opens the screen of `menu_key` at its prompt.
void open_prompt(PtySession& session, const std::string& menu_key) {
  ASSERT_NO_FATAL_FAILURE(reach_menu(session));
  ASSERT_NO_FATAL_FAILURE(press(session, menu_key));
  ASSERT_TRUE(session.wait_for(FORMULA_PROMPT));
}

// Types `keys` at the prompt. The editor's own settings are in force before
// the prompt shows, so keys can follow it at once; a lone Escape must stand
// apart from the next key, so after one the test waits for the line to be
// drawn again.
void type(PtySession& session, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    session.send(key);
    if (key == ESCAPE) {
      ASSERT_TRUE(session.wait_for("\x1b[J")) << "the cleared line";
    }
  }
}

}  // namespace

// Each row types a line with editing keys at the molecular mass screen's
// prompt, then Enter: the screen weighs the word the line holds, and the
// window shows the prompt with that line as it stands.
TEST_F(PtyProgram, EditingKeysAtTheFormulaPrompt) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string line;  // as the window shows it after the prompt
    std::string mass;
  };
  const std::string blanks(100, ' ');
  const Case cases[] = {
      {"Backspace", {"H2X", BACKSPACE, "O"}, "H2O", "18.015"},
      {"Left, then a character", {"HO", LEFT, "2"}, "H2O", "18.015"},
      {"Home and End", {"l", HOME, "NaC", END, " "}, "NaCl", "58.44"},
      {"Delete", {"XH2O", HOME, DELETE}, "H2O", "18.015"},
      {"Ctrl+D inside a line deletes", {"H2OX", LEFT, "\x04"}, "H2O", "18.015"},
      {"Ctrl+A, Ctrl+E, Ctrl+K", {"H2OXX", "\x01", "\x05", LEFT, LEFT, "\x0b"}, "H2O", "18.015"},
      {"Ctrl+U", {"Na", "\x15", "H2O"}, "H2O", "18.015"},
      {"Ctrl+W", {"Na ", "\x17", "H2O"}, "H2O", "18.015"},
      {"Escape", {"Na", ESCAPE, "H2O"}, "H2O", "18.015"},
      {"Tab between words", {"H2O\tNa"}, "H2O Na", "18.015"},
      {"a UTF-8 character, one for the cursor", {"H\xe2\x82\x82O", LEFT, BACKSPACE, "2"}, "H2O",
       "18.015"},
      {"function keys do nothing", {"H2", "\x1bOP", "\x1b[15~", "O"}, "H2O", "18.015"},
      {"a charge in superscripts, a character each: Cl\u00B2\u207B made Cl\u207B",
       {"Cl\u00B2\u207B", LEFT, BACKSPACE}, "Cl\u207B", "35.45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    write_fixture(dir, ELEMENTS, BANNER);
    PtySession program(dir.path());
    ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
    ASSERT_NO_FATAL_FAILURE(type(program, c.keys));
    program.send("\r");
    ASSERT_TRUE(program.wait_for(on_terminal(mass_result(c.mass) + CALCULATOR_CLOSING)));
    const TerminalScreen screen = screen_of(program.output());
    EXPECT_EQ(prompt_row(screen), "Enter name of compound::  " + c.line);
    press(program, "e");
    EXPECT_EQ(program.wait_exit(), 0);
  }
}

// A line longer than the window wraps onto the next row, and an edit at its
// start moves the wrapped part along: 100 blanks, then H2O, then two more
// blanks put in front of it all.
TEST_F(PtyProgram, ALineLongerThanTheWindow) {
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path());
  ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
  type(program, {std::string(100, ' ') + "H2O", HOME, "  "});
  // 26 cells of prompt and 102 blanks: H2O starts at cell 128, row 1 column
  // 48; the cursor goes back to the third cell of the line, column 28.
  ASSERT_TRUE(program.wait_for("\r\x1b[28C"));
  {
    const TerminalScreen screen = screen_of(program.output());
    EXPECT_EQ(screen.row(0), "Enter name of compound::");
    EXPECT_EQ(screen.row(1), std::string(48, ' ') + "H2O");
    EXPECT_EQ(screen.row(2), "");
    EXPECT_EQ(screen.cursor_row(), 0u);
    EXPECT_EQ(screen.cursor_column(), 28u);
  }
  program.send("\r");
  ASSERT_TRUE(program.wait_for(on_terminal(mass_result("18.015"))));
  press(program, "e");
  EXPECT_EQ(program.wait_exit(), 0);
}

// Up recalls the line typed at the previous prompt, on any of the screens
// that read a word.
TEST_F(PtyProgram, UpRecallsTheLineTypedAtThePreviousPrompt) {
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path());
  ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
  program.send("NaCl\r");
  ASSERT_TRUE(program.wait_for(on_terminal(mass_result("58.44"))));
  press(program, "k");
  ASSERT_TRUE(program.wait_for(on_terminal(MENU)));
  press(program, "m");
  ASSERT_TRUE(program.wait_for(FORMULA_PROMPT));
  program.send(UP);
  ASSERT_TRUE(program.wait_for("NaCl"));
  program.send("\r");
  ASSERT_TRUE(program.wait_for(on_terminal(mass_result("58.44"))));
  EXPECT_EQ(prompt_row(screen_of(program.output())), "Enter name of compound::  NaCl");
  press(program, "e");
  EXPECT_EQ(program.wait_exit(), 0);
}

// A resize while typing draws the line again at the new width; typing goes
// on where it was.
TEST_F(PtyProgram, AResizeWhileTypingDrawsTheLineAgain) {
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path());
  ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
  program.send("H2O Na Cl O H Na");
  ASSERT_TRUE(program.wait_for("H2O Na Cl O H Na"));
  TerminalScreen screen = screen_of(program.output());
  const size_t before = program.output().size();
  program.resize(30, 25);
  screen.resize(30, 25);
  ASSERT_TRUE(program.wait_for("\x1b[J")) << "drawn again";
  ASSERT_TRUE(program.wait_for("\r\x1b[12C")) << "the cursor back after the line";
  program.send("2");
  ASSERT_TRUE(program.wait_for("2"));
  screen.feed(program.output().substr(before));
  EXPECT_EQ(screen.row(0), "Enter name of compound::  H2O");
  EXPECT_EQ(screen.row(1), "Na Cl O H Na2");
  EXPECT_EQ(screen.cursor_row(), 1u);
  EXPECT_EQ(screen.cursor_column(), 13u);
  program.send("\r");
  ASSERT_TRUE(program.wait_for(on_terminal(mass_result("18.015"))));
  press(program, "e");
  EXPECT_EQ(program.wait_exit(), 0);
}

// Ctrl+D on an empty line ends that read only: the screen goes on as for a
// read that stored nothing (molecular mass: the error screen; composition:
// the header and no rows; properties: the text already in the buffer), a
// key brings the menu back, and the next formula prompt waits for typing and
// takes H2O.
TEST_F(PtyProgram, CtrlDOnAnEmptyLineEndsThatReadOnly) {
  struct Case {
    const char* what;
    std::string before;  // menu keys and lines before the screen, ending at the menu
    std::string key;     // the screen
    std::string shown;   // what the screen shows after the prompt
    const char* mass;    // H2O weighed afterwards, under the format the screens left
  };
  const Case cases[] = {
      {"molecular mass", "", "m", ERROR_SCREEN, "18.015"},
      {"composition", "", "c", COMPOSITION_HEADER + CALCULATOR_CLOSING, "18.015"},
      {"properties, after a properties screen", "pNa\r", "p", NA_BLOCK, "18.014999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    write_fixture(dir, ELEMENTS, BANNER);
    PtySession program(dir.path());
    ASSERT_NO_FATAL_FAILURE(reach_menu(program));
    if (!c.before.empty()) {
      press(program, c.before.substr(0, 1));
      ASSERT_TRUE(program.wait_for(FORMULA_PROMPT));
      program.send(c.before.substr(1));
      ASSERT_TRUE(program.wait_for(on_terminal(NA_BLOCK)));
      ASSERT_TRUE(program.wait_for(on_terminal(CLOSING)));
      press(program, "k");
      ASSERT_TRUE(program.wait_for(on_terminal(MENU)));
    }
    press(program, c.key);
    ASSERT_TRUE(program.wait_for(FORMULA_PROMPT));
    program.send("\x04");
    ASSERT_TRUE(program.wait_for(on_terminal(c.shown)));
    press(program, "k");
    ASSERT_TRUE(program.wait_for(on_terminal(MENU))) << "a key brings the menu back";
    press(program, "m");
    ASSERT_TRUE(program.wait_for(FORMULA_PROMPT));
    program.send("H2O\r");
    ASSERT_TRUE(program.wait_for(on_terminal(mass_result(c.mass) + CALCULATOR_CLOSING)));
    press(program, "e");
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
  }
}

// At a prompt the editor's settings keep the signal keys: Ctrl+C ends the
// program and Ctrl+\ quits it, each with the terminal as it was; Ctrl+Z
// stops it with the user's settings back, and when it goes on the line is
// drawn again in the editor's settings and typing goes on.
TEST_F(PtyProgram, SignalsAtAPrompt) {
  {
    SCOPED_TRACE("Ctrl+C");
    TempFolder dir;
    write_fixture(dir, ELEMENTS, BANNER);
    PtySession program(dir.path());
    ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
    program.send("H2");
    ASSERT_TRUE(program.wait_for("H2"));
    program.send("\x03");
    EXPECT_EQ(program.wait_exit(), 128 + SIGINT);
    EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
  }
  {
    SCOPED_TRACE("Ctrl+\\");
    TempFolder dir;
    write_fixture(dir, ELEMENTS, BANNER);
    PtySession program(dir.path());
    ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
    program.send("\x1c");
    EXPECT_EQ(program.wait_exit(), 128 + SIGQUIT);
    EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
  }
  {
    SCOPED_TRACE("Ctrl+Z, then SIGCONT");
    TempFolder dir;
    write_fixture(dir, ELEMENTS, BANNER);
    PtySession program(dir.path(), PtyTarget::CHEMTERM_AS_JOB);
    ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
    program.send("H2");
    ASSERT_TRUE(program.wait_for("H2"));
    const std::string editing = program.terminal_settings();
    program.send("\x1a");
    ASSERT_TRUE(wait_for_process_state(tcgetpgrp(program.master_fd()), 'T')) << "stopped";
    EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings())
        << "the user's settings while it is stopped";
    program.signal_foreground(SIGCONT);
    ASSERT_TRUE(program.wait_for(FORMULA_PROMPT + "H2")) << "the line drawn again";
    EXPECT_EQ(program.terminal_settings(), editing);
    program.send("O\r");
    ASSERT_TRUE(program.wait_for(on_terminal(mass_result("18.015"))));
    press(program, "e");
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
  }
}

// With TERM=dumb there is no editor: the terminal's own line mode echoes and
// edits, and Ctrl+D on an empty line is the end of the input, as through a
// pipe.
TEST_F(PtyProgram, NoEditorOnADumbTerminal) {
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path(), PtyTarget::SHELL, nullptr, R"(TERM=dumb exec "$CHEMTERM")");
  ASSERT_NO_FATAL_FAILURE(reach_menu(program));
  press(program, "m");
  ASSERT_TRUE(program.wait_for(FORMULA_PROMPT));
  struct termios settings {};
  ASSERT_EQ(tcgetattr(program.master_fd(), &settings), 0);
  EXPECT_NE(settings.c_lflag & ICANON, 0u) << "the terminal's line mode";
  program.send("\x04");
  EXPECT_EQ(program.wait_exit(), 0) << "the end of the input ends the program";
  EXPECT_NE(program.output().find(on_terminal(ERROR_SCREEN)), std::string::npos);
}

// With TERM unset the terminal is taken to take the common control
// sequences, as the coloured screens already take it: the formula prompt
// edits there too. (In the terminal's own line mode, Left would put its
// escape sequence into the word.)
TEST_F(PtyProgram, TheFormulaPromptEditsWithTermUnset) {
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path(), PtyTarget::SHELL, nullptr, R"(unset TERM; exec "$CHEMTERM")");
  ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
  ASSERT_TRUE(program.wait_for_key_mode()) << "the editor's own settings at the prompt";
  ASSERT_NO_FATAL_FAILURE(type(program, {"HO", LEFT, "2"}));
  program.send("\r");
  ASSERT_TRUE(program.wait_for(on_terminal(mass_result("18.015") + CALCULATOR_CLOSING)));
  EXPECT_EQ(prompt_row(screen_of(program.output())), "Enter name of compound::  H2O");
  press(program, "e");
  EXPECT_EQ(program.wait_exit(), 0);
  EXPECT_EQ(program.terminal_settings(), program.initial_terminal_settings());
}

// Wide characters take two cells of the window: 漢字漢字H2O typed at 40
// columns, then Left three times and a key, is drawn again in place, the
// cursor where the key went in and no stale copy of the prompt anywhere.
TEST_F(PtyProgram, WideCharactersAreEditedInPlace) {
  const std::string KAN = "\xe6\xbc\xa2", JI = "\xe5\xad\x97";  // 漢, 字
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path());
  program.resize(40, 25);
  ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
  type(program, {KAN, JI, KAN, JI, "H", "2", "O", LEFT, LEFT, LEFT, "x"});
  // The cursor after Left three times: 26 cells of prompt, 8 of 漢字漢字;
  // then after the x.
  ASSERT_TRUE(program.wait_for("\r\x1b[34C", std::chrono::seconds(10)));
  ASSERT_TRUE(program.wait_for("\r\x1b[35C", std::chrono::seconds(10)));
  TerminalScreen screen(40, 25);
  screen.feed(program.output());
  size_t prompt_rows = 0;
  for (size_t r = 0; r < 25; ++r) {
    if (screen.row(r).find("compound::") != std::string::npos) ++prompt_rows;
  }
  EXPECT_EQ(prompt_rows, 1u) << screen.text();
  EXPECT_EQ(screen.row(0), FORMULA_PROMPT + KAN + JI + KAN + JI + "xH2O");
  EXPECT_EQ(screen.row(1), "");
  EXPECT_EQ(screen.cursor_row(), 0u);
  EXPECT_EQ(screen.cursor_column(), 35u);
  program.send("\x05\x15H2O\r");  // Ctrl+E, Ctrl+U: the line emptied
  ASSERT_TRUE(program.wait_for(on_terminal(mass_result("18.015")), std::chrono::seconds(10)));
  press(program, "e");
  EXPECT_EQ(program.wait_exit(std::chrono::seconds(10)), 0);
}

// A paste in the middle of a line goes in at once: 4,000 bytes pasted after
// Home make the terminal draw the line a few times at most, not once per
// byte (that was 8 MB), and ring no bell. The line is the paste, then what
// was typed: its first word is weighed.
TEST_F(PtyProgram, APasteAfterHomeIsDrawnAtOnce) {
  TempFolder dir;
  write_fixture(dir, ELEMENTS, BANNER);
  PtySession program(dir.path());
  ASSERT_NO_FATAL_FAILURE(open_prompt(program, "m"));
  type(program, {"H2O", HOME});
  ASSERT_TRUE(program.wait_for("\r\x1b[26C", std::chrono::seconds(10))) << "the cursor at Home";
  const size_t before = program.output().size();
  program.send("NaCl" + std::string(3996, ' '));
  program.send("\r");
  ASSERT_TRUE(program.wait_for(on_terminal(mass_result("58.44") + CALCULATOR_CLOSING),
                               std::chrono::seconds(10)));
  const std::string written = program.output().substr(before);
  EXPECT_LT(written.size(), 40000u);
  EXPECT_EQ(written.find('\a'), std::string::npos);
  press(program, "e");
  EXPECT_EQ(program.wait_exit(std::chrono::seconds(10)), 0);
}
