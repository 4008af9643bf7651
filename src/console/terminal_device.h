#pragma once
// The POSIX terminal: standard input or standard output (or both) is a
// terminal. What its output does with the window (console/device_parts.h,
// console/terminal_window.h) and how its keys and lines are read
// (console/device_parts.h, below) are chosen once at start-up
// (console/open_device_posix.cc); the device runs what was chosen.

#include <termios.h>

#include <cstddef>
#include <memory>
#include <string_view>

#include "console/byte_stream.h"
#include "console/descriptor_io.h"
#include "console/device.h"
#include "console/device_parts.h"
#include "console/line_editor_loop.h"
#include "console/terminal_window.h"

/// An input terminal: taken for the program's life (its settings saved, and
/// put back at the end, at exit, on every signal whose default ends the
/// program and before a stop: console/terminal_restore.h). A key read is in
/// key mode: no echo, no line editing, the flow-control keys arrive as codes,
/// while the signal keys keep the meaning the user gave them (Ctrl+C ends the
/// program, Ctrl+\ quits it, Ctrl+Z stops it). Continued after a stop, a key
/// read paints the window again. Lines are read in the terminal's own line
/// mode: the user sees and corrects the line.
class TerminalKeys : public Keyboard {
 public:
  /// The terminal on `input_fd`, whose settings are `user_settings`; the
  /// window painted again after a stop is `window`, or none (an output that
  /// takes no control sequences). `window` outlives the keyboard.
  TerminalKeys(int input_fd, const struct termios& user_settings, SequenceWindow* window);
  ~TerminalKeys() override;
  TerminalKeys(const TerminalKeys&) = delete;
  TerminalKeys& operator=(const TerminalKeys&) = delete;

  KeyPress read_key(ByteStream& stream) override;
  size_t read_line(ByteStream& stream, char* buffer, size_t capacity) override;

 protected:
  /// What a resize or a continue writes to while a read waits, or -1.
  int wake_fd() const { return wake_fd_; }

 private:
  void wait_for_key(ByteStream& stream);

  int input_fd_;
  SequenceWindow* window_;
  int wake_fd_;
};

/// An input terminal whose lines are read in the line editor
/// (console/line_editor_loop.h): Ctrl+D on an empty line ends that read
/// alone, the next waits for typing again.
class EditingKeys final : public TerminalKeys {
 public:
  /// As TerminalKeys; the editor draws on `window`, the terminal `output_fd`.
  EditingKeys(int input_fd, const struct termios& user_settings, int output_fd,
              SequenceWindow& window);
  size_t read_line(ByteStream& stream, char* buffer, size_t capacity) override;

 private:
  LineEditorLoop editor_;
};

class TerminalDevice final : public ConsoleDevice {
 public:
  /// The terminal on `input_fd` and `output_fd` (-1: an output closed at
  /// start), with its window and its keyboard; `keyboard` may refer to
  /// `window`.
  TerminalDevice(int input_fd, int output_fd, std::unique_ptr<Window> window,
                 std::unique_ptr<Keyboard> keyboard);
  /// Finishes the window, delivers what is pending and gives the terminal
  /// back.
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  void clear() override { window_->clear(stream_); }
  void clear_in_current_colours() override { window_->clear_in_current_colours(stream_); }
  void set_colours(int background, int foreground) override {
    window_->set_colours(stream_, background, foreground);
  }
  KeyPress read_key() override;
  size_t read_line(char* buffer, size_t capacity) override {
    return keyboard_->read_line(stream_, buffer, capacity);
  }
  void write(std::string_view bytes) override { window_->write(stream_, bytes); }

 private:
  DescriptorIo io_;
  ByteStream stream_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Keyboard> keyboard_;  // gone before the window it may refer to
};
