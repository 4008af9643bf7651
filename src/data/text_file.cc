/*
 * Turns raw file bytes into text-mode bytes: each block is cut at the first byte 26 and loses
 * every carriage return, in place. TextModeSource pulls raw blocks through this until one keeps
 * bytes or the file ends. TextFile reads through it, first handing out bytes that read_char
 * buffered, so byte and block reads can be mixed.
 */
#include "data/text_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char END_OF_FILE_MARK = 26;

}  // namespace

size_t to_text_mode(char* bytes, size_t count, bool& ended) {
  // Bytes after the mark are dropped and `ended` is set, so the caller reads no further.
  if (const void* mark = std::memchr(bytes, END_OF_FILE_MARK, count)) {
    count = static_cast<size_t>(static_cast<const char*>(mark) - bytes);
    ended = true;
  }
  // Most files have no CR at all: the block stays as it is.
  char* cr = static_cast<char*>(std::memchr(bytes, '\r', count));
  if (cr == nullptr) return count;
  // Compacts from the first CR onward: "a\r\nb" (4 bytes) becomes "a\nb", 3.
  char* kept = cr;
  for (const char* c = cr + 1; c < bytes + count; ++c) {
    if (*c != '\r') *kept++ = *c;
  }
  return static_cast<size_t>(kept - bytes);
}

size_t TextModeSource::read(char* buffer, size_t capacity) {
  // A block of nothing but carriage returns leaves nothing: read on.
  while (!ended_) {
    const size_t got = raw_->read(buffer, capacity);
    if (got == 0) {
      ended_ = true;
      break;
    }
    const size_t kept = to_text_mode(buffer, got, ended_);
    if (kept > 0) return kept;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// TextFile (ReadOnlyFile's platform parts are in text_file_posix.cc and
// text_file_windows.cc)

bool TextFile::open(const char* name) {
  close();
  if (name == nullptr || !file_.open(name)) return false;
  text_.reset(&file_);
  return true;
}

void TextFile::close() {
  file_.close();
  text_.reset(nullptr);
  ahead_pos_ = 0;
  ahead_end_ = 0;
}

size_t TextFile::read(char* buffer, size_t capacity) {
  // Bytes left over from read_char go out before new ones from the file.
  if (ahead_pos_ < ahead_end_) {
    const size_t count = std::min(capacity, ahead_end_ - ahead_pos_);
    std::memcpy(buffer, ahead_ + ahead_pos_, count);
    ahead_pos_ += count;
    return count;
  }
  return text_.read(buffer, capacity);
}

bool TextFile::read_char(int& c) {
  if (ahead_pos_ == ahead_end_) {
    ahead_pos_ = 0;
    ahead_end_ = 0;
    const size_t got = read(ahead_, sizeof ahead_);
    if (got == 0) return false;
    ahead_end_ = got;
  }
  c = static_cast<unsigned char>(ahead_[ahead_pos_++]);
  return true;
}
