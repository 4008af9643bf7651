#pragma once
// What a molar mass turns a quantity into: the same amount as mass, moles
// and particles; a solution's mass, amount, volume and concentration from
// two of them; and the amounts of a balanced reaction from the amounts of
// the species given. Pure functions over accepted quantities (quantity.h),
// each returning its figures (figure.h) or a refusal, never printing.
//
// Every figure is in its column's unit: mass g, amount mol, particles,
// volume mL, concentration mol/L. A figure equal to a quantity typed in its
// column's unit is written as typed, every other one with four significant
// digits. The arithmetic is in double precision: moles = grams / molar mass,
// grams = moles × molar mass, particles = moles × AVOGADRO_PER_MOL.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formula/figure.h"
#include "formula/quantity.h"

enum class AmountError : uint8_t {
  NONE,                     // not refused
  NO_MOLAR_MASS,            // the molar mass is not a finite number above 0
  QUANTITY_REFUSED,         // a quantity handed in was itself refused
  NOT_AN_AMOUNT,            // amount: neither a mass, an amount nor particles
  WRONG_PAIR,               // solution: not one of the pairs a solution is worked out from
  OUT_OF_RANGE,             // a figure comes out infinite or below the smallest normal double
  NOTHING_GIVEN,            // reaction: no species given
  NO_SUCH_SPECIES,          // reaction: a given species' index is past the species
  BAD_COEFFICIENT,          // reaction: a coefficient below 1
  NOT_MASS_OR_AMOUNT,       // reaction: a given quantity is neither a mass nor an amount
  MASS_WITHOUT_MOLAR_MASS,  // reaction: a mass given for a species without mass (the electron)
  GIVEN_TWICE,              // reaction: a species given twice
  REACTANTS_AND_PRODUCTS,   // reaction: reactants and products given together
  SEVERAL_PRODUCTS,         // reaction: more than one product given
};

/// The English reason, for the front ends to word their messages with;
/// WRONG_PAIR names the pairs that are needed.
const char* describe(AmountError error);

struct AmountRefusal {
  AmountError reason;
  // The quantity to blame, counted from 0 in the order handed in (for a
  // reaction, the given entry); -1 when no one quantity is.
  int32_t quantity;
};

// ---- One quantity: mass, moles, particles ---------------------------------------------------

struct AmountFigures {
  AmountRefusal refusal;
  Figure mass_g;
  Figure amount_mol;
  Figure particles;
};

/// The amount of a substance of `molar_mass` g/mol given as a mass, an
/// amount or a number of particles, in all three. Refusals: NO_MOLAR_MASS,
/// QUANTITY_REFUSED, NOT_AN_AMOUNT (a volume or a concentration),
/// OUT_OF_RANGE.
AmountFigures amount_figures(double molar_mass, const Quantity& given);

// ---- Two quantities: a solution ----------------------------------------------------------

struct SolutionFigures {
  AmountRefusal refusal;
  Figure mass_g;
  Figure amount_mol;
  Figure volume_ml;
  Figure concentration_mol_per_l;
};

/// A solution of a solute of `molar_mass` g/mol, from two quantities in
/// either order: a mass or an amount with a volume, a mass or an amount with
/// a concentration, or a volume with a concentration; a concentration by
/// mass (g/L) is turned into mol/L by the molar mass. Refusals:
/// NO_MOLAR_MASS, QUANTITY_REFUSED, WRONG_PAIR (any other pair, particles
/// included; quantity -1), OUT_OF_RANGE.
SolutionFigures solution_figures(double molar_mass, const Quantity& first, const Quantity& second);

// ---- A balanced reaction ------------------------------------------------------------------

struct ReactionSpecies {
  int64_t coefficient;  // in the balanced equation, 1 or more
  bool product;         // on the right-hand side
  double molar_mass;    // g/mol; 0 for a species without mass (the electron)
};

struct GivenAmount {
  size_t species;     // index into the species
  Quantity quantity;  // a mass or an amount
};

struct SpeciesAmount {
  Figure amount_mol;    // consumed by the reaction (a reactant) or formed (a product)
  Figure mass_g;        // the same as a mass; 0 without a molar mass
  bool has_mass;        // the species has a molar mass above 0
  bool given;           // an amount of it was given
  bool limiting;        // several reactants given: it runs out
  bool has_leftover;    // several reactants given: it is given and does not run out
  Figure leftover_mol;  // what is left of it, when has_leftover
  Figure leftover_g;    // the same as a mass, when has_leftover
};

struct ReactionAmounts {
  AmountRefusal refusal;
  std::vector<SpeciesAmount> species;  // one per species, in their order
  std::vector<size_t> limiting;        // the species that run out, in their order
  double extent_mol;  // the reaction's extent: each amount is its coefficient times this
};

/// How far two ratios of amount to coefficient may differ, relative to the
/// smaller, and the reactants still run out together: what rounding leaves
/// of an exact tie.
constexpr double LIMITING_TIE_RELATIVE = 1e-12;

/// The amounts of a balanced reaction that the given amounts allow.
///  - One species given, a reactant or a product: every species scales to it.
///  - Several reactants given: the smallest amount / coefficient limits the
///    reaction; the reactants within LIMITING_TIE_RELATIVE of it run out
///    together (all limiting, each showing its given amount); the others show
///    what they consume and what is left over.
/// Refusals, first of all those about the species (quantity -1):
/// BAD_COEFFICIENT, NO_MOLAR_MASS (a molar mass below 0 or not finite); then
/// NOTHING_GIVEN; then, naming the given entry, at the first entry at fault:
/// NO_SUCH_SPECIES, QUANTITY_REFUSED, NOT_MASS_OR_AMOUNT,
/// MASS_WITHOUT_MOLAR_MASS, GIVEN_TWICE (at the second time),
/// REACTANTS_AND_PRODUCTS (at the first entry of the side given second),
/// SEVERAL_PRODUCTS (at the second product); OUT_OF_RANGE (quantity -1).
ReactionAmounts reaction_amounts(const std::vector<ReactionSpecies>& species,
                                 const std::vector<GivenAmount>& given);
