// Balancing in integers: the element and charge matrix, the checks that need
// no elimination, then a Gauss-Jordan elimination without fractions, and the
// answer substituted back before it is given.

#include "formula/balance.h"

#include <bit>
#include <cstring>
#include <numeric>
#include <utility>

namespace {

// ---- Checked arithmetic --------------------------------------------------------------
//
// INT64_MIN is kept out as well as every overflow, so that negating and
// taking the absolute value of any number met here is always defined.

bool checked_multiply(int64_t a, int64_t b, int64_t& product) {
  return !__builtin_mul_overflow(a, b, &product) && product != INT64_MIN;
}

bool checked_add(int64_t a, int64_t b, int64_t& sum) {
  return !__builtin_add_overflow(a, b, &sum) && sum != INT64_MIN;
}

bool checked_subtract(int64_t a, int64_t b, int64_t& difference) {
  return !__builtin_sub_overflow(a, b, &difference) && difference != INT64_MIN;
}

int64_t magnitude(int64_t a) { return a < 0 ? -a : a; }

// ---- The matrix --------------------------------------------------------------------------

constexpr size_t CHARGE_ROW = 0;  // then one row per element, in order of appearance
constexpr size_t MAX_ROWS = BALANCE_MAX_ELEMENTS + 1;

struct Matrix {
  size_t rows;
  size_t columns;
  int32_t element_of_row[MAX_ROWS];  // rows 1 to rows - 1
  int64_t cell[MAX_ROWS][BALANCE_MAX_SPECIES];
};

BalanceResult refusal(BalanceRefusalReason reason) {
  BalanceResult result = {};
  result.reason = reason;
  return result;
}

BalanceResult invalid_species(size_t species) {
  BalanceResult result = refusal(BalanceRefusalReason::INVALID_INPUT);
  result.species = species;
  return result;
}

/// The input's contract, species by species, and a species on each side.
BalanceResult check_input(const BalanceInput& input) {
  if (input.species_count == 0 || input.species_count > BALANCE_MAX_SPECIES) {
    return refusal(BalanceRefusalReason::INVALID_INPUT);
  }
  bool sides[2] = {false, false};
  for (size_t s = 0; s < input.species_count; ++s) {
    const BalanceSpecies& species = input.species[s];
    if (species.side != Side::REACTANT && species.side != Side::PRODUCT) return invalid_species(s);
    sides[species.side == Side::PRODUCT ? 1 : 0] = true;
    if (species.typed_coefficient < 0 || species.element_count > BALANCE_MAX_ELEMENTS ||
        std::memchr(species.identity, '\0', BALANCE_IDENTITY_SIZE) == nullptr) {
      return invalid_species(s);
    }
    bool has_atoms = false;
    for (size_t e = 0; e < species.element_count; ++e) {
      if (species.elements[e].atoms < 0) return invalid_species(s);
      if (species.elements[e].atoms > 0) has_atoms = true;
    }
    if (!has_atoms && species.charge == 0) return invalid_species(s);  // nothing at all
  }
  if (!sides[0] || !sides[1]) return refusal(BalanceRefusalReason::INVALID_INPUT);
  return refusal(BalanceRefusalReason::NONE);
}

/// The row of an element, added when it has none yet; `rows` when full.
size_t row_of(Matrix& matrix, int32_t element) {
  for (size_t r = 1; r < matrix.rows; ++r) {
    if (matrix.element_of_row[r] == element) return r;
  }
  if (matrix.rows == MAX_ROWS) return MAX_ROWS;
  const size_t r = matrix.rows++;
  matrix.element_of_row[r] = element;
  for (size_t s = 0; s < matrix.columns; ++s) matrix.cell[r][s] = 0;
  return r;
}

/// Fills the matrix from valid input: reactants' atoms and charges as they
/// are, products' negated.
BalanceResult fill_matrix(const BalanceInput& input, Matrix& matrix) {
  matrix.rows = 1;
  matrix.columns = input.species_count;
  for (size_t s = 0; s < matrix.columns; ++s) {
    const BalanceSpecies& species = input.species[s];
    const int64_t sign = species.side == Side::PRODUCT ? -1 : 1;
    matrix.cell[CHARGE_ROW][s] = sign * species.charge;
    for (size_t e = 0; e < species.element_count; ++e) {
      const ElementAtoms& entry = species.elements[e];
      if (entry.atoms == 0) continue;
      const size_t r = row_of(matrix, entry.element);
      if (r == MAX_ROWS) {
        BalanceResult result = refusal(BalanceRefusalReason::TOO_MANY_ELEMENTS);
        result.element = entry.element;
        return result;
      }
      if (!checked_add(matrix.cell[r][s], sign * entry.atoms, matrix.cell[r][s])) {
        return refusal(BalanceRefusalReason::COEFFICIENTS_TOO_LARGE);
      }
    }
  }
  return refusal(BalanceRefusalReason::NONE);
}

// ---- Checks before the elimination -------------------------------------------------------

bool same_species(const BalanceInput& input, const Matrix& matrix, size_t reactant,
                  size_t product) {
  if (std::strcmp(input.species[reactant].identity, input.species[product].identity) != 0) {
    return false;
  }
  for (size_t r = 0; r < matrix.rows; ++r) {
    if (matrix.cell[r][reactant] != -matrix.cell[r][product]) return false;
  }
  return true;
}

BalanceResult find_same_species(const BalanceInput& input, const Matrix& matrix) {
  for (size_t a = 0; a < matrix.columns; ++a) {
    if (input.species[a].side != Side::REACTANT) continue;
    for (size_t b = 0; b < matrix.columns; ++b) {
      if (input.species[b].side != Side::PRODUCT || !same_species(input, matrix, a, b)) continue;
      BalanceResult result = refusal(BalanceRefusalReason::SAME_SPECIES_BOTH_SIDES);
      result.species = a;
      result.other_species = b;
      return result;
    }
  }
  return refusal(BalanceRefusalReason::NONE);
}

BalanceResult find_element_on_one_side(const Matrix& matrix) {
  for (size_t r = 1; r < matrix.rows; ++r) {
    bool reactant = false;
    bool product = false;
    for (size_t s = 0; s < matrix.columns; ++s) {
      reactant = reactant || matrix.cell[r][s] > 0;
      product = product || matrix.cell[r][s] < 0;
    }
    if (reactant && product) continue;
    BalanceResult result = refusal(BalanceRefusalReason::ELEMENT_ON_ONE_SIDE);
    result.element = matrix.element_of_row[r];
    result.side = reactant ? Side::REACTANT : Side::PRODUCT;
    return result;
  }
  return refusal(BalanceRefusalReason::NONE);
}

/// NONE when the coefficients balance every row, NO_POSITIVE_SOLUTION when
/// they do not, COEFFICIENTS_TOO_LARGE when a sum cannot be formed.
BalanceRefusalReason substitute(const Matrix& matrix, const int64_t* coefficients) {
  for (size_t r = 0; r < matrix.rows; ++r) {
    int64_t sum = 0;
    for (size_t s = 0; s < matrix.columns; ++s) {
      int64_t term = 0;
      if (!checked_multiply(coefficients[s], matrix.cell[r][s], term) ||
          !checked_add(sum, term, sum)) {
        return BalanceRefusalReason::COEFFICIENTS_TOO_LARGE;
      }
    }
    if (sum != 0) return BalanceRefusalReason::NO_POSITIVE_SOLUTION;
  }
  return BalanceRefusalReason::NONE;
}

// ---- Elimination ---------------------------------------------------------------------------

/// Divides a row by the greatest common divisor of its entries.
void reduce_row(int64_t* row, size_t columns) {
  int64_t divisor = 0;
  for (size_t s = 0; s < columns; ++s) divisor = std::gcd(divisor, row[s]);
  if (divisor <= 1) return;
  for (size_t s = 0; s < columns; ++s) row[s] /= divisor;
}

/// Clears column `c` of row `target` with the pivot row: target × p/g −
/// pivot × t/g, where p and t are their entries in that column and g their
/// greatest common divisor. False on overflow.
bool clear_entry(int64_t* target, const int64_t* pivot, size_t c, size_t columns) {
  const int64_t g = std::gcd(pivot[c], target[c]);
  const int64_t pivot_factor = pivot[c] / g;
  const int64_t target_factor = target[c] / g;
  for (size_t s = 0; s < columns; ++s) {
    int64_t kept = 0;
    int64_t taken = 0;
    if (!checked_multiply(target[s], pivot_factor, kept) ||
        !checked_multiply(pivot[s], target_factor, taken) ||
        !checked_subtract(kept, taken, target[s])) {
      return false;
    }
  }
  reduce_row(target, columns);
  return true;
}

struct Echelon {
  size_t rank;
  size_t pivot_column[MAX_ROWS];  // of rows 0 to rank - 1
};

/// The row from `first` on with the smallest entry in column c other than 0,
/// which keeps the numbers small; `rows` when there is none.
size_t choose_pivot(const Matrix& matrix, size_t first, size_t c) {
  size_t best = matrix.rows;
  for (size_t r = first; r < matrix.rows; ++r) {
    if (matrix.cell[r][c] == 0) continue;
    if (best == matrix.rows || magnitude(matrix.cell[r][c]) < magnitude(matrix.cell[best][c])) {
      best = r;
    }
  }
  return best;
}

/// Brings the matrix to reduced row echelon form in integers: each pivot
/// positive, the only entry other than 0 in its column, each row without a
/// common divisor. False on overflow.
bool eliminate(Matrix& matrix, Echelon& echelon) {
  echelon.rank = 0;
  for (size_t c = 0; c < matrix.columns && echelon.rank < matrix.rows; ++c) {
    const size_t chosen = choose_pivot(matrix, echelon.rank, c);
    if (chosen == matrix.rows) continue;
    int64_t* pivot = matrix.cell[echelon.rank];
    for (size_t s = 0; s < matrix.columns; ++s) std::swap(pivot[s], matrix.cell[chosen][s]);
    reduce_row(pivot, matrix.columns);
    if (pivot[c] < 0) {
      for (size_t s = 0; s < matrix.columns; ++s) pivot[s] = -pivot[s];
    }
    for (size_t r = 0; r < matrix.rows; ++r) {
      if (r == echelon.rank || matrix.cell[r][c] == 0) continue;
      if (!clear_entry(matrix.cell[r], pivot, c, matrix.columns)) return false;
    }
    echelon.pivot_column[echelon.rank++] = c;
  }
  return true;
}

/// The one vector of a null space of dimension 1, whose free column is
/// `free`: x[free] the least common multiple of what each pivot row needs to
/// make its pivot's entry whole, then all divided by their greatest common
/// divisor. False on overflow.
bool null_vector(const Matrix& matrix, const Echelon& echelon, size_t free, int64_t* x) {
  int64_t scale = 1;
  for (size_t r = 0; r < echelon.rank; ++r) {
    const int64_t pivot = matrix.cell[r][echelon.pivot_column[r]];
    const int64_t needed = pivot / std::gcd(pivot, matrix.cell[r][free]);
    if (!checked_multiply(scale / std::gcd(scale, needed), needed, scale)) return false;
  }
  for (size_t s = 0; s < matrix.columns; ++s) x[s] = 0;
  x[free] = scale;
  for (size_t r = 0; r < echelon.rank; ++r) {
    const int64_t pivot = matrix.cell[r][echelon.pivot_column[r]];
    const int64_t entry = matrix.cell[r][free];
    const int64_t g = std::gcd(pivot, entry);
    if (!checked_multiply(-(entry / g), scale / (pivot / g), x[echelon.pivot_column[r]])) {
      return false;
    }
  }
  int64_t divisor = 0;
  for (size_t s = 0; s < matrix.columns; ++s) divisor = std::gcd(divisor, x[s]);
  for (size_t s = 0; s < matrix.columns; ++s) x[s] /= divisor;
  return true;
}

/// The answer from the one vector of the null space, or why it is none.
BalanceResult answer_from(const int64_t* x, size_t columns) {
  bool positive = false;
  bool negative = false;
  uint32_t zeros = 0;
  for (size_t s = 0; s < columns; ++s) {
    positive = positive || x[s] > 0;
    negative = negative || x[s] < 0;
    if (x[s] == 0) zeros |= uint32_t{1} << s;
  }
  if (positive && negative) return refusal(BalanceRefusalReason::NO_POSITIVE_SOLUTION);
  if (zeros != 0) {
    BalanceResult result = refusal(BalanceRefusalReason::ONLY_BY_LEAVING_OUT);
    result.left_out = zeros;
    result.species = static_cast<size_t>(std::countr_zero(zeros));
    return result;
  }
  BalanceResult result = refusal(BalanceRefusalReason::NONE);
  result.species_count = columns;
  for (size_t s = 0; s < columns; ++s) result.coefficients[s] = negative ? -x[s] : x[s];
  return result;
}

/// The null space of the matrix (which it changes) and what it says.
BalanceResult solve(Matrix& matrix) {
  Echelon echelon = {};
  if (!eliminate(matrix, echelon)) return refusal(BalanceRefusalReason::COEFFICIENTS_TOO_LARGE);
  const size_t dimension = matrix.columns - echelon.rank;
  if (dimension == 0) return refusal(BalanceRefusalReason::NO_POSITIVE_SOLUTION);
  if (dimension > 1) return refusal(BalanceRefusalReason::SEVERAL_REACTIONS);
  size_t free = 0;
  for (size_t r = 0; r < echelon.rank && echelon.pivot_column[r] == free; ++r) ++free;
  int64_t x[BALANCE_MAX_SPECIES];
  if (!null_vector(matrix, echelon, free, x)) {
    return refusal(BalanceRefusalReason::COEFFICIENTS_TOO_LARGE);
  }
  return answer_from(x, matrix.columns);
}

/// The answer substituted back: every coefficient at least 1, no common
/// divisor unless they are the typed ones, every row at 0.
BalanceRefusalReason check_answer(const Matrix& matrix, const BalanceResult& result) {
  if (result.species_count != matrix.columns) return BalanceRefusalReason::CHECK_FAILED;
  int64_t divisor = 0;
  for (size_t s = 0; s < matrix.columns; ++s) {
    if (result.coefficients[s] < 1) return BalanceRefusalReason::CHECK_FAILED;
    divisor = std::gcd(divisor, result.coefficients[s]);
  }
  if (divisor != 1 && !result.balanced_as_written) return BalanceRefusalReason::CHECK_FAILED;
  const BalanceRefusalReason substituted = substitute(matrix, result.coefficients);
  return substituted == BalanceRefusalReason::NO_POSITIVE_SOLUTION
             ? BalanceRefusalReason::CHECK_FAILED
             : substituted;
}

/// The typed coefficients, 1 where none was typed, as the answer when they
/// balance. NO_POSITIVE_SOLUTION when they do not.
BalanceResult try_typed(const BalanceInput& input, const Matrix& matrix) {
  BalanceResult result = refusal(BalanceRefusalReason::NONE);
  result.species_count = matrix.columns;
  for (size_t s = 0; s < matrix.columns; ++s) {
    const int64_t typed = input.species[s].typed_coefficient;
    result.coefficients[s] = typed == 0 ? 1 : typed;
  }
  result.reason = substitute(matrix, result.coefficients);
  result.balanced_as_written = result.reason == BalanceRefusalReason::NONE;
  return result;
}

bool any_typed(const BalanceInput& input) {
  for (size_t s = 0; s < input.species_count; ++s) {
    if (input.species[s].typed_coefficient != 0) return true;
  }
  return false;
}

/// Everything up to the answer, which the caller checks.
BalanceResult find_answer(const BalanceInput& input, Matrix& matrix) {
  BalanceResult result = check_input(input);
  if (result.reason != BalanceRefusalReason::NONE) return result;
  result = fill_matrix(input, matrix);
  if (result.reason != BalanceRefusalReason::NONE) return result;
  result = find_same_species(input, matrix);
  if (result.reason != BalanceRefusalReason::NONE) return result;
  bool typed_did_not_balance = false;
  if (any_typed(input)) {
    result = try_typed(input, matrix);
    if (result.reason != BalanceRefusalReason::NO_POSITIVE_SOLUTION) return result;
    typed_did_not_balance = true;
  }
  result = find_element_on_one_side(matrix);
  if (result.reason == BalanceRefusalReason::NONE) {
    Matrix work = matrix;
    result = solve(work);
  }
  result.typed_did_not_balance = typed_did_not_balance;
  return result;
}

}  // namespace

BalanceResult balance_equation(const BalanceInput& input) {
  Matrix matrix;
  BalanceResult result = find_answer(input, matrix);
  if (result.reason != BalanceRefusalReason::NONE) return result;
  result.reason = check_answer(matrix, result);
  return result;
}

BalanceRefusalReason add_element_atoms(BalanceSpecies& species, int32_t element, int64_t atoms) {
  if (atoms < 0) return BalanceRefusalReason::INVALID_INPUT;
  for (size_t e = 0; e < species.element_count; ++e) {
    if (species.elements[e].element != element) continue;
    int64_t sum = 0;
    if (!checked_add(species.elements[e].atoms, atoms, sum)) {
      return BalanceRefusalReason::COEFFICIENTS_TOO_LARGE;
    }
    species.elements[e].atoms = sum;
    return BalanceRefusalReason::NONE;
  }
  if (species.element_count >= BALANCE_MAX_ELEMENTS) return BalanceRefusalReason::TOO_MANY_ELEMENTS;
  species.elements[species.element_count++] = {element, atoms};
  return BalanceRefusalReason::NONE;
}
