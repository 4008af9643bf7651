// The console layer over a device: words over line reads, keys, items under
// the format state, the shell commands turned into device calls, and the
// error screen. MemoryDevice is the plain stream over memory; RecordingDevice
// (below) shows the calls themselves.

#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/memory_device.h"

namespace {

std::string next_word(Console& console) {
  char buffer[32] = "untouched";
  const WordRead result = read_word(console, buffer, sizeof buffer);
  if (result == WordRead::ENDED) return "<ended:" + std::string(buffer) + ">";
  if (result == WordRead::TOO_LONG) return "<too long:" + std::string(buffer) + ">";
  return buffer;
}

// Every case is run with the device handing out one byte per read too, so
// that nothing depends on how the input arrives.
std::vector<size_t> chunk_sizes() { return {4096, 1}; }

TEST(WordRead, TwoWordsOnOneLineAndBlankLinesSkipped) {
  for (size_t chunk : chunk_sizes()) {
    SCOPED_TRACE(chunk);
    MemoryDevice device("  H2O   NaCl\n\n   \t\nCO2\n");
    device.set_chunk(chunk);
    Console console(device);
    EXPECT_EQ(next_word(console), "H2O");
    EXPECT_EQ(next_word(console), "NaCl");
    EXPECT_EQ(next_word(console), "CO2");
    EXPECT_EQ(next_word(console), "<ended:untouched>");
  }
}

TEST(WordRead, LastLineWithoutLineEndStillGivesItsWord) {
  MemoryDevice device("H2O");
  Console console(device);
  EXPECT_EQ(next_word(console), "H2O");
  EXPECT_EQ(next_word(console), "<ended:untouched>");
}

TEST(WordRead, EndOfInputIsStickyAndStoresNothing) {
  MemoryDevice device("");
  Console console(device);
  EXPECT_EQ(next_word(console), "<ended:untouched>");
  EXPECT_EQ(next_word(console), "<ended:untouched>");
  EXPECT_EQ(read_key(console), 'E');
}

TEST(WordRead, KeyReadsDoNotSeeTheRestOfTheLine) {
  for (size_t chunk : chunk_sizes()) {
    SCOPED_TRACE(chunk);
    MemoryDevice device("H2O NaCl\nxy");
    device.set_chunk(chunk);
    Console console(device);
    EXPECT_EQ(next_word(console), "H2O");
    EXPECT_EQ(read_key(console), 'x');
    EXPECT_EQ(next_word(console), "NaCl") << "the rest of the line stays for word reads";
    EXPECT_EQ(read_key(console), 'y');
    EXPECT_EQ(read_key(console), 'E');
  }
}

TEST(WordRead, KeyReadTakesTheBytesAfterTheLastLine) {
  MemoryDevice device("m\nH2O\nq");
  Console console(device);
  EXPECT_EQ(read_key(console), 'm');
  EXPECT_EQ(read_key(console), '\n');
  EXPECT_EQ(next_word(console), "H2O");
  EXPECT_EQ(read_key(console), 'q');
}

TEST(WordRead, WordLongerThanTheBufferIsConsumedWholeAndRefused) {
  MemoryDevice device(std::string(40, 'A') + " H2O\n");
  Console console(device);
  EXPECT_EQ(next_word(console), "<too long:>");
  EXPECT_EQ(next_word(console), "H2O");
}

TEST(WordRead, WordThatExactlyFillsTheBuffer) {
  MemoryDevice device(std::string(31, 'B') + "\n");
  Console console(device);
  EXPECT_EQ(next_word(console), std::string(31, 'B'));
}

// A word longer than its buffer is taken as it streams in: refused whole,
// however long, and the rest of its line stays for the next word read.
TEST(WordRead, AHugeWordIsRefusedAndTheRestOfItsLineStays) {
  MemoryDevice device(std::string(size_t{3} << 20, 'A') + " H2O\nCO2\n");
  Console console(device);
  EXPECT_EQ(next_word(console), "<too long:>");
  EXPECT_EQ(next_word(console), "H2O");
  EXPECT_EQ(next_word(console), "CO2");
}

// Of a line's rest after its first word, LINE_REST_BYTES are kept for the
// later word reads and the remainder of the line is read and dropped. A word
// that the bound cuts was longer than anything kept: too long. One that ends
// right at the bound is whole.
TEST(WordRead, TheRestOfALineIsKeptUpToItsBound) {
  constexpr size_t KEPT = LINE_REST_BYTES;
  const struct {
    const char* what;
    std::string rest;  // after "first"; the bound falls inside it
    const char* last;  // the word read at the bound
  } cases[] = {
      {"a word cut by the bound", " " + std::string(KEPT - 10, 'B') + " CCCCCCCCCCCC dropped\n",
       "<too long:>"},
      {"a word that ends at the bound", " " + std::string(KEPT - 6, 'B') + " Word dropped\n",
       "Word"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t chunk : chunk_sizes()) {
      SCOPED_TRACE(chunk);
      MemoryDevice device("first" + c.rest + "next\n");
      device.set_chunk(chunk);
      Console console(device);
      EXPECT_EQ(next_word(console), "first");
      EXPECT_EQ(next_word(console), "<too long:>") << "the B's";
      EXPECT_EQ(next_word(console), c.last);
      EXPECT_LE(console.line.size(), KEPT);
      EXPECT_EQ(next_word(console), "next") << "the rest of the long line is gone";
    }
  }
}

TEST(KeyRead, ExtendedKeyArrivesAsZeroThenItsCode) {
  for (size_t chunk : chunk_sizes()) {
    SCOPED_TRACE(chunk);
    MemoryDevice device("\x1b[Ca\x1b");
    device.set_chunk(chunk);
    Console console(device);
    EXPECT_EQ(read_key(console), 0);
    EXPECT_EQ(read_key(console), 77);
    EXPECT_EQ(read_key(console), 'a');
    EXPECT_EQ(read_key(console), 27) << "an Escape at the end of the input";
    EXPECT_EQ(read_key(console), 'E');
    EXPECT_EQ(read_key(console), 'E');
  }
}

TEST(KeyRead, UnknownSequenceIsSkippedWhole) {
  MemoryDevice device("\x1b[99~z");
  Console console(device);
  EXPECT_EQ(read_key(console), 'z');
}

TEST(ConsoleOutput, ItemsFollowTheFormatStateThroughAPipe) {
  MemoryDevice device;
  {
    Console console(device);
    clear_screen(console);
    run_command(console, "color e2");
    run_command(console, "cls");
    set_width(console.format, 4);
    write_int(console, 12);
    write_int(console, 3);
    set_adjustment(console.format, Adjustment::LEFT);
    set_width(console.format, 5);
    write_text(console, "Na");
    write_char(console, '|');
    write_float(console, 18.015f);
  }
  EXPECT_EQ(device.output(), "  123Na   |18.015") << "no control output through a pipe";
}

TEST(InputError, ShowsTheMessageAndLowerCasesTheKey) {
  const struct {
    const char* input;
    char expected;
  } cases[] = {{"E", 'e'}, {"e", 'e'}, {"X", 'x'}, {"5", '5'}, {"", 'e'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    MemoryDevice device(c.input);
    char key;
    {
      Console console(device);
      console.format.precision = 8;
      key = show_input_error(console);
      EXPECT_EQ(console.format.precision, 8);
    }
    EXPECT_EQ(key, c.expected);
    EXPECT_EQ(device.output(),
              "Wrong method of entering or wrong element.\nPress 'E' to exit or any other key to "
              "continue ");
  }
}

// ---- The calls the console makes ------------------------------------------------

// Records, in one list, every call the console makes of its device. Keys come
// from a list given up front (the end after it); lines from a text, handed
// out in pieces of at most `piece` bytes as a device may.
class RecordingDevice : public ConsoleDevice {
 public:
  explicit RecordingDevice(std::vector<KeyPress> keys, std::string lines = {}, size_t piece = 64)
      : keys_(std::move(keys)), lines_(std::move(lines)), piece_(piece) {}

  void clear() override { log.push_back("clear"); }
  void clear_in_current_colours() override { log.push_back("cls"); }
  void set_colours(int background, int foreground) override {
    log.push_back("colours " + std::to_string(background) + " " + std::to_string(foreground));
  }
  KeyPress read_key() override {
    log.push_back("key");
    if (next_key_ == keys_.size()) return {KeyPress::Kind::ENDED, 0};
    return keys_[next_key_++];
  }
  size_t read_line(char* buffer, size_t capacity) override {
    log.push_back("line");
    size_t count = std::min({capacity, piece_, lines_.size() - line_pos_});
    const size_t end = lines_.find('\n', line_pos_);
    if (end != std::string::npos) count = std::min(count, end + 1 - line_pos_);
    lines_.copy(buffer, count, line_pos_);
    line_pos_ += count;
    return count;
  }
  void write(std::string_view bytes) override { log.push_back("text:" + std::string(bytes)); }

  std::vector<std::string> log;

 private:
  std::vector<KeyPress> keys_;
  size_t next_key_ = 0;
  std::string lines_;
  size_t line_pos_ = 0;
  size_t piece_;
};

KeyPress character(char c) { return {KeyPress::Kind::CHARACTER, static_cast<uint8_t>(c)}; }
KeyPress extended(uint8_t code) { return {KeyPress::Kind::EXTENDED, code}; }

// Each item, command and read reaches the device as one call, in order; the
// two shell commands become the device's own operations, and anything else
// is ignored.
TEST(ConsoleCalls, ItemsAndCommandsReachTheDeviceInOrder) {
  RecordingDevice device({character('m')});
  Console console(device);
  write_text(console, "before");
  clear_screen(console);
  run_command(console, "color 9f");
  set_width(console.format, 4);
  write_int(console, 12);
  write_text(console, "prompt ");
  EXPECT_EQ(read_key(console), 'm');
  run_command(console, "cls");
  run_command(console, "color CD");  // upper-case hex digits
  for (const char* ignored : {"colour 12", "color 9g", "color 9", "color 9ff", "cls ", "dir"}) {
    run_command(console, ignored);
  }
  write_char(console, '!');
  const std::vector<std::string> expected = {
      "text:before", "clear", "colours 9 15", "text:  12", "text:prompt ", "key", "cls",
      "colours 12 13", "text:!"};
  EXPECT_EQ(device.log, expected);
}

TEST(ConsoleCalls, ExtendedKeyIsZeroThenItsCodeAndTheEndIsEForEver) {
  RecordingDevice device({extended(77), character(3), extended(72)});
  Console console(device);
  EXPECT_EQ(read_key(console), 0);
  EXPECT_EQ(read_key(console), 77);
  EXPECT_EQ(read_key(console), 3);
  EXPECT_EQ(read_key(console), 0);
  EXPECT_EQ(read_key(console), 72);
  EXPECT_EQ(read_key(console), 'E');
  EXPECT_EQ(read_key(console), 'E');
  const std::vector<std::string> expected = {"key", "key", "key", "key", "key"};
  EXPECT_EQ(device.log, expected) << "the second code comes without a device read";
}

// A word read takes a whole line from the device, in as many pieces as the
// device hands out; the rest of the line is the console's, so a key read goes
// to the device for the bytes after it, and the next word needs no device read.
TEST(ConsoleCalls, WordsComeFromWholeLines) {
  for (size_t piece : {64, 3, 1}) {
    SCOPED_TRACE(piece);
    RecordingDevice device({character('x')}, "  H2O NaCl\r\n\nCO2", piece);
    Console console(device);
    char word[20];
    ASSERT_EQ(read_word(console, word, sizeof word), WordRead::STORED);
    EXPECT_STREQ(word, "H2O");
    const size_t line_reads = device.log.size();
    EXPECT_EQ(line_reads, (std::string("  H2O NaCl\r\n").size() + piece - 1) / piece);
    EXPECT_EQ(read_key(console), 'x');
    ASSERT_EQ(read_word(console, word, sizeof word), WordRead::STORED);
    EXPECT_STREQ(word, "NaCl");
    EXPECT_EQ(device.log.size(), line_reads + 1) << "only the key read went to the device";
    ASSERT_EQ(read_word(console, word, sizeof word), WordRead::STORED);
    EXPECT_STREQ(word, "CO2") << "blank line skipped, last line without a line end";
    EXPECT_EQ(read_word(console, word, sizeof word), WordRead::ENDED);
    const size_t after_end = device.log.size();
    EXPECT_EQ(read_word(console, word, sizeof word), WordRead::ENDED);
    EXPECT_EQ(device.log.size(), after_end + 1) << "whether the end lasts is the device's to say";
    EXPECT_STREQ(word, "CO2");
  }
}

// A device may end one line read alone (a terminal's Ctrl+D on an empty
// line): that word read stores nothing, the next one waits for a line again,
// and key reads go on as before.
TEST(ConsoleCalls, AnEndOfOneReadIsNotSticky) {
  class OneEnd final : public ConsoleDevice {
   public:
    void clear() override {}
    void clear_in_current_colours() override {}
    void set_colours(int, int) override {}
    KeyPress read_key() override { return character('k'); }
    size_t read_line(char* buffer, size_t capacity) override {
      if (!ended_once_) {
        ended_once_ = true;
        return 0;
      }
      const std::string line = "H2O\n";
      const size_t count = std::min(capacity, line.size());
      line.copy(buffer, count);
      return count;
    }
    void write(std::string_view) override {}

   private:
    bool ended_once_ = false;
  } device;
  Console console(device);
  char word[20] = "before";
  EXPECT_EQ(read_word(console, word, sizeof word), WordRead::ENDED);
  EXPECT_STREQ(word, "before");
  EXPECT_EQ(read_key(console), 'k');
  EXPECT_EQ(read_word(console, word, sizeof word), WordRead::STORED);
  EXPECT_STREQ(word, "H2O");
}

}  // namespace
