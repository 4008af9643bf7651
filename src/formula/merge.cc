#include "formula/merge.h"

namespace {

// A sum of two 32-bit counts, held within the 32-bit range; *overflowed
// tells that it had to be.
int32_t add_counts(int32_t a, int32_t b, bool& overflowed) {
  const int64_t sum = int64_t{a} + b;
  if (sum > INT32_MAX || sum < INT32_MIN) {
    overflowed = true;
    return sum > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<int32_t>(sum);
}

// Removes entry `position` from both arrays; the entries behind it move one
// place towards the front. Returns the new last position.
int32_t remove_entry(int32_t indices[], int32_t counts[], int32_t position, int32_t last) {
  for (int32_t k = position; k < last; ++k) {
    indices[k] = indices[k + 1];
    counts[k] = counts[k + 1];
  }
  return last - 1;
}

}  // namespace

int32_t merge_repeated_elements(int32_t indices[], int32_t counts[], int32_t last,
                                bool* overflowed) {
  bool any_overflow = false;
  // Merge pass: every later entry of an element is added into its first one
  // and marked. A marked entry's index is the mark too, so the test on the
  // later count keeps two marked entries from merging with each other.
  for (int32_t i = 0; i <= last; ++i) {
    for (int32_t j = i + 1; j <= last; ++j) {
      if (indices[j] != indices[i] || counts[j] == COMPOSITION_MARK) continue;
      counts[i] = add_counts(counts[i], counts[j], any_overflow);
      counts[j] = COMPOSITION_MARK;
      indices[j] = COMPOSITION_MARK;
    }
  }

  // Compaction pass: after a removal the same position holds the entry that
  // followed, so it is tested again and a run of marks goes whole.
  int32_t position = 0;
  while (position <= last) {
    if (counts[position] == COMPOSITION_MARK) {
      last = remove_entry(indices, counts, position, last);
    } else {
      ++position;
    }
  }
  if (any_overflow && overflowed != nullptr) *overflowed = true;
  return last;
}
