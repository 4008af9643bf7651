#pragma once
// Merging repeated elements: the composition list, one entry per symbol met
// in a formula, folded into one entry per element. Plain integers; it knows
// nothing of the element table or the console.

#include <cstdint>

constexpr int32_t COMPOSITION_CAPACITY = 100;
constexpr int32_t COMPOSITION_MARK = -6;  // an entry absorbed into an earlier one

/// Parallel arrays: entry i is (indices[i], counts[i]); positions 0 to last
/// are in use, -1 for an empty list. Reused without clearing.
struct CompositionList {
  int32_t indices[COMPOSITION_CAPACITY];
  int32_t counts[COMPOSITION_CAPACITY];
  int32_t last;
};

/// Folds the entries 0 to last so that each index has one entry, holding the
/// sum of its counts, in order of first appearance. Returns the new last.
/// A sum beyond the 32-bit signed range is held at INT32_MAX and, when
/// `overflowed` is given, sets *overflowed to true (it is never reset).
int32_t merge_repeated_elements(int32_t indices[], int32_t counts[], int32_t last,
                                bool* overflowed = nullptr);
