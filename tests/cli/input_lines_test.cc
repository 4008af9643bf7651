// The lines of standard input as the commands read them: handed out one at a
// time whatever the blocks the bytes come in, a CR before the line end
// dropped, a line beyond the bound refused without being kept.

#include "cli/input_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/memory_bytes.h"

namespace {

/// Every line as "NUMBER:TEXT", or "NUMBER:too long".
std::vector<std::string> lines_of(const std::string& bytes, size_t piece) {
  MemoryBytes source(bytes, piece);
  InputLines lines(source);
  std::vector<std::string> read;
  InputLine line;
  while (lines.next(line)) {
    read.push_back(std::to_string(line.number) + ":" +
                   (line.too_long ? "too long" : std::string(line.text)));
    EXPECT_TRUE(!line.too_long || line.text.empty());
  }
  EXPECT_FALSE(lines.next(line)) << "the end stays the end";
  return read;
}

TEST(InputLines, OneLineAtATimeInAnyBlocks) {
  const std::string max(STDIN_LINE_MAX_BYTES, 'C');
  const struct {
    int line;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {__LINE__, "", {}},
      {__LINE__, "\n", {"1:"}},
      {__LINE__, "H2O\nNaCl\n", {"1:H2O", "2:NaCl"}},
      {__LINE__, "H2O\r\nNaCl", {"1:H2O", "2:NaCl"}},  // the last line needs no line end
      {__LINE__, "a\rb\r\r\n\r", {"1:a\rb\r", "2:"}},   // only the CR before the end goes
      {__LINE__, std::string("a\0b\n", 4), {std::string("1:a\0b", 5)}},
      {__LINE__, "\n\nx\n", {"1:", "2:", "3:x"}},
      // The bound: the line, then a CR before its end, fit; a byte more does not.
      {__LINE__, max + "\nx\n", {"1:" + max, "2:x"}},
      {__LINE__, max + "\r\nx", {"1:" + max, "2:x"}},
      {__LINE__, max + "C\nx\n", {"1:too long", "2:x"}},
      {__LINE__, max + "CC\r\n", {"1:too long"}},
      {__LINE__, "a\n" + max + max + max + "\nb\n", {"1:a", "2:too long", "3:b"}},
      {__LINE__, max + max, {"1:too long"}},
  };
  for (const auto& c : cases) {
    for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}, InputLines::BLOCK_BYTES}) {
      if (piece < 4 && c.bytes.size() > 1000) continue;  // slow, and nothing new
      SCOPED_TRACE(testing::Message() << "row at line " << c.line << ", pieces of " << piece);
      EXPECT_EQ(lines_of(c.bytes, piece), c.lines);
    }
  }
}

}  // namespace
