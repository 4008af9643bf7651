#include "data/element_names.h"

#include <cstring>

namespace {

struct Alias {
  std::string_view spelling;
  std::string_view iupac_name;
};

// The American spellings of aluminium and caesium, and the British one of
// sulfur: IUPAC lists the first two as accepted, and schools still teach
// the third.
constexpr Alias ALIASES[] = {
    {"aluminum", "Aluminium"},
    {"cesium", "Caesium"},
    {"sulphur", "Sulfur"},
};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

/// A record's name up to its NUL (or the end of the field).
std::string_view name_of(const ElementRecord& record) {
  const void* nul = std::memchr(record.name, '\0', sizeof record.name);
  return {record.name, nul == nullptr
                           ? sizeof record.name
                           : static_cast<size_t>(static_cast<const char*>(nul) - record.name)};
}

}  // namespace

std::string_view iupac_name_for(std::string_view name) {
  for (const Alias& alias : ALIASES) {
    if (equal_ignoring_ascii_case(name, alias.spelling)) return alias.iupac_name;
  }
  return {};
}

namespace {

int32_t find_name(std::string_view name, const ElementTable& table) {
  if (name.empty()) return -1;
  for (int32_t position = 0; position < table.count; ++position) {
    if (equal_ignoring_ascii_case(name, name_of(table.records[position]))) return position;
  }
  return -1;
}

}  // namespace

int32_t find_element_by_name(std::string_view name, const ElementTable& table) {
  const int32_t position = find_name(name, table);
  if (position >= 0) return position;
  return find_name(iupac_name_for(name), table);
}
