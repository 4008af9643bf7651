/*
 * Hands out the preset input in chunk-sized reads, and flushes held-back writes before returning
 * the output.
 */
#include "console/memory_device.h"

#include <algorithm>

long MemoryDevice::Io::read(char* buffer, size_t capacity, int) {
  // Returns 0 once every input byte has been handed out.
  const size_t count = std::min({capacity, chunk, input.size() - position});
  input.copy(buffer, count, position);
  position += count;
  return static_cast<long>(count);
}

const std::string& MemoryDevice::output() {
  stream_.flush();
  return io_.output;
}
