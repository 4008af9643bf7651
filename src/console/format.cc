/*
 * Applies the screens' format changes to one shared ConsoleFormatState and turns floats and
 * integers into text. It also works out where an item's fill goes. item_fill reads the width and
 * sets it back to 0, so a width lasts for one item. append_item and fill_item_into both place
 * their fill through item_fill.
 */
#include "console/format.h"

#include <cstring>

#include "text/decimal.h"

void add_flags(ConsoleFormatState& state, unsigned flags) {
  if (flags & FORMAT_LEFT) state.left = true;
  if (flags & FORMAT_RIGHT) state.right = true;
  if (flags & FORMAT_INTERNAL) state.internal = true;
  if (flags & FORMAT_FIXED) state.fixed = true;
  if (flags & FORMAT_SHOW_POINT) state.show_point = true;
}

// Unlike add_flags, this also clears the other adjustments: left, then set_adjustment(RIGHT),
// leaves only right on.
void set_adjustment(ConsoleFormatState& state, Adjustment adjustment) {
  state.left = adjustment == Adjustment::LEFT;
  state.right = adjustment == Adjustment::RIGHT;
  state.internal = false;
}

void fixed_off(ConsoleFormatState& state) { state.fixed = false; }

void set_precision(ConsoleFormatState& state, int32_t precision) { state.precision = precision; }

void set_width(ConsoleFormatState& state, int32_t width) { state.width = width; }

size_t format_float_to(char* out, float value, const ConsoleFormatState& state) {
  int32_t precision = state.precision;
  // A negative precision falls back to the default of 6.
  if (precision < 0) precision = 6;
  // Beyond it a double has no more digits to show.
  if (precision > PRINTF_MAX_PRECISION) precision = PRINTF_MAX_PRECISION;
  // General notation treats precision 0 as 6 (printf would take it as 1).
  if (!state.fixed && precision == 0) precision = 6;
  return printf_float(out, value, {state.fixed, state.show_point, static_cast<int>(precision)});
}

std::string format_float(float value, const ConsoleFormatState& state) {
  char text[FLOAT_TEXT_SIZE];
  return std::string(text, format_float_to(text, value, state));
}

size_t format_int_to(char* out, int32_t value) {
  return static_cast<size_t>(write_signed_decimal(out, value) - out);
}

std::string format_int(int32_t value) {
  char text[INT_TEXT_SIZE];
  return std::string(text, format_int_to(text, value));
}

ItemFill item_fill(std::string_view item, ConsoleFormatState& state, bool is_number) {
  const int32_t width = state.width;
  // The width is cleared before any early return, so it is used up even when the item is already
  // wide enough.
  state.width = 0;
  const size_t wanted = width > 0 ? static_cast<size_t>(width) : 0;
  const size_t count = wanted > item.size() ? wanted - item.size() : 0;
  if (count == 0) return {0, 0};
  // When more than one of left, right and internal is on, the fill goes in front, as for right.
  const bool left_aligned = state.left && !state.right && !state.internal;
  const bool internal_alone = state.internal && !state.left && !state.right;
  if (left_aligned) return {count, item.size()};
  // Example: width 5, internal alone, number "-12": count 2, at 1, giving "-  12".
  if (internal_alone && is_number && !item.empty() && (item[0] == '-' || item[0] == '+')) {
    return {count, 1};
  }
  return {count, 0};
}

void append_item(std::string& out, std::string_view item, ConsoleFormatState& state,
                 bool is_number) {
  const ItemFill fill = item_fill(item, state, is_number);
  out.append(item.substr(0, fill.at));
  out.append(fill.count, state.fill);
  out.append(item.substr(fill.at));
}

size_t fill_item_into(char* out, std::string_view item, ConsoleFormatState& state, bool is_number) {
  const ItemFill fill = item_fill(item, state, is_number);
  item.copy(out, fill.at);
  std::memset(out + fill.at, state.fill, fill.count);
  // Copies the rest of the item after the fill; "ab" at width 4, left: "ab" then two fill
  // characters, 4 returned.
  item.substr(fill.at).copy(out + fill.at + fill.count, item.size() - fill.at);
  return item.size() + fill.count;
}
