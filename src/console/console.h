#pragma once
// The console every screen draws on: clearing, the two shell commands, key and
// word input, items written under the ConsoleFormatState, the closing prompts
// and the error screen. Platform-neutral: the device behind it (a terminal,
// a Windows console, a pipe, or memory in tests) is in console/device.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/device.h"
#include "console/format.h"

struct Console {
  explicit Console(ConsoleDevice& console_device) : device(console_device) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleDevice& device;
  ConsoleFormatState format;

  std::string item;  // an item with its fill, before it goes to the device

  // The rest of the line the last word read took from the device, after
  // its word: at most LINE_REST_BYTES of it (console.cc).
  std::string line;
  size_t line_pos = 0;    // the first byte of `line` no word read has taken
  bool line_cut = false;  // the line went on past what `line` keeps, inside a word

  int pending_code = -1;  // the second code of an extended key, or -1
};

// ---- Output ---------------------------------------------------------------

void write_text(Console& console, std::string_view text);
void write_char(Console& console, char c);
void write_int(Console& console, int32_t value);
void write_float(Console& console, float value);

/// Clears the window in the colours it had at start-up, cursor top-left.
void clear_screen(Console& console);

/// Runs one of the two shell commands the screens use: "cls" (blank the window
/// in the colours in force) or "color XY" (background X, foreground Y, applied
/// to the whole window at once). Any other command is ignored, as a failed
/// command's result would be.
void run_command(Console& console, std::string_view command);

// ---- Input ----------------------------------------------------------------

/// Waits for one key press and returns its code without echo. A key without a
/// character gives 0, and the next read gives its extended code at once. At
/// the end of the input every read returns 'E'.
char read_key(Console& console);

/// The most of a typed line's rest, after the word a read takes, that is
/// kept for the later word reads, in bytes.
inline constexpr size_t LINE_REST_BYTES = size_t{64} * 1024;

enum class WordRead {
  STORED,    // the word and a NUL are in the buffer
  ENDED,     // no word for this read (the input has ended, or a terminal's user ended the
             // read with Ctrl+D): nothing stored, the buffer is unchanged
  TOO_LONG,  // the word did not fit: it was consumed whole, the buffer is empty
};

/// Reads the next white-space-delimited word in line mode into `buffer`
/// (`capacity` bytes including the NUL). The rest of its line stays pending
/// for later word reads (up to LINE_REST_BYTES of it; the remainder of a
/// longer line is read and dropped); key reads never see it. A word is taken
/// as it streams in: however long it is, nothing of it is kept beyond
/// `buffer`.
WordRead read_word(Console& console, char* buffer, size_t capacity);

// ---- Shared screens and texts ----------------------------------------------

inline constexpr std::string_view BANNER_PROMPT = "\n\n\n\n\n\n\n\n\nPress any key to continue";
inline constexpr std::string_view CLOSING_PROMPT =
    "\n\n\n\nPress 'E' to exit or any other key to continue ";
inline constexpr std::string_view CALCULATOR_CLOSING_PROMPT =
    "\n\n\n\nPress 'E' to exit or any other key to continue  ";
inline constexpr std::string_view INPUT_ERROR_TEXT =
    "Wrong method of entering or wrong element.\nPress 'E' to exit or any other key to continue ";

/// The error screen: clears, "color 8e", the message, one key; returns the key
/// lower-cased. Makes no format change.
char show_input_error(Console& console);
