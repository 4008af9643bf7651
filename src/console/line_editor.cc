#include "console/line_editor.h"

#include <cstdint>

#include "text/cell_width.h"
#include "text/utf8.h"

namespace {

// ---- The key table ------------------------------------------------------------

struct EditKey {
  KeyPress::Kind kind;
  uint8_t code;  // a character's code, or a PC extended code
  EditAction action;
};

constexpr KeyPress::Kind CHARACTER = KeyPress::Kind::CHARACTER;
constexpr KeyPress::Kind EXTENDED = KeyPress::Kind::EXTENDED;

constexpr EditKey EDIT_KEYS[] = {
    {CHARACTER, 1, EditAction::MOVE_HOME},          // Ctrl+A
    {CHARACTER, 2, EditAction::MOVE_LEFT},          // Ctrl+B
    {CHARACTER, 4, EditAction::DELETE_OR_END},      // Ctrl+D
    {CHARACTER, 5, EditAction::MOVE_END},           // Ctrl+E
    {CHARACTER, 6, EditAction::MOVE_RIGHT},         // Ctrl+F
    {CHARACTER, 8, EditAction::BACKSPACE},          // Ctrl+H, the erase key of some terminals
    {CHARACTER, 9, EditAction::INSERT_BLANK},       // Tab
    {CHARACTER, 10, EditAction::ACCEPT},            // Ctrl+J, a line feed
    {CHARACTER, 11, EditAction::KILL_TO_END},       // Ctrl+K
    {CHARACTER, 13, EditAction::ACCEPT},            // Enter
    {CHARACTER, 14, EditAction::HISTORY_NEXT},      // Ctrl+N
    {CHARACTER, 16, EditAction::HISTORY_PREVIOUS},  // Ctrl+P
    {CHARACTER, 21, EditAction::KILL_TO_START},     // Ctrl+U
    {CHARACTER, 23, EditAction::KILL_WORD_BEFORE},  // Ctrl+W
    {CHARACTER, 27, EditAction::CLEAR},             // Escape on its own
    {CHARACTER, 127, EditAction::BACKSPACE},        // Backspace (DEL)
    {EXTENDED, 71, EditAction::MOVE_HOME},          // Home
    {EXTENDED, 72, EditAction::HISTORY_PREVIOUS},   // Up
    {EXTENDED, 75, EditAction::MOVE_LEFT},          // Left
    {EXTENDED, 77, EditAction::MOVE_RIGHT},         // Right
    {EXTENDED, 79, EditAction::MOVE_END},           // End
    {EXTENDED, 80, EditAction::HISTORY_NEXT},       // Down
    {EXTENDED, 83, EditAction::DELETE},             // Delete
};

bool is_continuation(char byte) { return is_utf8_continuation(static_cast<unsigned char>(byte)); }

// A whole printable character: ASCII from the blank to the tilde, or a
// complete UTF-8 character that is not a C1 control (U+0080 to U+009F).
bool is_printable_character(std::string_view bytes) {
  if (bytes.empty()) return false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return bytes.size() == 1 && lead >= 0x20 && lead < 0x7F;
  if (utf8_sequence_length(lead) != bytes.size()) return false;
  return !(lead == 0xC2 && static_cast<unsigned char>(bytes[1]) < 0xA0);
}

// ---- Moving over characters ---------------------------------------------------

struct Character {
  size_t length;  // bytes
  size_t cells;
};

Character character_at(std::string_view text, size_t pos) {
  Character character{0, 0};
  character.cells = character_cells(text.substr(pos), character.length);
  return character;
}

// A character and the characters of no cell after it (combining marks) are
// moved over and deleted together: the cursor never stands between them.
size_t previous_character(const std::string& text, size_t pos) {
  while (pos > 0) {
    --pos;
    while (pos > 0 && is_continuation(text[pos])) --pos;
    if (character_at(text, pos).cells > 0) break;
  }
  return pos;
}

size_t next_character(const std::string& text, size_t pos) {
  if (pos >= text.size()) return text.size();
  pos += character_at(text, pos).length;
  while (pos < text.size()) {
    const Character next = character_at(text, pos);
    if (next.cells > 0) break;
    pos += next.length;
  }
  return pos;
}

// ---- The layout on the window -------------------------------------------------

// Where a character of `cells` cells starts when the cell after the text
// before it is `cell`: a wide character that would begin in a row's last
// column begins the next row instead, and that last cell stays empty.
size_t placed_at(const LineEdit& edit, size_t cell, size_t cells) {
  if (cells == 2 && edit.columns >= 2 && cell % edit.columns == edit.columns - 1) return cell + 1;
  return cell;
}

// The cell of the window where the character at byte `pos` of the line
// starts, or for the end of the line the cell after it.
size_t cell_of(const LineEdit& edit, size_t pos) {
  const std::string_view text = edit.text;
  size_t cell = edit.prompt_cells;
  for (size_t i = 0; i < pos;) {
    const Character character = character_at(text, i);
    cell = placed_at(edit, cell, character.cells) + character.cells;
    i += character.length;
  }
  if (pos < text.size()) cell = placed_at(edit, cell, character_at(text, pos).cells);
  return cell;
}

// The row the terminal's cursor is on after writing up to `cell`: writing the
// last cell of a row leaves the cursor on that row until the next character.
size_t row_after_writing(const LineEdit& edit, size_t cell) {
  if (cell > 0 && cell % edit.columns == 0) return cell / edit.columns - 1;
  return cell / edit.columns;
}

void append_move(std::string& out, size_t count, char direction) {
  if (count == 0) return;
  out += "\x1b[";
  out += std::to_string(count);
  out += direction;
}

// ---- Edits --------------------------------------------------------------------

// Inserts the characters of `bytes` that fit, whole, at the cursor; the
// bell rings for the rest, unless the insertion before was refused too (the
// rest of the same paste, read apart).
EditOutcome insert(LineEdit& edit, std::string_view bytes, std::string& out) {
  const size_t room = LINE_EDIT_MAX_BYTES - edit.text.size();
  size_t fit = 0;
  while (fit < bytes.size()) {
    const size_t length = character_length(bytes.substr(fit));
    if (length > room - fit) break;
    fit += length;
  }
  if (fit < bytes.size()) {
    if (!edit.refusing) out += '\a';
    edit.refusing = true;
  }
  if (fit == 0) return EditOutcome::EDITING;
  const std::string_view taken = bytes.substr(0, fit);
  const bool at_end = edit.cursor == edit.text.size();
  edit.text.insert(edit.cursor, taken);
  edit.cursor += fit;
  if (!at_end) {
    redraw_line(edit, true, out);
    return EditOutcome::EDITING;
  }
  // As the terminal echoes typed characters.
  out += taken;
  edit.cursor_row = row_after_writing(edit, cell_of(edit, edit.cursor));
  return EditOutcome::EDITING;
}

EditOutcome backspace(LineEdit& edit, std::string& out) {
  if (edit.cursor == 0) return EditOutcome::EDITING;
  const bool at_end = edit.cursor == edit.text.size();
  const size_t cell = cell_of(edit, edit.cursor);
  const size_t start = previous_character(edit.text, edit.cursor);
  const size_t cells = character_at(edit.text, start).cells;
  edit.text.erase(start, edit.cursor - start);
  edit.cursor = start;
  // As the terminal rubs out the last character, when it takes one cell on
  // the cursor's row; anything else is drawn again.
  if (at_end && cells == 1 && cell % edit.columns != 0) {
    out += "\b \b";
  } else {
    redraw_line(edit, true, out);
  }
  return EditOutcome::EDITING;
}

// Replaces the whole line (a history line, or the line kept while walking).
void show_line(LineEdit& edit, const std::string& line, std::string& out) {
  edit.text = line;
  edit.cursor = edit.text.size();
  redraw_line(edit, true, out);
}

EditOutcome walk_history(LineEdit& edit, const LineHistory& history, bool back, std::string& out) {
  const size_t newest = history.lines.size();
  if (edit.history_pos > newest) edit.history_pos = newest;
  if (back) {
    if (edit.history_pos == 0) return EditOutcome::EDITING;
    if (edit.history_pos == newest) edit.draft = edit.text;
    --edit.history_pos;
  } else {
    if (edit.history_pos == newest) return EditOutcome::EDITING;
    ++edit.history_pos;
  }
  show_line(edit, edit.history_pos == newest ? edit.draft : history.lines[edit.history_pos], out);
  return EditOutcome::EDITING;
}

// Moves the cursor to byte `pos`, drawing only when it moved.
void move_to(LineEdit& edit, size_t pos, std::string& out) {
  if (pos == edit.cursor) return;
  edit.cursor = pos;
  redraw_line(edit, true, out);
}

// Deletes bytes [from, to) of the line and leaves the cursor at `from`.
void delete_range(LineEdit& edit, size_t from, size_t to, std::string& out) {
  if (from >= to) return;
  edit.text.erase(from, to - from);
  edit.cursor = from;
  redraw_line(edit, true, out);
}

size_t start_of_word_before(const std::string& text, size_t pos) {
  while (pos > 0 && text[pos - 1] == ' ') --pos;
  while (pos > 0 && text[pos - 1] != ' ') --pos;
  return pos;
}

}  // namespace

EditAction edit_action_of(KeyPress key, std::string_view bytes) {
  for (const EditKey& row : EDIT_KEYS) {
    if (row.kind == key.kind && row.code == key.code) return row.action;
  }
  if (key.kind == CHARACTER && is_printable_character(bytes)) return EditAction::INSERT;
  return EditAction::NONE;
}

void remember_line(LineHistory& history, const std::string& line) {
  if (line.find_first_not_of(' ') == std::string::npos) return;
  if (!history.lines.empty() && history.lines.back() == line) return;
  history.lines.push_back(line);
  while (history.lines.size() > LINE_HISTORY_LINES) history.lines.pop_front();
}

LineEdit start_line_edit(std::string_view prompt, size_t columns, const LineHistory& history) {
  LineEdit edit;
  edit.prompt = prompt;
  edit.columns = columns > 0 ? columns : 80;
  constexpr size_t TAB_STOP = 8;
  for (size_t i = 0; i < prompt.size();) {
    if (prompt[i] == '\t') {
      edit.prompt_cells = (edit.prompt_cells / TAB_STOP + 1) * TAB_STOP;
      ++i;
      continue;
    }
    size_t length = 0;
    const size_t cells = character_cells(prompt.substr(i), length);
    edit.prompt_cells = placed_at(edit, edit.prompt_cells, cells) + cells;
    i += length;
  }
  edit.cursor_row = row_after_writing(edit, edit.prompt_cells);
  edit.history_pos = history.lines.size();
  return edit;
}

EditOutcome apply_edit(LineEdit& edit, LineHistory& history, EditAction action,
                       std::string_view bytes, std::string& out) {
  // Any other key ends a run of refused insertions: the next one rings again.
  if (action != EditAction::INSERT && action != EditAction::INSERT_BLANK) edit.refusing = false;
  switch (action) {
    case EditAction::NONE:
      break;
    case EditAction::INSERT:
      return insert(edit, bytes, out);
    case EditAction::INSERT_BLANK:
      return insert(edit, " ", out);
    case EditAction::MOVE_LEFT:
      move_to(edit, previous_character(edit.text, edit.cursor), out);
      break;
    case EditAction::MOVE_RIGHT:
      move_to(edit, next_character(edit.text, edit.cursor), out);
      break;
    case EditAction::MOVE_HOME:
      move_to(edit, 0, out);
      break;
    case EditAction::MOVE_END:
      move_to(edit, edit.text.size(), out);
      break;
    case EditAction::BACKSPACE:
      return backspace(edit, out);
    case EditAction::DELETE_OR_END:
      if (edit.text.empty()) return EditOutcome::ENDED;
      [[fallthrough]];
    case EditAction::DELETE:
      delete_range(edit, edit.cursor, next_character(edit.text, edit.cursor), out);
      break;
    case EditAction::KILL_TO_END:
      delete_range(edit, edit.cursor, edit.text.size(), out);
      break;
    case EditAction::KILL_TO_START:
      delete_range(edit, 0, edit.cursor, out);
      break;
    case EditAction::KILL_WORD_BEFORE:
      delete_range(edit, start_of_word_before(edit.text, edit.cursor), edit.cursor, out);
      break;
    case EditAction::CLEAR:
      edit.history_pos = history.lines.size();
      edit.draft.clear();
      delete_range(edit, 0, edit.text.size(), out);
      break;
    case EditAction::HISTORY_PREVIOUS:
      return walk_history(edit, history, true, out);
    case EditAction::HISTORY_NEXT:
      return walk_history(edit, history, false, out);
    case EditAction::ACCEPT: {
      move_to(edit, edit.text.size(), out);
      // As the terminal echoes Enter (a line feed, which its output settings
      // turn into CR LF), unless a redraw has already put the cursor at the
      // start of the row after a line that fills its last row.
      const size_t end = cell_of(edit, edit.text.size());
      const bool on_next_row =
          end > 0 && end % edit.columns == 0 && edit.cursor_row == end / edit.columns;
      if (!on_next_row) out += '\n';
      remember_line(history, edit.text);
      return EditOutcome::ACCEPTED;
    }
  }
  return EditOutcome::EDITING;
}

// The rows the line takes are erased before it is written: a wide character
// that starts a row leaves the last cell of the row before unwritten.
void redraw_line(LineEdit& edit, bool in_place, std::string& out) {
  const size_t columns = edit.columns;
  if (in_place) append_move(out, edit.cursor_row, 'A');
  out += "\r\x1b[J";
  out += edit.prompt;
  out += edit.text;
  const size_t end = cell_of(edit, edit.text.size());
  // Written up to the last cell of a row, the cursor waits there for the next
  // character: a line end puts it at the start of the next row, as the row
  // counts below take it.
  if (end > 0 && end % columns == 0) out += "\r\n";
  const size_t end_row = end / columns;
  const size_t target = cell_of(edit, edit.cursor);
  append_move(out, end_row - target / columns, 'A');
  out += '\r';
  append_move(out, target % columns, 'C');
  edit.cursor_row = target / columns;
}
