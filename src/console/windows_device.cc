#include "console/windows_device.h"

#include <windows.h>

#include <cstdlib>
#include <utility>

namespace {

// The character of a key event in the console's input code page, 0 for none.
int character_of(WCHAR unit) {
  if (unit == 0) return 0;
  char bytes[8];
  const int length =
      WideCharToMultiByte(GetConsoleCP(), 0, &unit, 1, bytes, sizeof bytes, nullptr, nullptr);
  if (length <= 0) return '?';
  return static_cast<unsigned char>(bytes[0]);
}

// The console input and its mode at start-up, for the handler below: it runs
// on a thread of the console's own, and reaches nothing else.
HANDLE started_input = nullptr;
DWORD started_input_mode = 0;

// Ctrl+C, Ctrl+Break, a closed window: the input's mode back as the program
// found it, then the next handler, the console's own, ends the program. A
// key read that waits has echo and line input off, which the command
// interpreter would otherwise be left with.
BOOL WINAPI restore_input_mode(DWORD) {
  if (started_input != nullptr) SetConsoleMode(started_input, started_input_mode);
  return FALSE;
}

}  // namespace

ConsoleKeyEvent console_key_event(const KEY_EVENT_RECORD& record) {
  const DWORD state = record.dwControlKeyState;
  return ConsoleKeyEvent{record.wVirtualKeyCode,
                         record.wVirtualScanCode,
                         character_of(record.uChar.UnicodeChar),
                         (state & SHIFT_PRESSED) != 0,
                         (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0,
                         (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0};
}

// ---- Windows ------------------------------------------------------------------------

UncolouredConsoleWindow::UncolouredConsoleWindow(void* output) : output_(output) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output_, &info) != 0) start_attributes_ = info.wAttributes;
}

void UncolouredConsoleWindow::clear(ByteStream& stream) {
  stream.flush();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output_, &info) == 0) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD origin{0, 0};
  DWORD done = 0;
  FillConsoleOutputCharacterW(output_, L' ', cells, origin, &done);
  FillConsoleOutputAttribute(output_, start_attributes_, cells, origin, &done);
  SetConsoleTextAttribute(output_, start_attributes_);
  SetConsoleCursorPosition(output_, origin);
}

void UncolouredConsoleWindow::run_shell_command(ByteStream& stream, const char* command) {
  stream.flush();
  (void)std::system(command);
}

void UncolouredConsoleWindow::clear_in_current_colours(ByteStream& stream) {
  run_shell_command(stream, "cls");
}

void ColouredConsoleWindow::set_colours(ByteStream& stream, int background, int foreground) {
  constexpr char HEX_DIGITS[] = "0123456789abcdef";
  const char command[] = {
      'c', 'o', 'l', 'o', 'r', ' ', HEX_DIGITS[background & 15], HEX_DIGITS[foreground & 15], '\0'};
  run_shell_command(stream, command);
}

// ---- Keyboards ----------------------------------------------------------------------

ConsoleKeys::ConsoleKeys(void* input) : input_(input) {
  DWORD mode = 0;
  if (GetConsoleMode(input_, &mode) != 0) input_mode_ = mode;
  started_input = input_;
  started_input_mode = input_mode_;
  SetConsoleCtrlHandler(restore_input_mode, TRUE);
}

ConsoleKeys::~ConsoleKeys() {
  SetConsoleCtrlHandler(restore_input_mode, FALSE);
  SetConsoleMode(input_, input_mode_);
}

// Waits for a key-down event that has a code; releases, modifiers and lock
// keys are skipped.
KeyPress ConsoleKeys::read_key(ByteStream&) {
  if (input_ended_) return {KeyPress::Kind::ENDED, 0};
  DWORD mode = input_mode_;
  GetConsoleMode(input_, &mode);
  // Keys one at a time and unechoed. Processed input stays as it is (on, as
  // consoles start): Ctrl+C ends the program, as at any other console
  // program, instead of arriving as a key.
  SetConsoleMode(input_, mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
  KeyPress key{KeyPress::Kind::ENDED, 0};
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (ReadConsoleInputW(input_, &record, 1, &count) == 0) {
      input_ended_ = true;
      break;
    }
    if (count == 0 || record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    const ConsoleKeyCode code = code_of_console_key(console_key_event(record.Event.KeyEvent));
    if (code.kind == ConsoleKeyKind::NONE) continue;
    key.kind = code.kind == ConsoleKeyKind::EXTENDED ? KeyPress::Kind::EXTENDED
                                                     : KeyPress::Kind::CHARACTER;
    key.code = static_cast<uint8_t>(code.code);
    break;
  }
  SetConsoleMode(input_, mode);
  return key;
}

size_t ConsoleKeys::read_line(ByteStream& stream, char* buffer, size_t capacity) {
  if (input_ended_) return 0;
  const size_t got = stream.read_line(buffer, capacity);
  // The end of the console's input ends its key events too, as it does for
  // bytes: every later key read is the end.
  if (got == 0) input_ended_ = true;
  return got;
}

// ---- The device ---------------------------------------------------------------------

WindowsConsoleDevice::WindowsConsoleDevice(const HandleIo& io, std::unique_ptr<Window> window,
                                           std::unique_ptr<Keyboard> keyboard)
    : io_(io), stream_(io_), window_(std::move(window)), keyboard_(std::move(keyboard)) {}

KeyPress WindowsConsoleDevice::read_key() {
  stream_.flush();
  // Nobody sees the screen any more: no key can answer it.
  if (stream_.console_gone()) return {KeyPress::Kind::ENDED, 0};
  return keyboard_->read_key(stream_);
}

// What is pending goes out before the console input gets its mode back.
WindowsConsoleDevice::~WindowsConsoleDevice() {
  window_->finish(stream_);
  stream_.flush();
}
