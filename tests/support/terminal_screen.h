#pragma once
// A small terminal emulator for tests: what a window of COLUMNS x ROWS shows
// after a program's output, so that a test can assert the screen as a user
// sees it rather than the bytes that drew it. Header only: the unit tests of
// the line editor use it as well as the end-to-end tests.
//
// It understands what the program writes (xterm / ECMA-48): printable
// characters (a UTF-8 character takes one cell, or two for the wide
// characters of the common East Asian blocks and emoji, or none for the
// combining marks and zero-width characters below, which join the character
// before), CR, LF, BS, TAB, BEL (counted),
// and ESC [ n A / B / C / D (cursor moves), ESC [ r ; c H (cursor position),
// ESC [ n J (erase below, or all with 2), ESC [ n K (erase in the row), and
// the colours of ESC [ ... m (30-37, 90-97 foreground, 40-47, 100-107
// background, 0 or nothing the defaults), kept for each cell written; anything
// else is skipped. Writing the last column leaves the cursor there until the
// next character, which goes to the start of the next row (scrolling at the
// bottom), as xterm does; a wide character that finds only the last column
// left goes to the next row too, and writing over half of one blanks the
// other half. The widths are this model's own short list of blocks, apart
// from the program's table: what the tests write falls inside them.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TerminalScreen {
 public:
  /// The colour of a cell that no colour sequence set.
  static constexpr int DEFAULT_COLOUR = -1;

  TerminalScreen(size_t columns = 80, size_t rows = 25)
      : columns_(columns), rows_(rows), cells_(rows, std::vector<Cell>(columns)) {}

  /// Takes the next bytes of output.
  void feed(std::string_view bytes) {
    for (const char c : bytes) feed_byte(static_cast<unsigned char>(c));
  }

  /// Row `row` as text, trailing blanks removed.
  std::string row(size_t row) const {
    std::string text;
    for (const Cell& cell : cells_[row]) text += cell.text;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  /// The colour numbers the cell was written in (DEFAULT_COLOUR: none set).
  int foreground(size_t row, size_t column) const { return cells_[row][column].foreground; }
  int background(size_t row, size_t column) const { return cells_[row][column].background; }
  /// Every row, trailing blanks and trailing empty rows removed, joined by "\n".
  std::string text() const {
    std::vector<std::string> lines;
    for (size_t r = 0; r < rows_; ++r) lines.push_back(row(r));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string joined;
    for (size_t r = 0; r < lines.size(); ++r) joined += (r > 0 ? "\n" : "") + lines[r];
    return joined;
  }
  size_t cursor_row() const { return row_; }
  size_t cursor_column() const { return std::min(column_, columns_ - 1); }
  size_t bells() const { return bells_; }

  /// A new size, as when the window is resized: rows and columns are cut or
  /// added, nothing is wrapped again.
  void resize(size_t columns, size_t rows) {
    cells_.resize(rows, std::vector<Cell>(columns));
    for (std::vector<Cell>& line : cells_) line.resize(columns);
    columns_ = columns;
    rows_ = rows;
    row_ = std::min(row_, rows_ - 1);
    column_ = std::min(column_, columns_ - 1);
  }

 private:
  struct Cell {
    std::string text = " ";  // one UTF-8 character (and the marks that join it); empty for the
                             // right half of a wide character
    int foreground = DEFAULT_COLOUR;
    int background = DEFAULT_COLOUR;
  };

  // The cells a character takes on the terminals the tests stand for (the
  // blocks of Markus Kuhn's wcwidth that the tests use).
  static size_t cells_of(char32_t cp) {
    const bool zero = (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x200B && cp <= 0x200F) ||
                      (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE00 && cp <= 0xFE0F);
    if (zero) return 0;
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) ||
                      (cp >= 0x1F300 && cp <= 0x1F64F) || (cp >= 0x20000 && cp <= 0x3FFFD);
    return wide ? 2 : 1;
  }

  void feed_byte(unsigned char b) {
    if (!sequence_.empty()) return feed_sequence(b);
    if (continuation_left_ > 0 && (b & 0xC0) == 0x80) {
      character_ += static_cast<char>(b);
      code_point_ = (code_point_ << 6) | (b & 0x3Fu);
      if (--continuation_left_ == 0) put(character_, cells_of(code_point_));
      return;
    }
    if (continuation_left_ > 0) put(character_, 1);  // a character cut short
    continuation_left_ = 0;
    switch (b) {
      case 0x1b:
        sequence_ = "\x1b";
        return;
      case '\r':
        column_ = 0;
        return;
      case '\n':
        line_feed();
        return;
      case '\b':
        column_ = column_ > 0 ? std::min(column_, columns_ - 1) - 1 : 0;
        return;
      case '\t':
        column_ = std::min((column_ / 8 + 1) * 8, columns_ - 1);
        return;
      case '\a':
        ++bells_;
        return;
      default:
        break;
    }
    if (b < 0x20 || b == 0x7f) return;
    if (b >= 0xC0 && b < 0xF8) {  // the lead byte of a character: its bytes come next
      character_ = std::string(1, static_cast<char>(b));
      continuation_left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
      code_point_ = b & (b >= 0xF0 ? 0x07u : b >= 0xE0 ? 0x0Fu : 0x1Fu);
      return;
    }
    put(std::string(1, static_cast<char>(b)), 1);
  }

  void put(const std::string& character, size_t cells) {
    if (cells == 0) {  // joins the character written last, wherever it stands
      if (written_any_) cells_[char_row_][char_column_].text += character;
      return;
    }
    if (column_ >= columns_ || (cells == 2 && column_ + 1 >= columns_)) {
      column_ = 0;  // the wrap waiting since the last column was written, or no room
      line_feed();
    }
    blank_halves_at(column_, cells);
    cells_[row_][column_] = Cell{character, foreground_, background_};
    if (cells == 2) cells_[row_][column_ + 1] = Cell{"", foreground_, background_};
    char_row_ = row_;
    char_column_ = column_;
    written_any_ = true;
    column_ += cells;
  }

  // Before `cells` cells from `column` are written: the other half of a wide
  // character they cut becomes a blank.
  void blank_halves_at(size_t column, size_t cells) {
    std::vector<Cell>& line = cells_[row_];
    if (line[column].text.empty() && column > 0) line[column - 1].text = " ";
    const size_t after = column + cells;
    if (after < columns_ && line[after].text.empty()) line[after].text = " ";
  }

  void line_feed() {
    if (row_ + 1 < rows_) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.emplace_back(columns_);
  }

  void feed_sequence(unsigned char b) {
    sequence_ += static_cast<char>(b);
    if (sequence_.size() == 2) {
      if (b != '[') sequence_.clear();  // ESC and one byte: nothing we draw
      return;
    }
    if (b < 0x40 || b > 0x7e) return;  // parameters go on
    run_sequence(sequence_.substr(2, sequence_.size() - 3), static_cast<char>(b));
    sequence_.clear();
  }

  void run_sequence(const std::string& parameters, char final) {
    std::vector<size_t> numbers{0};
    for (const char c : parameters) {
      if (c == ';') {
        numbers.push_back(0);
      } else if (c >= '0' && c <= '9') {
        numbers.back() = numbers.back() * 10 + static_cast<size_t>(c - '0');
      }
    }
    const size_t n = std::max<size_t>(numbers[0], 1);
    column_ = std::min(column_, columns_ - 1);
    switch (final) {
      case 'A':
        row_ = row_ >= n ? row_ - n : 0;
        break;
      case 'B':
        row_ = std::min(row_ + n, rows_ - 1);
        break;
      case 'C':
        column_ = std::min(column_ + n, columns_ - 1);
        break;
      case 'D':
        column_ = column_ >= n ? column_ - n : 0;
        break;
      case 'H':
        row_ = std::min(n, rows_) - 1;
        column_ = std::min(std::max<size_t>(numbers.size() > 1 ? numbers[1] : 1, 1), columns_) - 1;
        break;
      case 'J':
        if (numbers[0] == 2) {
          for (auto& line : cells_) std::fill(line.begin(), line.end(), blank());
        } else {
          blank_halves_at(column_, 0);
          std::fill(cells_[row_].begin() + static_cast<long>(column_), cells_[row_].end(), blank());
          for (size_t r = row_ + 1; r < rows_; ++r) {
            std::fill(cells_[r].begin(), cells_[r].end(), blank());
          }
        }
        break;
      case 'K':
        blank_halves_at(column_, 0);
        std::fill(cells_[row_].begin() + static_cast<long>(column_), cells_[row_].end(), blank());
        break;
      case 'm':
        set_colours(numbers);
        break;
      default:
        break;  // colours and the rest change no cell
    }
  }

  // Erasing leaves blanks in the colours in force.
  Cell blank() const { return Cell{" ", foreground_, background_}; }

  void set_colours(const std::vector<size_t>& numbers) {
    for (const size_t n : numbers) {
      if (n == 0) {
        foreground_ = background_ = DEFAULT_COLOUR;
      } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
        foreground_ = static_cast<int>(n);
      } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
        background_ = static_cast<int>(n);
      } else if (n == 39) {
        foreground_ = DEFAULT_COLOUR;
      } else if (n == 49) {
        background_ = DEFAULT_COLOUR;
      }
    }
  }

  size_t columns_;
  size_t rows_;
  std::vector<std::vector<Cell>> cells_;
  int foreground_ = DEFAULT_COLOUR;
  int background_ = DEFAULT_COLOUR;
  size_t row_ = 0;
  size_t column_ = 0;  // columns_ while a wrap waits
  size_t bells_ = 0;
  std::string sequence_;  // an escape sequence being read
  size_t continuation_left_ = 0;  // bytes still to come of the UTF-8 character being read
  std::string character_;         // its bytes so far
  char32_t code_point_ = 0;       // its value so far
  bool written_any_ = false;      // a character has been written: the next of no cell joins it
  size_t char_row_ = 0;           // where the last character written stands
  size_t char_column_ = 0;
};
