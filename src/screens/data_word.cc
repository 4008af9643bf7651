#include "screens/data_word.h"

#include <algorithm>

namespace {

bool is_c0_or_del(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

/// C1 controls, U+0080 to U+009F, in UTF-8: C2 80 to C2 9F.
bool is_c1_at(std::string_view word, size_t p) {
  return p + 1 < word.size() && static_cast<unsigned char>(word[p]) == 0xC2 &&
         static_cast<unsigned char>(word[p + 1]) >= 0x80 &&
         static_cast<unsigned char>(word[p + 1]) <= 0x9F;
}

}  // namespace

std::string shown_data_word(std::string_view word) {
  std::string shown;
  shown.reserve(word.size());
  for (size_t p = 0; p < word.size(); ++p) {
    if (is_c0_or_del(word[p])) {
      shown += '?';
    } else if (is_c1_at(word, p)) {
      shown += '?';
      ++p;
    } else {
      shown += word[p];
    }
  }
  return shown;
}

void write_data_word(Console& console, const char* word) {
  const std::string_view text(word);
  // Nearly every word is plain: written as it is, with no copy.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    return is_c0_or_del(c) || static_cast<unsigned char>(c) == 0xC2;
  });
  if (plain) {
    write_text(console, text);
  } else {
    write_text(console, shown_data_word(text));
  }
}
