#pragma once
// What kind of element a record is: its family (the collective names of the
// IUPAC nomenclature of inorganic chemistry), its block, and its state at
// 25 degrees Celsius in the few categories a picture tells apart. Pure
// functions of the atomic number, the group and the card's state, and the
// words for each.

#include <cstdint>

#include "data/element_card.h"

/// UNKNOWN for a group outside the table's (1 to 18, -1, -2).
enum class Family : uint8_t {
  UNKNOWN,
  ALKALI_METAL,          // group 1 but hydrogen
  ALKALINE_EARTH_METAL,  // group 2
  TRANSITION_ELEMENT,    // groups 3 to 12
  LANTHANOID,            // group -1: La to Lu
  ACTINOID,              // group -2: Ac to Lr
  OTHER,                 // hydrogen, groups 13 and 14
  PNICTOGEN,             // group 15
  CHALCOGEN,             // group 16
  HALOGEN,               // group 17
  NOBLE_GAS,             // group 18
};
constexpr int32_t FAMILY_COUNT = 11;

/// The subshell the differentiating electron goes to, as the table's layout
/// tells it: groups 1 and 2 and helium s, 3 to 12 d, 13 to 18 p, the
/// lanthanoid and actinoid rows f.
enum class Block : uint8_t { UNKNOWN, S, P, D, F };

/// The states a picture colours: PREDICTED for both predicted states.
enum class StateCategory : uint8_t { UNKNOWN, SOLID, LIQUID, GAS, PREDICTED };
constexpr int32_t STATE_CATEGORY_COUNT = 5;

/// The family of the element with `atomic_number` in `group` (1 to 18; -1
/// lanthanoid, -2 actinoid, as the group file writes them).
Family element_family(int32_t atomic_number, int32_t group);

Block element_block(int32_t atomic_number, int32_t group);

StateCategory state_category(StandardState state);

/// "alkali metal", "transition element", "other"; "unknown" for UNKNOWN.
const char* family_name(Family family);

/// The same for many: "alkali metals", "noble gases", "other".
const char* family_plural(Family family);

/// "s", "p", "d", "f"; "unknown" for UNKNOWN.
const char* block_name(Block block);

/// "solid", "liquid", "gas", "predicted", "unknown".
const char* state_category_name(StateCategory category);
