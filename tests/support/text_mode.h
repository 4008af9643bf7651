#pragma once
// What a file read in text mode gives, as the program reads its data files
// and its banner: carriage returns dropped, nothing from the first byte 26 on.
// Header only: the end-to-end tests and the loader fuzz target use it as the
// oracle for the program's own text-mode filter.

#include <string>
#include <string_view>

inline std::string as_text_mode(std::string_view raw) {
  constexpr char END_OF_FILE = '\x1a';  // Ctrl+Z
  std::string text;
  text.reserve(raw.size());
  for (const char c : raw) {
    if (c == END_OF_FILE) break;
    if (c != '\r') text.push_back(c);
  }
  return text;
}
