/*
 * Passes each key, line and write straight to the byte stream over the given io; key reads wait
 * with no time limit.
 */
#include "console/stream_device.h"

StreamDevice::StreamDevice(ByteIo& io) : stream_(io) {}

KeyPress StreamDevice::read_key() { return stream_.read_key(ByteIo::NO_TIMEOUT); }

size_t StreamDevice::read_line(char* buffer, size_t capacity) {
  return stream_.read_line(buffer, capacity);
}

void StreamDevice::write(std::string_view bytes) { stream_.write(bytes); }

void StreamDevice::flush() { stream_.flush(); }
