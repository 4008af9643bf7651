/*
 * Works out the figures of a substance from a molar mass: one quantity as mass, moles and
 * particles; a solution from two quantities; a balanced reaction from given amounts. Each entry
 * point checks its inputs first and returns at the first refusal. It then computes every figure,
 * keeping a typed figure when the quantity was typed in its column's unit. Last, it refuses the
 * whole result as OUT_OF_RANGE if any figure is 0, denormal, infinite or NaN. The reaction scales
 * every species by one extent, then marks each given species as running out or leaving a leftover.
 */
#include "formula/amounts.h"

#include <cfloat>
#include <initializer_list>
#include <utility>

namespace {

// Quantity -1: no refusal, so no quantity to blame.
constexpr AmountRefusal NO_REFUSAL = {AmountError::NONE, -1};

// NaN fails both comparisons, so NaN, 0, negatives and infinity all count as no molar mass.
bool is_molar_mass(double molar_mass) { return molar_mass > 0 && molar_mass <= DBL_MAX; }

/// A figure that can be written and computed with: a normal double, finite
/// and not 0 (a denormal has lost its digits, and no amount comes to 0).
bool in_range(double value) {
  // NaN fails both tests below. A 0 or a denormal such as 1e-310 falls under DBL_MIN, and an
  // overflow to infinity goes past DBL_MAX.
  const double magnitude = value < 0 ? -value : value;
  return magnitude >= DBL_MIN && magnitude <= DBL_MAX;
}

bool all_in_range(std::initializer_list<const Figure*> figures) {
  for (const Figure* figure : figures) {
    if (!in_range(figure->value)) return false;
  }
  return true;
}

/// The figure of a quantity in its column: as typed when typed in the
/// column's unit.
Figure given_figure(const Quantity& quantity) {
  // A quantity typed in another unit was converted, so its typed digits no longer stand for the
  // column value and it is written as computed.
  return quantity.in_column_unit ? typed_figure(quantity.value, quantity.number_text)
                                 : computed_figure(quantity.value);
}

/// A mass or an amount as both: the given one as given, the other computed.
struct MassAndAmount {
  Figure mass_g;
  Figure amount_mol;
};

/// `quantity` a MASS or an AMOUNT; `molar_mass` above 0 for a MASS.
MassAndAmount mass_and_amount(double molar_mass, const Quantity& quantity) {
  // Example: 36.04 g of a substance of 18.02 g/mol gives the typed mass and a computed 2 mol. A
  // species of molar mass 0 only reaches the amount branch, since check_given refuses a mass for
  // it, so nothing divides by 0.
  if (quantity.kind == QuantityKind::MASS) {
    return {given_figure(quantity), computed_figure(quantity.value / molar_mass)};
  }
  return {computed_figure(quantity.value * molar_mass), given_figure(quantity)};
}

bool is_solute(const Quantity& quantity) {
  return quantity.kind == QuantityKind::MASS || quantity.kind == QuantityKind::AMOUNT;
}

bool is_concentration(const Quantity& quantity) {
  return quantity.kind == QuantityKind::CONCENTRATION_MOLAR ||
         quantity.kind == QuantityKind::CONCENTRATION_MASS;
}

constexpr double MILLILITRES_PER_LITRE = 1000;

}  // namespace

const char* describe(AmountError error) {
  switch (error) {
    case AmountError::NONE:
      return "accepted";
    case AmountError::NO_MOLAR_MASS:
      return "no molar mass to compute with";
    case AmountError::QUANTITY_REFUSED:
      return "the quantity was refused";
    case AmountError::NOT_AN_AMOUNT:
      return "a mass, an amount or a number of particles is needed";
    case AmountError::WRONG_PAIR:
      return "a solution needs a mass or an amount with a volume, a mass or an amount with a "
             "concentration, or a volume with a concentration";
    case AmountError::OUT_OF_RANGE:
      return "a result is out of range";
    case AmountError::NOTHING_GIVEN:
      return "no species is given";
    case AmountError::NO_SUCH_SPECIES:
      return "no such species in the equation";
    case AmountError::BAD_COEFFICIENT:
      return "a coefficient is below 1";
    case AmountError::NOT_MASS_OR_AMOUNT:
      return "a mass or an amount is needed";
    case AmountError::MASS_WITHOUT_MOLAR_MASS:
      return "the species has no mass to weigh";
    case AmountError::GIVEN_TWICE:
      return "the species is given twice";
    case AmountError::REACTANTS_AND_PRODUCTS:
      return "reactants and products cannot be given together";
    case AmountError::SEVERAL_PRODUCTS:
      return "only one product can be given";
  }
  // Reached only for a value outside the enumerators, since the switch returns for every one of
  // them.
  return "refused";
}

// ---- One quantity ------------------------------------------------------------------------

AmountFigures amount_figures(double molar_mass, const Quantity& given) {
  // Zero-initialised, so a refused result carries 0-valued figures.
  AmountFigures figures{};
  if (!is_molar_mass(molar_mass)) {
    figures.refusal = {AmountError::NO_MOLAR_MASS, -1};
    return figures;
  }
  if (refused(given)) {
    figures.refusal = {AmountError::QUANTITY_REFUSED, 0};
    return figures;
  }
  // A number of particles is divided by AVOGADRO_PER_MOL to get moles; mass follows from those
  // moles, so all three figures come from the one given value.
  if (given.kind == QuantityKind::PARTICLES) {
    const double amount = given.value / AVOGADRO_PER_MOL;
    figures.mass_g = computed_figure(amount * molar_mass);
    figures.amount_mol = computed_figure(amount);
    figures.particles = given_figure(given);
  } else if (is_solute(given)) {
    MassAndAmount both = mass_and_amount(molar_mass, given);
    figures.mass_g = std::move(both.mass_g);
    figures.amount_mol = std::move(both.amount_mol);
    figures.particles = computed_figure(figures.amount_mol.value * AVOGADRO_PER_MOL);
  } else {
    figures.refusal = {AmountError::NOT_AN_AMOUNT, 0};
    return figures;
  }
  // Checked after computing: a huge particle count can give a mass that is still finite while its
  // moles are fine, so every figure is tested. Quantity 0 blames the one quantity handed in.
  const bool fits = all_in_range({&figures.mass_g, &figures.amount_mol, &figures.particles});
  figures.refusal = fits ? NO_REFUSAL : AmountRefusal{AmountError::OUT_OF_RANGE, 0};
  return figures;
}

// ---- A solution ----------------------------------------------------------------------------

namespace {

/// The concentration in mol/L: as given, or a mass concentration over the molar mass.
Figure molar_concentration(double molar_mass, const Quantity& concentration) {
  if (concentration.kind == QuantityKind::CONCENTRATION_MOLAR) return given_figure(concentration);
  return computed_figure(concentration.value / molar_mass);
}

/// The two quantities as the pair they make; false when they make none.
/// `first` and `second` are put in the order solute, volume, concentration.
bool order_pair(const Quantity*& first, const Quantity*& second) {
  // Ranks put the pair in the order solute, volume, concentration. Example: a concentration then a
  // mass is ranks 2 and 0, so the two are swapped. Two volumes have equal ranks and are refused,
  // and particles rank 3 and are always refused.
  const auto rank = [](const Quantity& quantity) {
    if (is_solute(quantity)) return 0;
    if (quantity.kind == QuantityKind::VOLUME) return 1;
    if (is_concentration(quantity)) return 2;
    return 3;  // particles: no solution is worked out from them
  };
  if (rank(*first) > rank(*second)) std::swap(first, second);
  return rank(*first) < rank(*second) && rank(*second) < 3;
}

}  // namespace

SolutionFigures solution_figures(double molar_mass, const Quantity& first, const Quantity& second) {
  SolutionFigures figures{};
  if (!is_molar_mass(molar_mass)) {
    figures.refusal = {AmountError::NO_MOLAR_MASS, -1};
    return figures;
  }
  if (refused(first) || refused(second)) {
    // When both quantities are refused, the first one is blamed.
    figures.refusal = {AmountError::QUANTITY_REFUSED, refused(first) ? 0 : 1};
    return figures;
  }
  const Quantity* one = &first;
  const Quantity* other = &second;
  if (!order_pair(one, other)) {
    figures.refusal = {AmountError::WRONG_PAIR, -1};
    return figures;
  }
  if (is_solute(*one)) {
    MassAndAmount both = mass_and_amount(molar_mass, *one);
    figures.mass_g = std::move(both.mass_g);
    figures.amount_mol = std::move(both.amount_mol);
    const double amount = figures.amount_mol.value;
    if (other->kind == QuantityKind::VOLUME) {
      figures.volume_ml = given_figure(*other);
      // Volume is in mL, so it is divided by 1000 to get litres. Example: 0.5 mol in 250 mL gives
      // 0.5 / 0.25 = 2 mol/L.
      figures.concentration_mol_per_l =
          computed_figure(amount / (figures.volume_ml.value / MILLILITRES_PER_LITRE));
    } else {
      figures.concentration_mol_per_l = molar_concentration(molar_mass, *other);
      // Example: 0.5 mol at 2 mol/L gives 0.25 L, which is 250 mL.
      figures.volume_ml =
          computed_figure(amount / figures.concentration_mol_per_l.value * MILLILITRES_PER_LITRE);
    }
  } else {  // a volume with a concentration
    figures.volume_ml = given_figure(*one);
    figures.concentration_mol_per_l = molar_concentration(molar_mass, *other);
    // Example: 2 mol/L times 250 mL / 1000 gives 0.5 mol, and then the mass is 0.5 times the molar
    // mass.
    const double amount =
        figures.concentration_mol_per_l.value * (figures.volume_ml.value / MILLILITRES_PER_LITRE);
    figures.amount_mol = computed_figure(amount);
    figures.mass_g = computed_figure(amount * molar_mass);
  }
  const bool fits = all_in_range(
      {&figures.mass_g, &figures.amount_mol, &figures.volume_ml, &figures.concentration_mol_per_l});
  // A 0 divisor or an overflow gives inf or NaN; in_range refuses those here rather than at the
  // division.
  figures.refusal = fits ? NO_REFUSAL : AmountRefusal{AmountError::OUT_OF_RANGE, -1};
  return figures;
}

// ---- A reaction ------------------------------------------------------------------------------

namespace {

/// Why the given amounts cannot be worked with, checked in the order the
/// header lists; NO_REFUSAL when they can.
AmountRefusal check_given(const std::vector<ReactionSpecies>& species,
                          const std::vector<GivenAmount>& given) {
  // Every species is checked before any given entry, so a bad coefficient is reported even when
  // the given entries are also at fault. A molar mass of 0 passes here, unlike in is_molar_mass.
  for (const ReactionSpecies& one : species) {
    if (one.coefficient < 1) return {AmountError::BAD_COEFFICIENT, -1};
    if (!(one.molar_mass >= 0 && one.molar_mass <= DBL_MAX)) {
      return {AmountError::NO_MOLAR_MASS, -1};
    }
  }
  if (given.empty()) return {AmountError::NOTHING_GIVEN, -1};
  int32_t first_product = -1;
  bool reactant_given = false;
  for (size_t i = 0; i < given.size(); ++i) {
    const auto entry = static_cast<int32_t>(i);
    const GivenAmount& amount = given[i];
    // The index is unsigned, so only indices past the end can fail.
    if (amount.species >= species.size()) return {AmountError::NO_SUCH_SPECIES, entry};
    if (refused(amount.quantity)) return {AmountError::QUANTITY_REFUSED, entry};
    if (!is_solute(amount.quantity)) return {AmountError::NOT_MASS_OR_AMOUNT, entry};
    const ReactionSpecies& of = species[amount.species];
    if (amount.quantity.kind == QuantityKind::MASS && !(of.molar_mass > 0)) {
      return {AmountError::MASS_WITHOUT_MOLAR_MASS, entry};
    }
    // Earlier entries are searched one by one, so the second mention of a species is the one
    // blamed.
    for (size_t j = 0; j < i; ++j) {
      if (given[j].species == amount.species) return {AmountError::GIVEN_TWICE, entry};
    }
    // Example: a reactant and then a product refuses at the product; a product and then a reactant
    // refuses at the reactant through the next line; two products reach SEVERAL_PRODUCTS.
    if (of.product && reactant_given) return {AmountError::REACTANTS_AND_PRODUCTS, entry};
    if (!of.product && first_product >= 0) return {AmountError::REACTANTS_AND_PRODUCTS, entry};
    if (of.product && first_product >= 0) return {AmountError::SEVERAL_PRODUCTS, entry};
    if (of.product) first_product = entry;
    reactant_given = reactant_given || !of.product;
  }
  return NO_REFUSAL;
}

/// The given amount in mol.
double given_mol(const ReactionSpecies& species, const Quantity& quantity) {
  return quantity.kind == QuantityKind::MASS ? quantity.value / species.molar_mass : quantity.value;
}

/// A species' amount from its mol, with its mass when it has one.
void set_amount(SpeciesAmount& amount, const ReactionSpecies& species, double mol) {
  // With molar mass 0 the mass comes out as 0 and has_mass is false, so species_in_range skips the
  // mass.
  amount.has_mass = species.molar_mass > 0;
  amount.amount_mol = computed_figure(mol);
  amount.mass_g = computed_figure(mol * species.molar_mass);
}

/// Its figures in range; the masses of a species without mass are 0.
bool species_in_range(const SpeciesAmount& amount) {
  if (!in_range(amount.amount_mol.value)) return false;
  if (amount.has_leftover && !in_range(amount.leftover_mol.value)) return false;
  // A massless species' masses are 0, which in_range would refuse, so they are not checked.
  if (!amount.has_mass) return true;
  return in_range(amount.mass_g.value) &&
         (!amount.has_leftover || in_range(amount.leftover_g.value));
}

}  // namespace

ReactionAmounts reaction_amounts(const std::vector<ReactionSpecies>& species,
                                 const std::vector<GivenAmount>& given) {
  ReactionAmounts result{};
  result.refusal = check_given(species, given);
  if (result.refusal.reason != AmountError::NONE) return result;

  // The extent the given amounts allow: the smallest amount / coefficient.
  // One species given: its own; several reactants: the limiting one's.
  double extent = 0;
  for (size_t i = 0; i < given.size(); ++i) {
    const ReactionSpecies& of = species[given[i].species];
    const double ratio = given_mol(of, given[i].quantity) / static_cast<double>(of.coefficient);
    // Example: for 2 H2 + O2 = 2 H2O with 3 mol H2 and 1 mol O2, the ratios are 1.5 and 1, so the
    // extent is 1.
    if (i == 0 || ratio < extent) extent = ratio;
  }
  result.extent_mol = extent;
  result.species.resize(species.size());
  for (size_t s = 0; s < species.size(); ++s) {
    // Continuing the example: H2 2 mol, O2 1 mol and H2O 2 mol, before any given species is
    // corrected.
    set_amount(result.species[s], species[s], static_cast<double>(species[s].coefficient) * extent);
  }

  // A single given species equals the extent but is not marked limiting; limiting is only reported
  // when several reactants compete.
  const bool several = given.size() > 1;
  for (const GivenAmount& amount : given) {
    const ReactionSpecies& of = species[amount.species];
    SpeciesAmount& shown = result.species[amount.species];
    shown.given = true;
    const double mol = given_mol(of, amount.quantity);
    const double ratio = mol / static_cast<double>(of.coefficient);
    // The tolerance keeps rounding from splitting an exact tie. In the example O2's ratio 1 runs
    // out and shows its typed figure, while H2's ratio 1.5 goes to the leftover branch.
    if (ratio <= extent * (1 + LIMITING_TIE_RELATIVE)) {
      // It runs out: what reacts is what was given, written as it was given.
      MassAndAmount both = mass_and_amount(of.molar_mass, amount.quantity);
      shown.amount_mol = std::move(both.amount_mol);
      shown.mass_g = std::move(both.mass_g);
      shown.limiting = several;
    } else {
      shown.has_leftover = true;
      // Uses the consumed amount set by set_amount. In the example that is 3 − 2 = 1 mol of H2
      // left, plus its mass.
      const double left = mol - shown.amount_mol.value;
      shown.leftover_mol = computed_figure(left);
      shown.leftover_g = computed_figure(left * of.molar_mass);
    }
  }
  for (size_t s = 0; s < species.size(); ++s) {
    if (result.species[s].limiting) result.limiting.push_back(s);
    // The first species out of range ends the loop, so later species are not added to limiting.
    if (!species_in_range(result.species[s])) {
      result.refusal = {AmountError::OUT_OF_RANGE, -1};
      return result;
    }
  }
  return result;
}
