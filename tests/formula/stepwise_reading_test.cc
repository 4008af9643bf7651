// The reading rule as the step-by-step reference states it, on the buffer
// alone.

#include "formula/stepwise_reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The rule on the buffer alone: the rewriting it leaves for the expansion,
// and a refused text left as typed.
TEST(ReadingRule, RewritesTheBufferOrLeavesItAsTyped) {
  struct Case {
    std::string typed;
    std::string rewritten;  // the typed text when refused
    RefusalReason reason;
  };
  const Case cases[] = {
      {"C\u2086H\u2081\u2082O\u2086", "C6H12O6", RefusalReason::NONE},
      {"CuSO\u2084\u2022" "5H\u2082O", "CuSO4.5H2O", RefusalReason::NONE},
      {"CuSO4*5H2O", "CuSO4*5H2O", RefusalReason::NONE},
      {"K4{Fe[CN]6}", "K4(Fe[CN]6)", RefusalReason::NONE},
      // Left to the expansion, which refuses them.
      {"Ca(OH.H2O)2", "Ca(OH.H2O)2", RefusalReason::NONE},
      {"CuSO4.5", "CuSO4.5", RefusalReason::NONE},
      {"H\u2082O-", "H\u2082O-", RefusalReason::UNEXPECTED_CHARACTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    FormulaBuffer buffer;
    std::memset(buffer.text, 'X', sizeof buffer.text);
    std::memcpy(buffer.text, c.typed.c_str(), c.typed.size() + 1);
    EXPECT_EQ(normalise_formula(buffer).reason, c.reason);
    EXPECT_EQ(std::string(buffer.text), c.rewritten);
  }
}

}  // namespace
