// The table's picture and explorer on the Windows console: colours, marks
// and the cursor set through the console's own attributes
// (console_attributes, cli/periodic_table.h), the cursor placed and rows
// blanked through the console API, keys and window size changes read as
// console input events.

#include <windows.h>

#include <chrono>
#include <string_view>

#include "cli/table_screen.h"
#include "console/colours.h"
#include "console/windows_device.h"

namespace {

PictureInk console_ink() { return colours_wanted() ? PictureInk::COLOUR : PictureInk::NO_COLOUR; }

bool is_console_output(HANDLE output, CONSOLE_SCREEN_BUFFER_INFO& info) {
  DWORD mode = 0;
  return GetConsoleMode(output, &mode) != 0 && GetConsoleScreenBufferInfo(output, &info) != 0;
}

bool write_console(HANDLE output, std::string_view text) {
  while (!text.empty()) {
    DWORD put = 0;
    if (WriteConsoleA(output, text.data(), static_cast<DWORD>(text.size()), &put, nullptr) == 0 ||
        put == 0) {
      return false;
    }
    text.remove_prefix(put);
  }
  return true;
}

/// One row of the picture from where the console's cursor stands, its spans
/// in their attributes, then a line end.
bool write_console_row(HANDLE output, const PictureRow& row, WORD base, PictureInk ink) {
  int32_t column = 0;
  bool written = true;
  for (int32_t s = 0; s < row.span_count && written; ++s) {
    const PictureSpan& span = row.spans[s];
    written = write_console(output, {row.text + column, static_cast<size_t>(span.column - column)});
    SetConsoleTextAttribute(output, console_attributes(span.style, base, ink));
    written = written &&
              write_console(output, {row.text + span.column, static_cast<size_t>(span.length)});
    SetConsoleTextAttribute(output, base);
    column = span.column + span.length;
  }
  int32_t length = row.length;
  while (length > column && row.text[length - 1] == ' ') --length;
  return written &&
         write_console(output, {row.text + column, static_cast<size_t>(length - column)}) &&
         write_console(output, "\n");
}

int64_t steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The console as the explorer found it, for the handler below: it runs on a
// thread of the console's own, and reaches nothing else.
HANDLE started_input = nullptr;
DWORD started_input_mode = 0;
HANDLE started_output = nullptr;
WORD started_attributes = 0;

// Ctrl+C, Ctrl+Break, a closed window: the input's mode and the colours back
// as the explorer found them, then the next handler, the console's own, ends
// the program.
BOOL WINAPI restore_console(DWORD) {
  if (started_input != nullptr) SetConsoleMode(started_input, started_input_mode);
  if (started_output != nullptr) SetConsoleTextAttribute(started_output, started_attributes);
  return FALSE;
}

class ConsoleExplorerScreen final : public ExplorerScreen {
 public:
  ConsoleExplorerScreen(HANDLE input, HANDLE output)
      : input_(input), output_(output), ink_(console_ink()) {
    DWORD mode = 0;
    if (GetConsoleMode(input_, &mode) != 0) input_mode_ = mode;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(output_, &info) != 0) {
      base_ = info.wAttributes;
      window_ = info.srWindow;
    }
    started_input = input_;
    started_input_mode = input_mode_;
    started_output = output_;
    started_attributes = base_;
    SetConsoleCtrlHandler(restore_console, TRUE);
    // Keys one at a time, unechoed, and the window's size changes as events;
    // processed input stays as it is, so that Ctrl+C ends the program as at
    // any other console program.
    SetConsoleMode(input_, (input_mode_ | ENABLE_WINDOW_INPUT) &
                               ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
  }

  ~ConsoleExplorerScreen() override {
    SetConsoleTextAttribute(output_, base_);
    SetConsoleMode(input_, input_mode_);
    SetConsoleCtrlHandler(restore_console, FALSE);
  }

  ConsoleExplorerScreen(const ConsoleExplorerScreen&) = delete;
  ConsoleExplorerScreen& operator=(const ConsoleExplorerScreen&) = delete;

  // The window is the part of the screen buffer shown: the explorer paints
  // there, wherever the buffer has scrolled to.
  void erase_window() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(output_, &info) == 0) return;
    window_ = info.srWindow;
    const auto width = static_cast<DWORD>(window_.Right - window_.Left + 1);
    for (SHORT row = window_.Top; row <= window_.Bottom; ++row) {
      const COORD start{window_.Left, row};
      DWORD done = 0;
      FillConsoleOutputCharacterA(output_, ' ', width, start, &done);
      FillConsoleOutputAttribute(output_, base_, width, start, &done);
    }
    SetConsoleTextAttribute(output_, base_);
    SetConsoleCursorPosition(output_, COORD{window_.Left, window_.Top});
  }

  void move_to(int32_t row, int32_t column) override {
    SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(window_.Left + column),
                                            static_cast<SHORT>(window_.Top + row)});
  }

  void write_text(std::string_view text) override { (void)write_console(output_, text); }

  void write_span(const PictureRow& row, const PictureSpan& span) override {
    SetConsoleTextAttribute(output_, console_attributes(span.style, base_, ink_));
    (void)write_console(output_, {row.text + span.column, static_cast<size_t>(span.length)});
    SetConsoleTextAttribute(output_, base_);
  }

  void erase_line_end() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(output_, &info) == 0) return;
    const COORD at = info.dwCursorPosition;
    if (at.X > window_.Right) return;
    const auto count = static_cast<DWORD>(window_.Right - at.X + 1);
    DWORD done = 0;
    FillConsoleOutputCharacterA(output_, ' ', count, at, &done);
    FillConsoleOutputAttribute(output_, base_, count, at, &done);
  }

  void next_line() override { (void)write_console(output_, "\n"); }

  ScreenSize size() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(output_, &info) == 0) return {0, 0};
    return {info.srWindow.Right - info.srWindow.Left + 1,
            info.srWindow.Bottom - info.srWindow.Top + 1};
  }

  // Key-down events with a code; releases, modifiers and lock keys are
  // skipped, as are mouse and focus events.
  ScreenEvent next_event() override {
    for (;;) {
      INPUT_RECORD record;
      DWORD count = 0;
      if (ReadConsoleInputW(input_, &record, 1, &count) == 0) {
        return {ScreenEvent::Kind::ENDED, {}, 0};
      }
      if (count == 0) continue;
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return {ScreenEvent::Kind::RESIZED, {}, 0};
      if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
      const ConsoleKeyCode code = code_of_console_key(console_key_event(record.Event.KeyEvent));
      if (code.kind == ConsoleKeyKind::NONE) continue;
      const KeyPress key{code.kind == ConsoleKeyKind::EXTENDED ? KeyPress::Kind::EXTENDED
                                                               : KeyPress::Kind::CHARACTER,
                         static_cast<uint8_t>(code.code)};
      return {ScreenEvent::Kind::KEY, key, steady_ms()};
    }
  }

 private:
  HANDLE input_;
  HANDLE output_;
  PictureInk ink_;
  DWORD input_mode_ = 0;
  WORD base_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  SMALL_RECT window_{0, 0, 0, 0};
};

}  // namespace

WriteResult print_table_picture(const TablePicture& picture) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!is_console_output(output, info)) {
    std::string out;
    render_table_picture(out, picture, PictureInk::PLAIN);
    return write_all(output, out);
  }
  const WORD base = info.wAttributes;
  const PictureInk ink = console_ink();
  bool written = true;
  for (int32_t r = 0; r < picture.row_count && written; ++r) {
    written = write_console_row(output, picture.rows[r], base, ink);
  }
  SetConsoleTextAttribute(output, base);
  if (written) return {true, false, ""};
  return {false, false, "the console takes no more output"};
}

std::string explorer_unavailable_reason() {
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) == 0 ||
      !is_console_output(GetStdHandle(STD_OUTPUT_HANDLE), info)) {
    // The same words as on POSIX: to a user the console is the terminal.
    return "a terminal: standard input and output are not both one";
  }
  return "";
}

std::unique_ptr<ExplorerScreen> open_explorer_screen() {
  return std::make_unique<ConsoleExplorerScreen>(GetStdHandle(STD_INPUT_HANDLE),
                                                 GetStdHandle(STD_OUTPUT_HANDLE));
}
