// The periodic table picture and the card of one element: the layout, the
// plain text byte for byte, the control sequences of the coloured renderings.

#include "cli/periodic_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/element_card.h"
#include "data/element_kind.h"
#include "data/element_table.h"
#include "support/temp_folder.h"

namespace {

// ---------------------------------------------------------------------------
// Helpers

const char* const SHIPPED_DATA = CHEMTERM_SOURCE_DIR "/data";

struct Shipped {
  ElementTable table;
  CardTable cards;
  CardTable no_cards;  // as when the card file is missing
};

// Loaded once, on the first call, through a function-local static that the language initialises a
// single time, so every test shares one copy of the shipped tables. The loaders are given no path,
// so they run with the current folder set to the shipped data for as long as `inside` lives.
const Shipped& shipped() {
  static const std::unique_ptr<Shipped> data = [] {
    auto loaded = std::make_unique<Shipped>();
    WorkingDirectory inside(SHIPPED_DATA);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return void and this lambda returns the
    // tables; a failed load still hands back what was read, and the later checks fail on it.
    EXPECT_EQ(open_and_load_element_table(loaded->table), LoadResult::LOADED);
    EXPECT_EQ(open_and_load_card_table(loaded->cards, loaded->table).status,
              CardLoadStatus::LOADED);
    // A card table with no cards at all, so every card field of every element reads as unknown.
    loaded->no_cards.count = 0;
    return loaded;
  }();
  return *data;
}

/// The record position of `symbol` in the shipped table.
int32_t position_of(const char* symbol) {
  // find_element calls back once for each record it matches; only the first position is kept. If
  // nothing matches, NO_RECORD is returned after the expectation has failed.
  int32_t found = NO_RECORD;
  find_element(symbol, shipped().table, [&](int32_t position) {
    if (found == NO_RECORD) found = position;
  });
  EXPECT_NE(found, NO_RECORD) << symbol;
  return found;
}

// `marked` is indexed by record position. Without a cursor symbol, `options.cursor` keeps its
// default value.
PictureOptions marking(const std::vector<const char*>& symbols, const char* cursor = nullptr,
                       Colouring colouring = Colouring::BY_FAMILY) {
  PictureOptions options;
  options.colouring = colouring;
  for (const char* symbol : symbols) options.marked.set(static_cast<size_t>(position_of(symbol)));
  if (cursor != nullptr) options.cursor = position_of(cursor);
  return options;
}

// With no `cards` given, the shipped card table is used.
std::string rendered(const PictureOptions& options, PictureInk ink,
                     const CardTable* cards = nullptr) {
  auto picture = std::make_unique<TablePicture>();
  draw_table_picture(*picture, shipped().table, cards == nullptr ? shipped().cards : *cards,
                     options);
  std::string out;
  render_table_picture(out, *picture, ink);
  return out;
}

// Splits `text` at each '\n' and drops the line ends, so "a\nb\n" gives {"a", "b"}. Text that does
// not end in '\n' loses its last piece and fails the check below.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

/// The SGR sequences of `text` (ESC [ ... m), each as its parameters, and
/// the text with them taken out; any other control byte fails the test.
struct Sequences {
  std::vector<std::string> parameters;
  std::string text;
};

// "\x1B[36;7mFe\x1B[0m" gives the parameters {"36;7", "0"} and the text "Fe". Setting `i` to the
// 'm' and then letting the loop's ++i resume the scan just past the sequence.
Sequences split_sgr(const std::string& text) {
  Sequences found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1B') {
      const size_t end = text.find('m', i);
      EXPECT_EQ(text.compare(i, 2, "\x1B["), 0);
      EXPECT_NE(end, std::string::npos);
      const std::string parameters = text.substr(i + 2, end - i - 2);
      EXPECT_EQ(parameters.find_first_not_of("0123456789;"), std::string::npos) << parameters;
      found.parameters.push_back(parameters);
      i = end;
      continue;
    }
    // Apart from the sequences, only line ends and printable ASCII may appear, so a stray control
    // byte fails here.
    EXPECT_TRUE(text[i] == '\n' || (text[i] >= 0x20 && text[i] < 0x7F))
        << "byte " << int{static_cast<unsigned char>(text[i])} << " at " << i;
    found.text += text[i];
  }
  return found;
}

// Splits the parameters at each ';': "36;4;7" gives {36, 4, 7}. The last field runs to npos, and
// substr clips that to the end of the string.
std::vector<int> numbers_of(const std::string& parameters) {
  std::vector<int> numbers;
  size_t start = 0;
  for (;;) {
    const size_t semicolon = parameters.find(';', start);
    numbers.push_back(std::stoi(parameters.substr(start, semicolon - start)));
    if (semicolon == std::string::npos) return numbers;
    start = semicolon + 1;
  }
}

// ---------------------------------------------------------------------------
// The plain picture

// Checked by eye against a printed periodic table: every period, the f rows
// under groups 3 to 17, the markers in group 3 of periods 6 and 7.
const char* const PLAIN_BY_FAMILY =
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

TEST(TablePicture, PlainTextByFamily) {
  // Empty options colour by family, and plain ink draws no marks, so the result is the reference
  // picture unchanged.
  EXPECT_EQ(rendered({}, PictureInk::PLAIN), PLAIN_BY_FAMILY);
}

TEST(TablePicture, PlainMarksAndCursorGoInTheBlankColumns) {
  std::string expected = PLAIN_BY_FAMILY;
  // A mark or the cursor overwrites the blank column on each side of a symbol, so no row gets
  // wider. Two neighbours share the two blanks between them, so "Ni  Cu" becomes "[Ni][Cu]".
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"1  H  ", "1 [H] "},                  // a one-letter symbol at the left edge
           {"Mn  Fe  Co", "Mn [Fe] Co"},          // in the middle of a row
           {"Co  Ni  Cu  Zn", "Co [Ni][Cu] Zn"},  // two side by side
           {"Ts  Og\n", "Ts [Og]\n"},             // at the right edge
           {"Yb  Lu\n", "Yb [Lu]\n"},             // in an f row
           {"Au  Hg  Tl", "Au >Hg< Tl"}}) {       // the cursor
    // Each pattern occurs only once in the picture, so the order of the replacements does not
    // matter.
    const size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  }
  EXPECT_EQ(rendered(marking({"H", "Fe", "Ni", "Cu", "Og", "Lu"}, "Hg"), PictureInk::PLAIN),
            expected);
  // The cursor on a marked element shows as the cursor.
  const std::string both = rendered(marking({"Fe"}, "Fe"), PictureInk::PLAIN);
  // When an element is both marked and under the cursor, it shows ">Fe<" and not "[Fe]".
  EXPECT_NE(both.find("Mn >Fe< Co"), std::string::npos) << both;
}

TEST(TablePicture, PlainTextByStateDiffersOnlyInTheLegend) {
  std::string expected = PLAIN_BY_FAMILY;
  const std::string family_legend =
      "   alkali metals  alkaline earth metals  transition elements  other\n"
      "   pnictogens  chalcogens  halogens  noble gases  lanthanoids  actinoids\n";
  // The two family legend lines become the single state line, so colouring by state makes the
  // picture one line shorter.
  expected.replace(expected.find(family_legend), family_legend.size(),
                   "   state at 25 C and 1 atm:  solid  liquid  gas  predicted\n");
  EXPECT_EQ(rendered(marking({}, nullptr, Colouring::BY_STATE), PictureInk::PLAIN), expected);
  // Without the card every state is unknown, and the legend says so.
  const std::string unknown =
      rendered(marking({}, nullptr, Colouring::BY_STATE), PictureInk::PLAIN, &shipped().no_cards);
  // "unknown" is added to the legend only because some element's state is unknown, which is the
  // case for every element when there are no cards.
  EXPECT_NE(unknown.find("solid  liquid  gas  predicted  unknown\n"), std::string::npos) << unknown;
}

// The picture, one separating line and the longest card must share 24 rows together, and every
// line must fit in 80 columns.
TEST(TablePicture, FitsEightyColumnsAndTwentyFourRowsWithTheCard) {
  for (PictureInk ink : {PictureInk::PLAIN, PictureInk::COLOUR}) {
    for (Colouring colouring : {Colouring::BY_FAMILY, Colouring::BY_STATE}) {
      // Every element marked: the widest the rows get.
      PictureOptions options;
      options.colouring = colouring;
      // set() with no argument marks every position, so brackets are drawn around every cell.
      options.marked.set();
      // The width is measured with the control sequences taken out, since they take up no columns
      // on the screen.
      const std::vector<std::string> lines = lines_of(split_sgr(rendered(options, ink)).text);
      EXPECT_LE(lines.size() + 1 + ELEMENT_CARD_MAX_LINES, 24u);
      for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    }
  }
}

// ---------------------------------------------------------------------------
// Control sequences

TEST(TablePicture, ColoursAreForegroundOnlyAndMarksReverseVideo) {
  const std::string out = rendered(marking({"Fe", "Og"}, "Hg"), PictureInk::COLOUR);
  const Sequences sequences = split_sgr(out);
  ASSERT_FALSE(sequences.parameters.empty());
  int reverse = 0;
  for (const std::string& parameters : sequences.parameters) {
    for (int n : numbers_of(parameters)) {
      SCOPED_TRACE(parameters);
      // Foreground colours (30-37, 90-97), reverse video, underline, reset:
      // never a background (40-49, 100-107) nor anything else.
      EXPECT_TRUE((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 7 || n == 4 || n == 0);
      reverse += n == 7 ? 1 : 0;
    }
  }
  // Hg is not marked, but the cursor alone brings reverse video, and it adds underline too, giving
  // "36;4;7".
  EXPECT_EQ(reverse, 3);                                            // Fe, Og and the cursor on Hg
  EXPECT_NE(out.find("\x1B[36;7mFe\x1B[0m"), std::string::npos);    // a transition element
  EXPECT_NE(out.find("\x1B[35;7mOg\x1B[0m"), std::string::npos);    // a noble gas
  EXPECT_NE(out.find("\x1B[36;4;7mHg\x1B[0m"), std::string::npos);  // the cursor, underlined
  // Without its sequences the picture is the plain one, the marks' columns blank.
  EXPECT_EQ(sequences.text, PLAIN_BY_FAMILY);
}

// Without colour, the sequences follow picture order: Fe's mark in row 4, then its reset, then the
// cursor on Hg in row 6, then its reset. The blank columns around a mark stay blank, with no
// brackets.
TEST(TablePicture, NoColourKeepsReverseVideoAndNothingElse) {
  const std::string out = rendered(marking({"Fe"}, "Hg"), PictureInk::NO_COLOUR);
  const Sequences sequences = split_sgr(out);
  const std::vector<std::string> expected = {"7", "0", "4;7", "0"};
  EXPECT_EQ(sequences.parameters, expected);
  EXPECT_NE(out.find("Mn  \x1B[7mFe\x1B[0m  Co"), std::string::npos) << out;
  EXPECT_EQ(sequences.text, PLAIN_BY_FAMILY);
  // Nothing marked: no control sequence at all.
  EXPECT_EQ(rendered({}, PictureInk::NO_COLOUR), PLAIN_BY_FAMILY);
}

// Walks every span of the drawn picture. Spans that belong to no element are legend words, and a
// later word of the same tint replaces an earlier one in `legend_word`.
TEST(TablePicture, EachFamilyHasItsOwnColourAndTheLegendShowsIt) {
  auto picture = std::make_unique<TablePicture>();
  draw_table_picture(*picture, shipped().table, shipped().cards, {});
  std::map<Family, Tint> tint_of_family;
  std::map<Tint, std::string> legend_word;
  int32_t cells = 0;
  for (int32_t r = 0; r < picture->row_count; ++r) {
    const PictureRow& row = picture->rows[r];
    for (int32_t s = 0; s < row.span_count; ++s) {
      const PictureSpan& span = row.spans[s];
      const std::string text(row.text + span.column, static_cast<size_t>(span.length));
      if (span.element == NO_RECORD) {
        legend_word[span.style.tint] = text;
        continue;
      }
      ++cells;
      EXPECT_EQ(text, shipped().table.records[span.element].symbol);
      const Family family =
          element_family(span.element + 1, shipped().table.records[span.element].group);
      EXPECT_EQ(span.style.tint, family_tint(family)) << text;
    }
  }
  // The shipped table has 118 elements, and each must be drawn exactly once.
  EXPECT_EQ(cells, 118);
  std::set<ConsoleColour> colours;
  // The families are counted from 1, so the family with value 0 is left out of these checks. OTHER
  // draws in the terminal's own colour; every other family must have a colour of its own that no
  // second family uses.
  for (int family = 1; family < FAMILY_COUNT; ++family) {
    const Tint tint = family_tint(static_cast<Family>(family));
    SCOPED_TRACE(family_name(static_cast<Family>(family)));
    EXPECT_EQ(legend_word[tint], family_plural(static_cast<Family>(family)));
    if (static_cast<Family>(family) == Family::OTHER) {
      EXPECT_EQ(tint_colour(tint), ConsoleColour::DEFAULT);
    } else {
      EXPECT_NE(tint_colour(tint), ConsoleColour::DEFAULT);
      EXPECT_TRUE(colours.insert(tint_colour(tint)).second) << "a colour used twice";
    }
  }
}

TEST(TablePicture, ByStateColoursFromTheCard) {
  // The colours of the states as they come out: liquid 94, gas 31, predicted 35. A solid element
  // gets no sequence at all.
  const std::string out = rendered(marking({}, nullptr, Colouring::BY_STATE), PictureInk::COLOUR);
  struct Case {
    const char* symbol;
    Tint tint;
  };
  // Mercury and bromine liquid, gallium and caesium solid at 25 degrees.
  const Case cases[] = {{"Hg", Tint::LIQUID}, {"Br", Tint::LIQUID},    {"Ga", Tint::SOLID},
                        {"Cs", Tint::SOLID},  {"Fe", Tint::SOLID},     {"Ne", Tint::GAS},
                        {"Cl", Tint::GAS},    {"Og", Tint::PREDICTED}, {"Ds", Tint::PREDICTED}};
  // A second drawing, kept as spans, so that each element's tint can be read directly.
  auto picture = std::make_unique<TablePicture>();
  draw_table_picture(*picture, shipped().table, shipped().cards,
                     marking({}, nullptr, Colouring::BY_STATE));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    int32_t row = 0;
    const PictureSpan* span = find_element_span(*picture, position_of(c.symbol), row);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->style.tint, c.tint);
  }
  EXPECT_NE(out.find("\x1B[94mHg\x1B[0m"), std::string::npos);
  EXPECT_NE(out.find("  Ga  "), std::string::npos);  // solid: the terminal's own colour
  EXPECT_NE(out.find("\x1B[94mliquid\x1B[0m  \x1B[31mgas\x1B[0m  \x1B[35mpredicted\x1B[0m"),
            std::string::npos);
}

TEST(TablePicture, OneSpanRedrawn) {
  auto picture = std::make_unique<TablePicture>();
  draw_table_picture(*picture, shipped().table, shipped().cards, marking({"Fe"}, "Hg"));
  int32_t row = 0;
  const PictureSpan* iron = find_element_span(*picture, position_of("Fe"), row);
  ASSERT_NE(iron, nullptr);
  // Row 0 holds the group numbers, so period 4 is row 4. Each line starts with 3 columns for the
  // period and gives each group 4 columns, so Fe in group 8 starts at 3 + 7 * 4 = 31.
  EXPECT_EQ(row, 4);
  EXPECT_EQ(iron->column, 31);
  std::string out;
  render_picture_span(out, picture->rows[row], *iron, PictureInk::PLAIN);
  render_picture_span(out, picture->rows[row], *iron, PictureInk::COLOUR);
  render_picture_span(out, picture->rows[row], *iron, PictureInk::NO_COLOUR);
  // Plain ink writes the mark into the columns on both sides ("[Fe]"). Colour writes only the
  // symbol, with family colour 36 plus reverse video. No colour keeps only the reverse video.
  EXPECT_EQ(out, "[Fe]\x1B[36;7mFe\x1B[0m\x1B[7mFe\x1B[0m");
  const PictureSpan* carbon = find_element_span(*picture, position_of("C"), row);
  ASSERT_NE(carbon, nullptr);
  out.clear();
  render_picture_span(out, picture->rows[row], *carbon, PictureInk::PLAIN);
  render_picture_span(out, picture->rows[row], *carbon, PictureInk::COLOUR);
  // Unmarked carbon in plain ink comes out as " C". In colour it is the bare symbol, with no
  // sequence at all.
  EXPECT_EQ(out, " C C");  // "other": no colour, no sequence
  EXPECT_EQ(find_element_span(*picture, 200, row), nullptr);
  // A position with no span gives null and sets the row to -1.
  EXPECT_EQ(row, -1);
}

// The Windows console's attributes: its colour bits count blue, green, red
// (the other way round from the control sequences), the background in the
// next four bits.
TEST(TablePicture, ConsoleAttributesSwapRedAndBlue) {
  struct Case {
    Tint tint;
    bool marked, cursor;
    PictureInk ink;
    // `base` holds the console's attributes before drawing; its foreground and background stand in
    // for the "default" colour.
    uint16_t base;
    uint16_t attributes;
  };
  constexpr uint16_t GREY_ON_BLACK = 0x07;
  constexpr uint16_t WHITE_ON_BLUE = 0x1F;
  // On 0x1F, a marked cell without colour swaps the console's own nibbles to 0xF1. Because halogen
  // blue would match the blue background, the foreground 0xF stays. The reverse-video and
  // underscore bits of 0xC007 are cleared to give 0x0004, while the 0x0100 bit of 0x0107 is kept.
  const Case cases[] = {
      {Tint::TRANSITION_ELEMENT, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x03},  // cyan
      {Tint::ALKALI_METAL, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x04},        // red
      {Tint::HALOGEN, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x01},             // blue
      {Tint::ALKALINE_EARTH_METAL, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x06},
      {Tint::CHALCOGEN, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x0C},  // bright red
      {Tint::ACTINOID, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x09},   // bright blue
      {Tint::LANTHANOID, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x0D},
      {Tint::OTHER, false, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x07},  // the console's own
      {Tint::NONE, false, false, PictureInk::COLOUR, WHITE_ON_BLUE, 0x1F},
      // Marks swap foreground and background; the cursor is underlined too.
      {Tint::TRANSITION_ELEMENT, true, false, PictureInk::COLOUR, GREY_ON_BLACK, 0x30},
      {Tint::TRANSITION_ELEMENT, false, true, PictureInk::COLOUR, GREY_ON_BLACK, 0x8030},
      {Tint::TRANSITION_ELEMENT, true, true, PictureInk::COLOUR, GREY_ON_BLACK, 0x8030},
      // Without colours only the marks and the cursor change anything.
      {Tint::TRANSITION_ELEMENT, false, false, PictureInk::NO_COLOUR, GREY_ON_BLACK, 0x07},
      {Tint::TRANSITION_ELEMENT, true, false, PictureInk::NO_COLOUR, WHITE_ON_BLUE, 0xF1},
      // Blue on a blue console would not show: the console's foreground.
      {Tint::HALOGEN, false, false, PictureInk::COLOUR, WHITE_ON_BLUE, 0x1F},
      {Tint::ALKALI_METAL, false, false, PictureInk::COLOUR, WHITE_ON_BLUE, 0x14},
      // The console's reverse video and underscore are the picture's to set;
      // its other bits stay.
      {Tint::ALKALI_METAL, false, false, PictureInk::COLOUR, 0xC007, 0x0004},
      {Tint::ALKALI_METAL, false, false, PictureInk::COLOUR, 0x0107, 0x0104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.tint)) + (c.marked ? " marked" : "") +
                 (c.cursor ? " cursor" : "") + " on " + std::to_string(c.base));
    // The style is built from the tint, the mark and the cursor, in that order.
    EXPECT_EQ(console_attributes({c.tint, c.marked, c.cursor}, c.base, c.ink), c.attributes);
  }
}

// ---------------------------------------------------------------------------
// The layout of damaged or odd tables

TEST(TableLayout, EveryShippedElementHasItsOwnCell) {
  // Rows are period minus one for periods 1 to 7, then row 7 for the lanthanoids and row 8 for the
  // actinoids. Columns are group minus one, and the f rows start at column 2 under the group-3
  // markers.
  auto layout = std::make_unique<TableLayout>();
  lay_out_table(*layout, shipped().table);
  struct Case {
    const char* symbol;
    int32_t row, column;
  };
  const Case cases[] = {{"H", 0, 0},  {"He", 0, 17}, {"Fe", 3, 7}, {"Cs", 5, 0},  {"Hf", 5, 3},
                        {"La", 7, 2}, {"Lu", 7, 16}, {"Ac", 8, 2}, {"Lr", 8, 16}, {"Og", 6, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const int32_t position = position_of(c.symbol);
    EXPECT_EQ(layout->row_of[position], c.row);
    EXPECT_EQ(layout->column_of[position], c.column);
    EXPECT_EQ(layout->cell[c.row][c.column], position);
  }
  // Every element must have a row, and no two elements may share a row and column.
  std::set<std::pair<int, int>> cells;
  for (int32_t position = 0; position < shipped().table.count; ++position) {
    ASSERT_GE(layout->row_of[position], 0) << position;
    EXPECT_TRUE(cells.insert({layout->row_of[position], layout->column_of[position]}).second);
  }
}

TEST(TableLayout, ElementsWithoutAPlaceStandNowhere) {
  auto table = std::make_unique<ElementTable>();
  // Symbol, group, period: a cell taken first by another, a group and a
  // period outside the table, and 17 lanthanoids for a row of 16 cells.
  struct Row {
    const char* symbol;
    int32_t group, period;
  };
  // A takes cell (0, 0) first, so B, which asks for the same cell, gets none. Groups 0 and 19 and
  // period 8 lie outside the grid. The 17 "L" records, group -1 in period 6, are laid into the
  // lanthanoid row.
  std::vector<Row> rows = {{"A", 1, 1}, {"B", 1, 1}, {"C", 0, 2}, {"D", 19, 2}, {"E", 2, 8}};
  for (int i = 0; i < 17; ++i) rows.push_back({"L", -1, 6});
  table->count = static_cast<int32_t>(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    std::strcpy(table->records[i].symbol, rows[i].symbol);
    table->records[i].group = rows[i].group;
    table->records[i].period = rows[i].period;
  }
  build_symbol_index(*table);
  auto layout = std::make_unique<TableLayout>();
  lay_out_table(*layout, *table);
  EXPECT_EQ(layout->cell[0][0], 0);
  // Position 21 is the seventeenth lanthanoid. The sixteen cells of the row, columns 2 to 17, hold
  // positions 5 to 20.
  for (int32_t position : {1, 2, 3, 4, 21}) EXPECT_EQ(layout->row_of[position], -1) << position;
  EXPECT_EQ(layout->cell[LANTHANOID_GRID_ROW][2], 5);
  EXPECT_EQ(layout->cell[LANTHANOID_GRID_ROW][17], 20);

  // Drawn: what has a place, the lanthanoid marker but no actinoid one.
  CardTable cards{};
  auto picture = std::make_unique<TablePicture>();
  draw_table_picture(*picture, *table, cards, {});
  std::string out;
  render_table_picture(out, *picture, PictureInk::PLAIN);
  // With nothing in the actinoid row, neither the "**" marker nor its legend entry is drawn.
  EXPECT_EQ(out.find("**"), std::string::npos) << out;
  EXPECT_NE(out.find("1  A\n"), std::string::npos) << out;
  // Period 6 has no element of its own in the main grid, only the marker in column 3 + 2 * 4 = 11.
  // The line ends right after it, so trailing blanks are not written, just as "1  A" ends after A.
  EXPECT_NE(out.find("6          *\n"), std::string::npos) << out;
  // Colouring by family, so the state legend, with its "unknown", is not drawn even though every
  // state is unknown.
  EXPECT_EQ(out.find("unknown"), std::string::npos) << out;
}

// ---------------------------------------------------------------------------
// The card

std::vector<std::string> card_lines(const char* symbol, const CardTable& cards) {
  CardText text;
  write_element_card(text, shipped().table, cards, position_of(symbol));
  // Copies the card's lines out of its fixed array, up to `line_count`.
  return {text.lines, text.lines + text.line_count};
}

TEST(ElementCardText, WellKnownElements) {
  // The values read by eye from the reference tables.
  const std::vector<std::string> iron = {
      "Iron (Fe)   atomic number 26   molar mass 55.845 g/mol",
      "Family: transition element   Block: d   State at 25 C: solid",
      "Electron configuration: [Ar] 3d6 4s2",
      "Electronegativity (Pauling): 1.83   First ionisation energy: 7.902 eV",
      "Oxidation states: +3, +2",
  };
  EXPECT_EQ(card_lines("Fe", shipped().cards), iron);
  const std::vector<std::string> oganesson = {
      "Oganesson (Og)   atomic number 118   molar mass 294 g/mol",
      "Family: noble gas   Block: p   State at 25 C: predicted gas",
      "Electron configuration: [Rn] 5f14 6d10 7s2 7p6 (predicted)",
      "Electronegativity (Pauling): unknown   First ionisation energy: unknown",
      "Oxidation states: +6, +4, +2, +1, 0, -1",
  };
  EXPECT_EQ(card_lines("Og", shipped().cards), oganesson);
  const std::vector<std::string> helium = {
      "Helium (He)   atomic number 2   molar mass 4.0026 g/mol",
      "Family: noble gas   Block: s   State at 25 C: gas",
      "Electron configuration: 1s2",
      "Electronegativity (Pauling): unknown   First ionisation energy: 24.587 eV",
      "Oxidation states: 0",
  };
  EXPECT_EQ(card_lines("He", shipped().cards), helium);
}

// Only the fields that come from the card turn unknown; the name, number, mass, family and block
// still come from the element table.
TEST(ElementCardText, WithoutTheCardFileTheCardFieldsAreUnknown) {
  const std::vector<std::string> iron = {
      "Iron (Fe)   atomic number 26   molar mass 55.845 g/mol",
      "Family: transition element   Block: d   State at 25 C: unknown",
      "Electron configuration: unknown",
      "Electronegativity (Pauling): unknown   First ionisation energy: unknown",
      "Oxidation states: unknown",
  };
  EXPECT_EQ(card_lines("Fe", shipped().no_cards), iron);
}

TEST(ElementCardText, EveryCardFitsAndNothingOutsideTheTable) {
  // Every shipped element gets all five lines, each within 80 columns and printable ASCII.
  for (int32_t position = 0; position < shipped().table.count; ++position) {
    CardText text;
    write_element_card(text, shipped().table, shipped().cards, position);
    EXPECT_EQ(text.line_count, 5);
    for (int32_t i = 0; i < text.line_count; ++i) {
      EXPECT_LE(text.lines[i].size(), 80u) << text.lines[i];
      for (char c : text.lines[i]) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << text.lines[i];
    }
  }
  CardText text;
  // Outside positions are -1, the count itself and the capacity. The same CardText is reused, so
  // each call must set `line_count` back to 0 on its own.
  for (int32_t outside : {-1, 118, ELEMENT_TABLE_CAPACITY}) {
    write_element_card(text, shipped().table, shipped().cards, outside);
    EXPECT_EQ(text.line_count, 0);
  }
}

// Every field is filled to the widest value this test can give, to check that the longest card
// still fits in 80 columns.
TEST(ElementCardText, TheWidestCardFitsAndControlBytesAreNotWritten) {
  auto table = std::make_unique<ElementTable>();
  table->count = 1;
  ElementRecord& record = table->records[0];
  std::strcpy(record.name, "\x1B]0;pwned\x07\x1B[31mIro");  // 19 bytes
  std::strcpy(record.symbol, "Abc");
  // Close to the largest value a float can hold, so the mass is printed with as many digits as it
  // can have.
  record.mass = 3.4e38f;
  record.group = 18;
  auto cards = std::make_unique<CardTable>();
  cards->count = 1;
  ElementCard& card = cards->cards[0];
  std::strcpy(card.configuration, "[Rn] 5f14 6d10 7s2 7p6 5g1 6f1 7d1 8s1");
  // A predicted configuration also gets " (predicted)" added after it, as on the Oganesson card.
  card.configuration_status = ConfigurationStatus::PREDICTED;
  std::strcpy(card.electronegativity, "123456789");
  std::strcpy(card.ionisation_energy_ev, "987654321");
  // Every oxidation-state slot holds -9, the most states with the widest sign and digit.
  card.oxidation_state_count = CARD_OXIDATION_STATES_MAX;
  for (int16_t& state : card.oxidation_states) state = -9;
  card.state = StandardState::PREDICTED_SOLID;
  CardText text;
  write_element_card(text, *table, *cards, 0);
  ASSERT_EQ(text.line_count, 5);
  // Each control byte in the name, the two ESC bytes and the BEL, is written as '?'. The printable
  // bytes around them stay as they are.
  EXPECT_EQ(text.lines[0].substr(0, 36), "?]0;pwned??[31mIro (Abc)   atomic nu");
  for (int32_t i = 0; i < text.line_count; ++i) {
    EXPECT_LE(text.lines[i].size(), 80u) << text.lines[i];
    for (char c : text.lines[i]) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << text.lines[i];
  }
  EXPECT_EQ(text.lines[3],
            "Electronegativity (Pauling): 123456789   First ionisation energy: 987654321 eV");
}

}  // namespace
