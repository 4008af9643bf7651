#pragma once
// How many cells of a terminal's window a character takes, from a built-in
// table of the Unicode East Asian Width property and the combining marks
// (text/cell_width_table.h, made by tools/make_cell_widths.py), without the
// locale: wcwidth answers -1 for every character beyond ASCII in the C locale
// and does not exist on Windows. Pure functions.

#include <cstddef>
#include <string_view>

/// 0 for a combining mark, a format character (U+200B ZERO WIDTH SPACE) or a
/// joining Hangul jamo, which a terminal puts in the cell of the character
/// before; 2 for a wide or fullwidth character (CJK ideographs, kana,
/// Hangul syllables, fullwidth forms, most emoji); 1 for every other.
size_t code_point_cells(char32_t code_point);

/// The cells of the character at the front of `text` (not empty), and its
/// length in bytes (text/utf8.h, character_length): a byte that begins no
/// well-formed UTF-8 character is one character of one cell, as a terminal
/// shows it a replacement mark.
size_t character_cells(std::string_view text, size_t& length);
