#include "console/line_editor_loop.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "console/keys.h"
#include "console/terminal_restore.h"

namespace {

// The width of the window on `fd`; 80 when it cannot be read.
size_t window_columns(int fd) {
  struct winsize size {};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void send(ByteStream& stream, const std::string& bytes) {
  stream.write(bytes);
  stream.flush();
}

bool inserts(EditAction action) {
  return action == EditAction::INSERT || action == EditAction::INSERT_BLANK;
}

// What an inserting key puts into the line: its character, or a blank for a
// Tab.
std::string_view inserted_text(EditAction action, std::string_view bytes) {
  return action == EditAction::INSERT_BLANK ? std::string_view(" ") : bytes;
}

}  // namespace

LineEditorLoop::LineEditorLoop(int input_fd, int output_fd, SequenceWindow& window, int wake_fd)
    : input_fd_(input_fd), output_fd_(output_fd), window_(window), wake_fd_(wake_fd) {}

size_t LineEditorLoop::read_line(ByteStream& stream, char* buffer, size_t capacity) {
  if (edited_pos_ == edited_.size()) {
    edited_.clear();
    edited_pos_ = 0;
    if (!edit_line(stream)) return 0;
  }
  const size_t count = std::min(capacity, edited_.size() - edited_pos_);
  edited_.copy(buffer, count, edited_pos_);
  edited_pos_ += count;
  return count;
}

bool LineEditorLoop::edit_line(ByteStream& stream) {
  // The editor's settings before the prompt shows, so that nothing typed in
  // answer is echoed by the terminal as well.
  const ReadModeGuard mode(ReadMode::EDIT);
  stream.flush();
  (void)take_window_resized();  // what came before this line is drawn already
  LineEdit edit = start_line_edit(window_.last_row(), window_columns(output_fd_), history_);
  std::string out;
  std::string pasted;
  for (;;) {
    wait_for_typing(stream, edit);
    std::string_view bytes;
    const KeyPress key = stream.read_key(TERMINAL_ESCAPE_TIMEOUT_MS, bytes);
    if (key.kind == KeyPress::Kind::ENDED) return false;
    out.clear();
    EditAction action = edit_action_of(key, bytes);
    if (inserts(action)) {
      // A paste, or keys typed faster than they were drawn: the characters
      // already read behind this one go in with it, and the line is drawn
      // once. Up to a line's bound at a time; what is beyond it is refused
      // anyway.
      pasted.assign(inserted_text(action, bytes));
      bool key_after = false;
      while (pasted.size() < LINE_EDIT_MAX_BYTES && stream.input_buffered()) {
        const KeyPress next = stream.read_key(TERMINAL_ESCAPE_TIMEOUT_MS, bytes);
        if (next.kind == KeyPress::Kind::ENDED) return false;
        action = edit_action_of(next, bytes);
        key_after = !inserts(action);
        if (key_after) break;
        pasted += inserted_text(action, bytes);
      }
      (void)apply_edit(edit, history_, EditAction::INSERT, pasted, out);
      if (!key_after) {
        if (!out.empty()) send(stream, out);
        continue;
      }
    }
    const EditOutcome outcome = apply_edit(edit, history_, action, bytes, out);
    if (!out.empty()) send(stream, out);
    if (outcome == EditOutcome::ENDED) return false;
    if (outcome == EditOutcome::ACCEPTED) {
      edited_ = edit.text + "\n";
      window_.keep(edited_);  // the line is on the window now, and a new row begun
      return true;
    }
  }
}

// Waits until a key can be read without waiting, drawing the line again
// after a resize (in place, at the new width) or after the program was
// stopped and continued, now or since the last read: then the shell has
// written over the window, which is painted again, and the line is drawn
// from the prompt's row, where the painting leaves the cursor.
void LineEditorLoop::wait_for_typing(ByteStream& stream, LineEdit& edit) {
  std::string out;
  for (;;) {
    out.clear();
    if (take_program_continued()) {
      edit.columns = window_columns(output_fd_);
      window_.repaint(stream);
      redraw_line(edit, false, out);
    }
    if (take_window_resized()) {
      edit.columns = window_columns(output_fd_);
      redraw_line(edit, true, out);
    }
    if (!out.empty()) send(stream, out);
    if (stream.input_buffered() || stream.input_ended() || stream.console_gone()) return;
    if (wait_for_typing_or_wake_up(input_fd_, wake_fd_)) return;
  }
}
