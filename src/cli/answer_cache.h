#pragma once
// The answers of the requests met last, kept for a request that comes again:
// a column of compounds piped in names the same formulas again and again,
// and an answer is a pure function of the request (cli/command.h), so the
// text made once is written again. Bounded: a fixed number of slots, each
// for a short request and an answer of bounded length; what does not fit is
// simply not kept.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/answers.h"

class AnswerCache {
 public:
  /// Sets of two slots: a request goes to the set its hash names, in the
  /// slot of the two that was not used last. (Two requests that meet in one
  /// set then take turns without pushing each other out.)
  static constexpr int SET_BITS = 9;
  static constexpr size_t SETS = size_t{1} << SET_BITS;
  static constexpr size_t SLOTS = 2 * SETS;
  /// The longest request and answer kept, in bytes.
  static constexpr size_t REQUEST_MAX_BYTES = 48;
  static constexpr size_t ANSWER_MAX_BYTES = 459;

  AnswerCache();

  /// What is kept for a request: its answer, or its refusal.
  struct Entry {
    bool refused = false;
    std::string_view answer;           // the answer's text, when not refused
    const Refused* refusal = nullptr;  // the refusal, when refused
  };

  /// Fills `entry` with what is kept for `request`, valid until the next
  /// keep; false when nothing is. PADDED: readable bytes follow the request
  /// up to a multiple of 8 from its start (a word of standard input,
  /// cli/padded_scan.h), and it is read a word at a time whatever its
  /// length. (Inline: the inner loop of a run that answers from the cache.)
  template <bool PADDED = false>
  bool find(std::string_view request, Entry& entry) {
    if (request.size() > REQUEST_MAX_BYTES) return false;
    const size_t set = set_of<PADDED>(request);
    for (size_t way = 0; way < 2; ++way) {
      const size_t index = 2 * set + way;
      const Slot& slot = slots_[index];
      if (holds<PADDED>(slot, request)) {
        last_used_[set] = static_cast<uint8_t>(way);
        entry = {slot.refused, std::string_view(slot.answer, slot.answer_length),
                 slot.refused ? &refusals_[index] : nullptr};
        return true;
      }
    }
    return false;
  }

  /// Keeps the answer to `request`, or its refusal, in place of what the
  /// slot held.
  void keep(std::string_view request, std::string_view answer);
  void keep_refusal(std::string_view request, const Refused& refused);

 private:
  static constexpr size_t REQUEST_WORDS = REQUEST_MAX_BYTES / 8;
  static_assert(REQUEST_MAX_BYTES % 8 == 0, "a request is kept in whole words");

  // A slot takes 512 bytes, so that finding one is a shift; its refusal, if
  // any, is kept apart. All zeros is an empty slot: the slots come from
  // calloc, whose pages the system hands out as they are first used, so
  // that a command of one operand does not pay for them all.
  struct Slot {
    uint64_t request[REQUEST_WORDS];  // its words, as word_at reads them
    uint16_t answer_length;
    uint8_t request_length;  // bytes
    bool used;
    bool refused;
    char answer[ANSWER_MAX_BYTES];
  };
  static_assert(sizeof(Slot) == 512, "a slot is found by a shift");

  // A request is read as 64-bit words, which are hashed and compared: word
  // i holds its bytes from 8 * i, up to 8 of them, the first the lowest, and
  // zeros above the last. With the length, the words tell every byte.
  static size_t word_count(size_t length) { return (length + 7) / 8; }

  static uint64_t load(const char* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    return word;
  }

  template <bool PADDED>
  static uint64_t word_at(std::string_view request, size_t i) {
    const char* p = request.data() + 8 * i;
    const size_t left = request.size() - 8 * i;  // at least 1
    if constexpr (PADDED) {
      // The bytes past the end are read and masked away, without a branch.
      const uint64_t kept = left >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * left)) - 1;
      return load(p) & kept;
    } else {
      if (left >= 8) return load(p);
      uint64_t word = 0;
      for (size_t b = 0; b < left; ++b) {
        word |= uint64_t{static_cast<unsigned char>(p[b])} << (8 * b);
      }
      return word;
    }
  }

  /// The set a request goes to (the empty one by its length alone): a sum
  /// of products, the words multiplied apart so that the products do not
  /// wait for each other, then mixed once so that its high bits, which name
  /// the set, depend on every byte (requests that differ in one byte spread
  /// as at random).
  template <bool PADDED>
  static size_t set_of(std::string_view request) {
    constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15u;
    constexpr uint64_t MIXER = 0xFF51AFD7ED558CCDu;
    uint64_t hash = request.size();
    const size_t count = word_count(request.size());
    for (size_t i = 0; i < count; ++i) {
      hash += (word_at<PADDED>(request, i) + i) * (MULTIPLIER + 2 * i);
    }
    hash ^= hash >> 33;
    return static_cast<size_t>((hash * MIXER) >> (64 - SET_BITS));
  }

  template <bool PADDED>
  static bool holds(const Slot& slot, std::string_view request) {
    if (!slot.used || slot.request_length != request.size()) return false;
    for (size_t i = 0; i < word_count(request.size()); ++i) {
      if (slot.request[i] != word_at<PADDED>(request, i)) return false;
    }
    return true;
  }

  /// The slot for a request not kept yet, marked as holding it; SLOTS when
  /// it is too long to keep.
  size_t slot_for(std::string_view request);

  struct Free {
    void operator()(void* memory) const { std::free(memory); }
  };
  std::unique_ptr<Slot[], Free> slots_;
  std::unique_ptr<Refused[]> refusals_;   // per slot holding a refusal; made for the first one
  std::unique_ptr<uint8_t[]> last_used_;  // per set: the slot found or filled last, 0 or 1
};
