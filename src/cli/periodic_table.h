#pragma once
// The periodic table as a picture for the terminal, and the card of one
// element under it. Pure: the picture is described first, as rows of text
// with styled spans (what a span's colour stands for, whether it is marked
// or under the cursor), then rendered as plain text or with the terminal's
// control sequences; a console that sets colours through attributes can
// render the same description span by span.
//
// The layout, 75 columns and 15 rows with its legend, so that it and the
// card of 5 lines fit a window of 80 x 24:
//   - a row of group numbers 1 to 18, then periods 1 to 7, each numbered on
//     the left; each element a cell of 4 columns, its symbol in the middle
//     two, the outer two left blank so that a mark can bracket the symbol;
//   - the lanthanoids and the actinoids in two rows of their own below,
//     under groups 3 to 17, with "*" and "**" before them and in the cell
//     of group 3 of periods 6 and 7, where they belong;
//   - a legend: each family (or state) named in words, in its colour, and
//     what "*" and "**" stand for.
// Plain text shows a marked element as [Fe] and the cursor as >Fe<; with
// control sequences both are reverse video (the cursor also underlined),
// and the colours are foreground colours only, on the terminal's own
// background.

#include <bitset>
#include <cstdint>
#include <string>

#include "data/element_card.h"
#include "data/element_kind.h"
#include "data/element_table.h"

// ---------------------------------------------------------------------------
// Where each element stands

constexpr int32_t TABLE_GRID_ROWS = 9;  // periods 1 to 7, the lanthanoid row, the actinoid row
constexpr int32_t TABLE_GRID_COLUMNS = 18;
constexpr int32_t LANTHANOID_GRID_ROW = 7;
constexpr int32_t ACTINOID_GRID_ROW = 8;

/// The 18-column layout: which record stands in each cell, and where each
/// record stands. A record whose group or period is outside the table, or
/// whose cell another record took first (in table order), stands nowhere.
/// The lanthanoids (group -1) fill their row from group 3 on, in table
/// order, the actinoids (group -2) theirs; one that finds no column left
/// stands nowhere.
struct TableLayout {
  int16_t cell[TABLE_GRID_ROWS][TABLE_GRID_COLUMNS];  // record position, or NO_RECORD
  int16_t row_of[ELEMENT_TABLE_CAPACITY];             // grid row, -1: nowhere
  int16_t column_of[ELEMENT_TABLE_CAPACITY];          // grid column 0 to 17 (group - 1)
};

void lay_out_table(TableLayout& layout, const ElementTable& table);

// ---------------------------------------------------------------------------
// The picture described

/// What a span's colour stands for.
enum class Tint : uint8_t {
  NONE,  // labels and markers: the terminal's own colour
  ALKALI_METAL,
  ALKALINE_EARTH_METAL,
  TRANSITION_ELEMENT,
  LANTHANOID,
  ACTINOID,
  OTHER,
  PNICTOGEN,
  CHALCOGEN,
  HALOGEN,
  NOBLE_GAS,
  FAMILY_UNKNOWN,
  SOLID,
  LIQUID,
  GAS,
  PREDICTED,
  STATE_UNKNOWN,
};

/// The colours a terminal and the Windows console both have, numbered as
/// the terminal's control sequences number them (SGR 30 + n for 0 to 7,
/// 90 + n - 8 for the bright ones 8 to 15; bit 0 red, bit 1 green, bit 2
/// blue, bit 3 bright). DEFAULT: the terminal's own foreground colour.
enum class ConsoleColour : int16_t {
  DEFAULT = -1,
  RED = 1,
  GREEN = 2,
  YELLOW = 3,
  BLUE = 4,
  MAGENTA = 5,
  CYAN = 6,
  BRIGHT_RED = 9,
  BRIGHT_BLUE = 12,
  BRIGHT_MAGENTA = 13,
};

/// The colour a tint is drawn in. Chosen to stay readable on light and
/// dark backgrounds alike: no white, black, bright yellow, bright green or
/// bright cyan.
ConsoleColour tint_colour(Tint tint);

Tint family_tint(Family family);
Tint state_tint(StateCategory category);

struct SpanStyle {
  Tint tint;
  bool marked;  // named by the user: [Fe], or reverse video
  bool cursor;  // under the explorer's cursor: >Fe<, or reverse video underlined
};

/// Columns text[column] to text[column + length - 1] of a row, drawn in
/// `style`. A marked span or the cursor's has a blank column on either side.
struct PictureSpan {
  int16_t column;
  int16_t length;
  SpanStyle style;
  int16_t element;  // record position of the element cell, or NO_RECORD
};

constexpr int32_t TABLE_PICTURE_WIDTH = 80;  // columns: no row is wider
constexpr int32_t TABLE_PICTURE_MAX_ROWS = 16;
constexpr int32_t PICTURE_ROW_MAX_SPANS = 24;

/// One row of the picture: its characters (printable ASCII; blank where
/// nothing is drawn) up to the last one drawn, and its styled spans from
/// left to right. Text outside every span is drawn in the terminal's own
/// colour.
struct PictureRow {
  char text[TABLE_PICTURE_WIDTH];
  int32_t length;
  PictureSpan spans[PICTURE_ROW_MAX_SPANS];
  int32_t span_count;
};

struct TablePicture {
  PictureRow rows[TABLE_PICTURE_MAX_ROWS];
  int32_t row_count;
};

enum class Colouring { BY_FAMILY, BY_STATE };

struct PictureOptions {
  Colouring colouring = Colouring::BY_FAMILY;
  std::bitset<ELEMENT_TABLE_CAPACITY> marked;  // by record position
  int32_t cursor = NO_RECORD;                  // record position, or NO_RECORD for none
};

/// Describes the picture of `table`. The states come from `cards` (all
/// unknown when it holds none; the legend then names "unknown" too).
/// Symbols are shown with any byte that is not printable ASCII as "?".
void draw_table_picture(TablePicture& picture, const ElementTable& table, const CardTable& cards,
                        const PictureOptions& options);

/// The span of the element cell of record `position`, and its row in
/// `row`; nullptr when the picture has no cell for it.
const PictureSpan* find_element_span(const TablePicture& picture, int32_t position, int32_t& row);

// ---------------------------------------------------------------------------
// The picture rendered

enum class PictureInk {
  PLAIN,      // no control sequence at all: marks as [Fe], the cursor as >Fe<
  COLOUR,     // SGR foreground colours, reverse video for marks and the cursor
  NO_COLOUR,  // no colours, reverse video for marks and the cursor
};

/// Appends the picture, each row ended by "\n", no blank at the end of a
/// row. Every control sequence sets only what it needs and is reset by
/// ESC [ 0 m at the end of its span; no background colour is ever set.
void render_table_picture(std::string& out, const TablePicture& picture, PictureInk ink);

/// Appends one span of a row as render_table_picture draws it (the text of
/// the span alone, with its brackets in PLAIN ink): for redrawing one cell
/// that changed. The caller places the cursor at the span's column, or one
/// column before it in PLAIN ink.
void render_picture_span(std::string& out, const PictureRow& row, const PictureSpan& span,
                         PictureInk ink);

/// The attributes of a Windows console cell that draw `style` in `ink` on
/// a console whose own attributes are `base`. The console numbers its
/// colours with bit 0 blue and bit 2 red, the other way round from the
/// control sequences: the tint's colour, red and blue swapped, is the
/// foreground, on base's background (PLAIN and NO_COLOUR ink, a tint of
/// the terminal's own colour, or a colour that is base's background: base's
/// foreground); a mark swaps foreground
/// and background, as reverse video does, and the cursor is underlined too.
/// The rest of base (bits 8 to 13) is kept. Pure: tested on every platform.
uint16_t console_attributes(const SpanStyle& style, uint16_t base, PictureInk ink);

// ---------------------------------------------------------------------------
// The card of one element

constexpr int32_t ELEMENT_CARD_MAX_LINES = 6;
constexpr int32_t ELEMENT_CARD_WIDTH = 80;  // columns, at most

/// The card of one element as lines of printable ASCII, each at most
/// ELEMENT_CARD_WIDTH columns, no line end:
///   Iron (Fe)   atomic number 26   molar mass 55.845 g/mol
///   Family: transition element   Block: d   State at 25 C: solid
///   Electron configuration: [Ar] 3d6 4s2
///   Electronegativity (Pauling): 1.83   First ionisation energy: 7.902 eV
///   Oxidation states: +3, +2
/// "unknown" for what the data do not give (all the card's fields when
/// `cards` holds none); "(predicted)" after a configuration no experiment
/// has established. No line for a position outside the table.
struct CardText {
  std::string lines[ELEMENT_CARD_MAX_LINES];
  int32_t line_count;
};

void write_element_card(CardText& text, const ElementTable& table, const CardTable& cards,
                        int32_t position);
