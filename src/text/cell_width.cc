#include "text/cell_width.h"

#include <algorithm>
#include <iterator>

#include "text/cell_width_table.h"
#include "text/utf8.h"

namespace {

// The search is skipped below the first character of no cell: no character
// of two cells comes before it.
static_assert(DOUBLE_WIDTH_RANGES[0].first > ZERO_WIDTH_RANGES[0].first);

template <size_t N>
bool in_ranges(const CodePointRange (&ranges)[N], char32_t code_point) {
  // The first range that does not end before the code point.
  const CodePointRange* range =
      std::lower_bound(std::begin(ranges), std::end(ranges), code_point,
                       [](const CodePointRange& r, char32_t cp) { return r.last < cp; });
  return range != std::end(ranges) && range->first <= code_point;
}

}  // namespace

size_t code_point_cells(char32_t code_point) {
  // Nearly everything typed at a prompt: no search.
  if (code_point < ZERO_WIDTH_RANGES[0].first) return 1;
  if (in_ranges(ZERO_WIDTH_RANGES, code_point)) return 0;
  if (in_ranges(DOUBLE_WIDTH_RANGES, code_point)) return 2;
  return 1;
}

size_t character_cells(std::string_view text, size_t& length) {
  length = character_length(text);
  char32_t code_point = 0;
  if (decode_utf8(text.substr(0, length), code_point) != length) return 1;
  return code_point_cells(code_point);
}
