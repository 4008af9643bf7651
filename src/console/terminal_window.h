#pragma once
// The window of a POSIX terminal as the output paints it, one of three kinds
// chosen once at start-up (console/open_device_posix.cc):
//   - TextWindow (console/device_parts.h): the output takes no control
//     sequences (TERM=dumb, or it is a pipe or a file while the input is a
//     terminal): the screens' text alone, clearing and colours change
//     nothing;
//   - SequenceWindow: control sequences clear the window; colours are not
//     wanted (NO_COLOR), so a colour change changes nothing;
//   - ColourWindow: control sequences clear and colour the window;
//   - PromptWindow: a command's prompt in the shell's window (the line
//     editor draws there), which is never cleared nor painted again.
// A window with sequences keeps a copy of the end of what it shows, so that a
// colour change, or a program continued after a stop, can paint it again,
// and so that the line editor knows the prompt it types after.
//
// Control sequences written (xterm / ECMA-48):
//   ESC [ 0 m          reset the text attributes to the terminal's defaults
//   ESC [ 2 J          erase the whole window in the current background colour
//   ESC [ H            cursor to the top-left corner
//   ESC [ bg ; fg m    colours: 30-37 / 40-47 normal, 90-97 / 100-107 bright

#include <cstddef>
#include <string>
#include <string_view>

#include "console/byte_stream.h"
#include "console/device_parts.h"

class SequenceWindow : public Window {
 public:
  void clear(ByteStream& out) override;
  void clear_in_current_colours(ByteStream& out) override;
  void set_colours(ByteStream&, int, int) override {}
  void write(ByteStream& out, std::string_view bytes) override;
  void finish(ByteStream& out) override;

  /// What the window's last row shows: the prompt a line is typed after.
  std::string_view last_row() const;
  /// Bytes that reach the window by another way (the line the editor drew
  /// and took): kept in the copy as if written.
  void keep(std::string_view bytes);
  /// The colour sequence in force, empty for the terminal's own colours.
  virtual std::string_view colours() const { return {}; }
  /// Paints the window again as it was, in its colours, the cursor after
  /// what it shows: after a stop the shell has written over it.
  virtual void repaint(ByteStream& out);

  /// The copy of the window holds at most this many bytes of what was
  /// written since the window was last blanked, and at least the last half
  /// of that: far more than a window shows, and no more however much is
  /// written.
  static constexpr size_t SCREEN_COPY_BYTES = size_t{64} * 1024;

 protected:
  /// Erases the window, and forgets what it showed.
  void erase(ByteStream& out);

 private:
  std::string copy_;  // the end of what was written since the window was last blanked
};

class ColourWindow final : public SequenceWindow {
 public:
  /// The window on `output_fd`, whose attributes a signal that ends or stops
  /// the program resets, as long as the window lasts.
  explicit ColourWindow(int output_fd);
  ~ColourWindow() override;
  ColourWindow(const ColourWindow&) = delete;
  ColourWindow& operator=(const ColourWindow&) = delete;

  void clear(ByteStream& out) override;
  /// The new pair takes the whole window at once: the window is erased in
  /// the new colours and what it showed is written again.
  void set_colours(ByteStream& out, int background, int foreground) override;
  void finish(ByteStream& out) override;
  std::string_view colours() const override { return colour_sequence_; }

 private:
  std::string colour_sequence_;  // the last colour sequence sent, empty for the defaults
};

/// The window of a command that prompts for lines in the shell's own window
/// (`mass> `): what the shell and the answers wrote stays as it is, after a
/// stop too, where the line editor draws its line again on the cursor's row,
/// as shells do. At the end a line is ended only when the cursor does not
/// stand at the start of one (the prompt after which Ctrl+D was typed).
class PromptWindow final : public SequenceWindow {
 public:
  void finish(ByteStream& out) override;
  void repaint(ByteStream&) override {}
};
