#pragma once
// The line editor at work on a terminal: the read loop that waits for typing,
// feeds each key to the pure line editor (console/line_editor.h), writes what
// it draws, draws the line again after a resize or a stop, and hands the
// line taken to the word reads in pieces. It runs only where both standard
// input and output are terminals that take control sequences.

#include <cstddef>
#include <string>

#include "console/byte_stream.h"
#include "console/line_editor.h"
#include "console/terminal_window.h"

class LineEditorLoop {
 public:
  /// Edits lines typed on the terminal `input_fd`, in the settings the
  /// editor reads in (the terminal must have been taken, terminal_restore.h),
  /// drawn on `window` (the window's copy tells the prompt) of the terminal
  /// `output_fd`; a wait for typing is woken through `wake_fd`
  /// (open_wake_pipe, or -1). `window` outlives the loop.
  LineEditorLoop(int input_fd, int output_fd, SequenceWindow& window, int wake_fd);

  /// As ConsoleDevice::read_line: the line the user takes with Enter, with
  /// its line end, in as many reads as `capacity` asks. 0 when Ctrl+D on an
  /// empty line ends this read alone, or when the input has ended.
  size_t read_line(ByteStream& stream, char* buffer, size_t capacity);

 private:
  bool edit_line(ByteStream& stream);
  void wait_for_typing(ByteStream& stream, LineEdit& edit);

  int input_fd_;
  int output_fd_;
  SequenceWindow& window_;
  int wake_fd_;            // what a resize or a continue writes to, or -1; not ours
  LineHistory history_;    // the lines typed in the editor during this run
  std::string edited_;     // the last line the editor took, with its line end
  size_t edited_pos_ = 0;  // how much of `edited_` line reads have handed out
};
