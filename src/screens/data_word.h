#pragma once
// The words of the data files (element names and symbols) as the screens
// write them: the screens read the files as they are, whatever they hold,
// but a control character from a file is never written to the terminal,
// where an escape sequence in a name could set the window's title or
// colours. It shows as "?".

#include <string>
#include <string_view>

#include "console/console.h"

/// `word` with each control character (C0, DEL, and C1 in UTF-8) as one
/// "?"; every other byte as it is.
std::string shown_data_word(std::string_view word);

/// Writes a NUL-terminated word of the data files as one item, under the
/// format state, as shown_data_word shows it.
void write_data_word(Console& console, const char* word);
