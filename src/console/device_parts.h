#pragma once
// The two halves of a device on a terminal or a console, each chosen once at
// start-up by the platform's open_console_device(): what the output does
// with the window, and how keys and lines are read. The kinds both
// platforms use are here; the platform's own are beside its device.

#include <cstddef>
#include <string_view>

#include "console/byte_stream.h"
#include "console/device.h"

/// What the output does with the window.
class Window {
 public:
  virtual ~Window() = default;
  /// Blanks the window in the colours it had at start-up, cursor top-left.
  virtual void clear(ByteStream& out) = 0;
  /// Blanks the window in the colours in force, cursor top-left ("cls").
  virtual void clear_in_current_colours(ByteStream& out) = 0;
  /// Colours the whole window at once ("color XY"), palette entries 0 to 15.
  virtual void set_colours(ByteStream& out, int background, int foreground) = 0;
  /// Writes the screens' bytes.
  virtual void write(ByteStream& out, std::string_view bytes) = 0;
  /// At the device's end: the shell's later output in its own colours and
  /// on a line of its own.
  virtual void finish(ByteStream& out) = 0;
};

/// An output that shows the screens' text alone: a pipe or a file (the
/// input being a terminal or a console), or a terminal that takes no
/// control sequences (TERM=dumb). Clearing and colours change nothing.
class TextWindow final : public Window {
 public:
  void clear(ByteStream&) override {}
  void clear_in_current_colours(ByteStream&) override {}
  void set_colours(ByteStream&, int, int) override {}
  void write(ByteStream& out, std::string_view bytes) override { out.write(bytes); }
  void finish(ByteStream&) override {}
};

/// How keys and lines are read.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// As ConsoleDevice::read_key; the caller has delivered the output.
  virtual KeyPress read_key(ByteStream& stream) = 0;
  /// As ConsoleDevice::read_line.
  virtual size_t read_line(ByteStream& stream, char* buffer, size_t capacity) = 0;
};

/// An input that is a pipe or a file (the output being a terminal or a
/// console): keys decoded from the bytes, with no time limit on the bytes of
/// a sequence (a pipe has no typing speed), and lines as they come.
class PipedKeys final : public Keyboard {
 public:
  KeyPress read_key(ByteStream& stream) override;
  size_t read_line(ByteStream& stream, char* buffer, size_t capacity) override;
};
