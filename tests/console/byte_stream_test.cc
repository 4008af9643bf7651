// The buffering shared by the terminal, the stream and the memory devices:
// output held back until a block is full or the input is awaited, input read
// a block at a time and taken as keys or as lines.

#include "console/byte_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Raw ends that hand out scripted reads and log every call: "read" (with
// "/timed" when a timeout was given) and "write:<bytes>". A read beyond the
// script is the end of the input.
class ScriptedIo : public ByteIo {
 public:
  /// One entry per read: the bytes it delivers, or TIMEOUT.
  explicit ScriptedIo(std::vector<std::string> reads) : reads_(std::move(reads)) {}

  long read(char* buffer, size_t capacity, int timeout_ms) override {
    log.push_back(timeout_ms == NO_TIMEOUT ? "read" : "read/timed");
    if (next_ == reads_.size()) return 0;
    std::string& bytes = reads_[next_];
    if (bytes == TIMEOUT) {
      ++next_;
      return -1;
    }
    const size_t count = std::min(capacity, bytes.size());
    bytes.copy(buffer, count);
    bytes.erase(0, count);
    if (bytes.empty()) ++next_;
    return static_cast<long>(count);
  }
  bool write(std::string_view bytes) override {
    log.push_back("write:" + std::string(bytes));
    return writes_succeed;
  }

  static inline const std::string TIMEOUT = "<timeout>";
  std::vector<std::string> log;
  bool writes_succeed = true;  // false: every write fails, as into a pipe nobody reads

 private:
  std::vector<std::string> reads_;
  size_t next_ = 0;
};

std::string line_of(ByteStream& stream, size_t capacity = 64) {
  std::string buffer(capacity, '\0');
  buffer.resize(stream.read_line(buffer.data(), capacity));
  return buffer;
}

std::string key_of(KeyPress key) {
  switch (key.kind) {
    case KeyPress::Kind::CHARACTER:
      return "char " + std::to_string(key.code);
    case KeyPress::Kind::EXTENDED:
      return "extended " + std::to_string(key.code);
    case KeyPress::Kind::ENDED:
      return "ended";
  }
  return "?";
}

// Through a pipe the output costs one system call per block, not one per
// prompt: it waits until the input must be read, a block is full, or the end.
TEST(ByteStream, OutputIsDeliveredBeforeTheInputIsAwaitedAndNotBefore) {
  ScriptedIo io({"a\nb\n"});
  {
    ByteStream stream(io);
    stream.write("first ");
    stream.write("prompt");
    EXPECT_TRUE(io.log.empty()) << "held back";
    EXPECT_EQ(line_of(stream), "a\n");
    stream.write("second prompt");
    EXPECT_EQ(line_of(stream), "b\n") << "from the buffer: no wait, no write";
    const std::vector<std::string> before_end = {"write:first prompt", "read"};
    EXPECT_EQ(io.log, before_end);
    EXPECT_EQ(line_of(stream), "");
  }
  const std::vector<std::string> expected = {"write:first prompt", "read", "write:second prompt",
                                             "read"};
  EXPECT_EQ(io.log, expected) << "nothing left to deliver at the end: no empty write";
}

TEST(ByteStream, AFullBlockIsDeliveredAtOnceAndTheRestAtTheEnd) {
  ScriptedIo io({});
  const std::string block(ByteStream::OUTPUT_BLOCK_BYTES - 1, 'x');
  {
    ByteStream stream(io);
    stream.write(block);
    EXPECT_TRUE(io.log.empty());
    stream.write("yz");
    ASSERT_EQ(io.log.size(), 1u);
    EXPECT_EQ(io.log[0], "write:" + block + "yz");
    stream.write("tail");
  }
  ASSERT_EQ(io.log.size(), 2u);
  EXPECT_EQ(io.log[1], "write:tail");
}

// A line read stops after the line end, or when the buffer is full; what
// follows stays for the next read of either kind.
TEST(ByteStream, LinesStopAtTheLineEndOrTheCapacity) {
  ScriptedIo io({"H2O NaCl\nxy\n", "last"});
  ByteStream stream(io);
  EXPECT_EQ(line_of(stream, 4), "H2O ");
  EXPECT_EQ(line_of(stream, 4), "NaCl");
  EXPECT_EQ(line_of(stream, 4), "\n");
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "char 120");
  EXPECT_EQ(line_of(stream), "y\n");
  EXPECT_EQ(line_of(stream), "last") << "a last line without its line end";
  EXPECT_EQ(line_of(stream), "");
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "ended");
  const std::vector<std::string> expected = {"read", "read", "read"};
  EXPECT_EQ(io.log, expected) << "after the end, nothing more is asked of the input";
}

// An escape sequence split across reads is one key; on a terminal the rest
// may take only so long, after which the Escape stands alone and the bytes
// after it are keys of their own.
TEST(ByteStream, EscapeSequencesAcrossReadsAndTheTimeout) {
  {
    SCOPED_TRACE("the rest arrives");
    ScriptedIo io({"\x1b", "[", "Cq"});
    ByteStream stream(io);
    EXPECT_EQ(key_of(stream.read_key(50)), "extended 77");
    EXPECT_EQ(key_of(stream.read_key(50)), "char 113");
    const std::vector<std::string> expected = {"read", "read/timed", "read/timed"};
    EXPECT_EQ(io.log, expected);
  }
  {
    SCOPED_TRACE("the time runs out");
    ScriptedIo io({"\x1b", ScriptedIo::TIMEOUT, "[C"});
    ByteStream stream(io);
    EXPECT_EQ(key_of(stream.read_key(50)), "char 27");
    EXPECT_EQ(key_of(stream.read_key(50)), "char 91");
    EXPECT_EQ(key_of(stream.read_key(50)), "char 67");
  }
  {
    SCOPED_TRACE("a pipe waits as long as it takes");
    ScriptedIo io({"\x1b", "[C"});
    ByteStream stream(io);
    EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "extended 77");
    const std::vector<std::string> expected = {"read", "read"};
    EXPECT_EQ(io.log, expected);
  }
  {
    SCOPED_TRACE("the input ends inside a sequence");
    ScriptedIo io({"\x1bO"});
    ByteStream stream(io);
    EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "extended 24") << "Alt+O";
    EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "ended");
  }
}

// The input keeps one block at most: a sequence that never ends within it is
// decoded as it stands, so no input can make the buffer grow.
TEST(ByteStream, ASequenceLongerThanTheBufferIsDecodedAsItStands) {
  const std::string endless = "\x1b[" + std::string(ByteStream::INPUT_BLOCK_BYTES, '1');
  ScriptedIo io({endless});
  ByteStream stream(io);
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "char 27");
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "char 91");
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "char 49");
}

// A write that fails for good means nobody sees the screen: key reads give
// the end at once, keys already buffered included, line reads give the end,
// the input is never asked again, and later output is dropped unwritten.
TEST(ByteStream, AFailedWriteIsAConsoleGone) {
  ScriptedIo io({"mmmm\nH2O\n"});
  ByteStream stream(io);
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "char 109");
  EXPECT_FALSE(stream.console_gone());
  io.writes_succeed = false;
  stream.write("menu");
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "char 109") << "no write yet";
  stream.flush();
  EXPECT_TRUE(stream.console_gone());
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "ended") << "though keys are buffered";
  EXPECT_EQ(line_of(stream), "");
  stream.write(std::string(2 * ByteStream::OUTPUT_BLOCK_BYTES, 'x'));
  stream.flush();
  const std::vector<std::string> expected = {"read", "write:menu"};
  EXPECT_EQ(io.log, expected);
}

// Output that is not there at all (standard output closed at start) is a
// console gone from the start.
TEST(ByteStream, NoOutputIsAConsoleGoneFromTheStart) {
  struct NoOutput : ScriptedIo {
    NoOutput() : ScriptedIo({"m"}) {}
    bool output_open() const override { return false; }
  } io;
  ByteStream stream(io);
  EXPECT_TRUE(stream.console_gone());
  stream.write("banner");
  EXPECT_EQ(key_of(stream.read_key(ByteIo::NO_TIMEOUT)), "ended");
  EXPECT_TRUE(io.log.empty()) << "neither written nor read";
}

}  // namespace
