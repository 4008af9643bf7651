#include "console/console.h"

#include <algorithm>

#include "console/keys.h"

namespace {

// A typed line is taken from the device in pieces of this size, in bytes.
constexpr size_t LINE_PIECE_BYTES = 4096;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Items of a width up to this are filled on the stack.
constexpr size_t STACK_ITEM_BYTES = 256;

// Sends an item to the device with the fill the width and adjustment ask for;
// the width lasts for this item only.
void write_item(Console& console, std::string_view item, bool is_number) {
  const int32_t width = console.format.width;
  if (width <= 0 || static_cast<size_t>(width) <= item.size()) {
    console.format.width = 0;
    console.device.write(item);
    return;
  }
  if (static_cast<size_t>(width) <= STACK_ITEM_BYTES) {
    char filled[STACK_ITEM_BYTES];
    const size_t length = fill_item_into(filled, item, console.format, is_number);
    console.device.write(std::string_view(filled, length));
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

// A word as it streams in: what fits is copied into the caller's buffer, the
// rest is only counted.
struct WordSink {
  char* buffer;
  size_t capacity;    // bytes, the NUL included
  size_t length = 0;  // bytes of the word so far, kept or not
  bool cut = false;   // the word went on past what was kept of its line

  void append(std::string_view bytes) {
    if (capacity > length + 1) {
      const size_t room = capacity - 1 - length;
      bytes.copy(buffer + length, std::min(room, bytes.size()));
    }
    length += bytes.size();
  }
  WordRead finish() const {
    if (capacity == 0 || cut || length > capacity - 1) {
      if (capacity > 0) buffer[0] = '\0';
      return WordRead::TOO_LONG;
    }
    buffer[length] = '\0';
    return WordRead::STORED;
  }
};

// Keeps the rest of a line, after its word, for the later word reads: up to
// LINE_REST_BYTES, the remainder dropped. `dropping` is set once bytes have
// been dropped; if the first dropped byte continues a word, that word is cut.
void keep_rest(Console& console, std::string_view bytes, bool& dropping) {
  const size_t room = LINE_REST_BYTES - std::min(console.line.size(), LINE_REST_BYTES);
  if (bytes.size() > room && !dropping) {
    dropping = true;
    console.line_cut = !is_space(bytes[room]);
  }
  console.line.append(bytes.substr(0, std::min(room, bytes.size())));
}

// The next word of the kept rest of the last line; false when only white
// space is left.
bool take_pending_word(Console& console, WordSink& word) {
  const std::string& line = console.line;
  size_t pos = console.line_pos;
  while (pos < line.size() && is_space(line[pos])) ++pos;
  if (pos == line.size()) {
    console.line_pos = pos;
    return false;
  }
  const size_t start = pos;
  while (pos < line.size() && !is_space(line[pos])) ++pos;
  word.append(std::string_view(line).substr(start, pos - start));
  // A word cut where the kept rest ends was longer than anything kept.
  if (pos == line.size() && console.line_cut) word.cut = true;
  console.line_pos = pos;
  return true;
}

// Reads lines from the device until one holds a word (blank lines are
// skipped), streams that word into `word` and keeps the rest of its line.
// Each byte is looked at once, as it arrives. False: the input ended first.
bool take_word_from_device(Console& console, WordSink& word) {
  console.line.clear();
  console.line_pos = 0;
  console.line_cut = false;
  enum class Phase { BEFORE_WORD, IN_WORD, AFTER_WORD } phase = Phase::BEFORE_WORD;
  bool dropping = false;
  char piece[LINE_PIECE_BYTES];
  for (;;) {
    const size_t got = console.device.read_line(piece, sizeof piece);
    if (got == 0) return phase != Phase::BEFORE_WORD;  // the input has ended
    const std::string_view bytes(piece, got);
    size_t pos = 0;
    if (phase == Phase::BEFORE_WORD) {
      while (pos < got && is_space(bytes[pos])) ++pos;
      if (pos < got) phase = Phase::IN_WORD;
    }
    if (phase == Phase::IN_WORD) {
      const size_t start = pos;
      while (pos < got && !is_space(bytes[pos])) ++pos;
      word.append(bytes.substr(start, pos - start));
      if (pos < got) phase = Phase::AFTER_WORD;
    }
    if (phase == Phase::AFTER_WORD) {
      keep_rest(console, bytes.substr(pos), dropping);
      if (bytes.back() == '\n') return true;
    }
  }
}

}  // namespace

void write_text(Console& console, std::string_view text) { write_item(console, text, false); }

void write_char(Console& console, char c) { write_text(console, std::string_view(&c, 1)); }

void write_int(Console& console, int32_t value) {
  char text[INT_TEXT_SIZE];
  write_item(console, std::string_view(text, format_int_to(text, value)), true);
}

void write_float(Console& console, float value) {
  char text[FLOAT_TEXT_SIZE];
  write_item(console, std::string_view(text, format_float_to(text, value, console.format)), true);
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

// Whether the end is for good is the device's to say: through a pipe it is,
// and every later read ends at once; at a terminal, Ctrl+D on an empty line
// ends this read alone.
WordRead read_word(Console& console, char* buffer, size_t capacity) {
  WordSink word{buffer, capacity};
  if (!take_pending_word(console, word) && !take_word_from_device(console, word)) {
    return WordRead::ENDED;
  }
  return word.finish();
}

char show_input_error(Console& console) {
  clear_screen(console);
  run_command(console, "color 8e");
  write_text(console, INPUT_ERROR_TEXT);
  return key_to_lower(read_key(console));
}
