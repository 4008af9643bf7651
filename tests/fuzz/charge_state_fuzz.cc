// Feeds arbitrary bytes to the split of a typed formula into its neutral
// formula, its charge and its state symbol, and aborts on any broken
// property. Whatever the bytes: the formula is a prefix of the text; a
// refused text reads nothing and blames a character it holds; an accepted
// text is exactly the formula, one spelling of its charge and one spelling
// of its state symbol, each written out here on its own, and the formula
// split again gives nothing more, so no accepted text ends in two charges
// or two state symbols. The sanitizers catch any read or write outside the
// buffers.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formula/charge_state.h"
#include "text/utf8.h"

namespace {

void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

/// Characters as refusals count them (text/utf8.h).
int32_t characters_in(std::string_view text) {
  int32_t count = 0;
  for (size_t offset = 0; offset < text.size(); offset += character_length(text.substr(offset))) {
    ++count;
  }
  return count;
}

std::string superscript_digits(int32_t value) {
  static const char* const DIGITS[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = value >= 10 ? superscript_digits(value / 10) : "";
  return out + DIGITS[value % 10];
}

/// Every way a charge may be written after its formula.
std::vector<std::string> charge_spellings(int32_t charge) {
  if (charge == 0) return {""};
  const int32_t value = charge < 0 ? -charge : charge;
  const std::vector<std::string> signs =
      charge > 0 ? std::vector<std::string>{"+", "⁺"} : std::vector<std::string>{"-", "−", "⁻"};
  const std::string digits = std::to_string(value);
  std::vector<std::string> spellings;
  for (const std::string& sign : signs) {
    spellings.insert(spellings.end(), {"^" + digits + sign, "^" + sign + digits, sign + digits,
                                       digits + sign, superscript_digits(value) + sign});
    if (value == 1) spellings.insert(spellings.end(), {"^" + sign, sign});
  }
  return spellings;
}

std::string state_spelling(StateSymbol state) {
  if (state == StateSymbol::NONE) return "";
  return std::string("(") + state_symbol_text(state) + ")";
}

void check_accepted(std::string_view text, const ChargeStateSplit& split) {
  require(split.charge >= -CHARGE_MAX && split.charge <= CHARGE_MAX, "a charge within bounds");
  const std::string_view formula = text.substr(0, split.formula_length);
  const std::string_view rest = text.substr(split.formula_length);
  const std::string state = state_spelling(split.state);
  require(rest.ends_with(state), "the text ends in the state symbol read");
  const std::string_view charge = rest.substr(0, rest.size() - state.size());
  bool spelt = false;
  for (const std::string& spelling : charge_spellings(split.charge)) {
    spelt = spelt || charge == spelling;
  }
  require(spelt, "between formula and state symbol: one spelling of the charge read");
  require(!formula.empty() || rest.empty(), "a charge or a state symbol follows a formula");

  const ChargeStateSplit again = split_charge_and_state(formula);
  require(!refused(again.refusal), "the formula split again is not refused");
  require(again.formula_length == formula.size() && again.charge == 0 &&
              again.state == StateSymbol::NONE,
          "the formula split again holds no charge and no state symbol");
}

void check_refused(std::string_view text, const ChargeStateSplit& split) {
  require(
      split.formula_length == text.size() && split.charge == 0 && split.state == StateSymbol::NONE,
      "a refused text reads nothing");
  require(split.refusal.position >= 1 && split.refusal.position <= characters_in(text),
          "a refusal blames a character of the text");
  require(!describe(split.refusal).empty(), "a refusal has a message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ChargeStateSplit split = split_charge_and_state(text);
  require(split.formula_length <= text.size(), "the formula is a prefix of the text");
  if (refused(split.refusal)) {
    check_refused(text, split);
  } else {
    require(split.refusal.position == 0, "no position without a refusal");
    check_accepted(text, split);
  }
  return 0;
}
