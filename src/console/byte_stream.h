#pragma once
// Buffered bytes both ways, shared by the devices that move plain bytes (a
// terminal, a pipe or file, memory in tests): output gathered into blocks,
// input read a block at a time and taken either as decoded keys or as lines.
// Under it a ByteIo, the raw ends of the platform.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/device.h"

/// The raw ends of a byte stream: a pair of descriptors, a pair of handles,
/// or memory in tests.
class ByteIo {
 public:
  virtual ~ByteIo() = default;
  /// Reads what is available, at most `capacity` bytes, waiting at most
  /// `timeout_ms` (NO_TIMEOUT: as long as it takes). Returns the count, 0 at
  /// the end of the input (or when it failed for good), or -1 when the time
  /// ran out first.
  virtual long read(char* buffer, size_t capacity, int timeout_ms) = 0;
  /// Writes all of `bytes`, waiting as needed. False when the output has
  /// failed for good (a reader that went away, a closed or full output): the
  /// console is gone.
  virtual bool write(std::string_view bytes) = 0;
  /// False when there is no output at all (standard output closed at start):
  /// the console is gone from the start.
  virtual bool output_open() const { return true; }

  static constexpr int NO_TIMEOUT = -1;
};

class ByteStream {
 public:
  explicit ByteStream(ByteIo& io);  // `io` outlives the stream
  ~ByteStream();                    // delivers what is still pending
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  /// Adds bytes to the pending output; a full block is delivered at once.
  /// Once the console is gone they are dropped.
  void write(std::string_view bytes) {
    // Nearly every write is a few bytes that leave the block short of full:
    // copied, and that is all.
    if (bytes.size() < output_room_ - output_length_) {
      std::memcpy(output_.get() + output_length_, bytes.data(), bytes.size());
      output_length_ += bytes.size();
      return;
    }
    write_filling_block(bytes);
  }
  /// Delivers the pending output. Also done before every wait for input.
  void flush();

  /// The output failed for good (or was never there): nothing written
  /// reaches the screen any more, so nobody can answer. From then on every
  /// key read returns ENDED and every line read the end of the input, so
  /// that the program leaves through its normal path. Sticky.
  bool console_gone() const { return console_gone_; }

  /// The next key, decoded from the input bytes. The bytes of an escape
  /// sequence may follow its Escape by at most `escape_timeout_ms` (NO_TIMEOUT:
  /// wait as long as it takes); after that the Escape is a key of its own.
  KeyPress read_key(int escape_timeout_ms);
  /// The same, with the input bytes the key was decoded from in `bytes`
  /// (valid until the next read): a typed UTF-8 character is one key whose
  /// code is its lead byte, and a line editor needs the whole of it.
  KeyPress read_key(int escape_timeout_ms, std::string_view& bytes);
  /// Whether input bytes are buffered, so that a key read need not wait.
  bool input_buffered() const { return available() > 0; }
  /// Whether the input has ended (a terminal's end of file in its own line
  /// mode, a hang-up), so that a read need not wait either: it returns the
  /// end at once. Sticky.
  bool input_ended() const { return input_ended_; }
  /// The next bytes of the input up to and including the next line end, at
  /// most `capacity` (>= 1) of them. Waits only when nothing is buffered.
  /// 0: the input has ended.
  size_t read_line(char* buffer, size_t capacity);

  /// Bytes asked of the input per read, and the most the input keeps: a whole
  /// pipe buffer, so a script that feeds thousands of requests costs one
  /// system call per block, not per byte.
  static constexpr size_t INPUT_BLOCK_BYTES = size_t{64} * 1024;
  /// Pending output beyond this is delivered at once, whatever comes next.
  static constexpr size_t OUTPUT_BLOCK_BYTES = size_t{64} * 1024;
  /// The pending output with room behind a block for the write that fills
  /// it, so that it goes out with the block in one piece.
  static constexpr size_t OUTPUT_BUFFER_BYTES = OUTPUT_BLOCK_BYTES + 4096;

 private:
  size_t available() const { return input_end_ - input_pos_; }
  const unsigned char* pending_input() const;
  bool fill(int timeout_ms);
  void write_filling_block(std::string_view bytes);
  void lose_console();

  ByteIo& io_;
  std::unique_ptr<char[]> output_;  // OUTPUT_BUFFER_BYTES: written, not yet delivered
  size_t output_length_ = 0;        // bytes of output_ in use
  // OUTPUT_BLOCK_BYTES; 0 once the console is gone, so that every write
  // takes the long way, which drops its bytes.
  size_t output_room_;
  std::unique_ptr<char[]> input_;  // INPUT_BLOCK_BYTES, read from io_
  size_t input_pos_ = 0;           // the first byte not yet taken
  size_t input_end_ = 0;           // the end of the bytes read
  bool input_ended_ = false;       // io_ reported the end: sticky
  bool console_gone_ = false;      // the output failed for good: sticky
};
