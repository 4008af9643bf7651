#pragma once
// Files read as text: carriage returns are dropped, so lines may end in CR LF
// or LF alone, and a character with code 26 (Ctrl+Z) ends the file wherever it
// stands. The data files and the banner are read this way, a block at a
// time, with no stream library in between: a one-shot command from the shell
// reads nine files before it answers.

#include <cstddef>
#include <string>

/// Bytes a block at a time: a file, a file in text mode, or memory in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Copies the next bytes into `buffer`, at most `capacity` (>= 1) of them,
  /// and returns their count; 0 at the end, and every read after the end
  /// gives 0 again.
  virtual size_t read(char* buffer, size_t capacity) = 0;
};

/// Text mode over one block of a file, in place: removes every CR, and ends
/// the text at the first byte 26, setting `ended` (what follows it is not
/// part of the text). Returns the bytes left. Blocks taken one after the
/// other in this way give the text of the whole file.
size_t to_text_mode(char* bytes, size_t count, bool& ended);

/// The bytes of another source in text mode (to_text_mode). A read gives 0
/// only at the end of the text, never for a block that held nothing but
/// carriage returns.
class TextModeSource final : public ByteSource {
 public:
  /// Text mode over `raw`; nothing to read when it is null.
  explicit TextModeSource(ByteSource* raw = nullptr) { reset(raw); }

  /// Starts over on a new source (nullptr: nothing to read).
  void reset(ByteSource* raw) {
    raw_ = raw;
    ended_ = raw == nullptr;
  }

  size_t read(char* buffer, size_t capacity) override;

 private:
  ByteSource* raw_;
  bool ended_;  // byte 26 seen, or the source ran out: nothing follows
};

/// The bytes of a regular file, opened read-only by name (a relative name in
/// the folder open_files_in chose, the working directory until then) so
/// that nothing can block: a name that is missing, a folder, a FIFO, a device, or anything
/// else that is not a regular file, does not open (opening a FIFO waits for
/// a writer, and a device such as /dev/zero never ends). A read that fails
/// ends the file. Platform parts in text_file_posix.cc and
/// text_file_windows.cc.
class ReadOnlyFile final : public ByteSource {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile() override { close(); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  /// Opens `name`; true when it is an open regular file. Closes what was
  /// open before.
  bool open(const char* name);
  bool is_open() const;
  void close();

  /// Reads at most `capacity` bytes; 0 at the end, on an error, or when the
  /// file is closed.
  size_t read(char* buffer, size_t capacity) override;

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // HANDLE, null when closed
#else
  int fd_ = -1;
  // Bytes not yet read of a file whose size was known at open, so that the
  // end needs no read of its own; -1 when the size says nothing (the files
  // of /proc say 0 and hold text), and the end is a read that gives nothing.
  long long unread_ = -1;
#endif
};

/// One regular file opened read-only by name (a relative name in the data
/// folder, open_files_in) in text mode. A name that cannot be opened, or that is not a
/// regular file (ReadOnlyFile), leaves the file closed, and a closed file
/// reads nothing.
class TextFile final : public ByteSource {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  /// Opens `name`; true when it is open. Closes what was open before.
  bool open(const char* name);
  bool is_open() const { return file_.is_open(); }
  void close();

  /// The next bytes of the text.
  size_t read(char* buffer, size_t capacity) override;

  /// Reads the next character (0 to 255) into `c`; false at the end of the
  /// file or when it is closed, and `c` is then unchanged.
  bool read_char(int& c);

 private:
  ReadOnlyFile file_;
  TextModeSource text_;
  // Characters read ahead by read_char, handed out before anything else.
  char ahead_[256];
  size_t ahead_pos_ = 0;
  size_t ahead_end_ = 0;
};

// ---- The data folder -----------------------------------------------------------------

/// Makes the relative names that ReadOnlyFile::open is given open in `folder`
/// (UTF-8; relative to the working directory when relative itself) rather
/// than in the working directory, or in the working directory again for
/// nullptr. Set at start-up, before any file is opened. False when `folder`
/// is no folder that can be opened: then no relative name opens at all, so
/// that nothing is read from somewhere the user did not name.
bool open_files_in(const char* folder);

/// The folder the running program's file lies in, in UTF-8 (Linux:
/// /proc/self/exe; Windows: the module's file name); empty when it cannot
/// be told.
std::string program_folder();
