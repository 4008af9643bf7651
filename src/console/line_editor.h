#pragma once
// The line editor of word reads on a terminal: the typed line as it is edited,
// what each key does to it, and what to write to the terminal so that the
// window shows it. Pure functions over plain state: the terminal device reads
// the keys, writes the bytes and owns the history.
//
// Keys (PC codes as the key decoder gives them):
//   printable characters    insert at the cursor (a UTF-8 character is one); a paste,
//                           the characters the read loop finds already typed, goes in
//                           as one insertion
//   Tab                     inserts a blank: words stay separated
//   Left, Right, Ctrl+B/F   one character left or right (with the marks of no cell
//                           that belong to it: the cursor never stands between them)
//   Home, End, Ctrl+A/E     to the start or the end of the line
//   Backspace, Ctrl+H       delete the character before the cursor (with its marks)
//   Delete                  delete the character under the cursor (with its marks)
//   Ctrl+D                  the same; on an empty line, end this read
//   Ctrl+K, Ctrl+U          delete to the end, or to the start, of the line
//   Ctrl+W                  delete the word before the cursor
//   Escape                  clear the line
//   Up, Down, Ctrl+P/N      walk through the lines typed before
//   Enter, Ctrl+J           take the line
// Anything else (function keys, other control keys) does nothing.
//
// Each character takes the cells of the window that text/cell_width.h gives
// it, as a terminal shows it: none for a combining mark, two for a wide
// character, which starts the next row when only the last cell of a row is
// left.
//
// Control sequences written (xterm / ECMA-48):
//   CR                 cursor to column 0 of its row
//   BS SP BS           rub out the character before the cursor on its row
//   ESC [ n A          cursor up n rows
//   ESC [ n C          cursor right n columns
//   ESC [ J            erase from the cursor to the end of the window
//   BEL                the bell: characters that do not fit, once for a run of them

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/device.h"

/// The most a typed line holds, in bytes; a character beyond it is refused,
/// and the bell rings once for a run of refused characters (a paste).
inline constexpr size_t LINE_EDIT_MAX_BYTES = 4096;
/// How many typed lines the history keeps: the most recent ones.
inline constexpr size_t LINE_HISTORY_LINES = 100;

/// What a key does to the line being edited.
enum class EditAction {
  NONE,
  INSERT,  // the key's character, or a paste of them
  INSERT_BLANK,
  MOVE_LEFT,
  MOVE_RIGHT,
  MOVE_HOME,
  MOVE_END,
  BACKSPACE,
  DELETE,
  DELETE_OR_END,  // Ctrl+D
  KILL_TO_END,
  KILL_TO_START,
  KILL_WORD_BEFORE,
  CLEAR,
  HISTORY_PREVIOUS,
  HISTORY_NEXT,
  ACCEPT,
};

/// What a key does, from the key table; `bytes` are the input bytes the key
/// was decoded from (the whole of a UTF-8 character).
EditAction edit_action_of(KeyPress key, std::string_view bytes);

/// The lines typed at word prompts during this run, oldest first.
struct LineHistory {
  std::deque<std::string> lines;  // at most LINE_HISTORY_LINES, none blank
};

/// Adds a taken line: not a blank one, nor the same as the last one.
void remember_line(LineHistory& history, const std::string& line);

/// One line being edited, and where it stands on the window. Positions on
/// the window count character cells from the first cell of the prompt's row,
/// row after row.
struct LineEdit {
  std::string prompt;       // what stands on the window row before the line: written again
                            // by a full redraw
  size_t prompt_cells = 0;  // cells the prompt takes (tabs to the next multiple of 8)
  std::string text;         // the line so far, UTF-8, at most LINE_EDIT_MAX_BYTES
  size_t cursor = 0;        // byte offset of the cursor in `text`, at a character's start
  size_t columns = 80;      // the window's width
  size_t cursor_row = 0;    // the window row the terminal's cursor is on, from the prompt's row
  size_t history_pos = 0;   // the history line shown; history size: the line being typed
  std::string draft;        // the line being typed, kept while the history is walked
  bool refusing = false;    // the last insertion was refused for want of room: the bell has rung
};

/// Starts editing after `prompt`, which the terminal's cursor stands right
/// behind, on a window `columns` wide.
LineEdit start_line_edit(std::string_view prompt, size_t columns, const LineHistory& history);

enum class EditOutcome {
  EDITING,   // go on reading keys
  ACCEPTED,  // Enter: the line is taken
  ENDED,     // Ctrl+D on an empty line: this read ends without a line
};

/// Applies `action` (with the key's `bytes` for INSERT: one printable
/// character, or a paste of them) and appends to `out` what makes the window
/// show the result. Typing at the end of the line writes just the
/// characters, and Backspace there rubs out a character of one cell, as the
/// terminal's own line mode echoes them; anything else draws the line again
/// once, whatever the length of a paste. Of an insertion that does not fit
/// whole, the characters that fit go in.
EditOutcome apply_edit(LineEdit& edit, LineHistory& history, EditAction action,
                       std::string_view bytes, std::string& out);

/// Draws the prompt and the line again and puts the cursor in place. With
/// `in_place` the cursor first goes back up to the prompt's row (the window
/// kept its rows: a resize); without, the drawing starts on the cursor's row
/// (after a stop, where painting the window again left it).
void redraw_line(LineEdit& edit, bool in_place, std::string& out);
