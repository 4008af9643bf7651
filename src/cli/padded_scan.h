#pragma once
// Finding a byte in a padded text eight bytes at a time: the search reads up
// to 7 bytes past the text's end, so the text must be followed by that many
// readable bytes (the blocks and lines of standard input are). A line holds
// a few words; a byte at a time, finding its end costs as much as answering
// it from the cache.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

/// Readable bytes that must follow a padded text.
inline constexpr size_t SCAN_PADDING_BYTES = 8;

static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");

/// A word with the high bit of every byte of `word` that is 0 set; above
/// the lowest such byte others may be set too (a borrow), never below it.
inline uint64_t zero_bytes(uint64_t word) {
  constexpr uint64_t ONES = 0x0101010101010101u;
  constexpr uint64_t HIGHS = 0x8080808080808080u;
  return (word - ONES) & ~word & HIGHS;
}

/// Every byte of a word equal to `c`.
inline uint64_t bytes_of(char c) { return 0x0101010101010101u * static_cast<unsigned char>(c); }

/// The position of the first byte of the `length` bytes at `text` that
/// `flags` flags in its word (the lowest flagged byte of a word being one
/// such byte), or `length` when none is.
template <typename Flags>
size_t find_in_words(const char* text, size_t length, Flags flags) {
  for (size_t at = 0; at < length; at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text + at, 8);
    const uint64_t found = flags(word);
    if (found != 0) {
      const size_t position = at + static_cast<size_t>(std::countr_zero(found)) / 8;
      return position < length ? position : length;
    }
  }
  return length;
}

/// The first line end in a padded text, or its length.
inline size_t find_line_end(const char* text, size_t length) {
  return find_in_words(text, length,
                       [](uint64_t word) { return zero_bytes(word ^ bytes_of('\n')); });
}

/// The first blank (a space or a tab) in a padded text, or its length. The
/// lowest byte flagged by either search is a true one: a borrow flags only
/// bytes above a true one of its own.
inline size_t find_blank(const char* text, size_t length) {
  return find_in_words(text, length, [](uint64_t word) {
    return zero_bytes(word ^ bytes_of(' ')) | zero_bytes(word ^ bytes_of('\t'));
  });
}
