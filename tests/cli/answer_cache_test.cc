// The answers kept for requests met again: a request finds its own answer or
// refusal, never another's, whatever byte tells two requests apart; what is
// kept last is found; what is too long to keep is not kept.

#include "cli/answer_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(AnswerCache, ARequestFindsItsOwnAnswerOnly) {
  auto cache = std::make_unique<AnswerCache>();
  AnswerCache::Entry entry;
  EXPECT_FALSE(cache->find("H2O", entry));
  // Requests of every length that can be kept, each differing from the next
  // in one byte, at every place: none may find another's answer.
  std::vector<std::string> requests = {""};
  for (size_t length = 1; length <= AnswerCache::REQUEST_MAX_BYTES; ++length) {
    const std::string base(length, 'a');
    for (size_t at = 0; at < length; ++at) {
      std::string request = base;
      request[at] = 'b';
      requests.push_back(request);
    }
    requests.push_back(base);
  }
  for (const std::string& request : requests) {
    cache->keep(request, "answer to " + request);
    ASSERT_TRUE(cache->find(request, entry)) << "the last one kept: " << request;
    EXPECT_FALSE(entry.refused);
    EXPECT_EQ(entry.answer, "answer to " + request);
  }
  size_t found = 0;
  for (const std::string& request : requests) {
    if (!cache->find(request, entry)) continue;
    ++found;
    EXPECT_EQ(entry.answer, "answer to " + request);
  }
  EXPECT_GT(found, requests.size() / 2) << "most of " << requests.size() << " are still kept";
}

// A request read a word at a time, the bytes past its end read and masked
// away, finds what was kept for the same bytes read one by one, whatever
// follows them.
TEST(AnswerCache, APaddedRequestFindsTheSameAnswer) {
  auto cache = std::make_unique<AnswerCache>();
  AnswerCache::Entry entry;
  for (size_t length = 0; length <= AnswerCache::REQUEST_MAX_BYTES; ++length) {
    SCOPED_TRACE(length);
    std::string request;
    for (size_t i = 0; i < length; ++i) request += static_cast<char>('A' + i % 26);
    cache->keep(request, "answer " + std::to_string(length));
    for (const char after : {'\0', 'x', '\xFF'}) {
      const std::string padded = request + std::string(8, after);
      ASSERT_TRUE(cache->find<true>(std::string_view(padded.data(), length), entry));
      EXPECT_EQ(entry.answer, "answer " + std::to_string(length));
      const std::string other = request.substr(0, length > 0 ? length - 1 : 0) + "!" + padded;
      if (length > 0) {
        EXPECT_FALSE(cache->find<true>(std::string_view(other.data(), length), entry));
      }
    }
  }
}

TEST(AnswerCache, RefusalsAndWhatIsTooLongToKeep) {
  auto cache = std::make_unique<AnswerCache>();
  AnswerCache::Entry entry;
  cache->keep_refusal("Xx", {"no element with the symbol Xx", 1});
  ASSERT_TRUE(cache->find("Xx", entry));
  EXPECT_TRUE(entry.refused);
  ASSERT_NE(entry.refusal, nullptr);
  EXPECT_EQ(entry.refusal->reason, "no element with the symbol Xx");
  EXPECT_EQ(entry.refusal->position, 1);
  // The same request answered since: the answer replaces the refusal.
  cache->keep("Xx", "Xx\t1.000\n");
  ASSERT_TRUE(cache->find("Xx", entry));
  EXPECT_FALSE(entry.refused);
  EXPECT_EQ(entry.answer, "Xx\t1.000\n");

  const std::string long_request(AnswerCache::REQUEST_MAX_BYTES + 1, 'C');
  cache->keep(long_request, "answer");
  EXPECT_FALSE(cache->find(long_request, entry));
  const std::string long_answer(AnswerCache::ANSWER_MAX_BYTES + 1, 'x');
  cache->keep("H2O", long_answer);
  EXPECT_FALSE(cache->find("H2O", entry));
  const std::string longest_answer(AnswerCache::ANSWER_MAX_BYTES, 'x');
  cache->keep("H2O", longest_answer);
  ASSERT_TRUE(cache->find("H2O", entry));
  EXPECT_EQ(entry.answer, longest_answer);
}

}  // namespace
