/*
 * Turns the element table into a described picture and then into text. lay_out_table places each
 * record in a 9 by 18 grid. draw_table_picture clears every row, then draws the header, the period
 * numbers, the element cells as styled spans, the f-row markers and finally the legend, which
 * counts the rows used. The renderers walk each row's spans from left to right, so spans must be
 * added in column order and must not overlap. console_attributes maps the same span styles onto
 * console attributes, and write_element_card builds the card text for one record.
 */
#include "cli/periodic_table.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "text/append.h"

namespace {

// lay_out_table puts the first lanthanoid and the first actinoid in this grid column; draw_markers
// uses it for the empty cell of periods 6 and 7, and the column before it for the marker ahead of
// each f row.
constexpr int32_t FIRST_F_COLUMN = 2;  // the f rows start under group 3

// ---------------------------------------------------------------------------
// Geometry of the picture, in columns and rows

constexpr int32_t CELL_COLUMNS = 4;                       // a blank, two for the symbol, a blank
// With four columns per cell, symbol_column(0) = 2 + 0 + 1 = 3 and symbol_column(17) = 2 + 68 + 1
// = 71, so the last cell ends at column 74.
constexpr int32_t FIRST_CELL_COLUMN = 2;                  // after the period number and a blank
constexpr int32_t LEGEND_COLUMN = FIRST_CELL_COLUMN + 1;  // under the first symbol

constexpr int32_t HEADER_ROW = 0;
constexpr int32_t FIRST_PERIOD_ROW = 1;
// Picture rows: header 0, periods 1 to 7, blank row 8, f rows 9 and 10, blank row 11, then up to
// three legend rows from 12, so at most 15 of the 16 rows are used.
constexpr int32_t LANTHANOID_ROW = 9;  // after period 7 and a blank row
constexpr int32_t ACTINOID_ROW = 10;
constexpr int32_t LEGEND_ROW = 12;  // after a blank row

constexpr std::string_view LANTHANOID_MARKER = "*";
constexpr std::string_view ACTINOID_MARKER = "**";

// 2 + 18 * 4 = 74 columns of cells, which fit the 80-column row.
static_assert(FIRST_CELL_COLUMN + TABLE_GRID_COLUMNS * CELL_COLUMNS <= TABLE_PICTURE_WIDTH);

/// The column of the symbol in the cell of grid column `column`.
int32_t symbol_column(int32_t column) { return FIRST_CELL_COLUMN + column * CELL_COLUMNS + 1; }

// Period rows map straight through (grid row 5, period 6, goes to picture row 6); the two f rows
// skip the blank row 8.
int32_t picture_row_of(int32_t grid_row) {
  if (grid_row == LANTHANOID_GRID_ROW) return LANTHANOID_ROW;
  if (grid_row == ACTINOID_GRID_ROW) return ACTINOID_ROW;
  return FIRST_PERIOD_ROW + grid_row;
}

// ---------------------------------------------------------------------------
// Drawing into rows

void clear_row(PictureRow& row) {
  // Blank fill makes the gaps between drawn texts render as spaces; length 0 and no spans mean the
  // row prints as an empty line.
  std::memset(row.text, ' ', sizeof row.text);
  row.length = 0;
  row.span_count = 0;
}

/// Writes `text` at `column` (cut at the row's end), with any byte that is
/// not printable ASCII as "?"; returns the columns written.
int32_t put_text(PictureRow& row, int32_t column, std::string_view text) {
  // Columns left before the row's end; a column at or past 80 leaves 0. For example, "abcd" at
  // column 78 writes only "ab".
  const auto room = static_cast<size_t>(std::max(0, TABLE_PICTURE_WIDTH - column));
  const std::string_view fitted = text.substr(0, std::min(text.size(), room));
  for (size_t i = 0; i < fitted.size(); ++i) {
    const auto byte = static_cast<unsigned char>(fitted[i]);
    // Replacing unprintable bytes keeps the row to printable ASCII, which both renderers copy out
    // unchanged.
    row.text[static_cast<size_t>(column) + i] = byte >= 0x20 && byte < 0x7F ? fitted[i] : '?';
  }
  const auto written = static_cast<int32_t>(fitted.size());
  // length only grows, so a later write to the left keeps the row's end; an empty write leaves it
  // alone.
  if (written > 0) row.length = std::max(row.length, column + written);
  return written;
}

/// Writes `text` at `column` as a span in `style`.
void put_span(PictureRow& row, int32_t column, std::string_view text, SpanStyle style,
              int32_t element) {
  const int32_t written = put_text(row, column, text);
  // A span is kept only if some text was written. Once the row holds 24 spans, the text is still
  // drawn but gets no style.
  if (written == 0 || row.span_count == PICTURE_ROW_MAX_SPANS) return;
  // Spans are stored in call order, and the renderers read that order as left to right.
  row.spans[row.span_count++] = {static_cast<int16_t>(column), static_cast<int16_t>(written), style,
                                 static_cast<int16_t>(element)};
}

Tint element_tint(const ElementTable& table, const CardTable& cards, int32_t position,
                  Colouring colouring) {
  // Colouring by state uses the record's card; a missing card counts as an unknown state.
  if (colouring == Colouring::BY_STATE) {
    const ElementCard* card = card_at(cards, position);
    return state_tint(state_category(card == nullptr ? StandardState::UNKNOWN : card->state));
  }
  // The family comes from the atomic number (position + 1) and the record's group.
  return family_tint(element_family(position + 1, table.records[position].group));
}

void draw_header(PictureRow& row) {
  for (int32_t column = 0; column < TABLE_GRID_COLUMNS; ++column) {
    // Group numbers are plain text, not spans, so they carry no style; "10" to "18" fill both
    // symbol columns.
    put_text(row, symbol_column(column), std::to_string(column + 1));
  }
}

void draw_cells(TablePicture& picture, const TableLayout& layout, const ElementTable& table,
                const CardTable& cards, const PictureOptions& options) {
  for (int32_t grid_row = 0; grid_row < TABLE_GRID_ROWS; ++grid_row) {
    PictureRow& row = picture.rows[picture_row_of(grid_row)];
    for (int32_t column = 0; column < TABLE_GRID_COLUMNS; ++column) {
      const int32_t position = layout.cell[grid_row][column];
      if (position == NO_RECORD) continue;
      const char* symbol = table.records[position].symbol;
      // strnlen bounds the read, because a symbol may fill its array with no terminator.
      const size_t length = strnlen(symbol, ELEMENT_SYMBOL_SIZE);
      const SpanStyle style{element_tint(table, cards, position, options.colouring),
                            options.marked.test(static_cast<size_t>(position)),
                            options.cursor == position};
      // An empty symbol is drawn as "?", so the cell still gets a span that find_element_span can
      // locate.
      put_span(row, symbol_column(column), length == 0 ? "?" : std::string_view(symbol, length),
               style, position);
    }
  }
}

bool row_has_elements(const TableLayout& layout, int32_t grid_row) {
  // True if any cell of the grid row holds a record; used to skip markers and legend notes for
  // empty f rows.
  const int16_t* const cells = layout.cell[grid_row];
  return std::any_of(cells, cells + TABLE_GRID_COLUMNS,
                     [](int16_t position) { return position != NO_RECORD; });
}

/// "*" in group 3 of period 6 and before the lanthanoid row, "**" for the
/// actinoids in period 7, where there are any.
void draw_markers(TablePicture& picture, const TableLayout& layout) {
  struct Marker {
    int32_t grid_row;
    int32_t period_row;
    std::string_view text;
  };
  // Picture rows 6 and 7 are periods 6 and 7, where the f rows belong.
  const Marker markers[] = {{LANTHANOID_GRID_ROW, FIRST_PERIOD_ROW + 5, LANTHANOID_MARKER},
                            {ACTINOID_GRID_ROW, FIRST_PERIOD_ROW + 6, ACTINOID_MARKER}};
  for (const Marker& marker : markers) {
    if (!row_has_elements(layout, marker.grid_row)) continue;
    // Subtracting FIRST_PERIOD_ROW turns the picture row back into grid row 5 or 6; the marker
    // goes in group 3 only when no record took that cell.
    if (layout.cell[marker.period_row - FIRST_PERIOD_ROW][FIRST_F_COLUMN] == NO_RECORD) {
      put_text(picture.rows[marker.period_row], symbol_column(FIRST_F_COLUMN), marker.text);
    }
    // The marker ahead of the f row starts at symbol_column(1) = 7, so "**" fills columns 7 and 8,
    // one blank before the first f symbol.
    put_text(picture.rows[picture_row_of(marker.grid_row)], symbol_column(FIRST_F_COLUMN - 1),
             marker.text);
  }
}

/// Writes the words of `tints` in their tints, two blanks apart, from the
/// legend's column; `heading` first when it is not empty.
void draw_legend_line(PictureRow& row, std::string_view heading, const Tint* tints, size_t count,
                      const char* (*word)(Tint)) {
  int32_t column = LEGEND_COLUMN;
  // The heading is plain text; the column then moves past it and two blanks.
  if (!heading.empty()) column += put_text(row, column, heading) + 2;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view text = word(tints[i]);
    // Legend spans carry NO_RECORD, so uses_tint and find_element_span never treat them as
    // elements.
    put_span(row, column, text, {tints[i], false, false}, NO_RECORD);
    column += static_cast<int32_t>(text.size()) + 2;
  }
}

// Maps a legend tint back to its family so that family_plural supplies the word; any other tint
// reads "unknown".
const char* family_word(Tint tint) {
  switch (tint) {
    case Tint::ALKALI_METAL:
      return family_plural(Family::ALKALI_METAL);
    case Tint::ALKALINE_EARTH_METAL:
      return family_plural(Family::ALKALINE_EARTH_METAL);
    case Tint::TRANSITION_ELEMENT:
      return family_plural(Family::TRANSITION_ELEMENT);
    case Tint::LANTHANOID:
      return family_plural(Family::LANTHANOID);
    case Tint::ACTINOID:
      return family_plural(Family::ACTINOID);
    case Tint::OTHER:
      return family_plural(Family::OTHER);
    case Tint::PNICTOGEN:
      return family_plural(Family::PNICTOGEN);
    case Tint::CHALCOGEN:
      return family_plural(Family::CHALCOGEN);
    case Tint::HALOGEN:
      return family_plural(Family::HALOGEN);
    case Tint::NOBLE_GAS:
      return family_plural(Family::NOBLE_GAS);
    default:
      return "unknown";
  }
}

// Same mapping for the state tints; any other tint reads "unknown".
const char* state_word(Tint tint) {
  switch (tint) {
    case Tint::SOLID:
      return state_category_name(StateCategory::SOLID);
    case Tint::LIQUID:
      return state_category_name(StateCategory::LIQUID);
    case Tint::GAS:
      return state_category_name(StateCategory::GAS);
    case Tint::PREDICTED:
      return state_category_name(StateCategory::PREDICTED);
    default:
      return "unknown";
  }
}

/// Whether any element of the picture is drawn in `tint`.
bool uses_tint(const TablePicture& picture, Tint tint) {
  // Only element spans count. This relies on row_count covering the drawn rows, which
  // draw_table_picture sets before drawing.
  for (int32_t r = 0; r < picture.row_count; ++r) {
    const PictureRow& row = picture.rows[r];
    for (int32_t s = 0; s < row.span_count; ++s) {
      if (row.spans[s].element != NO_RECORD && row.spans[s].style.tint == tint) return true;
    }
  }
  return false;
}

void draw_legend(TablePicture& picture, const TableLayout& layout, Colouring colouring) {
  PictureRow* line = &picture.rows[LEGEND_ROW];
  if (colouring == Colouring::BY_FAMILY) {
    const bool unknown = uses_tint(picture, Tint::FAMILY_UNKNOWN);
    // FAMILY_UNKNOWN is last, so shortening the count by one drops it when no element is drawn in
    // it.
    const Tint first[] = {Tint::ALKALI_METAL, Tint::ALKALINE_EARTH_METAL, Tint::TRANSITION_ELEMENT,
                          Tint::OTHER, Tint::FAMILY_UNKNOWN};
    const Tint second[] = {Tint::PNICTOGEN, Tint::CHALCOGEN,  Tint::HALOGEN,
                           Tint::NOBLE_GAS, Tint::LANTHANOID, Tint::ACTINOID};
    // Each call writes one legend row and moves line on to the next row.
    draw_legend_line(*line++, "", first, std::size(first) - (unknown ? 0 : 1), family_word);
    draw_legend_line(*line++, "", second, std::size(second), family_word);
  } else {
    const bool unknown = uses_tint(picture, Tint::STATE_UNKNOWN);
    // STATE_UNKNOWN is last for the same reason as in the family list.
    const Tint states[] = {Tint::SOLID, Tint::LIQUID, Tint::GAS, Tint::PREDICTED,
                           Tint::STATE_UNKNOWN};
    draw_legend_line(*line++, "state at 25 C and 1 atm:", states,
                     std::size(states) - (unknown ? 0 : 1), state_word);
  }
  // The note line for "*" and "**" is plain text; the second note starts four blanks after the
  // first.
  int32_t column = LEGEND_COLUMN;
  if (row_has_elements(layout, LANTHANOID_GRID_ROW)) {
    column += put_text(*line, column, "*  lanthanoids, in period 6") + 4;
  }
  if (row_has_elements(layout, ACTINOID_GRID_ROW)) {
    put_text(*line, column, "**  actinoids, in period 7");
  }
  // The note line is counted only if something was written on it. For example, family colouring
  // with both f rows uses rows 12 to 14, giving row_count 15; with no f rows it is 14.
  if (line->length > 0) ++line;
  picture.row_count = static_cast<int32_t>(line - picture.rows);
}

// ---------------------------------------------------------------------------
// Rendering

/// The two characters a PLAIN rendering puts around a span: brackets for a
/// mark, arrows for the cursor, blanks for neither.
void plain_frame(const SpanStyle& style, char& before, char& after) {
  // The cursor's arrows take precedence over a mark's brackets.
  before = ' ';
  after = ' ';
  if (style.cursor) {
    before = '>';
    after = '<';
  } else if (style.marked) {
    before = '[';
    after = ']';
  }
}

/// The parameters of the SGR sequence that starts a span ("31;7"); empty
/// when it needs none.
std::string sgr_parameters(const SpanStyle& style, PictureInk ink) {
  std::string parameters;
  const auto colour = static_cast<int32_t>(tint_colour(style.tint));
  // DEFAULT (-1) adds no colour code. Otherwise BLUE 4 gives 34 and BRIGHT_RED 9 gives 90 + 1 =
  // 91.
  if (ink == PictureInk::COLOUR && colour >= 0) {
    parameters = std::to_string(colour < 8 ? 30 + colour : 90 + colour - 8);
  }
  // Underline plus reverse for the cursor, reverse for a mark; a marked blue span gives "34;7".
  const char* video = style.cursor ? "4;7" : style.marked ? "7" : nullptr;
  if (video != nullptr) {
    if (!parameters.empty()) parameters += ';';
    parameters += video;
  }
  return parameters;
}

void render_plain_row(std::string& out, const PictureRow& row) {
  // One extra column leaves room for the closing frame of a span that ends at column 79.
  char line[TABLE_PICTURE_WIDTH + 1];
  std::memcpy(line, row.text, sizeof row.text);
  line[TABLE_PICTURE_WIDTH] = ' ';
  int32_t length = row.length;
  for (int32_t s = 0; s < row.span_count; ++s) {
    const PictureSpan& span = row.spans[s];
    char before = ' ';
    char after = ' ';
    plain_frame(span.style, before, after);
    // A blank opening frame means the span is neither marked nor under the cursor, so it needs no
    // frame.
    if (before == ' ') continue;
    // A span starting at column 0 has no column for its opening frame.
    if (span.column > 0) line[span.column - 1] = before;
    const int32_t end = span.column + span.length;
    line[end] = after;
    // The closing frame can sit past the row's drawn text, so length is widened to include it.
    length = std::max(length, end + 1);
  }
  while (length > 0 && line[length - 1] == ' ') --length;
  out.append(line, static_cast<size_t>(length));
  out += '\n';
}

void render_terminal_row(std::string& out, const PictureRow& row, PictureInk ink) {
  int32_t column = 0;
  for (int32_t s = 0; s < row.span_count; ++s) {
    const PictureSpan& span = row.spans[s];
    // The unstyled text between spans is copied as is; this needs spans in order and not
    // overlapping, or the length would go negative.
    out.append(row.text + column, static_cast<size_t>(span.column - column));
    render_picture_span(out, row, span, ink);
    column = span.column + span.length;
  }
  int32_t length = row.length;
  while (length > column && row.text[length - 1] == ' ') --length;
  if (length > column) out.append(row.text + column, static_cast<size_t>(length - column));
  out += '\n';
}

// ---------------------------------------------------------------------------
// The card

/// `text` with every byte that is not printable ASCII as "?".
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c < 0x20 || c >= 0x7F) c = '?';
  }
  return out;
}

std::string known_or_unknown(const char* text) { return *text == '\0' ? "unknown" : text; }

std::string oxidation_states_text(const ElementCard& card) {
  // Clamping keeps a bad count from indexing past the array; 0 or less gives "unknown".
  const int32_t count = std::clamp(card.oxidation_state_count, 0, CARD_OXIDATION_STATES_MAX);
  if (count == 0) return "unknown";
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    const auto state = static_cast<int32_t>(card.oxidation_states[i]);
    // Positive states get a '+', negative ones keep their own '-', and zero stays bare; {3, 2}
    // gives "+3, +2".
    if (state > 0) text += '+';
    text += std::to_string(state);
  }
  return text;
}

std::string configuration_text(const ElementCard& card) {
  if (card.configuration[0] == '\0') return "unknown";
  std::string text = card.configuration;
  if (card.configuration_status == ConfigurationStatus::PREDICTED) text += " (predicted)";
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The layout

void lay_out_table(TableLayout& layout, const ElementTable& table) {
  // Every cell starts empty and every record unplaced (-1), so a record that is skipped leaves no
  // stale position behind.
  for (auto& row : layout.cell) std::fill(std::begin(row), std::end(row), NO_RECORD);
  std::fill(std::begin(layout.row_of), std::end(layout.row_of), int16_t{-1});
  std::fill(std::begin(layout.column_of), std::end(layout.column_of), int16_t{-1});
  int32_t f_count[2] = {0, 0};  // lanthanoids and actinoids placed so far
  const int32_t count = std::clamp(table.count, 0, ELEMENT_TABLE_CAPACITY);
  for (int32_t position = 0; position < count; ++position) {
    const ElementRecord& record = table.records[position];
    int32_t row = -1;
    int32_t column = -1;
    if (record.group == LANTHANOID_GROUP || record.group == ACTINOID_GROUP) {
      const int32_t f = record.group == LANTHANOID_GROUP ? 0 : 1;
      row = f == 0 ? LANTHANOID_GRID_ROW : ACTINOID_GRID_ROW;
      // f-row records take columns 2, 3, … in table order. The counter advances even for a record
      // that is then dropped; a 17th lanthanoid would reach column 18 and fail the check below.
      column = FIRST_F_COLUMN + f_count[f]++;
    } else if (record.group >= 1 && record.group <= TABLE_GRID_COLUMNS && record.period >= 1 &&
               record.period <= 7) {
      // Iron, group 8 period 4, lands in cell[3][7].
      row = record.period - 1;
      column = record.group - 1;
    }
    // Skips a record that has no place, has run out of columns, or finds its cell already taken;
    // the first record in table order keeps the cell.
    if (row < 0 || column >= TABLE_GRID_COLUMNS || layout.cell[row][column] != NO_RECORD) {
      continue;
    }
    layout.cell[row][column] = static_cast<int16_t>(position);
    layout.row_of[position] = static_cast<int16_t>(row);
    layout.column_of[position] = static_cast<int16_t>(column);
  }
}

// ---------------------------------------------------------------------------
// Tints

ConsoleColour tint_colour(Tint tint) {
  // The returned numbers follow ConsoleColour's SGR numbering, which both sgr_parameters and
  // console_attributes read.
  switch (tint) {
    case Tint::ALKALI_METAL:
      return ConsoleColour::RED;
    case Tint::ALKALINE_EARTH_METAL:
      return ConsoleColour::YELLOW;
    case Tint::TRANSITION_ELEMENT:
      return ConsoleColour::CYAN;
    case Tint::LANTHANOID:
      return ConsoleColour::BRIGHT_MAGENTA;
    case Tint::ACTINOID:
      return ConsoleColour::BRIGHT_BLUE;
    case Tint::PNICTOGEN:
      return ConsoleColour::GREEN;
    case Tint::CHALCOGEN:
      return ConsoleColour::BRIGHT_RED;
    case Tint::HALOGEN:
      return ConsoleColour::BLUE;
    case Tint::NOBLE_GAS:
      return ConsoleColour::MAGENTA;
    case Tint::LIQUID:
      return ConsoleColour::BRIGHT_BLUE;
    case Tint::GAS:
      return ConsoleColour::RED;
    case Tint::PREDICTED:
      return ConsoleColour::MAGENTA;
    default:  // labels, "other", solids and whatever is unknown
      return ConsoleColour::DEFAULT;
  }
}

// Family::UNKNOWN, and any value the switch does not name, falls through to FAMILY_UNKNOWN.
Tint family_tint(Family family) {
  switch (family) {
    case Family::ALKALI_METAL:
      return Tint::ALKALI_METAL;
    case Family::ALKALINE_EARTH_METAL:
      return Tint::ALKALINE_EARTH_METAL;
    case Family::TRANSITION_ELEMENT:
      return Tint::TRANSITION_ELEMENT;
    case Family::LANTHANOID:
      return Tint::LANTHANOID;
    case Family::ACTINOID:
      return Tint::ACTINOID;
    case Family::OTHER:
      return Tint::OTHER;
    case Family::PNICTOGEN:
      return Tint::PNICTOGEN;
    case Family::CHALCOGEN:
      return Tint::CHALCOGEN;
    case Family::HALOGEN:
      return Tint::HALOGEN;
    case Family::NOBLE_GAS:
      return Tint::NOBLE_GAS;
    case Family::UNKNOWN:
      break;
  }
  return Tint::FAMILY_UNKNOWN;
}

// StateCategory::UNKNOWN, and any value the switch does not name, falls through to STATE_UNKNOWN.
Tint state_tint(StateCategory category) {
  switch (category) {
    case StateCategory::SOLID:
      return Tint::SOLID;
    case StateCategory::LIQUID:
      return Tint::LIQUID;
    case StateCategory::GAS:
      return Tint::GAS;
    case StateCategory::PREDICTED:
      return Tint::PREDICTED;
    case StateCategory::UNKNOWN:
      break;
  }
  return Tint::STATE_UNKNOWN;
}

// ---------------------------------------------------------------------------
// The picture

void draw_table_picture(TablePicture& picture, const ElementTable& table, const CardTable& cards,
                        const PictureOptions& options) {
  for (PictureRow& row : picture.rows) clear_row(row);
  // row_count starts at the maximum so that uses_tint, called inside draw_legend, scans every row;
  // draw_legend then sets the real count.
  picture.row_count = TABLE_PICTURE_MAX_ROWS;
  // The layout is rebuilt on each call from the table alone.
  TableLayout layout;
  lay_out_table(layout, table);
  draw_header(picture.rows[HEADER_ROW]);
  for (int32_t period = 1; period <= 7; ++period) {
    put_text(picture.rows[FIRST_PERIOD_ROW + period - 1], 0, std::to_string(period));
  }
  // Cells must be drawn before the legend, whose unknown entries depend on the tints those cells
  // used.
  draw_cells(picture, layout, table, cards, options);
  draw_markers(picture, layout);
  draw_legend(picture, layout, options.colouring);
}

const PictureSpan* find_element_span(const TablePicture& picture, int32_t position, int32_t& row) {
  // A linear scan over every span of every drawn row; on a miss, row is left at -1.
  for (row = 0; row < picture.row_count; ++row) {
    const PictureRow& candidate = picture.rows[row];
    for (int32_t s = 0; s < candidate.span_count; ++s) {
      if (candidate.spans[s].element == position) return &candidate.spans[s];
    }
  }
  row = -1;
  return nullptr;
}

void render_table_picture(std::string& out, const TablePicture& picture, PictureInk ink) {
  for (int32_t r = 0; r < picture.row_count; ++r) {
    if (ink == PictureInk::PLAIN) {
      render_plain_row(out, picture.rows[r]);
    } else {
      render_terminal_row(out, picture.rows[r], ink);
    }
  }
}

void render_picture_span(std::string& out, const PictureRow& row, const PictureSpan& span,
                         PictureInk ink) {
  // The span's text is read back from the row, so it matches what render_table_picture would
  // print.
  const std::string_view text(row.text + span.column, static_cast<size_t>(span.length));
  if (ink == PictureInk::PLAIN) {
    char before = ' ';
    char after = ' ';
    plain_frame(span.style, before, after);
    out += before;
    out += text;
    out += after;
    return;
  }
  const std::string parameters = sgr_parameters(span.style, ink);
  // With no colour and no mark or cursor, the text goes out bare and no reset is needed.
  if (parameters.empty()) {
    out += text;
    return;
  }
  out += "\x1B[";
  out += parameters;
  out += 'm';
  out += text;
  out += "\x1B[0m";
}

uint16_t console_attributes(const SpanStyle& style, uint16_t base, PictureInk ink) {
  constexpr uint16_t COLOUR_BITS = 0x0F;      // a foreground colour; shifted by 4, a background
  constexpr uint16_t UNDERSCORE = 0x8000;     // COMMON_LVB_UNDERSCORE
  constexpr uint16_t REVERSE_VIDEO = 0x4000;  // COMMON_LVB_REVERSE_VIDEO: never set
  // The low nibble of base is its foreground and the next nibble its background.
  auto foreground = static_cast<uint16_t>(base & COLOUR_BITS);
  auto background = static_cast<uint16_t>((base >> 4) & COLOUR_BITS);
  const auto colour = static_cast<int32_t>(tint_colour(style.tint));
  if (ink == PictureInk::COLOUR && colour >= 0) {
    // ANSI bit 0 red, bit 2 blue; the console's bit 0 blue, bit 2 red.
    const auto tinted =
        static_cast<uint16_t>((colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2));
    // A colour that is the console's background would hide the symbol.
    if (tinted != background) foreground = tinted;
  }
  // A mark or the cursor swaps the two colours, which is how reverse video is drawn here.
  if (style.marked || style.cursor) std::swap(foreground, background);
  // KEPT clears both colour nibbles and the underscore and reverse bits of base, so those come
  // only from style.
  constexpr uint16_t KEPT = 0xFFFF & ~(UNDERSCORE | REVERSE_VIDEO | COLOUR_BITS << 4 | COLOUR_BITS);
  // With base foreground 7 and background 0, a cursor on a RED tint gives foreground 4, swapped to
  // background 4 on foreground 0: 0x40 | 0x8000 = 0x8040.
  return static_cast<uint16_t>((base & KEPT) | background << 4 | foreground |
                               (style.cursor ? UNDERSCORE : 0));
}

// ---------------------------------------------------------------------------
// The card

void write_element_card(CardText& text, const ElementTable& table, const CardTable& cards,
                        int32_t position) {
  // Zeroing line_count first leaves an empty card when the position is out of range.
  text.line_count = 0;
  if (position < 0 || position >= std::clamp(table.count, 0, ELEMENT_TABLE_CAPACITY)) return;
  const ElementRecord& record = table.records[position];
  // A value-initialised card stands in when cards holds none for this position.
  const ElementCard unknown{};
  const ElementCard* found = card_at(cards, position);
  const ElementCard& card = found == nullptr ? unknown : *found;

  std::string mass;
  // A mass of zero or less is shown as "unknown".
  if (record.mass > 0.0f) {
    append_shortest(mass, record.mass);
    mass += " g/mol";
  } else {
    mass = "unknown";
  }
  // strnlen bounds names and symbols that may fill their arrays with no terminator.
  const std::string name = printable({record.name, strnlen(record.name, ELEMENT_NAME_SIZE)});
  const std::string symbol =
      printable({record.symbol, strnlen(record.symbol, ELEMENT_SYMBOL_SIZE)});
  std::string* line = text.lines;
  *line++ = name + " (" + symbol + ")   atomic number " + std::to_string(position + 1) +
            "   molar mass " + mass;
  *line++ = std::string("Family: ") + family_name(element_family(position + 1, record.group)) +
            "   Block: " + block_name(element_block(position + 1, record.group)) +
            "   State at 25 C: " + standard_state_name(card.state);
  *line++ = "Electron configuration: " + configuration_text(card);
  *line++ = "Electronegativity (Pauling): " + known_or_unknown(card.electronegativity) +
            "   First ionisation energy: " +
            (card.ionisation_energy_ev[0] == '\0' ? std::string("unknown")
                                                  : std::string(card.ionisation_energy_ev) + " eV");
  *line++ = "Oxidation states: " + oxidation_states_text(card);
  // The pointer difference counts the lines written, five here, within the six slots.
  text.line_count = static_cast<int32_t>(line - text.lines);
  for (int32_t i = 0; i < text.line_count; ++i) {
    // Any line longer than 80 columns is cut to fit, as CardText promises.
    if (text.lines[i].size() > static_cast<size_t>(ELEMENT_CARD_WIDTH)) {
      text.lines[i].resize(static_cast<size_t>(ELEMENT_CARD_WIDTH));
    }
  }
}
