#pragma once
// The write loop both front ends share: every byte of a text to an output of
// the platform, and what became of it. The console device writes its blocks
// through it, the command line its answers. One source file per platform:
// write_all_posix.cc (a file descriptor), write_all_windows.cc (a HANDLE).

#include <string>
#include <string_view>

/// An output of the platform: a file descriptor on POSIX, a HANDLE on
/// Windows.
#ifdef _WIN32
using PlatformOutput = void*;
#else
using PlatformOutput = int;
#endif

struct WriteResult {
  bool written;         // every byte went out
  bool closed_pipe;     // not written: the reader has gone
  std::string failure;  // not written for another reason: what the system says
};

/// Writes all of `bytes` to `output`, as they are, without any translation
/// of line ends: on POSIX retrying after signals and waiting with poll()
/// while a non-blocking descriptor is full, on Windows in pieces a pipe or
/// a console takes.
WriteResult write_all(PlatformOutput output, std::string_view bytes);

/// Makes a write to a pipe whose reader has gone fail, so that write_all
/// reports it, rather than end the process (POSIX: SIGPIPE is ignored; on
/// Windows such a write fails anyway). Done once, when the program starts.
void fail_writes_to_closed_pipes();
