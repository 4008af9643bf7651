#pragma once
// The explorer of the periodic table: a cursor moved over the cells of the
// picture (cli/periodic_table.h) by keys, with the card of the element under
// it below the picture. Two pure pieces and the loop that joins them:
//   - the state machine: keys in, the cursor and what to redraw out;
//   - the painting, on an ExplorerCanvas: the whole window, or after a move
//     only the two cells whose style changed and the card's lines that
//     changed;
//   - run_explorer: events from an ExplorerScreen (the platform's terminal
//     or console: cli/table_screen.h) through the first to the second.
//
// Keys (the PC keyboard's codes, console/keys.h):
//   arrows       the next element in that direction; a gap is skipped to
//                the next element beyond it in the same row or column, and
//                where there is none the cursor stays (down from Y goes to
//                La, under the "*" of group 3; down from Hf to Rf, then Ce)
//   Home, End    the first, the last element of the cursor's row
//   PgUp, PgDn   the first, the last period: the element of that row in the
//                column nearest the cursor's (a tie goes left)
//   letters      a symbol: a capital starts one (F: fluorine), small
//                letters typed within TYPING_WINDOW_MS of the one before add
//                to it (then e: Fe); a small letter after a pause starts a
//                symbol as its capital would
//   digits       an atomic number: digits typed within TYPING_WINDOW_MS of
//                each other form one (2, then 6: iron)
//   Ctrl+L       paints the whole window again
//   Enter, q, Q, Escape  leave
// A symbol or number that names no element with a cell leaves the cursor
// where it is. Any other key does nothing, and breaks a symbol or number
// being typed.

#include <cstdint>
#include <string_view>

#include "cli/periodic_table.h"
#include "console/device.h"
#include "data/element_card.h"
#include "data/element_table.h"

/// Letters, or digits, typed within this long of the one before form one
/// symbol, or one atomic number.
constexpr int64_t TYPING_WINDOW_MS = 1000;
/// Digits of an atomic number typed; more within the window are ignored.
constexpr int32_t TYPED_NUMBER_MAX_DIGITS = 3;

// ---------------------------------------------------------------------------
// The state machine

struct ExplorerState {
  int32_t cursor;                   // record under the cursor; NO_RECORD: no element has a cell
  char typed[ELEMENT_SYMBOL_SIZE];  // the symbol typed so far, NUL-ended; "" for none
  int32_t number;                   // the atomic number typed so far
  int32_t number_digits;            // its digits; 0 for none
  int64_t last_typed_ms;            // when the last letter or digit came
};

enum class ExplorerAction {
  NONE,     // nothing to redraw
  MOVED,    // the cursor moved: its old and its new cell, and the card
  REPAINT,  // the whole window
  LEAVE,
};

/// The cursor on `start` when that record has a cell, else on the first
/// record that has one; nothing typed.
void start_explorer(ExplorerState& state, const TableLayout& layout, int32_t start);

/// Takes one key, pressed at `now_ms` (milliseconds of a steady clock: only
/// their differences count).
ExplorerAction explorer_take_key(ExplorerState& state, const TableLayout& layout,
                                 const ElementTable& table, KeyPress key, int64_t now_ms);

// ---------------------------------------------------------------------------
// Painting

/// A window of character cells that the explorer paints, rows and columns
/// counted from 0 at the top left. Text is printable ASCII and never reaches
/// past the window's width.
class ExplorerCanvas {
 public:
  virtual ~ExplorerCanvas() = default;
  /// Blanks the whole window in the terminal's own colours.
  virtual void erase_window() = 0;
  virtual void move_to(int32_t row, int32_t column) = 0;
  /// Text in the terminal's own colours, from where the cursor stands.
  virtual void write_text(std::string_view text) = 0;
  /// One span of a picture row in its style, from where the cursor stands.
  virtual void write_span(const PictureRow& row, const PictureSpan& span) = 0;
  /// Blanks the row from where the cursor stands to its end.
  virtual void erase_line_end() = 0;
  /// The cursor to the start of the next row; at the window's bottom the
  /// window scrolls up.
  virtual void next_line() = 0;
};

/// The window's size; 0 where it cannot be told (then taken to be large
/// enough).
struct ScreenSize {
  int32_t columns;
  int32_t rows;
};

/// What the explorer shows, and what it knows of the window.
struct ExplorerView {
  TableLayout layout;
  TablePicture picture;  // with the cursor's style on the cursor's cell
  CardText card;         // the card as the window shows it
  int32_t card_row;      // the card's first row
  int32_t keys_row;      // the row that names the keys
  int32_t needed_columns;
  int32_t needed_rows;
  bool fits;  // the last whole painting found the window large enough
};

/// The line that names the keys, under the card.
inline constexpr std::string_view EXPLORER_KEYS_LINE =
    "arrows, Home, End, PgUp, PgDn: move   Fe or 26: jump   Enter, q, Esc: leave";

/// Lays out `table`, starts `state` with the cursor on options.cursor
/// (start_explorer), draws the picture with `options` and that cursor, and
/// works out the rows of the card and the keys line and the size they all
/// need: as wide as the widest picture row, card of any element and keys
/// line; as high as the picture, a blank row, the longest card, a blank row
/// and the keys line.
void prepare_explorer_view(ExplorerView& view, ExplorerState& state, const ElementTable& table,
                           const CardTable& cards, const PictureOptions& options);

/// Paints the whole window of `size`: the picture, the card of the cursor's
/// element and the keys line, the terminal's cursor left at the end of the
/// keys line; or, in a window smaller than needed, one line that says the
/// size it needs. The terminal's cursor stays off the picture, so that
/// whatever the shell writes when a signal ends or stops the program goes
/// below it.
void paint_explorer(ExplorerView& view, ExplorerCanvas& canvas, const ElementTable& table,
                    const CardTable& cards, int32_t cursor, ScreenSize size);

/// After the cursor moved from `from` to `to`: the two cells restyled, the
/// card's lines that changed from the first column that changed, the
/// terminal's cursor back at the end of the keys line. Nothing while the
/// window is too small.
void paint_cursor_move(ExplorerView& view, ExplorerCanvas& canvas, const ElementTable& table,
                       const CardTable& cards, int32_t from, int32_t to);

/// At the end: the terminal's cursor at the start of the row below what was
/// painted (the keys line, or the line of a window too small), for the
/// shell's prompt.
void paint_explorer_end(const ExplorerView& view, ExplorerCanvas& canvas);

// ---------------------------------------------------------------------------
// The loop

/// What an explorer screen reports.
struct ScreenEvent {
  enum class Kind {
    KEY,      // `key` was pressed at `time_ms`
    RESIZED,  // the window changed its size
    REPAINT,  // the window must be painted again (the program was continued after a stop)
    ENDED,    // no key will come: the input ended, or the window is gone
  };
  Kind kind;
  KeyPress key;
  int64_t time_ms;  // of a steady clock, read when the key came
};

/// The terminal or console the explorer runs on.
class ExplorerScreen : public ExplorerCanvas {
 public:
  virtual ScreenSize size() = 0;
  /// Delivers everything painted, then waits for the next event.
  virtual ScreenEvent next_event() = 0;
};

/// Explores until a key leaves or the input ends: the picture of `table`
/// drawn with `options`, the cursor starting on options.cursor. The card
/// fields come from `cards` (unknown when it holds none).
void run_explorer(ExplorerScreen& screen, const ElementTable& table, const CardTable& cards,
                  const PictureOptions& options);
