#pragma once
// Bytes in memory as a ByteSource, for the loader's tests and fuzz target:
// handed out at most `piece` bytes per read, as a file may come in blocks of
// any size, so that nothing can depend on where the blocks end.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "data/text_file.h"

class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::string bytes, size_t piece = 512)
      : bytes_(std::move(bytes)), piece_(piece) {}

  size_t read(char* buffer, size_t capacity) override {
    const size_t count = std::min({capacity, piece_, bytes_.size() - position_});
    bytes_.copy(buffer, count, position_);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  size_t piece_;
  size_t position_ = 0;
};
