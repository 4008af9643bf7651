#pragma once
// Balancing a chemical equation: the smallest positive whole coefficients
// that conserve every element and the charge, found exactly, or a refusal
// that says why there are none or more than one reaction to choose from.
//
// Pure arithmetic on plain data: each species is its side, its atoms per
// element, its charge and the coefficient typed before it; reading the
// formulas and naming the elements is the caller's. The matrix has one row
// per element and one for the charge, one column per species, the products'
// entries negated; its whole-number null space is found by elimination in
// integers, each row kept divided by the greatest common divisor of its
// entries. Every product and sum is checked: a result beyond 64 bits is
// refused (COEFFICIENTS_TOO_LARGE), never wrapped. Before an answer is given
// it is substituted back: every element and the charge must balance exactly.

#include <cstddef>
#include <cstdint>

#include "formula/equation.h"

/// Species in one equation.
constexpr size_t BALANCE_MAX_SPECIES = EQUATION_MAX_SPECIES;
/// Distinct elements in one equation (and so in one species); with the
/// charge, one row more.
constexpr size_t BALANCE_MAX_ELEMENTS = 63;
/// Bytes of a species' identity with its NUL: a formula and a state symbol.
constexpr size_t BALANCE_IDENTITY_SIZE = EQUATION_SPECIES_MAX_BYTES + 16;

static_assert(BALANCE_MAX_SPECIES <= 32, "BalanceResult::left_out holds one bit per species");

struct ElementAtoms {
  int32_t element;  // any number that names the element, such as its table position
  int64_t atoms;    // at least 0
};

struct BalanceSpecies {
  Side side;
  int32_t charge;             // the electron: -1
  int64_t typed_coefficient;  // 0 when none was typed, else at least 1
  size_t element_count;       // elements 0 to element_count - 1; the electron has none
  ElementAtoms elements[BALANCE_MAX_ELEMENTS];  // an element given twice counts twice
  // What else tells two species with the same atoms and charge apart: the
  // caller puts the formula as written (normalised) and the state symbol, so
  // that H2O(l) and H2O(g), or two isomers, are different species.
  // NUL-terminated.
  char identity[BALANCE_IDENTITY_SIZE];
};

struct BalanceInput {
  size_t species_count;  // species 0 to species_count - 1, in the order typed
  BalanceSpecies species[BALANCE_MAX_SPECIES];
};

enum class BalanceRefusalReason : uint8_t {
  NONE,                     // balanced
  SAME_SPECIES_BOTH_SIDES,  // `species` (a reactant) is also product `other_species`
  ELEMENT_ON_ONE_SIDE,      // `element` appears only on `side`
  NO_POSITIVE_SOLUTION,     // no coefficients but 0, or only with some negative
  ONLY_BY_LEAVING_OUT,      // only with the species in `left_out` (the first: `species`) at 0
  SEVERAL_REACTIONS,        // more than one independent reaction: no one answer
  COEFFICIENTS_TOO_LARGE,   // a number on the way or in the answer passes 64 bits
  TOO_MANY_ELEMENTS,        // `element` is one beyond BALANCE_MAX_ELEMENTS
  INVALID_INPUT,            // `species` breaks the contract of BalanceSpecies, or no
                            // species / more than BALANCE_MAX_SPECIES / an empty side
  CHECK_FAILED,             // the answer did not balance when substituted: a fault here
};

struct BalanceResult {
  BalanceRefusalReason reason;
  // The coefficients of species 0 to species_count - 1: every one at least
  // 1. As typed (a species without one at 1) when they balance; otherwise
  // the smallest whole numbers, with no common divisor. Valid when balanced.
  size_t species_count;
  int64_t coefficients[BALANCE_MAX_SPECIES];
  bool balanced_as_written;    // the typed coefficients balance and are the answer
  bool typed_did_not_balance;  // coefficients were typed, did not balance, and were set
                               // aside (set also when the balancing then refuses)
  // Where a refusal lies, as its reason says; 0 otherwise.
  int32_t element;
  Side side;
  size_t species;
  size_t other_species;
  uint32_t left_out;  // bit s: species s must be 0
};

/// Balances the equation. In this order:
///  1. INVALID_INPUT, TOO_MANY_ELEMENTS; a sum of one element's atoms in one
///     species beyond 64 bits: COEFFICIENTS_TOO_LARGE;
///  2. SAME_SPECIES_BOTH_SIDES: a reactant and a product with the same atoms
///     of each element, the same charge and the same identity;
///  3. when any coefficient was typed, those coefficients (1 where none was
///     typed): kept if they balance, even when other coefficients would too;
///  4. ELEMENT_ON_ONE_SIDE, the first such element in order of appearance;
///  5. the null space: of dimension 0, or one whose vector has both signs:
///     NO_POSITIVE_SOLUTION; one whose vector has zeros, its other entries of
///     one sign: ONLY_BY_LEAVING_OUT; dimension above 1: SEVERAL_REACTIONS;
///  6. the answer substituted back (CHECK_FAILED, COEFFICIENTS_TOO_LARGE).
BalanceResult balance_equation(const BalanceInput& input);

/// Adds atoms of an element to a species, to the entry of that element when
/// it has one: NONE; TOO_MANY_ELEMENTS when the species holds
/// BALANCE_MAX_ELEMENTS other elements already; COEFFICIENTS_TOO_LARGE when
/// the sum passes 64 bits; INVALID_INPUT for atoms below 0. The species is
/// unchanged on a refusal.
BalanceRefusalReason add_element_atoms(BalanceSpecies& species, int32_t element, int64_t atoms);
