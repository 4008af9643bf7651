#pragma once
// What the command line needs of the platform: its arguments as UTF-8, one
// at a time, the three standard streams as they are, and the working
// folder's name. One source file per platform: platform_posix.cc,
// platform_windows.cc.

#include <cstddef>
#include <string>
#include <string_view>

#include "text/write_all.h"

/// The program's arguments after its name, read one at a time where they
/// are, none of them copied beyond the one asked for.
class ArgumentList {
 public:
  virtual ~ArgumentList() = default;
  virtual size_t count() const = 0;
  /// The argument at `index` (below count()) in UTF-8, valid until the next
  /// call with the same `scratch`, which may hold it.
  virtual std::string_view at(size_t index, std::string& scratch) const = 0;
};

/// The arguments of this run. On POSIX they are argv's bytes as they are.
/// On Windows they are read from the wide command line, one converted to
/// UTF-8 at a time: argv holds them only in the ANSI code page, where a
/// subscript digit is lost.
class ProgramArguments final : public ArgumentList {
 public:
  ProgramArguments(int argc, char** argv);
  ~ProgramArguments() override;
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  size_t count() const override { return count_; }
  std::string_view at(size_t index, std::string& scratch) const override;

 private:
  char** argv_;  // after the program's name
  size_t count_;
#ifdef _WIN32
  void* wide_ = nullptr;  // the wide arguments, program's name first (wchar_t**), or null
#endif
};

/// Gives every standard stream that was closed at start (POSIX) a stand-in
/// that keeps its number from any file the command opens: standard input
/// reads nothing, and writes to standard output or error fail, as they did.
void keep_standard_streams_apart();

enum class StandardStream { OUTPUT, ERRORS };

/// Writes every byte to the stream (write_all).
WriteResult write_standard(StandardStream stream, std::string_view bytes);

/// Reads the next bytes of standard input into `buffer`, at most `capacity`
/// of them, waiting for them; 0 at the end of the input or when it cannot
/// be read.
size_t read_standard_input(char* buffer, size_t capacity);

/// The working folder, for messages; empty when it cannot be told.
std::string working_folder();
