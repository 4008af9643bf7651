#pragma once
// The terminal put back as the user had it: at exit, on every signal whose
// default ends the program, and before a stop (Ctrl+Z); and the settings of
// a read that waits put back when the program is continued. The wake-up of a
// read that waits, on a resize or a continue, lives here too. These are the
// program's only globals: a signal handler can reach nothing else.
//
// The handlers do only async-signal-safe work (tcsetattr, fcntl, write,
// sigaction, sigprocmask, raise), and none of it can block: settings change
// at once (TCSANOW) rather than after the output drains, and the colour reset
// is written without waiting, so that a terminal whose output is stalled
// cannot keep the program alive past a signal that ends it.

#include <termios.h>

#include <string_view>

/// Resets the text attributes to the terminal's defaults (ECMA-48 SGR 0).
inline constexpr std::string_view RESET_ATTRIBUTES = "\x1b[0m";

/// Saves `user_settings`, the settings of the terminal on `fd` as found at
/// start, derives from them the settings of each kind of read, and installs
/// the paths that put the user's settings back.
void take_terminal(int fd, const struct termios& user_settings);

/// Puts the user's settings back, now and for good.
void release_terminal();

/// While `fd` is 0 or more, a signal that ends or stops the program first
/// writes RESET_ATTRIBUTES to it (without waiting; not after a hang-up);
/// -1 ends that.
void reset_attributes_on_signals(int fd);

/// The settings a read needs while it waits.
enum class ReadMode {
  KEY,   // no echo, no line editing, the flow-control keys as codes; the signal keys (Ctrl+C,
         // Ctrl+\, Ctrl+Z) as the user has them
  EDIT,  // the same, but the user's flow control keeps its meaning
};

/// The settings of one read, on the taken terminal, for the guard's life. A
/// program continued after a stop meanwhile gets them back.
class ReadModeGuard {
 public:
  explicit ReadModeGuard(ReadMode mode);
  ~ReadModeGuard();
  ReadModeGuard(const ReadModeGuard&) = delete;
  ReadModeGuard& operator=(const ReadModeGuard&) = delete;
};

// ---- The wake-up of a read that waits ------------------------------------------------

/// Opens the pipe through which a resize (SIGWINCH, handled from now on) or a
/// continue wakes a wait for typing; returns its non-blocking end to poll and
/// read away, or -1 when no pipe could be opened (then the flags below are
/// looked at with the next key alone).
int open_wake_pipe();
/// Waits until typing can be read from `input_fd` without waiting (or its end
/// has come), or until the pipe (`wake_fd` as open_wake_pipe gave it, or -1)
/// is written to, which it then reads away. True for typing: after a wake-up
/// or a signal the caller looks at the flags below and waits again.
bool wait_for_typing_or_wake_up(int input_fd, int wake_fd);
/// Closes the pipe (`read_end` as open_wake_pipe gave it), and SIGWINCH takes
/// its default again.
void close_wake_pipe(int read_end);
/// True, once, after the window changed its size.
bool take_window_resized();
/// True, once, after the program was continued after a stop.
bool take_program_continued();
