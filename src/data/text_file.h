#pragma once
// Files read as text: carriage returns are dropped, so lines may end in CR LF
// or LF alone, and a character with code 26 (Ctrl+Z) ends the file wherever it
// stands. The data files and the banner are read this way.

#include <array>
#include <istream>
#include <streambuf>

/// The bytes of a regular file, opened read-only by name so that nothing can
/// block: a name that is missing, a folder, a FIFO, a device, or anything
/// else that is not a regular file, does not open (opening a FIFO waits for
/// a writer, and a device such as /dev/zero never ends). Read a block at a
/// time; a read that fails ends the file. Platform parts in
/// text_file_posix.cc and text_file_windows.cc.
class ReadOnlyFile : public std::streambuf {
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

 protected:
  int_type underflow() override;

 private:
  /// Reads at most `capacity` bytes; 0 at the end or on an error.
  size_t read_block(char* buffer, size_t capacity);

  static constexpr size_t BLOCK_BYTES = 4096;

#ifdef _WIN32
  void* handle_ = nullptr;  // HANDLE, null when closed
#else
  int fd_ = -1;
#endif
  std::array<char, BLOCK_BYTES> buffer_{};
};

/// Serves the characters of `source` with every CR removed, up to the first
/// byte 26 or the end of `source`, whichever comes first. Read-only: it has no
/// put area and gives back no characters it has not just served.
class TextModeStreamBuf : public std::streambuf {
 public:
  explicit TextModeStreamBuf(std::streambuf* source = nullptr) : source_(source) {}

  /// Starts over on a new source (nullptr: nothing to read).
  void reset(std::streambuf* source);

 protected:
  int_type underflow() override;

 private:
  static constexpr size_t BUFFER_SIZE = 256;
  static constexpr int END_OF_FILE_MARK = 26;

  std::streambuf* source_;
  bool ended_ = false;  // byte 26 seen or the source ran out: nothing follows
  std::array<char, BUFFER_SIZE> buffer_{};
};

/// One regular file opened read-only by name (relative to the working
/// directory) in text mode. A name that cannot be opened, or that is not a
/// regular file (ReadOnlyFile), leaves the file closed. Neither copyable nor
/// movable: the stream points into it.
class TextFile {
 public:
  TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  /// Opens `name`; true when it is open. Closes what was open before.
  bool open(const char* name);
  bool is_open() const { return file_.is_open(); }
  void close();

  /// The text-mode stream; reads from a closed file fail at once.
  std::istream& stream() { return stream_; }

  /// Reads the next character (0 to 255) into `c`; false at the end of the
  /// file or when it is closed, and `c` is then unchanged.
  bool read_char(int& c);

 private:
  ReadOnlyFile file_;
  TextModeStreamBuf text_;
  std::istream stream_;
};
