/*
 * Reads keys and lines from piped input through the ByteStream.
 */
#include "console/device_parts.h"

KeyPress PipedKeys::read_key(ByteStream& stream) { return stream.read_key(ByteIo::NO_TIMEOUT); }

size_t PipedKeys::read_line(ByteStream& stream, char* buffer, size_t capacity) {
  // Flushed here too, since buffered input skips the flush inside fill.
  stream.flush();
  return stream.read_line(buffer, capacity);
}
