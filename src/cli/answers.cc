/*
 * Formats the answers of the mass, composition, element and list commands, and the words of a
 * refusal, appending each to the caller's string either as tab-separated plain lines or as a JSON
 * object. Each answer_ function first runs the core's analysis (analyse_species with
 * exact_molecular_mass or exact_composition_of, or find_element_by_key) and appends nothing until
 * it has succeeded, so a refused argument leaves `out` as it was. The helpers begin, separate and
 * end carry the layout: begin opens a JSON object with its first key, separate writes a tab or a
 * named member, and end closes with "}" or a newline. A failed analysis becomes a Refused through
 * describe_refusal, which append_error_line or append_json_refusal then writes.
 */
#include "cli/answers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "data/element_names.h"
#include "text/append.h"
#include "text/exact_decimal.h"
#include "text/utf8.h"

namespace {

// ---- Fields -----------------------------------------------------------------------------

constexpr double ZERO_CELSIUS_IN_KELVIN = 273.15;

/// A text field of a record, up to its NUL (or the end of the field).
template <size_t SIZE>
std::string_view field_text(const char (&field)[SIZE]) {
  // memchr looks at no more than SIZE bytes, so a field filled to its end with no NUL is taken
  // whole and the view never reaches past the array.
  const void* nul = std::memchr(field, '\0', SIZE);
  return {field,
          nul == nullptr ? SIZE : static_cast<size_t>(static_cast<const char*>(nul) - field)};
}

/// Plain fields are separated by tabs; JSON members are named.
void separate(std::string& out, Layout layout, const char* json_key) {
  // In plain text the key is ignored: the order of the calls alone sets the columns.
  if (layout == Layout::PLAIN) {
    out += '\t';
    return;
  }
  // Assumes begin has already opened the object with its first member, so every later member is
  // preceded by a comma.
  out += ", \"";
  out += json_key;
  out += "\": ";
}

// Plain text writes nothing here, so the first field starts its line without a leading tab.
void begin(std::string& out, Layout layout, const char* json_key) {
  if (layout == Layout::JSON) {
    out += "{\"";
    out += json_key;
    out += "\": ";
  }
}

// JSON gets no newline or comma after the closing brace; the caller separates several values.
void end(std::string& out, Layout layout) { out += layout == Layout::JSON ? "}" : "\n"; }

void append_text(std::string& out, std::string_view text, Layout layout) {
  if (layout == Layout::JSON) {
    // append_json_string quotes and escapes the text, so JSON strings come out quoted while plain
    // text is written as it stands.
    append_json_string(out, text);
  } else {
    out.append(text);
  }
}

/// A computed figure: JSON has no infinities (only damaged data give one).
void append_figure(std::string& out, double value, int decimals, Layout layout) {
  // Only JSON swaps a non-finite figure for null; plain text writes whatever append_fixed makes of
  // it.
  if (layout == Layout::JSON && !std::isfinite(value)) {
    out += "null";
  } else {
    append_fixed(out, value, decimals);
  }
}

void append_unknown(std::string& out, Layout layout) {
  out += layout == Layout::JSON ? "null" : "unknown";
}

/// A value of the data where 0 (or -0) means that it is not known.
void append_data_value(std::string& out, float value, Layout layout) {
  // -0.0f compares equal to 0.0f, so both signed zeros are written as unknown.
  if (value == 0.0f) {
    append_unknown(out, layout);
  } else {
    append_shortest(out, value);
  }
}

void append_celsius(std::string& out, float kelvin, Layout layout) {
  // A kelvin value of 0 is unknown rather than -273.15 degrees. Example: 373.15 K less 273.15 is
  // about 100, written with 2 decimals as 100.00.
  if (kelvin == 0.0f) {
    append_unknown(out, layout);
  } else {
    append_figure(out, static_cast<double>(kelvin) - ZERO_CELSIUS_IN_KELVIN, 2, layout);
  }
}

/// A temperature of the data: in kelvin, and in plain text also in degrees
/// Celsius, in a column of its own.
void append_temperature(std::string& out, const char* json_key, float kelvin, Layout layout) {
  // JSON carries the kelvin value alone; only plain text adds a Celsius column, so a plain element
  // line has two columns per temperature.
  separate(out, layout, json_key);
  append_data_value(out, kelvin, layout);
  if (layout == Layout::PLAIN) {
    out += '\t';
    append_celsius(out, kelvin, layout);
  }
}

void append_group(std::string& out, int32_t group, Layout layout) {
  // When group_series gives no text the group is written as a bare integer; otherwise its series
  // name goes through append_text, quoted in JSON.
  const char* series = group_series(group);
  if (series == nullptr) {
    append_integer(out, group);
  } else {
    append_text(out, series, layout);
  }
}

/// An atomic mass exactly as its data file writes it, without trailing
/// zeros (1.0080 is 1.008); unknown for 0.
void append_atomic_mass(std::string& out, const CheckedData& data, int32_t position,
                        Layout layout) {
  // Masses are kept as integer units at the one decimal scale shared by the whole table; 0 units
  // is the data's mark for an unknown mass.
  const int64_t units = data.masses.units[position];
  if (units == 0) {
    append_unknown(out, layout);
  } else {
    append_scaled_decimal(out, static_cast<UInt128>(units), data.masses.scale);
  }
}

/// The fields an element's answer begins with, the whole of a list entry.
void append_element_head(std::string& out, const CheckedData& data, int32_t position,
                         Layout layout) {
  // `position` indexes the records from 0, and the atomic number written is position + 1, so
  // records are taken to stand in order of atomic number.
  const ElementRecord& record = data.table.records[position];
  begin(out, layout, "number");
  append_integer(out, position + 1);
  separate(out, layout, "symbol");
  append_text(out, field_text(record.symbol), layout);
  separate(out, layout, "name");
  append_text(out, field_text(record.name), layout);
  separate(out, layout, "mass");
  append_atomic_mass(out, data, position, layout);
}

// The position is passed through unchanged: counted from 1, with 0 meaning that no single
// character is to blame.
Refused refusal_of(const Refusal& refusal, const char* typed) {
  return {describe_refusal(refusal, typed), refusal.position};
}

/// A formula's refusal: a charge or a state symbol refused says so with its
/// own hints.
Refused refusal_of(const Refusal& refusal, const FormulaAnalysis& analysis, const char* typed) {
  // For CHARGE_OR_STATE the words come from the analysis's end_refusal, which holds the hints,
  // instead of the generic text of describe_refusal; the position still comes from the refusal.
  if (refusal.reason == RefusalReason::CHARGE_OR_STATE) {
    return {describe(analysis.end_refusal), refusal.position};
  }
  return refusal_of(refusal, typed);
}

// ---- Formulas ---------------------------------------------------------------------------

/// Molar masses and contributions are written with 3 decimals, percentages
/// with 2, each the correctly rounded value of the exact one.
constexpr int MASS_DECIMALS = 3;
constexpr int PERCENTAGE_DECIMALS = 2;

/// The formula as typed, and in JSON its charge and state symbol (null for
/// none); then its molar mass, which the charge does not change: the
/// electrons' 0.00055 g/mol per charge is below the precision of the
/// abridged atomic weights and is not counted, as school tables do.
void append_formula_mass(std::string& out, const char* formula, const FormulaAnalysis& analysis,
                         UInt128 units, const CheckedData& data, Layout layout) {
  // The formula is echoed as typed, charge and state symbol included; plain text adds no separate
  // columns for them.
  begin(out, layout, "formula");
  append_text(out, formula, layout);
  if (layout == Layout::JSON) {
    separate(out, layout, "charge");
    append_integer(out, analysis.charge);
    separate(out, layout, "state");
    if (analysis.state == StateSymbol::NONE) {
      out += "null";
    } else {
      append_json_string(out, state_symbol_text(analysis.state));
    }
  }
  separate(out, layout, "mass");
  // The molar mass is units divided by 10 to the power of the scale, rounded to 3 decimals; the
  // charge plays no part in it.
  append_rounded_ratio(out, units, power_of_ten(data.masses.scale), MASS_DECIMALS);
}

void append_composition_row(std::string& out, const CheckedData& data, const ExactRow& row,
                            UInt128 total, Layout layout) {
  // row.index is a 0-based record position, so the atomic number written is index + 1.
  const ElementRecord& record = data.table.records[row.index];
  const UInt128 contribution = exact_contribution(row, data);
  begin(out, layout, "symbol");
  append_text(out, field_text(record.symbol), layout);
  separate(out, layout, "number");
  append_integer(out, row.index + 1);
  separate(out, layout, "name");
  append_text(out, field_text(record.name), layout);
  separate(out, layout, "atoms");
  append_integer(out, row.atoms);
  separate(out, layout, "mass");
  append_atomic_mass(out, data, row.index, layout);
  separate(out, layout, "contribution");
  append_rounded_ratio(out, contribution, power_of_ten(data.masses.scale), MASS_DECIMALS);
  separate(out, layout, "percentage");
  // Multiplying by 100 before dividing keeps the percentage exact until the final rounding.
  // Example for H2O: H contributes 2.016 out of 18.015, and 201.6 / 18.015 gives 11.19; since both
  // figures are in the same units, the scale cancels out.
  append_rounded_ratio(out, contribution * 100, total, PERCENTAGE_DECIMALS);
  end(out, layout);
}

// ---- Elements ---------------------------------------------------------------------------

bool is_number(std::string_view text) {
  // Only ASCII digits are accepted: a sign or a space makes the key a symbol or a name instead,
  // while "0" passes here and is turned away by the range check.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// ---- Refusals ---------------------------------------------------------------------------

/// The typed character at `position` (counted from 1); empty past the end.
std::string_view character_at(const char* typed, int32_t position) {
  // Cuts the character out of `typed` using the byte offset and length that typed_character_at
  // returns.
  const TypedCharacter character = typed_character_at(typed, position);
  return {typed + character.offset, character.length};
}

/// The pieces one after the other, then `number` when it is above 0.
std::string words(std::initializer_list<std::string_view> pieces, int32_t number = 0) {
  // A number of 0 or below is left off, which is how callers that give no number ask for none.
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  if (number > 0) append_integer(text, number);
  return text;
}

/// The bracket that closes `opening`.
char closing_bracket_of(char opening) { return opening == '(' ? ')' : opening == '[' ? ']' : '}'; }

}  // namespace

// ---- The commands -------------------------------------------------------------------------

bool answer_mass(const char* formula, const CheckedData& data, Layout layout, FormulaWork& work,
                 std::string& out, Refused& refused) {
  // The analysis is written into the reused work space, replacing whatever the previous formula
  // left there.
  analyse_species(formula, work.analysis);
  const ExactMass mass = exact_molecular_mass(work.analysis, data);
  // The qualified name reaches the free function refused, which the parameter of the same name
  // would otherwise hide.
  if (::refused(mass.refusal)) {
    refused = refusal_of(mass.refusal, work.analysis, formula);
    return false;
  }
  append_formula_mass(out, formula, work.analysis, mass.units, data, layout);
  end(out, layout);
  return true;
}

bool answer_composition(const char* formula, const CheckedData& data, Layout layout,
                        FormulaWork& work, std::string& out, Refused& refused) {
  analyse_species(formula, work.analysis);
  ExactComposition& composition = work.composition;
  // The composition is filled into the reused work space, not a local, because the struct is
  // large.
  exact_composition_of(work.analysis, data, composition);
  if (::refused(composition.refusal)) {
    refused = refusal_of(composition.refusal, work.analysis, formula);
    return false;
  }
  append_formula_mass(out, formula, work.analysis, composition.total, data, layout);
  // In JSON the formula's object is still open after its mass, so the elements array becomes its
  // last member and the "]}" below closes both. In plain text the newline ends the formula's line,
  // which end would otherwise have written.
  if (layout == Layout::JSON) out += ", \"elements\": [";
  if (layout == Layout::PLAIN) out += '\n';
  for (int32_t r = 0; r < composition.row_count; ++r) {
    // A comma goes between row objects only, never before the first.
    if (layout == Layout::JSON && r > 0) out += ", ";
    append_composition_row(out, data, composition.rows[r], composition.total, layout);
  }
  if (layout == Layout::JSON) out += "]}";
  return true;
}

bool answer_element(const char* key, const CheckedData& data, Layout layout, std::string& out,
                    Refused& refused) {
  const int32_t position = find_element_by_key(key, data.table);
  if (position < 0) {
    // The whole key is to blame, so no character position is given.
    refused = {"no such element", 0};
    return false;
  }
  const ElementRecord& record = data.table.records[position];
  append_element_head(out, data, position, layout);
  // Each temperature adds one JSON member, or two plain columns (kelvin and Celsius).
  append_temperature(out, "melting_point_k", record.melt, layout);
  append_temperature(out, "boiling_point_k", record.boil, layout);
  separate(out, layout, "group");
  append_group(out, record.group, layout);
  separate(out, layout, "period");
  // The period is written as stored, with no unknown case; the density uses append_data_value, so
  // a 0 there is written as unknown.
  append_integer(out, record.period);
  separate(out, layout, "density");
  append_data_value(out, record.density, layout);
  end(out, layout);
  return true;
}

// A list entry is just the element head, closed as a line or an object.
void answer_list_entry(const CheckedData& data, int32_t position, Layout layout, std::string& out) {
  append_element_head(out, data, position, layout);
  end(out, layout);
}

int32_t find_element_by_key(const char* key, const ElementTable& table) {
  const std::string_view text(key);
  // An empty key matches nothing, neither as a number nor as a symbol or name.
  if (text.empty()) return -1;
  if (is_number(text)) {
    int32_t number = 0;
    // With digits only, from_chars can fail only by going out of range, e.g. "99999999999", which
    // finds nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return -1;  // beyond 32 bits
    // Atomic numbers run from 1 to the record count: "26" gives position 25, and "0" gives -1.
    return number >= 1 && number <= table.count ? number - 1 : -1;
  }
  // Only text short enough to fit a symbol field is tried as a symbol. find_element may report
  // several positions; the first is kept, and a symbol match wins over a name.
  if (text.size() < ELEMENT_SYMBOL_SIZE) {
    int32_t found = -1;
    find_element(key, table, [&](int32_t position) {
      if (found < 0) found = position;
    });
    if (found >= 0) return found;
  }
  // Keys that are neither a number nor a matched symbol are looked up by name.
  return find_element_by_name(text, table);
}

// ---- Refusals -------------------------------------------------------------------------------

std::string describe_refusal(const Refusal& refusal, const char* typed) {
  // A reason that none of the cases names falls through to the "not a formula" text after the
  // switch.
  switch (refusal.reason) {
    case RefusalReason::NONE:
      return "";
    case RefusalReason::TOO_LONG:
      return "longer than " + std::to_string(FORMULA_MAX_LENGTH) + " bytes";
    case RefusalReason::UNEXPECTED_CHARACTER: {
      std::string text = "unexpected character '";
      // append_readable turns the blamed character into readable text before it is quoted.
      append_readable(text, character_at(typed, refusal.position));
      return text + "'";
    }
    case RefusalReason::EMPTY_GROUP:
      return "empty group";
    case RefusalReason::UNBALANCED:
      return "unbalanced parenthesis";
    case RefusalReason::UNCLOSED_BRACKET: {
      const std::string_view opening = character_at(typed, refusal.position);
      // Past the end the opening is empty and '(' is assumed. Example: "(H2O" with position 1
      // gives "no ')' for the '(' at position 1".
      const char closing[] = {closing_bracket_of(opening.empty() ? '(' : opening.front()), '\0'};
      return words({"no '", closing, "' for the '", opening, "' at position "}, refusal.position);
    }
    case RefusalReason::WRONG_CLOSING_BRACKET:
      // `position` is the closing bracket and `opening` the bracket it fails to close; the number
      // written is the opening's. Example: "(H2]" gives "']' does not close the '(' at position
      // 1".
      return words({"'", character_at(typed, refusal.position), "' does not close the '",
                    character_at(typed, refusal.opening), "' at position "},
                   refusal.opening);
    case RefusalReason::STRAY_CLOSING_BRACKET:
      // No number is passed, so the words carry no position; Refused still carries
      // refusal.position.
      return words({"'", character_at(typed, refusal.position), "' closes no bracket"});
    case RefusalReason::ZERO_COUNT:
      return "a count of 0";
    case RefusalReason::LEADING_ZERO:
      // The extra hint appears when the count's 0 may have been the letter O typed by mistake.
      return reads_with_letter_o_at(typed, refusal.position)
                 ? "a count does not start with 0; the letter O?"
                 : "a count does not start with 0";
    case RefusalReason::ROMAN_NUMERAL:
      return "an oxidation state in Roman numerals is not part of a formula";
    case RefusalReason::DOT_IN_GROUP:
      return "hydrate dot inside a group";
    case RefusalReason::BAD_HYDRATE_PART:
      return "hydrate part is not a formula";
    case RefusalReason::COUNT_TOO_LARGE:
      return "count too large";
    case RefusalReason::BAD_START:
      return "a formula begins with an element symbol or a group";
    case RefusalReason::COUNT_TOO_LONG:
      return "count of more than " + std::to_string(COUNT_MAX_DIGITS) + " digits";
    case RefusalReason::CHARGE_OR_STATE:
      // The analysis's own hints say more (describe, charge_state.h).
      return "a charge or a state symbol that cannot be read";
    case RefusalReason::UNKNOWN_SYMBOL:
      // The symbol that was refused is read from its own field, up to its NUL.
      return "no element with the symbol " + std::string(field_text(refusal.symbol));
    case RefusalReason::NO_MASS:
      return "no atoms to weigh";
    case RefusalReason::TOO_MANY_ENTRIES:
      return "too many elements";
    case RefusalReason::SUM_TOO_LARGE:
      return "too many atoms of one element";
    case RefusalReason::NO_POSITIVE_TOTAL:
      return "molar mass not above 0";
  }
  // Reached only for a reason value that no case of the switch names.
  return "not a formula";
}

void append_error_line(std::string& out, std::string_view argument, const Refused& refused) {
  // Plain refusals form a single line that begins with the program's name and ends with a newline.
  out += "chemterm: ";
  append_readable(out, argument);
  out += ": ";
  out += refused.reason;
  // The position appears only when it is above 0, which is the convention of Refused.
  if (refused.position > 0) {
    out += " (position ";
    append_integer(out, refused.position);
    out += ')';
  }
  out += '\n';
}

void append_json_refusal(std::string& out, std::string_view argument, const Refused& refused) {
  // A single JSON object with no trailing newline; the caller places it among the other values.
  out += "{\"input\": ";
  append_json_string(out, argument);
  out += ", \"error\": ";
  append_json_string(out, refused.reason);
  out += ", \"position\": ";
  if (refused.position > 0) {
    append_integer(out, refused.position);
  } else {
    out += "null";
  }
  out += '}';
}
