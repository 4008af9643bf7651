// The explorer of the periodic table: the state machine (keys in, the cursor
// out) over the shipped table, and the painting, replayed on a small
// terminal emulator: a move paints only what changed, and leaves the window
// as a whole painting would.

#include "cli/table_explorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/element_card.h"
#include "data/element_table.h"
#include "support/temp_folder.h"
#include "support/terminal_screen.h"

namespace {

// ---------------------------------------------------------------------------
// Helpers

const char* const SHIPPED_DATA = CHEMTERM_SOURCE_DIR "/data";

struct Shipped {
  ElementTable table;
  CardTable cards;
  TableLayout layout;
};

const Shipped& shipped() {
  static const std::unique_ptr<Shipped> data = [] {
    auto loaded = std::make_unique<Shipped>();
    WorkingDirectory inside(SHIPPED_DATA);
    EXPECT_EQ(open_and_load_element_table(loaded->table), LoadResult::LOADED);
    EXPECT_EQ(open_and_load_card_table(loaded->cards, loaded->table).status,
              CardLoadStatus::LOADED);
    lay_out_table(loaded->layout, loaded->table);
    return loaded;
  }();
  return *data;
}

int32_t position_of(const char* symbol) {
  int32_t found = NO_RECORD;
  find_element(symbol, shipped().table, [&](int32_t position) {
    if (found == NO_RECORD) found = position;
  });
  EXPECT_NE(found, NO_RECORD) << symbol;
  return found;
}

std::string symbol_at(int32_t position) {
  return position == NO_RECORD ? "none" : shipped().table.records[position].symbol;
}

ExplorerState starting_on(const char* symbol) {
  ExplorerState state{};
  start_explorer(state, shipped().layout, position_of(symbol));
  return state;
}

KeyPress extended(uint8_t code) { return {KeyPress::Kind::EXTENDED, code}; }
KeyPress character(char code) { return {KeyPress::Kind::CHARACTER, static_cast<uint8_t>(code)}; }

constexpr uint8_t UP = 72, DOWN = 80, LEFT = 75, RIGHT = 77, HOME = 71, END = 79, PAGE_UP = 73,
                  PAGE_DOWN = 81;

// A steady clock far from 0, as a real one is.
constexpr int64_t T0 = 5'000'000;

// ---------------------------------------------------------------------------
// Moving

TEST(ExplorerKeys, ArrowsHomeEndAndPagesMoveOverTheCells) {
  struct Case {
    const char* from;
    uint8_t key;
    const char* to;  // == from: the cursor stays, and nothing is redrawn
  };
  const Case cases[] = {
      {"Fe", RIGHT, "Co"},     {"Fe", LEFT, "Mn"},
      {"Fe", UP, "Fe"},        {"Fe", DOWN, "Ru"},
      {"H", RIGHT, "He"},  // over the gap of period 1
      {"B", LEFT, "Be"},       {"Be", RIGHT, "B"},
      {"He", RIGHT, "He"},     {"H", LEFT, "H"},  // the row's ends
      {"B", UP, "B"},          {"Ne", UP, "He"},  // nothing above B in period 1
      {"Y", DOWN, "La"},       {"La", UP, "Y"},   // through the "*" of group 3
      {"Hf", DOWN, "Rf"},      {"Rf", DOWN, "Ce"},
      {"Ce", DOWN, "Th"},      {"Th", DOWN, "Th"},
      {"Og", DOWN, "Og"},      {"Ts", DOWN, "Lu"},
      {"Ra", DOWN, "Ra"},      {"Lr", RIGHT, "Lr"},
      {"Ac", LEFT, "Ac"},      {"Fe", HOME, "K"},
      {"Fe", END, "Kr"},       {"H", END, "He"},
      {"He", HOME, "H"},       {"Ce", HOME, "La"},
      {"Ac", END, "Lr"},       {"Fe", PAGE_UP, "H"},  // period 1 in the column nearest group 8: H
      {"Ni", PAGE_UP, "He"},                          // nearer He from group 10
      {"Fe", PAGE_DOWN, "Hs"}, {"H", PAGE_UP, "H"},
      {"La", PAGE_DOWN, "Ra"},  // group 3 of period 7 is empty: Ra and Rf tie, the left wins
      {"Lu", PAGE_UP, "He"},   {"Og", PAGE_DOWN, "Og"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
    ExplorerState state = starting_on(c.from);
    const ExplorerAction action =
        explorer_take_key(state, shipped().layout, shipped().table, extended(c.key), T0);
    EXPECT_EQ(symbol_at(state.cursor), c.to);
    EXPECT_EQ(action, std::string(c.from) == c.to ? ExplorerAction::NONE : ExplorerAction::MOVED);
  }
}

// ---------------------------------------------------------------------------
// Typing

struct Typed {
  char key;
  int64_t after_ms;  // since the key before
  const char* to;
};

void expect_typing(const char* start, const std::vector<Typed>& keys) {
  ExplorerState state = starting_on(start);
  int64_t now = T0;
  std::string typed;
  for (const Typed& k : keys) {
    typed += k.key;
    SCOPED_TRACE("after " + typed);
    now += k.after_ms;
    const int32_t before = state.cursor;
    const KeyPress key = k.key == '>' ? extended(DOWN) : character(k.key);
    const ExplorerAction action =
        explorer_take_key(state, shipped().layout, shipped().table, key, now);
    EXPECT_EQ(symbol_at(state.cursor), k.to);
    EXPECT_EQ(action, state.cursor == before ? ExplorerAction::NONE : ExplorerAction::MOVED);
  }
}

TEST(ExplorerKeys, LettersTypedInQuickSuccessionFormASymbol) {
  expect_typing("H", {{'F', 0, "F"}, {'e', 200, "Fe"}});
  // A capital starts a new symbol: C, then O, is oxygen, not cobalt.
  expect_typing("H", {{'C', 0, "C"}, {'O', 100, "O"}, {'s', 100, "Os"}});
  expect_typing("H", {{'c', 0, "C"}, {'o', 100, "Co"}});  // small letters alone
  // A pause: the small letter starts a symbol as its capital ("E": none).
  expect_typing("H", {{'F', 0, "F"}, {'e', 1000, "F"}, {'e', 100, "F"}});
  expect_typing("H", {{'n', 0, "N"}, {'a', 999, "Na"}});
  // A symbol no element has keeps the cursor; the next letter may still make one.
  expect_typing("Fe", {{'X', 0, "Fe"}, {'e', 100, "Xe"}});
  expect_typing("Fe", {{'Z', 0, "Fe"}, {'z', 100, "Fe"}, {'z', 100, "Fe"}, {'z', 100, "Fe"}});
  // The symbol under the cursor already: nothing to redraw.
  expect_typing("Fe", {{'F', 0, "F"}, {'e', 100, "Fe"}, {'F', 100, "F"}});
}

TEST(ExplorerKeys, DigitsWithinASecondFormAnAtomicNumber) {
  expect_typing("H", {{'2', 0, "He"}, {'6', 300, "Fe"}});
  expect_typing("H", {{'2', 0, "He"}, {'6', 1000, "C"}});  // a second apart: two numbers
  expect_typing("H", {{'1', 0, "H"}, {'1', 100, "Na"}, {'8', 100, "Og"}});
  expect_typing("H", {{'1', 0, "H"}, {'1', 100, "Na"}, {'9', 100, "Na"}});  // 119: none
  expect_typing("Fe", {{'0', 0, "Fe"}, {'8', 100, "O"}});
  // A fourth digit is ignored: 1, 2, 0 (none), then 8 still none.
  expect_typing("H", {{'1', 0, "H"}, {'2', 100, "Mg"}, {'0', 100, "Mg"}, {'8', 100, "Mg"}});
  // Any other key ends the number: 2, Down, 6 is carbon, not iron.
  expect_typing("H", {{'2', 0, "He"}, {'>', 100, "Ne"}, {'6', 100, "C"}});
  // Letters and digits end each other.
  expect_typing("H", {{'F', 0, "F"}, {'2', 100, "He"}, {'e', 100, "He"}});
  expect_typing("H", {{'2', 0, "He"}, {'C', 100, "C"}, {'6', 100, "C"}});
}

TEST(ExplorerKeys, LeavingRepaintingAndKeysThatDoNothing) {
  struct Case {
    KeyPress key;
    ExplorerAction action;
  };
  const Case cases[] = {
      {character('\r'), ExplorerAction::LEAVE},
      {character('\n'), ExplorerAction::LEAVE},
      {character('q'), ExplorerAction::LEAVE},
      {character('Q'), ExplorerAction::LEAVE},
      {character('\x1b'), ExplorerAction::LEAVE},
      {{KeyPress::Kind::ENDED, 0}, ExplorerAction::LEAVE},
      {character('\x0c'), ExplorerAction::REPAINT},  // Ctrl+L
      {character(' '), ExplorerAction::NONE},
      {character('!'), ExplorerAction::NONE},
      {extended(59), ExplorerAction::NONE},       // F1
      {character('\xc3'), ExplorerAction::NONE},  // the lead byte of a typed UTF-8 letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.key.kind)) + " " + std::to_string(c.key.code));
    ExplorerState state = starting_on("Fe");
    EXPECT_EQ(explorer_take_key(state, shipped().layout, shipped().table, c.key, T0), c.action);
    EXPECT_EQ(symbol_at(state.cursor), "Fe");
  }
}

TEST(ExplorerKeys, TheCursorStartsOnTheFirstElementWithACell) {
  ExplorerState state{};
  start_explorer(state, shipped().layout, NO_RECORD);
  EXPECT_EQ(symbol_at(state.cursor), "H");
  start_explorer(state, shipped().layout, ELEMENT_TABLE_CAPACITY - 1);  // a record not loaded
  EXPECT_EQ(symbol_at(state.cursor), "H");
  start_explorer(state, shipped().layout, position_of("Lr"));
  EXPECT_EQ(symbol_at(state.cursor), "Lr");
  // No element with a cell: no cursor, and no key moves it.
  auto empty = std::make_unique<TableLayout>();
  auto table = std::make_unique<ElementTable>();
  table->count = 0;
  build_symbol_index(*table);
  lay_out_table(*empty, *table);
  start_explorer(state, *empty, 0);
  EXPECT_EQ(state.cursor, NO_RECORD);
  for (const KeyPress key : {extended(RIGHT), extended(PAGE_UP), character('H'), character('1')}) {
    EXPECT_EQ(explorer_take_key(state, *empty, *table, key, T0), ExplorerAction::NONE);
    EXPECT_EQ(state.cursor, NO_RECORD);
  }
}

// ---------------------------------------------------------------------------
// Painting

/// A canvas that writes what it is asked as xterm control sequences, the
/// spans in colour as the terminal screen draws them, and keeps a list of
/// the calls.
class RecordingScreen : public ExplorerScreen {
 public:
  explicit RecordingScreen(ScreenSize size) : size_(size) {}

  void erase_window() override { emit("erase", "\x1b[0m\x1b[2J\x1b[H"); }
  void move_to(int32_t row, int32_t column) override {
    emit("move " + std::to_string(row) + "," + std::to_string(column),
         "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
  }
  void write_text(std::string_view text) override { emit("text " + std::string(text), text); }
  void write_span(const PictureRow& row, const PictureSpan& span) override {
    std::string out;
    render_picture_span(out, row, span, PictureInk::COLOUR);
    emit("span " + std::string(row.text + span.column, static_cast<size_t>(span.length)), out);
  }
  void erase_line_end() override { emit("erase line end", "\x1b[K"); }
  void next_line() override { emit("next line", "\r\n"); }

  ScreenSize size() override { return size_; }
  ScreenEvent next_event() override {
    if (events.empty()) return {ScreenEvent::Kind::ENDED, {}, 0};
    const ScreenEvent event = events.front();
    events.pop_front();
    if (event.kind == ScreenEvent::Kind::RESIZED) {
      size_ = resizes.front();
      resizes.pop_front();
      window.resize(static_cast<size_t>(size_.columns), static_cast<size_t>(size_.rows));
    }
    return event;
  }

  std::vector<std::string> calls;
  std::string bytes;
  std::deque<ScreenEvent> events;
  std::deque<ScreenSize> resizes;
  TerminalScreen window{80, 24};

 private:
  void emit(const std::string& call, std::string_view sequence) {
    calls.push_back(call);
    bytes += sequence;
    window.feed(sequence);
  }
  ScreenSize size_;
};

struct Explorer {
  ExplorerView view;
  ExplorerState state;
};

std::unique_ptr<Explorer> explorer_on(const char* symbol,
                                      const std::vector<const char*>& marks = {}) {
  auto explorer = std::make_unique<Explorer>();
  PictureOptions options;
  for (const char* mark : marks) options.marked.set(static_cast<size_t>(position_of(mark)));
  options.cursor = position_of(symbol);
  prepare_explorer_view(explorer->view, explorer->state, shipped().table, shipped().cards, options);
  return explorer;
}

/// Every cell of two windows alike: text and colours, and the cursor.
void expect_same_window(const TerminalScreen& got, const TerminalScreen& expected) {
  EXPECT_EQ(got.text(), expected.text());
  for (size_t row = 0; row < 24; ++row) {
    for (size_t column = 0; column < 80; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      ASSERT_EQ(got.foreground(row, column), expected.foreground(row, column));
      ASSERT_EQ(got.background(row, column), expected.background(row, column));
    }
  }
  EXPECT_EQ(got.cursor_row(), expected.cursor_row());
  EXPECT_EQ(got.cursor_column(), expected.cursor_column());
}

const char* const IRON_WINDOW =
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
    "   *  lanthanoids, in period 6    **  actinoids, in period 7\n"
    "\n"
    "Iron (Fe)   atomic number 26   molar mass 55.845 g/mol\n"
    "Family: transition element   Block: d   State at 25 C: solid\n"
    "Electron configuration: [Ar] 3d6 4s2\n"
    "Electronegativity (Pauling): 1.83   First ionisation energy: 7.902 eV\n"
    "Oxidation states: +3, +2\n"
    "\n"
    "arrows, Home, End, PgUp, PgDn: move   Fe or 26: jump   Enter, q, Esc: leave";

TEST(ExplorerPainting, TheWholeWindowThePictureTheCardAndTheKeys) {
  auto explorer = explorer_on("Fe", {"Cu"});
  EXPECT_EQ(explorer->view.needed_columns, 75);  // the keys line
  EXPECT_EQ(explorer->view.needed_rows, 23);     // 15 of picture, 1, 5 of card, 1, the keys
  RecordingScreen screen({80, 24});
  paint_explorer(explorer->view, screen, shipped().table, shipped().cards, explorer->state.cursor,
                 {80, 24});
  EXPECT_EQ(screen.window.text(), IRON_WINDOW);
  // The cursor's cell in reverse video and underlined, in its family's
  // colour; the mark in reverse video; the terminal's cursor off the
  // picture, at the end of the keys line.
  EXPECT_EQ(screen.window.cursor_row(), 22u);
  EXPECT_EQ(screen.window.cursor_column(), 75u);
  EXPECT_NE(screen.bytes.find("\x1b[36;4;7mFe\x1b[0m"), std::string::npos);
  EXPECT_NE(screen.bytes.find("\x1b[36;7mCu\x1b[0m"), std::string::npos);
  EXPECT_EQ(screen.window.foreground(4, 31), 36);
}

// A move paints the two cells and the card's lines that changed, from the
// first column that changed; the window is then the one a whole painting
// gives.
TEST(ExplorerPainting, AMovePaintsOnlyWhatChanged) {
  auto explorer = explorer_on("Fe");
  RecordingScreen screen({80, 24});
  paint_explorer(explorer->view, screen, shipped().table, shipped().cards, explorer->state.cursor,
                 {80, 24});
  screen.calls.clear();
  const int32_t iron = position_of("Fe");
  const int32_t cobalt = position_of("Co");
  paint_cursor_move(explorer->view, screen, shipped().table, shipped().cards, iron, cobalt);
  const std::vector<std::string> calls = {
      "move 4,31",  "span Fe",
      "move 4,35",  "span Co",
      "move 16,0",  "text Cobalt (Co)   atomic number 27   molar mass 58.933 g/mol",
      "move 18,31", "text 7 4s2",  // [Ar] 3d6 4s2, then [Ar] 3d7 4s2
      "move 19,32", "text 8   First ionisation energy: 7.881 eV",
      "move 22,75",  // the family, the block, the state and the oxidation states are iron's
  };
  EXPECT_EQ(screen.calls, calls);

  // Far and near, the f rows, back again: each time the window a whole
  // painting gives.
  int32_t from = cobalt;
  for (const char* to : {"Og", "H", "La", "Lr", "Ni", "Fe"}) {
    SCOPED_TRACE(to);
    paint_cursor_move(explorer->view, screen, shipped().table, shipped().cards, from,
                      position_of(to));
    from = position_of(to);
    RecordingScreen whole({80, 24});
    auto fresh = explorer_on(to);
    paint_explorer(fresh->view, whole, shipped().table, shipped().cards, from, {80, 24});
    expect_same_window(screen.window, whole.window);
  }
  EXPECT_EQ(screen.window.text(), IRON_WINDOW);
}

TEST(ExplorerPainting, AWindowTooSmallGetsOneLineWithTheSizeNeeded) {
  struct Case {
    ScreenSize size;
    const char* line;
  };
  const Case cases[] = {
      {{74, 24}, "The table needs 75 x 23 (columns x rows), not 74 x 24"},
      {{80, 22}, "The table needs 75 x 23 (columns x rows), not 80 x 22"},
      {{30, 10}, "The table needs 75 x 23 (colum"},  // cut at the window's edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto explorer = explorer_on("Fe");
    RecordingScreen screen(c.size);
    paint_explorer(explorer->view, screen, shipped().table, shipped().cards, explorer->state.cursor,
                   c.size);
    EXPECT_EQ(screen.window.text(), c.line);
    // A move changes nothing on the window.
    const std::string before = screen.bytes;
    paint_cursor_move(explorer->view, screen, shipped().table, shipped().cards, position_of("Fe"),
                      position_of("Co"));
    EXPECT_EQ(screen.bytes, before);
  }
  // Just large enough, or of a size that cannot be told: the whole window.
  for (const ScreenSize size : {ScreenSize{75, 23}, ScreenSize{0, 0}}) {
    auto explorer = explorer_on("Fe");
    RecordingScreen screen(size);
    paint_explorer(explorer->view, screen, shipped().table, shipped().cards, explorer->state.cursor,
                   size);
    EXPECT_EQ(screen.window.text(), IRON_WINDOW);
  }
}

// ---------------------------------------------------------------------------
// The loop

ScreenEvent key_event(KeyPress key, int64_t time_ms = T0) {
  return {ScreenEvent::Kind::KEY, key, time_ms};
}

TEST(ExplorerLoop, KeysResizesAndTheEnd) {
  RecordingScreen screen({80, 24});
  screen.events = {key_event(extended(RIGHT)),
                   {ScreenEvent::Kind::RESIZED, {}, 0},
                   key_event(character('2')),
                   key_event(character('6'), T0 + 400),  // iron, painted nowhere
                   {ScreenEvent::Kind::RESIZED, {}, 0},
                   key_event(extended(RIGHT), T0 + 800),
                   key_event(character('q'))};
  screen.resizes = {{60, 20}, {80, 24}};
  PictureOptions options;
  options.cursor = position_of("Mn");
  run_explorer(screen, shipped().table, shipped().cards, options);
  EXPECT_TRUE(screen.events.empty());
  // On cobalt after iron; the cursor of the terminal below the keys line.
  EXPECT_EQ(screen.window.row(16), "Cobalt (Co)   atomic number 27   molar mass 58.933 g/mol");
  EXPECT_EQ(screen.window.row(19),
            "Electronegativity (Pauling): 1.88   First ionisation energy: 7.881 eV");
  EXPECT_EQ(screen.window.cursor_row(), 23u);
  EXPECT_EQ(screen.window.cursor_column(), 0u);
  // The window too small painted its line once, and the picture twice more.
  EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "erase"), 3);
  EXPECT_NE(screen.bytes.find("(columns x rows), not 60 x 20"), std::string::npos);
}

TEST(ExplorerLoop, TheEndOfTheInputAndARepaintRequest) {
  RecordingScreen screen({80, 24});
  screen.events = {{ScreenEvent::Kind::REPAINT, {}, 0}, key_event(character('\x0c'))};
  PictureOptions options;
  options.cursor = position_of("Fe");
  run_explorer(screen, shipped().table, shipped().cards, options);  // ends with the events
  EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "erase"), 3);
  EXPECT_EQ(screen.calls.back(), "next line");
}

}  // namespace
