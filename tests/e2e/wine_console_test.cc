// The Windows build in a real Windows console: Wine runs it in a console that
// it draws on a pseudo-terminal, and turns the terminal's keys into console
// key events. What Wine draws is fed to a small terminal emulator, so the
// test sees the window (its text and each cell's colours) as a user would.
// Runs only against the Windows build under Wine, as
// tests/windows/run_e2e_under_wine.sh starts the tests; skipped otherwise.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/fixture.h"
#include "support/run_program.h"
#include "support/terminal_screen.h"

namespace {

using std::chrono::seconds;

// The ECMA-48 colour numbers of the console colour pairs, as Wine draws them.
struct Colours {
  int foreground, background;
};
constexpr Colours START_UP{97, 104};     // color 9f: bright white on light blue
constexpr Colours MENU{31, 106};         // color b4: red on light aqua
constexpr Colours PROPERTIES{34, 107};   // color f1: blue on bright white
constexpr Colours COMPOSITION{97, 46};   // color 3f: bright white on aqua

class WindowsConsole : public testing::Test {
 protected:
  void SetUp() override {
    const std::string reason = windows_console_unavailable_reason();
    if (!reason.empty()) GTEST_SKIP() << reason;
  }
};

// The window after everything Wine has drawn so far.
TerminalScreen screen_of(const PtySession& session) {
  TerminalScreen screen;
  screen.feed(session.output());
  return screen;
}

// Where `text` stands on the window: its row and column, or npos.
struct Place {
  size_t row, column;
};
constexpr size_t NOWHERE = std::string::npos;

Place find_on(const TerminalScreen& screen, const std::string& text) {
  for (size_t r = 0; r < 25; ++r) {
    const size_t column = screen.row(r).find(text);
    if (column != std::string::npos) return {r, column};
  }
  return {NOWHERE, NOWHERE};
}

// Reads what Wine draws until `text` stands on the window, within the
// deadline; returns where.
Place wait_for_window(PtySession& session, const std::string& text,
                      std::chrono::milliseconds limit = seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const Place place = find_on(screen_of(session), text);
    if (place.row != NOWHERE || std::chrono::steady_clock::now() >= deadline) return place;
    if (!session.read_for(std::chrono::milliseconds(50))) return find_on(screen_of(session), text);
  }
}

// The colours of the cell where `text` starts, once it stands on the window.
void expect_colours(PtySession& session, const std::string& text, Colours colours) {
  const Place place = wait_for_window(session, text);
  ASSERT_NE(place.row, NOWHERE) << "not on the window: " << text << "\n"
                                << screen_of(session).text();
  const TerminalScreen screen = screen_of(session);
  EXPECT_EQ(screen.foreground(place.row, place.column), colours.foreground) << text;
  EXPECT_EQ(screen.background(place.row, place.column), colours.background) << text;
}

}  // namespace

// The banner in the start-up colours; the menu in its own; cursor down at the
// menu arrives as 0 (the menu again) and then 80, P, which opens the
// properties screen; symbols typed and corrected with the console's own line
// editing (Backspace) give their blocks; at the composition screen the
// cursor keys of the console's line editing put a digit in place; E ends the
// program with status 0.
TEST_F(WindowsConsole, ScreensKeysAndLineEditingInAConsole) {
  TempFolder dir;
  copy_shipped_data(dir);
  PtySession program(dir.path(), PtyTarget::WINDOWS_CONSOLE);
  ASSERT_NO_FATAL_FAILURE(expect_colours(program, "Press any key to continue", START_UP));
  EXPECT_NE(wait_for_window(program, "Molecular mass, composition").row, NOWHERE)
      << "the banner";

  program.send("x");
  ASSERT_NO_FATAL_FAILURE(expect_colours(program, "'M'olecular mass calculator", MENU));

  program.send("\x1b[B");  // cursor down
  ASSERT_NO_FATAL_FAILURE(expect_colours(program, "Enter name of compound::", PROPERTIES));
  program.send("NaX");
  ASSERT_NE(wait_for_window(program, "compound::  NaX").row, NOWHERE);
  program.send("\x7f");
  program.send("Cl\r");
  ASSERT_NE(wait_for_window(program, "Element is     ::  Chlorine").row, NOWHERE)
      << screen_of(program).text();
  EXPECT_NE(find_on(screen_of(program), "compound::  NaCl").row, NOWHERE);
  EXPECT_NE(find_on(screen_of(program), "Element is     ::  Sodium").row, NOWHERE);
  ASSERT_NE(wait_for_window(program, "Press 'E' to exit").row, NOWHERE);

  program.send("x");
  ASSERT_NO_FATAL_FAILURE(expect_colours(program, "'C'omposition of compound", MENU));
  program.send("c");
  ASSERT_NO_FATAL_FAILURE(expect_colours(program, "Enter name of compound::", COMPOSITION));
  program.send("HO");
  ASSERT_NE(wait_for_window(program, "compound::  HO").row, NOWHERE);
  program.send("\x1b[D");  // cursor left, in the console's line editing
  program.send("2\r");
  ASSERT_NO_FATAL_FAILURE(expect_colours(program, "Hydrogen", COMPOSITION));
  EXPECT_NE(find_on(screen_of(program), "compound::  H2O").row, NOWHERE);
  EXPECT_NE(find_on(screen_of(program), "Oxygen").row, NOWHERE);
  ASSERT_NE(wait_for_window(program, "Press 'E' to exit").row, NOWHERE);

  program.send("E");
  EXPECT_EQ(program.wait_exit(seconds(10)), 0);
}

// Formulas pasted at the molecular mass prompt as a web page or a word
// processor writes them, a middle dot for the hydrate dot and subscript
// digits, each in one piece: the console's line is read as Unicode, so they
// read as on any other terminal, whatever the console's code page.
TEST_F(WindowsConsole, PastedFormulasReadAsOnAnyTerminal) {
  struct Case {
    std::string pasted;
    std::string mass;
  };
  const Case cases[] = {
      {"CuSO4\xC2\xB7" "5H2O", "Mass is 249.677 gm/mol"},
      {"H\xE2\x82\x82O", "Mass is 18.015 gm/mol"},
  };
  TempFolder dir;
  copy_shipped_data(dir);
  PtySession program(dir.path(), PtyTarget::WINDOWS_CONSOLE);
  ASSERT_NE(wait_for_window(program, "Press any key to continue").row, NOWHERE);
  program.send("x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    ASSERT_NE(wait_for_window(program, "'M'olecular mass calculator").row, NOWHERE);
    program.send("m");
    ASSERT_NE(wait_for_window(program, "Enter name of compound::").row, NOWHERE);
    program.send(c.pasted + "\r");
    ASSERT_NE(wait_for_window(program, c.mass).row, NOWHERE) << screen_of(program).text();
    EXPECT_NE(find_on(screen_of(program), "compound::  " + c.pasted).row, NOWHERE);
    ASSERT_NE(wait_for_window(program, "Press 'E' to exit").row, NOWHERE);
    program.send("x");
  }
  ASSERT_NE(wait_for_window(program, "'M'olecular mass calculator").row, NOWHERE);
  program.send("e");
  EXPECT_EQ(program.wait_exit(seconds(10)), 0);
}
