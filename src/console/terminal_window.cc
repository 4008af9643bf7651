#include "console/terminal_window.h"

#include "console/terminal_restore.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view ERASE_WINDOW = "\x1b[2J\x1b[H";

// The ECMA-48 colour number of each console palette entry: the palette counts
// blue, green, red as bits 0, 1, 2 and bright as bit 3, ANSI red, green, blue.
constexpr int ANSI_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string colour_sequence(int background, int foreground) {
  const int bg = (background & 8 ? 100 : 40) + ANSI_COLOUR[background & 7];
  const int fg = (foreground & 8 ? 90 : 30) + ANSI_COLOUR[foreground & 7];
  return "\x1b[" + std::to_string(bg) + ";" + std::to_string(fg) + "m";
}

// A control sequence reaches the window at once.
void send_control(ByteStream& out, std::string_view sequence) {
  out.write(sequence);
  out.flush();
}

}  // namespace

// ---- Sequences ----------------------------------------------------------------------

void SequenceWindow::erase(ByteStream& out) {
  copy_.clear();
  send_control(out, ERASE_WINDOW);
}

void SequenceWindow::clear(ByteStream& out) { erase(out); }

void SequenceWindow::clear_in_current_colours(ByteStream& out) { erase(out); }

void SequenceWindow::write(ByteStream& out, std::string_view bytes) {
  keep(bytes);
  out.write(bytes);
}

void SequenceWindow::finish(ByteStream& out) { out.write("\n"); }

void PromptWindow::finish(ByteStream& out) {
  if (!last_row().empty()) out.write("\n");
}

void SequenceWindow::repaint(ByteStream& out) {
  send_control(out, std::string(colours()) + std::string(ERASE_WINDOW) + copy_);
}

std::string_view SequenceWindow::last_row() const {
  const size_t line_end = copy_.rfind('\n');
  return std::string_view(copy_).substr(line_end == std::string::npos ? 0 : line_end + 1);
}

// Past SCREEN_COPY_BYTES the front of the copy goes, down to the last half:
// trimmed in bulk, so that a long text written a byte at a time costs a
// constant time per byte.
void SequenceWindow::keep(std::string_view bytes) {
  constexpr size_t KEPT_BYTES = SCREEN_COPY_BYTES / 2;
  if (copy_.size() + bytes.size() <= SCREEN_COPY_BYTES) {
    copy_.append(bytes);
    return;
  }
  if (bytes.size() >= KEPT_BYTES) {
    copy_.assign(bytes.substr(bytes.size() - KEPT_BYTES));
  } else {
    copy_.erase(0, copy_.size() + bytes.size() - KEPT_BYTES);
    copy_.append(bytes);
  }
  // Start on a whole character: the bytes that continue a UTF-8 character
  // cut at the front would show as stray marks.
  size_t stray = 0;
  while (stray < copy_.size() && is_utf8_continuation(static_cast<unsigned char>(copy_[stray]))) {
    ++stray;
  }
  copy_.erase(0, stray);
}

// ---- Colours ------------------------------------------------------------------------

ColourWindow::ColourWindow(int output_fd) { reset_attributes_on_signals(output_fd); }

ColourWindow::~ColourWindow() { reset_attributes_on_signals(-1); }

void ColourWindow::clear(ByteStream& out) {
  colour_sequence_.clear();
  out.write(RESET_ATTRIBUTES);
  erase(out);
}

void ColourWindow::set_colours(ByteStream& out, int background, int foreground) {
  colour_sequence_ = colour_sequence(background, foreground);
  repaint(out);
}

void ColourWindow::finish(ByteStream& out) {
  out.write(RESET_ATTRIBUTES);
  SequenceWindow::finish(out);
}
