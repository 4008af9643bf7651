/*
 * Maps an element's atomic number and group to its family and block, and a card's standard state
 * to the coarser category a picture colours, then gives the words shown for each. Family words
 * come from one array indexed by the enum's value, so FAMILY_WORDS must stay in the order of
 * Family; block and state words come from switches. Every function is pure and returns pointers to
 * string literals or static data.
 */
#include "data/element_kind.h"

namespace {

constexpr int32_t HYDROGEN = 1;
constexpr int32_t HELIUM = 2;

struct FamilyWords {
  const char* name;
  const char* plural;
};

// In the order of Family.
constexpr FamilyWords FAMILY_WORDS[FAMILY_COUNT] = {
    {"unknown", "unknown"},
    {"alkali metal", "alkali metals"},
    {"alkaline earth metal", "alkaline earth metals"},
    {"transition element", "transition elements"},
    {"lanthanoid", "lanthanoids"},
    {"actinoid", "actinoids"},
    {"other", "other"},
    {"pnictogen", "pnictogens"},
    {"chalcogen", "chalcogens"},
    {"halogen", "halogens"},
    {"noble gas", "noble gases"},
};

// Any value at or above FAMILY_COUNT falls back to entry 0, "unknown", so an out-of-range Family
// never reads past the array.
const FamilyWords& words_of(Family family) {
  const auto index = static_cast<int32_t>(family);
  return FAMILY_WORDS[index < FAMILY_COUNT ? index : 0];
}

}  // namespace

// Hydrogen is the one group 1 element kept out of the alkali metals. A group outside 1 to 18 and
// the two row groups reaches the default, fails the 3-to-12 test and gives UNKNOWN: group 0 gives
// UNKNOWN, group 7 gives TRANSITION_ELEMENT.
Family element_family(int32_t atomic_number, int32_t group) {
  switch (group) {
    case LANTHANOID_GROUP:
      return Family::LANTHANOID;
    case ACTINOID_GROUP:
      return Family::ACTINOID;
    case 1:
      return atomic_number == HYDROGEN ? Family::OTHER : Family::ALKALI_METAL;
    case 2:
      return Family::ALKALINE_EARTH_METAL;
    case 13:
    case 14:
      return Family::OTHER;
    case 15:
      return Family::PNICTOGEN;
    case 16:
      return Family::CHALCOGEN;
    case 17:
      return Family::HALOGEN;
    case 18:
      return Family::NOBLE_GAS;
    default:
      return group >= 3 && group <= 12 ? Family::TRANSITION_ELEMENT : Family::UNKNOWN;
  }
}

Block element_block(int32_t atomic_number, int32_t group) {
  // Helium stands above the noble gases but fills 1s: the one exception.
  if (atomic_number == HELIUM && group == 18) return Block::S;
  if (group == LANTHANOID_GROUP || group == ACTINOID_GROUP) return Block::F;
  if (group == 1 || group == 2) return Block::S;
  if (group >= 3 && group <= 12) return Block::D;
  if (group >= 13 && group <= 18) return Block::P;
  return Block::UNKNOWN;
}

StateCategory state_category(StandardState state) {
  switch (state) {
    case StandardState::SOLID:
      return StateCategory::SOLID;
    case StandardState::LIQUID:
      return StateCategory::LIQUID;
    case StandardState::GAS:
      return StateCategory::GAS;
    // Both predicted states share one category, so the picture does not tell a predicted solid
    // from a predicted gas.
    case StandardState::PREDICTED_SOLID:
    case StandardState::PREDICTED_GAS:
      return StateCategory::PREDICTED;
    case StandardState::UNKNOWN:
      break;
  }
  // Reached for UNKNOWN and for any value that is not an enumerator.
  return StateCategory::UNKNOWN;
}

const char* family_name(Family family) { return words_of(family).name; }

const char* family_plural(Family family) { return words_of(family).plural; }

const char* block_name(Block block) {
  switch (block) {
    case Block::S:
      return "s";
    case Block::P:
      return "p";
    case Block::D:
      return "d";
    case Block::F:
      return "f";
    case Block::UNKNOWN:
      break;
  }
  return "unknown";
}

const char* state_category_name(StateCategory category) {
  switch (category) {
    case StateCategory::SOLID:
      return "solid";
    case StateCategory::LIQUID:
      return "liquid";
    case StateCategory::GAS:
      return "gas";
    case StateCategory::PREDICTED:
      return "predicted";
    case StateCategory::UNKNOWN:
      break;
  }
  return "unknown";
}
