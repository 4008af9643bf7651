#include "console/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/keys.h"

ByteStream::ByteStream(ByteIo& io)
    : io_(io),
      output_(std::make_unique_for_overwrite<char[]>(OUTPUT_BUFFER_BYTES)),
      output_room_(OUTPUT_BLOCK_BYTES),
      input_(std::make_unique_for_overwrite<char[]>(INPUT_BLOCK_BYTES)),
      console_gone_(!io.output_open()) {
  if (console_gone_) output_room_ = 0;
}

ByteStream::~ByteStream() { flush(); }

void ByteStream::lose_console() {
  console_gone_ = true;
  output_room_ = 0;
  output_length_ = 0;
}

// The bytes that make a full block: delivered at once with what is pending,
// in one write. They fit behind the block unless they are a block or more
// themselves (a banner is copied in smaller pieces).
void ByteStream::write_filling_block(std::string_view bytes) {
  // Once the console is gone nobody sees them: keeping them would only grow.
  if (console_gone_) return;
  if (bytes.size() <= OUTPUT_BUFFER_BYTES - output_length_) {
    std::memcpy(output_.get() + output_length_, bytes.data(), bytes.size());
    output_length_ += bytes.size();
    flush();
    return;
  }
  std::string joined(output_.get(), output_length_);
  joined.append(bytes);
  output_length_ = 0;
  if (!io_.write(joined)) lose_console();
}

void ByteStream::flush() {
  if (output_length_ == 0) return;
  const size_t length = output_length_;
  output_length_ = 0;
  if (!io_.write(std::string_view(output_.get(), length))) lose_console();
}

const unsigned char* ByteStream::pending_input() const {
  return reinterpret_cast<const unsigned char*>(input_.get()) + input_pos_;
}

// Reads one block into the input buffer. Returns false when nothing arrived:
// the input has ended, `timeout_ms` passed, or the buffer is full of one
// undecided key (then it is decoded as it stands).
bool ByteStream::fill(int timeout_ms) {
  if (input_ended_) return false;
  flush();  // what the user is answering must be on the screen
  if (console_gone_) return false;
  // Keep the bytes not yet taken (none, or the start of a key) at the front
  // and read into the room behind them.
  const size_t kept = available();
  if (kept > 0 && input_pos_ > 0) std::memmove(input_.get(), input_.get() + input_pos_, kept);
  input_pos_ = 0;
  input_end_ = kept;
  const size_t room = INPUT_BLOCK_BYTES - kept;
  if (room == 0) return false;
  const long got = io_.read(input_.get() + kept, room, timeout_ms);
  if (got < 0) return false;
  if (got == 0) {
    input_ended_ = true;
    return false;
  }
  input_end_ += std::min(static_cast<size_t>(got), room);
  return true;
}

KeyPress ByteStream::read_key(int escape_timeout_ms) {
  std::string_view bytes;
  return read_key(escape_timeout_ms, bytes);
}

KeyPress ByteStream::read_key(int escape_timeout_ms, std::string_view& bytes) {
  bytes = {};
  for (;;) {
    // Keys already buffered are not for a console that is gone either.
    if (console_gone_) return {KeyPress::Kind::ENDED, 0};
    if (available() == 0 && !fill(ByteIo::NO_TIMEOUT)) return {KeyPress::Kind::ENDED, 0};
    KeyDecode key = decode_key(pending_input(), available(), input_ended_);
    if (key.kind == KeyParse::PARTIAL) {
      // The start of an escape sequence or of a UTF-8 character: wait for
      // the rest, on a terminal only as long as a sequence takes to arrive.
      if (fill(escape_timeout_ms)) continue;
      key = decode_key(pending_input(), available(), true);
    }
    const size_t length = std::min(key.length, available());
    bytes = std::string_view(input_.get() + input_pos_, length);
    input_pos_ += length;
    switch (key.kind) {
      case KeyParse::KEY:
        return {KeyPress::Kind::CHARACTER, key.code};
      case KeyParse::EXTENDED:
        return {KeyPress::Kind::EXTENDED, key.code};
      case KeyParse::IGNORED:
      case KeyParse::PARTIAL:
        break;
    }
  }
}

size_t ByteStream::read_line(char* buffer, size_t capacity) {
  if (console_gone_) return 0;
  if (available() == 0 && !fill(ByteIo::NO_TIMEOUT)) return 0;
  const char* start = input_.get() + input_pos_;
  size_t count = std::min(capacity, available());
  if (const void* end = std::memchr(start, '\n', count)) {
    count = static_cast<size_t>(static_cast<const char*>(end) - start) + 1;
  }
  std::memcpy(buffer, start, count);
  input_pos_ += count;
  return count;
}
