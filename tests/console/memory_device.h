#pragma once
// The console device over memory, for tests: the plain stream device with its
// input given up front and its output collected. Neither side is a terminal:
// keys are decoded from the bytes as from a pipe, and clearing and colours
// write nothing.

#include <string>
#include <string_view>

#include "console/byte_stream.h"
#include "console/device.h"
#include "console/stream_device.h"

class MemoryDevice final : public ConsoleDevice {
 public:
  explicit MemoryDevice(std::string input = {}) : io_(std::move(input)) {}

  void clear() override { stream_.clear(); }
  void clear_in_current_colours() override { stream_.clear_in_current_colours(); }
  void set_colours(int background, int foreground) override {
    stream_.set_colours(background, foreground);
  }
  KeyPress read_key() override { return stream_.read_key(); }
  size_t read_line(char* buffer, size_t capacity) override {
    return stream_.read_line(buffer, capacity);
  }
  void write(std::string_view bytes) override { stream_.write(bytes); }

  /// Bytes handed out per read: 1 shows that nothing relies on larger reads.
  void set_chunk(size_t chunk) { io_.chunk = chunk; }
  /// Everything written so far, what the device still held back included.
  const std::string& output();

 private:
  struct Io final : ByteIo {
    explicit Io(std::string bytes) : input(std::move(bytes)) {}
    long read(char* buffer, size_t capacity, int timeout_ms) override;
    bool write(std::string_view bytes) override {
      output.append(bytes);
      return true;
    }

    std::string input;
    size_t position = 0;
    size_t chunk = 4096;
    std::string output;
  };

  Io io_;
  StreamDevice stream_{io_};
};
