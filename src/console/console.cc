#include "console/console.h"

#include "console/keys.h"

namespace {

// A typed line is taken from the device in pieces of this size.
constexpr size_t LINE_PIECE_BYTES = 4096;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Sends an item to the device with the fill the width and adjustment ask for;
// the width lasts for this item only.
void write_item(Console& console, std::string_view item, bool is_number) {
  if (console.format.width <= 0) {
    console.format.width = 0;
    console.device.write(item);
    return;
  }
  console.item.clear();
  append_item(console.item, item, console.format, is_number);
  console.device.write(console.item);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Moves the next whole line from the device (up to and including its line
// end, or the rest of the input when it has ended) into `console.line`.
// False when the input has ended before any byte of it.
bool take_line(Console& console) {
  console.line.clear();
  console.line_pos = 0;
  char piece[LINE_PIECE_BYTES];
  for (;;) {
    const size_t got = console.device.read_line(piece, sizeof piece);
    if (got == 0) return !console.line.empty();
    console.line.append(piece, got);
    if (piece[got - 1] == '\n') return true;
  }
}

}  // namespace

void write_text(Console& console, std::string_view text) { write_item(console, text, false); }

void write_char(Console& console, char c) { write_text(console, std::string_view(&c, 1)); }

void write_int(Console& console, int32_t value) { write_item(console, format_int(value), true); }

void write_float(Console& console, float value) {
  write_item(console, format_float(value, console.format), true);
}

void clear_screen(Console& console) { console.device.clear(); }

void run_command(Console& console, std::string_view command) {
  if (command == "cls") {
    console.device.clear_in_current_colours();
    return;
  }
  constexpr std::string_view COLOR = "color ";
  if (command.size() != COLOR.size() + 2 || command.substr(0, COLOR.size()) != COLOR) return;
  const int background = hex_value(command[COLOR.size()]);
  const int foreground = hex_value(command[COLOR.size() + 1]);
  if (background < 0 || foreground < 0) return;
  console.device.set_colours(background, foreground);
}

char read_key(Console& console) {
  if (console.pending_code >= 0) {
    const char code = static_cast<char>(console.pending_code);
    console.pending_code = -1;
    return code;
  }
  const KeyPress key = console.device.read_key();
  switch (key.kind) {
    case KeyPress::Kind::CHARACTER:
      return static_cast<char>(key.code);
    case KeyPress::Kind::EXTENDED:
      console.pending_code = key.code;
      return 0;
    case KeyPress::Kind::ENDED:
      break;
  }
  return 'E';  // the input has ended
}

WordRead read_word(Console& console, char* buffer, size_t capacity) {
  if (console.words_ended) return WordRead::ENDED;
  for (;;) {
    while (console.line_pos < console.line.size() && is_space(console.line[console.line_pos])) {
      ++console.line_pos;
    }
    if (console.line_pos < console.line.size()) break;
    if (!take_line(console)) {
      console.words_ended = true;
      return WordRead::ENDED;
    }
  }
  const size_t start = console.line_pos;
  while (console.line_pos < console.line.size() && !is_space(console.line[console.line_pos])) {
    ++console.line_pos;
  }
  const size_t length = console.line_pos - start;
  if (capacity == 0 || length > capacity - 1) {
    if (capacity > 0) buffer[0] = '\0';
    return WordRead::TOO_LONG;
  }
  console.line.copy(buffer, length, start);
  buffer[length] = '\0';
  return WordRead::STORED;
}

char show_input_error(Console& console) {
  clear_screen(console);
  run_command(console, "color 8e");
  write_text(console, INPUT_ERROR_TEXT);
  return key_to_lower(read_key(console));
}
