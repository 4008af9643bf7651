/*
 * Runs the cursor over the periodic-table picture on the terminal: a key-driven state machine
 * decides where the cursor goes, and the painters write to an ExplorerCanvas. run_explorer first
 * calls prepare_explorer_view, which lays out the table, places the cursor and measures the room
 * that the picture, the tallest card and the keys line need. Each screen event then goes through
 * explorer_take_key, and its action picks either a full repaint or a repaint of only the two cells
 * and the changed card lines. ExplorerView remembers what the window shows (the picture with the
 * cursor's style, the card's lines, whether it fits), so that later paints write only differences.
 * ExplorerState carries the cursor and the symbol or number being typed from one key to the next.
 */
#include "cli/table_explorer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// ---------------------------------------------------------------------------
// Keys (PC keyboard codes)

constexpr uint8_t KEY_ENTER = 13;
// The EXTENDED_ codes fall within the range of the capital letters' codes; only KeyPress::Kind
// tells an arrow from a letter.
constexpr uint8_t KEY_LINE_FEED = 10;
constexpr uint8_t KEY_ESCAPE = 27;
constexpr uint8_t KEY_CTRL_L = 12;
constexpr uint8_t EXTENDED_HOME = 71;
constexpr uint8_t EXTENDED_UP = 72;
constexpr uint8_t EXTENDED_PAGE_UP = 73;
constexpr uint8_t EXTENDED_LEFT = 75;
constexpr uint8_t EXTENDED_RIGHT = 77;
constexpr uint8_t EXTENDED_END = 79;
constexpr uint8_t EXTENDED_DOWN = 80;
constexpr uint8_t EXTENDED_PAGE_DOWN = 81;

// The period rows of the grid: 1 to 7 (the f rows come after them).
constexpr int32_t PERIOD_GRID_ROWS = 7;

// ---------------------------------------------------------------------------
// Moving

bool in_grid(int32_t row, int32_t column) {
  return row >= 0 && row < TABLE_GRID_ROWS && column >= 0 && column < TABLE_GRID_COLUMNS;
}

/// The first element from the cursor's cell in the direction (d_row,
/// d_column), gaps skipped; the cursor itself when there is none.
int32_t step(const TableLayout& layout, int32_t cursor, int32_t d_row, int32_t d_column) {
  // Walks one cell at a time in one direction, skipping gaps, until a cell holds a record or the
  // walk leaves the grid. For example, Right from a cell followed by two gaps lands on the element
  // in the third cell, and with only gaps up to the edge the cursor stays. Down from the seventh
  // period can reach the f rows, which lie below it in the grid.
  int32_t row = layout.row_of[cursor] + d_row;
  int32_t column = layout.column_of[cursor] + d_column;
  for (; in_grid(row, column); row += d_row, column += d_column) {
    if (layout.cell[row][column] != NO_RECORD) return layout.cell[row][column];
  }
  return cursor;
}

/// The first (or last) element of the cursor's row.
int32_t row_end(const TableLayout& layout, int32_t cursor, bool last) {
  // The row is scanned from the left edge, or from the right one for End, so gaps at either end
  // are skipped.
  const int16_t* const cells = layout.cell[layout.row_of[cursor]];
  for (int32_t i = 0; i < TABLE_GRID_COLUMNS; ++i) {
    const int16_t position = cells[last ? TABLE_GRID_COLUMNS - 1 - i : i];
    if (position != NO_RECORD) return position;
  }
  return cursor;
}

/// The element of the first (or last) period with an element, in the
/// column nearest the cursor's; a tie goes left.
int32_t period_end(const TableLayout& layout, int32_t cursor, bool last) {
  const int32_t column = layout.column_of[cursor];
  // Only the period rows are searched, never the f rows. A period with no element hands over to
  // the next one inward.
  for (int32_t i = 0; i < PERIOD_GRID_ROWS; ++i) {
    const int16_t* const cells = layout.cell[last ? PERIOD_GRID_ROWS - 1 - i : i];
    for (int32_t distance = 0; distance < TABLE_GRID_COLUMNS; ++distance) {
      // Column minus distance is tried before column plus distance: with the cursor in column 5
      // and elements only in columns 3 and 7, column 3 wins. At distance 0 the same column is
      // checked twice.
      for (const int32_t c : {column - distance, column + distance}) {
        if (c >= 0 && c < TABLE_GRID_COLUMNS && cells[c] != NO_RECORD) return cells[c];
      }
    }
  }
  return cursor;
}

int32_t moved_by(const TableLayout& layout, int32_t cursor, uint8_t code) {
  switch (code) {
    case EXTENDED_UP:
      return step(layout, cursor, -1, 0);
    case EXTENDED_DOWN:
      return step(layout, cursor, 1, 0);
    case EXTENDED_LEFT:
      return step(layout, cursor, 0, -1);
    case EXTENDED_RIGHT:
      return step(layout, cursor, 0, 1);
    case EXTENDED_HOME:
      return row_end(layout, cursor, false);
    case EXTENDED_END:
      return row_end(layout, cursor, true);
    case EXTENDED_PAGE_UP:
      return period_end(layout, cursor, false);
    case EXTENDED_PAGE_DOWN:
      return period_end(layout, cursor, true);
    default:
      return cursor;
  }
}

// ---------------------------------------------------------------------------
// Typing

bool is_capital(uint8_t code) { return code >= 'A' && code <= 'Z'; }
bool is_small(uint8_t code) { return code >= 'a' && code <= 'z'; }
bool is_digit(uint8_t code) { return code >= '0' && code <= '9'; }

// Clears both the symbol and the number, so the next letter or digit starts afresh.
void forget_typing(ExplorerState& state) {
  state.typed[0] = '\0';
  state.number = 0;
  state.number_digits = 0;
}

/// The first record with `symbol` that has a cell, or NO_RECORD.
int32_t placed_symbol(const char* symbol, const TableLayout& layout, const ElementTable& table) {
  int32_t found = NO_RECORD;
  // Only the first record that both carries the symbol and is placed in the grid is kept.
  find_element(symbol, table, [&](int32_t position) {
    if (found == NO_RECORD && layout.row_of[position] >= 0) found = position;
  });
  return found;
}

/// Adds a letter to the symbol typed, or starts one; the record it names.
int32_t type_letter(ExplorerState& state, const TableLayout& layout, const ElementTable& table,
                    uint8_t code, bool within_window) {
  // A letter ends any number being typed.
  size_t length = strnlen(state.typed, ELEMENT_SYMBOL_SIZE - 1);
  state.number_digits = 0;
  // A capital, a letter after the typing window has passed, or a first letter starts a new symbol,
  // a small letter being made capital. "F" then "e" within the window make "Fe"; "e" alone makes
  // "E".
  if (is_capital(code) || !within_window || length == 0) {
    length = 0;
    code = static_cast<uint8_t>(is_small(code) ? code - 'a' + 'A' : code);
  } else if (length == ELEMENT_SYMBOL_SIZE - 1) {
    return NO_RECORD;  // longer than any symbol
  }
  state.typed[length] = static_cast<char>(code);
  state.typed[length + 1] = '\0';
  // A symbol that names no placed element gives NO_RECORD, which leaves the cursor where it is
  // while the letters stay typed.
  return placed_symbol(state.typed, layout, table);
}

/// Adds a digit to the atomic number typed, or starts one; the record it
/// names.
int32_t type_digit(ExplorerState& state, const TableLayout& layout, const ElementTable& table,
                   uint8_t code, bool within_window) {
  state.typed[0] = '\0';
  const int32_t digit = code - '0';
  if (!within_window || state.number_digits == 0) {
    state.number = digit;
    state.number_digits = 1;
  } else if (state.number_digits < TYPED_NUMBER_MAX_DIGITS) {
    state.number = state.number * 10 + digit;
    ++state.number_digits;
  } else {
    return NO_RECORD;
  }
  // The record at the number minus one: "2" then "6" within the window make 26, record 25. "0"
  // gives -1, and a number past the clamped count gives NO_RECORD too.
  const int32_t position = state.number - 1;
  if (position < 0 || position >= std::clamp(table.count, 0, ELEMENT_TABLE_CAPACITY)) {
    return NO_RECORD;
  }
  return layout.row_of[position] >= 0 ? position : NO_RECORD;
}

ExplorerAction move_to(ExplorerState& state, int32_t position) {
  // NO_RECORD, or the record the cursor is already on, is no move, so nothing is painted.
  if (position == NO_RECORD || position == state.cursor) return ExplorerAction::NONE;
  state.cursor = position;
  return ExplorerAction::MOVED;
}

bool leaves(uint8_t code) {
  return code == KEY_ENTER || code == KEY_LINE_FEED || code == KEY_ESCAPE || code == 'q' ||
         code == 'Q';
}

// ---------------------------------------------------------------------------
// Painting

constexpr int32_t CARD_GAP_ROWS = 1;  // blank rows between the picture and the card
constexpr int32_t KEYS_GAP_ROWS = 1;  // and between the card's longest and the keys line

/// The row of the picture that holds record `position`'s cell, and its span.
PictureSpan* span_of(ExplorerView& view, int32_t position, int32_t& row) {
  // find_element_span gives a const span; the same span is taken again by its index in the view's
  // own row, so that its style can be changed.
  const PictureSpan* found = find_element_span(view.picture, position, row);
  if (found == nullptr) return nullptr;
  PictureRow& picture_row = view.picture.rows[row];
  return &picture_row.spans[found - picture_row.spans];
}

void paint_row(const PictureRow& row, int32_t index, ExplorerCanvas& canvas) {
  canvas.move_to(index, 0);
  int32_t column = 0;
  for (int32_t s = 0; s < row.span_count; ++s) {
    const PictureSpan& span = row.spans[s];
    if (span.column > column) {
      canvas.write_text({row.text + column, static_cast<size_t>(span.column - column)});
    }
    canvas.write_span(row, span);
    column = span.column + span.length;
  }
  int32_t length = row.length;
  while (length > column && row.text[length - 1] == ' ') --length;
  // Blanks after the last span are not written: the window was erased before every full paint.
  if (length > column) canvas.write_text({row.text + column, static_cast<size_t>(length - column)});
}

/// Leaves the terminal's cursor at the end of the keys line.
void park_cursor(const ExplorerView& view, ExplorerCanvas& canvas) {
  canvas.move_to(view.keys_row, static_cast<int32_t>(EXPLORER_KEYS_LINE.size()));
}

// Changes only the style flag in the picture, so any later paint draws the cursor in its new
// place.
void set_cursor_style(ExplorerView& view, int32_t position, bool cursor) {
  int32_t row = 0;
  PictureSpan* span = span_of(view, position, row);
  if (span != nullptr) span->style.cursor = cursor;
}

void paint_cell(ExplorerView& view, ExplorerCanvas& canvas, int32_t position) {
  int32_t row = 0;
  const PictureSpan* span = span_of(view, position, row);
  if (span == nullptr) return;
  canvas.move_to(row, span->column);
  canvas.write_span(view.picture.rows[row], *span);
}

/// The card's lines that differ from what the window shows, each from its
/// first column that changed, the rest of the row blanked where the old
/// line was longer.
void paint_card_changes(ExplorerView& view, ExplorerCanvas& canvas, const CardText& card) {
  // Compares the card line by line with what the window shows, up to the longer of the two. "Group
  // 8" shown and "Group 9" new share 6 bytes, so only "9" is written at column 6; a new line
  // shorter than the old one also erases the rest of the old line.
  const int32_t lines = std::max(view.card.line_count, card.line_count);
  for (int32_t i = 0; i < lines; ++i) {
    const std::string empty;
    const std::string& old_line = i < view.card.line_count ? view.card.lines[i] : empty;
    const std::string& new_line = i < card.line_count ? card.lines[i] : empty;
    if (old_line == new_line) continue;
    const auto same = static_cast<size_t>(
        std::mismatch(old_line.begin(), old_line.end(), new_line.begin(), new_line.end()).first -
        old_line.begin());
    canvas.move_to(view.card_row + i, static_cast<int32_t>(same));
    canvas.write_text(std::string_view(new_line).substr(same));
    if (old_line.size() > new_line.size()) canvas.erase_line_end();
  }
  // The view now records the new card, so the next change is compared with it.
  std::copy(std::begin(card.lines), std::end(card.lines), std::begin(view.card.lines));
  view.card.line_count = card.line_count;
}

int32_t widest_row(const TablePicture& picture) {
  int32_t widest = 0;
  for (int32_t r = 0; r < picture.row_count; ++r) widest = std::max(widest, picture.rows[r].length);
  return widest;
}

/// "The table needs 75 x 23 (columns x rows), not 60 x 20", cut to the
/// window's width: the size needed comes first, so that it shows in all but
/// the narrowest windows.
std::string size_message(const ExplorerView& view, ScreenSize size) {
  std::string text = "The table needs " + std::to_string(view.needed_columns) + " x " +
                     std::to_string(view.needed_rows) + " (columns x rows), not " +
                     std::to_string(size.columns) + " x " + std::to_string(size.rows);
  if (text.size() > static_cast<size_t>(size.columns))
    text.resize(static_cast<size_t>(size.columns));
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The state machine

void start_explorer(ExplorerState& state, const TableLayout& layout, int32_t start) {
  // The cursor goes to `start` when that record is placed, else to the first placed record, and
  // stays NO_RECORD when no record is placed.
  state = ExplorerState{};
  state.cursor = NO_RECORD;
  if (start >= 0 && start < ELEMENT_TABLE_CAPACITY && layout.row_of[start] >= 0) {
    state.cursor = start;
    return;
  }
  for (int32_t position = 0; position < ELEMENT_TABLE_CAPACITY; ++position) {
    if (layout.row_of[position] >= 0) {
      state.cursor = position;
      return;
    }
  }
}

ExplorerAction explorer_take_key(ExplorerState& state, const TableLayout& layout,
                                 const ElementTable& table, KeyPress key, int64_t now_ms) {
  if (key.kind == KeyPress::Kind::ENDED) return ExplorerAction::LEAVE;
  // Whether this key extends the last letter or digit, measured before last_typed_ms is set again.
  const bool within_window = now_ms - state.last_typed_ms < TYPING_WINDOW_MS;
  // Extended keys end any typing and move the cursor; they do nothing while there is no cursor.
  if (key.kind == KeyPress::Kind::EXTENDED) {
    forget_typing(state);
    if (state.cursor == NO_RECORD) return ExplorerAction::NONE;
    return move_to(state, moved_by(layout, state.cursor, key.code));
  }
  // The leaving keys are tested before the letters, so "q" and "Q" never start a symbol.
  if (leaves(key.code)) return ExplorerAction::LEAVE;
  if (key.code == KEY_CTRL_L) return ExplorerAction::REPAINT;
  if (is_capital(key.code) || is_small(key.code)) {
    state.last_typed_ms = now_ms;
    return move_to(state, type_letter(state, layout, table, key.code, within_window));
  }
  if (is_digit(key.code)) {
    state.last_typed_ms = now_ms;
    return move_to(state, type_digit(state, layout, table, key.code, within_window));
  }
  forget_typing(state);
  return ExplorerAction::NONE;
}

// ---------------------------------------------------------------------------
// Painting

void prepare_explorer_view(ExplorerView& view, ExplorerState& state, const ElementTable& table,
                           const CardTable& cards, const PictureOptions& options) {
  lay_out_table(view.layout, table);
  start_explorer(state, view.layout, options.cursor);
  PictureOptions drawn = options;
  drawn.cursor = state.cursor;
  draw_table_picture(view.picture, table, cards, drawn);
  view.card.line_count = 0;
  view.card_row = view.picture.row_count + CARD_GAP_ROWS;
  int32_t widest =
      std::max(widest_row(view.picture), static_cast<int32_t>(EXPLORER_KEYS_LINE.size()));
  // The card's height is that of the tallest card of any placed element, so the keys line stays
  // put as the cursor moves.
  int32_t card_lines = 0;
  CardText card;
  const int32_t count = std::clamp(table.count, 0, ELEMENT_TABLE_CAPACITY);
  for (int32_t position = 0; position < count; ++position) {
    if (view.layout.row_of[position] < 0) continue;
    write_element_card(card, table, cards, position);
    card_lines = std::max(card_lines, card.line_count);
    for (int32_t i = 0; i < card.line_count; ++i) {
      widest = std::max(widest, static_cast<int32_t>(card.lines[i].size()));
    }
  }
  view.keys_row = view.card_row + card_lines + KEYS_GAP_ROWS;
  view.needed_columns = widest;
  view.needed_rows = view.keys_row + 1;
  view.fits = false;
}

void paint_explorer(ExplorerView& view, ExplorerCanvas& canvas, const ElementTable& table,
                    const CardTable& cards, int32_t cursor, ScreenSize size) {
  canvas.erase_window();
  // After the erase no card line stands on the window, so paint_card_changes writes every line of
  // the card.
  view.card.line_count = 0;
  // A size of 0 or less in either direction counts as fitting. A window smaller than needed shows
  // only the size message.
  view.fits = (size.columns <= 0 || size.columns >= view.needed_columns) &&
              (size.rows <= 0 || size.rows >= view.needed_rows);
  if (!view.fits) {
    canvas.write_text(size_message(view, size));
    return;
  }
  for (int32_t r = 0; r < view.picture.row_count; ++r) {
    if (view.picture.rows[r].length > 0) paint_row(view.picture.rows[r], r, canvas);
  }
  CardText card;
  write_element_card(card, table, cards, cursor);
  paint_card_changes(view, canvas, card);
  canvas.move_to(view.keys_row, 0);
  canvas.write_text(EXPLORER_KEYS_LINE);
}

void paint_cursor_move(ExplorerView& view, ExplorerCanvas& canvas, const ElementTable& table,
                       const CardTable& cards, int32_t from, int32_t to) {
  // The styles are switched even when the window is too small, so a full paint after a resize
  // shows the cursor where it is.
  set_cursor_style(view, from, false);
  set_cursor_style(view, to, true);
  if (!view.fits) return;
  paint_cell(view, canvas, from);
  paint_cell(view, canvas, to);
  CardText card;
  write_element_card(card, table, cards, to);
  paint_card_changes(view, canvas, card);
  park_cursor(view, canvas);
}

void paint_explorer_end(const ExplorerView& view, ExplorerCanvas& canvas) {
  // Starts a new line below the keys line, or below the size message, so that whatever follows the
  // explorer begins on a row of its own.
  if (view.fits) park_cursor(view, canvas);
  canvas.next_line();
}

// ---------------------------------------------------------------------------
// The loop

void run_explorer(ExplorerScreen& screen, const ElementTable& table, const CardTable& cards,
                  const PictureOptions& options) {
  const auto view = std::make_unique<ExplorerView>();
  ExplorerState state{};
  prepare_explorer_view(*view, state, table, cards, options);
  paint_explorer(*view, screen, table, cards, state.cursor, screen.size());
  for (;;) {
    const ScreenEvent event = screen.next_event();
    if (event.kind == ScreenEvent::Kind::ENDED) break;
    // The cursor before the key, so that the cell it leaves can be repainted.
    const int32_t from = state.cursor;
    // A resize or a continue after a stop: the whole window again.
    ExplorerAction action = ExplorerAction::REPAINT;
    if (event.kind == ScreenEvent::Kind::KEY) {
      action = explorer_take_key(state, view->layout, table, event.key, event.time_ms);
    }
    if (action == ExplorerAction::LEAVE) break;
    if (action == ExplorerAction::REPAINT) {
      // Each full paint reads the window's size again, so a resize can make the picture fit, or
      // stop it fitting.
      paint_explorer(*view, screen, table, cards, state.cursor, screen.size());
    } else if (action == ExplorerAction::MOVED) {
      paint_cursor_move(*view, screen, table, cards, from, state.cursor);
    }
  }
  paint_explorer_end(*view, screen);
}
