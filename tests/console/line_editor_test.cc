// The line editor's pure part: keys typed as a terminal sends them, decoded
// as the terminal device decodes them, applied to the line, and what was
// written fed to a small terminal emulator, so that each case shows both the
// line taken and the window as the user sees it.

#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/terminal_screen.h"

namespace {

const std::string PROMPT = "Enter name of compound::  ";

// One editing session: the prompt on an emulated window, keys typed into the
// editor, everything it writes fed to the window.
struct Session {
  explicit Session(size_t columns = 80, std::string prompt = PROMPT, size_t rows = 25)
      : screen(columns, rows) {
    screen.feed(prompt);
    edit = start_line_edit(prompt, columns, history);
  }

  // Types `keys`, each the bytes of one key press; returns the outcome of the
  // last one.
  EditOutcome type(const std::vector<std::string>& keys) {
    EditOutcome outcome = EditOutcome::EDITING;
    for (const std::string& key : keys) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
      const KeyDecode decoded = decode_key(bytes, key.size(), true);
      EXPECT_EQ(decoded.length, key.size()) << "one key: " << testing::PrintToString(key);
      const KeyPress press{decoded.kind == KeyParse::EXTENDED ? KeyPress::Kind::EXTENDED
                                                              : KeyPress::Kind::CHARACTER,
                           decoded.code};
      std::string out;
      outcome = apply_edit(edit, history, edit_action_of(press, key), key, out);
      written += out;
      screen.feed(through_terminal(out));
    }
    return outcome;
  }
  // What reaches the window: the terminal's output settings turn each line
  // feed into CR LF.
  static std::string through_terminal(const std::string& out) {
    std::string shown;
    for (const char c : out) {
      if (c == '\n') shown += '\r';
      shown += c;
    }
    return shown;
  }
  // Types every character of `text` as a key of its own (UTF-8 characters whole).
  EditOutcome type_text(const std::string& text) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < text.size();) {
      size_t length = 1;
      while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
      keys.push_back(text.substr(i, length));
      i += length;
    }
    return type(keys);
  }

  LineHistory history;
  LineEdit edit;
  TerminalScreen screen;
  std::string written;
};

const std::string LEFT = "\x1b[D", RIGHT = "\x1b[C", UP = "\x1b[A", DOWN = "\x1b[B";
const std::string HOME = "\x1b[H", END = "\x1b[F", DELETE = "\x1b[3~", ESCAPE = "\x1b";
const std::string BACKSPACE = "\x7f", ENTER = "\r";

}  // namespace

// Each row types keys at the formula prompt: the line then holds `text`, the
// window's row shows the prompt and `text`, and the cursor stands at
// character `cursor` of it.
TEST(LineEditor, EditingKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string text;
    size_t cursor;  // in characters
  };
  const Case cases[] = {
      {"plain typing", {"H", "2", "O"}, "H2O", 3},
      {"Backspace", {"H", "2", "X", BACKSPACE, "O"}, "H2O", 3},
      {"Ctrl+H is Backspace too", {"H", "2", "X", "\x08", "O"}, "H2O", 3},
      {"Left, then insert", {"H", "O", LEFT, "2"}, "H2O", 2},
      {"Ctrl+B and Ctrl+F", {"H", "O", "\x02", "\x02", "\x06", "2"}, "H2O", 2},
      {"Right at the end stays", {"H", "2", "O", RIGHT}, "H2O", 3},
      {"Left at the start stays", {"O", LEFT, LEFT, "H", "2"}, "H2O", 2},
      {"Home, then insert", {"C", "l", HOME, "N", "a"}, "NaCl", 2},
      {"Home, End", {"C", "l", HOME, "N", "a", END, "2"}, "NaCl2", 5},
      {"the other spelling of Home and End", {"C", "l", "\x1b[1~", "N", "a", "\x1b[4~", "2"},
       "NaCl2", 5},
      {"Ctrl+A, Ctrl+E", {"C", "l", "\x01", "N", "a", "\x05", "2"}, "NaCl2", 5},
      {"Delete under the cursor", {"X", "H", "2", "O", HOME, DELETE}, "H2O", 0},
      {"Delete at the end does nothing", {"H", "2", "O", DELETE}, "H2O", 3},
      {"Ctrl+D on a line deletes under the cursor", {"X", "H", "2", "O", "\x01", "\x04"}, "H2O", 0},
      {"Ctrl+K deletes to the end", {"H", "2", "O", "X", "Y", LEFT, LEFT, "\x0b"}, "H2O", 3},
      {"Ctrl+U deletes to the start", {"X", "Y", "H", "2", "O", LEFT, LEFT, LEFT, "\x15"}, "H2O", 0},
      {"Ctrl+W deletes the word before", {"H", "2", "O", " ", "N", "a", "\x17"}, "H2O ", 4},
      {"Ctrl+W over blanks", {"N", "a", " ", "H", "2", "O", " ", " ", "\x17"}, "Na ", 3},
      {"Escape clears the line", {"N", "a", ESCAPE, "H", "2", "O"}, "H2O", 3},
      {"Tab is a blank", {"N", "a", "\t", "C", "l"}, "Na Cl", 5},
      {"function keys, Insert and other control keys do nothing",
       {"H", "\x1bOP", "\x1b[2~", "\x0c", "\x1b[15~", "\x1b" "b", "2", "O"}, "H2O", 3},
      {"a UTF-8 character is one character", {"N", "a", "\xc2\xb7", "C", "l", LEFT, LEFT, LEFT,
       DELETE}, "NaCl", 2},
      {"Backspace over a UTF-8 character", {"H", "\xe2\x82\x82", "O", LEFT, BACKSPACE, "2"}, "H2O",
       2},
      {"a C1 control is no character", {"H", "\xc2\x85", "2", "O"}, "H2O", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session;
    EXPECT_EQ(session.type(c.keys), EditOutcome::EDITING);
    EXPECT_EQ(session.edit.text, c.text);
    std::string row = PROMPT + c.text;
    row.erase(row.find_last_not_of(' ') + 1);  // as the window's rows are read
    EXPECT_EQ(session.screen.row(0), row);
    EXPECT_EQ(session.screen.cursor_row(), 0u);
    EXPECT_EQ(session.screen.cursor_column(), PROMPT.size() + c.cursor);
    EXPECT_EQ(session.screen.row(1), "") << "nothing else on the window";
    EXPECT_EQ(session.screen.bells(), 0u);
  }
}

// Plain typing writes just the characters, and Backspace at the end the
// terminal's own rub-out: the same bytes as the terminal's line mode echoes.
TEST(LineEditor, PlainTypingWritesWhatLineModeEchoes) {
  Session session;
  session.type({"H", "2", "X", BACKSPACE, "O"});
  EXPECT_EQ(session.written, "H2X\b \bO");
  EXPECT_EQ(session.type({ENTER}), EditOutcome::ACCEPTED);
  EXPECT_EQ(session.written, "H2X\b \bO\n") << "a line feed, as the terminal echoes Enter";
}

// Enter takes the line from anywhere in it and leaves the cursor at the start
// of the next row; Ctrl+D on an empty line ends the read and writes nothing.
TEST(LineEditor, EnterAndCtrlD) {
  Session session;
  EXPECT_EQ(session.type({"\x04"}), EditOutcome::ENDED);
  EXPECT_EQ(session.written, "");
  EXPECT_EQ(session.type({"H", "2", "O", HOME, ENTER}), EditOutcome::ACCEPTED);
  EXPECT_EQ(session.edit.text, "H2O");
  EXPECT_EQ(session.screen.row(0), PROMPT + "H2O");
  EXPECT_EQ(session.screen.cursor_row(), 1u);
  EXPECT_EQ(session.screen.cursor_column(), 0u);
  Session line_feed;
  EXPECT_EQ(line_feed.type({"H", "\n"}), EditOutcome::ACCEPTED) << "Ctrl+J";
}

// A character that would take the line past LINE_EDIT_MAX_BYTES is refused;
// the line keeps what it had. The bell rings once for a run of refused
// characters (the rest of a paste, read in pieces), and again after any other
// key.
TEST(LineEditor, TheLineHoldsAtMost4KiB) {
  Session session(80, PROMPT, 100);
  session.edit.text = std::string(LINE_EDIT_MAX_BYTES - 1, 'A');
  session.edit.cursor = session.edit.text.size();
  session.type({"B", "C", "\xc2\xb7"});
  EXPECT_EQ(session.edit.text, std::string(LINE_EDIT_MAX_BYTES - 1, 'A') + "B");
  EXPECT_EQ(session.screen.bells(), 1u);
  session.type({LEFT, "C"});
  EXPECT_EQ(session.screen.bells(), 2u);
}

// A paste comes as one insertion of many characters: after Home it goes in
// front of the line in one step, drawn once, and the window shows the whole
// line, wrapped. Of a paste that does not fit, the characters that fit go
// in, with one bell.
TEST(LineEditor, APasteGoesInAtOnce) {
  Session session(80, PROMPT, 60);
  session.type_text("H2O");
  session.type({HOME});
  std::string pasted;
  for (int i = 0; pasted.size() < 4000; ++i) pasted += "Na" + std::to_string(i % 10) + " ";
  pasted.resize(4000);
  std::string out;
  EXPECT_EQ(apply_edit(session.edit, session.history, EditAction::INSERT, pasted, out),
            EditOutcome::EDITING);
  session.screen.feed(Session::through_terminal(out));
  EXPECT_EQ(session.edit.text, pasted + "H2O");
  EXPECT_LE(out.size(), 4 * session.edit.text.size() + PROMPT.size());
  const std::string shown = PROMPT + pasted + "H2O";
  for (size_t row = 0; row * 80 < shown.size(); ++row) {
    std::string expected = shown.substr(row * 80, 80);
    expected.erase(expected.find_last_not_of(' ') + 1);
    ASSERT_EQ(session.screen.row(row), expected) << row;
  }
  const size_t cursor_cell = PROMPT.size() + pasted.size();
  EXPECT_EQ(session.screen.cursor_row(), cursor_cell / 80);
  EXPECT_EQ(session.screen.cursor_column(), cursor_cell % 80);
  EXPECT_EQ(session.screen.bells(), 0u);

  // 4003 bytes and 100 more: 93 fit, with one bell; the rest of the same
  // paste, read apart, rings no more.
  out.clear();
  (void)apply_edit(session.edit, session.history, EditAction::INSERT, std::string(100, 'x'), out);
  (void)apply_edit(session.edit, session.history, EditAction::INSERT, std::string(100, 'y'), out);
  session.screen.feed(Session::through_terminal(out));
  EXPECT_EQ(session.edit.text, pasted + std::string(93, 'x') + "H2O");
  EXPECT_EQ(session.screen.bells(), 1u);
}

// Up and Down walk through the lines taken before, newest first; below the
// newest is the line being typed, as it was left.
TEST(LineEditor, HistoryWalk) {
  Session first;
  first.type_text("H2O");
  first.type({ENTER});
  Session second;
  second.history = first.history;
  second.type_text("NaCl");
  second.type({ENTER});

  Session session;
  session.history = second.history;
  session.edit = start_line_edit(PROMPT, 80, session.history);
  session.type_text("C");
  const struct {
    std::string key;
    std::string text;
  } steps[] = {{UP, "NaCl"}, {UP, "H2O"}, {UP, "H2O"}, {DOWN, "NaCl"}, {DOWN, "C"}, {DOWN, "C"},
               {"\x10", "NaCl"}, {"\x0e", "C"}};
  for (const auto& step : steps) {
    session.type({step.key});
    EXPECT_EQ(session.edit.text, step.text);
    EXPECT_EQ(session.screen.row(0), PROMPT + step.text);
    EXPECT_EQ(session.screen.cursor_column(), PROMPT.size() + step.text.size());
  }
  session.type({UP, UP, "2", ENTER});
  EXPECT_EQ(session.edit.text, "H2O2");
  EXPECT_EQ(session.history.lines.back(), "H2O2");
  EXPECT_EQ(session.history.lines[0], "H2O") << "a recalled line that was edited stays as it was";
}

// The history keeps the last LINE_HISTORY_LINES lines, and no blank line nor
// the same line twice in a row.
TEST(LineEditor, HistoryKeepsTheLast100Lines) {
  LineHistory history;
  for (int i = 0; i < 150; ++i) remember_line(history, "line" + std::to_string(i));
  remember_line(history, "line149");
  remember_line(history, "   ");
  remember_line(history, "");
  ASSERT_EQ(history.lines.size(), LINE_HISTORY_LINES);
  EXPECT_EQ(history.lines.front(), "line50");
  EXPECT_EQ(history.lines.back(), "line149");
}

// A line longer than the window wraps onto the rows below, and edits in the
// middle of it, at either end and across a row's end show where they should.
// The window is 20 columns wide, the prompt 4.
TEST(LineEditor, ALongLineWrapsAndEditsCorrectly) {
  const std::string prompt = "P:: ";
  const std::string line = "abcdefghijklmnopqrstuvwxyzABCDEFGH";  // 34: rows of 16 and 18
  std::vector<std::string> right_16{HOME};
  right_16.insert(right_16.end(), 16, RIGHT);
  std::vector<std::string> right_16_left = right_16;
  right_16_left.push_back(LEFT);
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // after typing `line`
    std::vector<std::string> rows;
    size_t cursor_row, cursor_column;
  };
  const Case cases[] = {
      {"typed to the end", {}, {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH", ""}, 1, 18},
      {"Home", {HOME}, {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH", ""}, 0, 4},
      {"Home and a character", {HOME, "_"},
       {"P:: _abcdefghijklmno", "pqrstuvwxyzABCDEFGH", ""}, 0, 5},
      {"two more at the end fill the row", {"1", "2"},
       {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH12", ""}, 1, 19},
      {"three more begin a third row", {"1", "2", "3"},
       {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH12", "3"}, 2, 1},
      {"Backspace of a row's only character", {"1", "2", "3", BACKSPACE},
       {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH12", ""}, 2, 0},
      {"Backspace from the end of a full row", {"1", "2", BACKSPACE},
       {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH1", ""}, 1, 19},
      {"Delete across the row's end", {HOME, RIGHT, DELETE},
       {"P:: acdefghijklmnopq", "rstuvwxyzABCDEFGH", ""}, 0, 5},
      {"Right onto the next row", right_16, {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH", ""},
       1, 0},
      {"Left back over the row's end", right_16_left,
       {"P:: abcdefghijklmnop", "qrstuvwxyzABCDEFGH", ""}, 0, 19},
      {"Ctrl+U", {LEFT, LEFT, "\x15"}, {"P:: GH", "", ""}, 0, 4},
      {"Escape", {ESCAPE}, {"P::", "", ""}, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session(20, prompt);
    session.type_text(line);
    session.type(c.keys);
    for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(session.screen.row(r), c.rows[r]) << r;
    EXPECT_EQ(session.screen.cursor_row(), c.cursor_row);
    EXPECT_EQ(session.screen.cursor_column(), c.cursor_column);
  }
}

// A line that ends at the last column of a row: Enter (from anywhere in the
// line) puts the cursor at the start of the next row, no further.
TEST(LineEditor, EnterAfterALineThatFillsItsRow) {
  for (const bool from_home : {false, true}) {
    SCOPED_TRACE(from_home ? "from Home" : "from the end");
    Session session(20, "P:: ");
    session.type_text("abcdefghijklmnop");  // 4 + 16 = 20 cells
    if (from_home) session.type({HOME});
    EXPECT_EQ(session.type({ENTER}), EditOutcome::ACCEPTED);
    EXPECT_EQ(session.screen.cursor_row(), 1u);
    EXPECT_EQ(session.screen.cursor_column(), 0u);
    EXPECT_EQ(session.screen.row(0), "P:: abcdefghijklmnop");
  }
}

// A resize draws the line again at the new width, from the prompt's row
// (which the window kept); after a stop the drawing starts where the cursor
// is, as on a fresh row.
TEST(LineEditor, RedrawAfterAResizeAndAfterAStop) {
  Session session(80, PROMPT);
  session.type_text("H2O NaCl KMnO4");
  session.type({HOME});
  session.screen.resize(30, 25);
  session.edit.columns = 30;
  std::string out;
  redraw_line(session.edit, true, out);
  session.screen.feed(Session::through_terminal(out));
  EXPECT_EQ(session.screen.row(0), "Enter name of compound::  H2O");
  EXPECT_EQ(session.screen.row(1), "NaCl KMnO4");
  EXPECT_EQ(session.screen.cursor_row(), 0u);
  EXPECT_EQ(session.screen.cursor_column(), PROMPT.size());
  session.type({END, "2"});
  EXPECT_EQ(session.screen.row(1), "NaCl KMnO42");
  EXPECT_EQ(session.screen.row(2), "");

  session.screen.feed("\r\n[1]+  Stopped\r\n$ fg\r\n");
  out.clear();
  redraw_line(session.edit, false, out);
  session.screen.feed(Session::through_terminal(out));
  EXPECT_EQ(session.screen.row(4), "Enter name of compound::  H2O");
  EXPECT_EQ(session.screen.row(5), "NaCl KMnO42");
  EXPECT_EQ(session.screen.cursor_row(), 5u);
  EXPECT_EQ(session.screen.cursor_column(), 11u);
}

// Wide characters take two cells and combining marks none, as a terminal
// shows them. Each row types its keys after the prompt on a window
// `columns` wide: the line, the window's rows and the cursor.
TEST(LineEditor, WideCharactersAndCombiningMarks) {
  const std::string KAN = "\xe6\xbc\xa2", JI = "\xe5\xad\x97";  // 漢, 字: two cells each
  const std::string ACUTE = "\xcc\x81";                              // a combining acute accent
  struct Case {
    const char* what;
    size_t columns;
    std::string prompt;
    std::vector<std::string> keys;
    std::string text;
    std::vector<std::string> rows;
    size_t cursor_row, cursor_column;
  };
  const Case cases[] = {
      {"wide characters, then Left x3 and a key, at 40 columns", 40, PROMPT,
       {KAN, JI, KAN, JI, "H", "2", "O", LEFT, LEFT, LEFT, "x"}, KAN + JI + KAN + JI + "xH2O",
       {PROMPT + KAN + JI + KAN + JI + "xH2O", ""}, 0, 35},
      {"Left over wide characters", 40, PROMPT, {KAN, JI, "H", LEFT, LEFT}, KAN + JI + "H",
       {PROMPT + KAN + JI + "H", ""}, 0, 28},
      {"a wide character that finds one cell left starts the next row", 9, "P:: ",
       {KAN, JI, KAN}, KAN + JI + KAN, {"P:: " + KAN + JI, KAN, ""}, 1, 2},
      {"an insertion moves it to the next row and back", 9, "P:: ",
       {KAN, JI, KAN, HOME, "a"}, "a" + KAN + JI + KAN, {"P:: a" + KAN + JI, KAN, ""}, 0, 5},
      {"two insertions", 9, "P:: ", {KAN, JI, KAN, HOME, "a", "b"}, "ab" + KAN + JI + KAN,
       {"P:: ab" + KAN, JI + KAN, ""}, 0, 6},
      {"the cursor before a wide character moved to the next row", 9, "P:: ",
       {"a", "b", "c", "d", KAN, LEFT}, "abcd" + KAN, {"P:: abcd", KAN, ""}, 1, 0},
      {"Backspace of a wide character", 9, "P:: ", {KAN, JI, KAN, BACKSPACE, BACKSPACE},
       KAN, {"P:: " + KAN, "", ""}, 0, 6},
      {"a combining mark: the cursor moves over it with its letter", 40, "P:: ",
       {"e", ACUTE, "x", LEFT, LEFT}, "e" + ACUTE + "x", {"P:: e" + ACUTE + "x", ""}, 0, 4},
      {"Delete takes the letter and its mark", 40, "P:: ",
       {"e", ACUTE, "x", HOME, DELETE}, "x", {"P:: x", ""}, 0, 4},
      {"Backspace takes the letter and its mark", 40, "P:: ", {"x", "e", ACUTE, BACKSPACE},
       "x", {"P:: x", ""}, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session(c.columns, c.prompt);
    session.type(c.keys);
    EXPECT_EQ(session.edit.text, c.text);
    for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(session.screen.row(r), c.rows[r]) << r;
    EXPECT_EQ(session.screen.cursor_row(), c.cursor_row);
    EXPECT_EQ(session.screen.cursor_column(), c.cursor_column);
  }
}
