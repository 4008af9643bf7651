/*
 * Fills the cache that find reads: the constructor takes zeroed slots from calloc, so that each
 * slot starts empty, and slot_for claims the slot of the request's set not used last and writes
 * the request's words into it, after which keep writes the answer there, or keep_refusal puts the
 * refusal in a side array made on the first refusal.
 */
#include "cli/answer_cache.h"

#include <new>

static_assert(AnswerCache::REQUEST_MAX_BYTES <= UINT8_MAX, "a request's length fits its field");
static_assert(AnswerCache::ANSWER_MAX_BYTES <= UINT16_MAX, "an answer's length fits its field");

AnswerCache::AnswerCache()
    : slots_(static_cast<Slot*>(std::calloc(SLOTS, sizeof(Slot)))),
      last_used_(std::make_unique<uint8_t[]>(SETS)) {
  if (slots_ == nullptr) throw std::bad_alloc();
}

size_t AnswerCache::slot_for(std::string_view request) {
  if (request.size() > REQUEST_MAX_BYTES) return SLOTS;
  const size_t set = set_of<false>(request);
  // With last_used_[set] at 0, way is 1, so the slot at 2 * set + 1 is replaced.
  const uint8_t way = last_used_[set] ^ 1;  // the one not used last
  last_used_[set] = way;
  const size_t index = 2 * set + way;
  Slot& slot = slots_[index];
  slot.used = true;
  slot.request_length = static_cast<uint8_t>(request.size());
  for (size_t i = 0; i < word_count(request.size()); ++i)
    slot.request[i] = word_at<false>(request, i);
  return index;
}

void AnswerCache::keep(std::string_view request, std::string_view answer) {
  // Checked before slot_for, which marks the slot as holding the request: a slot marked but left
  // with its old answer would give that answer to this request.
  if (answer.size() > ANSWER_MAX_BYTES) return;
  const size_t index = slot_for(request);
  if (index == SLOTS) return;
  Slot& slot = slots_[index];
  slot.refused = false;
  slot.answer_length = static_cast<uint16_t>(answer.size());
  std::memcpy(slot.answer, answer.data(), answer.size());
}

void AnswerCache::keep_refusal(std::string_view request, const Refused& refused) {
  const size_t index = slot_for(request);
  if (index == SLOTS) return;
  slots_[index].refused = true;
  slots_[index].answer_length = 0;
  if (refusals_ == nullptr) refusals_ = std::make_unique<Refused[]>(SLOTS);
  refusals_[index] = refused;
}
