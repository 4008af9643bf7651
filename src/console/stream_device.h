#pragma once
// The plain stream: pipes or files on both sides, on any platform. Bytes in
// and bytes out; there is no window, so clearing and colours change nothing
// and nothing but the screens' own text is written.

#include "console/byte_stream.h"
#include "console/device.h"

class StreamDevice final : public ConsoleDevice {
 public:
  explicit StreamDevice(ByteIo& io);  // `io` outlives the device
  StreamDevice(const StreamDevice&) = delete;
  StreamDevice& operator=(const StreamDevice&) = delete;

  void clear() override {}
  void clear_in_current_colours() override {}
  void set_colours(int, int) override {}
  /// Keys are decoded from the bytes as a terminal's would be, with no time
  /// limit on the bytes of a sequence: a pipe has no typing speed.
  KeyPress read_key() override;
  size_t read_line(char* buffer, size_t capacity) override;
  /// Gathered into blocks: through a pipe, one system call per block.
  void write(std::string_view bytes) override;

  /// Delivers the pending output now, for a caller that reads what arrived.
  void flush();

 private:
  ByteStream stream_;
};
