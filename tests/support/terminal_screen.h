#pragma once
// A small terminal emulator for tests: what a window of COLUMNS x ROWS shows
// after a program's output, so that a test can assert the screen as a user
// sees it rather than the bytes that drew it. Header only: the unit tests of
// the line editor use it as well as the end-to-end tests.
//
// It understands what the program writes (xterm / ECMA-48): printable
// characters (a UTF-8 character takes one cell), CR, LF, BS, TAB, BEL (counted),
// and ESC [ n A / B / C / D (cursor moves), ESC [ r ; c H (cursor position),
// ESC [ n J (erase below, or all with 2), ESC [ n K (erase in the row), and
// the colours of ESC [ ... m (30-37, 90-97 foreground, 40-47, 100-107
// background, 0 or nothing the defaults), kept for each cell written; anything
// else is skipped. Writing the last column leaves the cursor there until the
// next character, which goes to the start of the next row (scrolling at the
// bottom), as xterm does.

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
    std::string text = " ";  // one UTF-8 character
    int foreground = DEFAULT_COLOUR;
    int background = DEFAULT_COLOUR;
  };

  void feed_byte(unsigned char b) {
    if (!sequence_.empty()) return feed_sequence(b);
    if (continuation_left_ > 0 && (b & 0xC0) == 0x80) {
      cells_[char_row_][char_column_].text += static_cast<char>(b);
      --continuation_left_;
      return;
    }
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
    put(b);
  }

  void put(unsigned char b) {
    if (column_ >= columns_) {  // the wrap waiting since the last column was written
      column_ = 0;
      line_feed();
    }
    cells_[row_][column_] = Cell{std::string(1, static_cast<char>(b)), foreground_, background_};
    char_row_ = row_;
    char_column_ = column_;
    continuation_left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    ++column_;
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
          std::fill(cells_[row_].begin() + static_cast<long>(column_), cells_[row_].end(), blank());
          for (size_t r = row_ + 1; r < rows_; ++r) {
            std::fill(cells_[r].begin(), cells_[r].end(), blank());
          }
        }
        break;
      case 'K':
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
  size_t continuation_left_ = 0;  // bytes still to come of the last UTF-8 character
  size_t char_row_ = 0;
  size_t char_column_ = 0;
};
