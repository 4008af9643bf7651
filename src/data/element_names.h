#pragma once
// Elements by name, as a user types them: the IUPAC name in any case of its
// ASCII letters, and the spellings that IUPAC and common usage accept beside
// it (aluminum, cesium, sulphur). One table for every command that takes a
// name.

#include <cstdint>
#include <string_view>

#include "data/element_table.h"

/// The IUPAC name that another accepted spelling stands for, compared in
/// any ASCII case: "aluminum" and "Aluminum" give "Aluminium", "cesium"
/// gives "Caesium", "sulphur" gives "Sulfur". Empty when `name` is none.
std::string_view iupac_name_for(std::string_view name);

/// The position of the first loaded record whose name equals `name` in any
/// ASCII case; when none does, of the first whose name is the IUPAC name
/// that `name` stands for (iupac_name_for); -1 when none.
int32_t find_element_by_name(std::string_view name, const ElementTable& table);
