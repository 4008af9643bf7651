// The console layer over a device that is a console window of its own (as the
// Windows console is): clearing and the shell commands go to the device after
// the pending output, keys come as events, and no control bytes are written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"

namespace {

// Records, in one list, what reached the window and which operations ran.
class WindowDevice : public MemoryDevice {
 public:
  struct Key {
    int code;
    bool extended;
  };
  explicit WindowDevice(std::vector<Key> keys, std::string bytes = {})
      : MemoryDevice(std::move(bytes)), keys_(std::move(keys)) {}

  void write(std::string_view bytes) override { log.push_back("text:" + std::string(bytes)); }
  bool has_window_operations() const override { return true; }
  void clear_window() override { log.push_back("clear"); }
  void run_shell_command(std::string_view command) override {
    log.push_back("shell:" + std::string(command));
  }
  bool has_key_events() const override { return true; }
  bool read_key_event(int& code, bool& extended) override {
    log.push_back("key");
    if (next_ == keys_.size()) return false;
    code = keys_[next_].code;
    extended = keys_[next_].extended;
    ++next_;
    return true;
  }

  std::vector<std::string> log;

 private:
  std::vector<Key> keys_;
  size_t next_ = 0;
};

TEST(WindowConsole, OperationsGoToTheDeviceAfterThePendingText) {
  WindowDevice device({{'m', false}});
  {
    Console console(device);
    write_text(console, "before");
    clear_screen(console);
    run_command(console, "color 9f");
    write_text(console, "prompt ");
    EXPECT_EQ(read_key(console), 'm');
    run_command(console, "cls");
    write_text(console, "last");
  }
  const std::vector<std::string> expected = {"text:before",  "clear", "shell:color 9f",
                                             "text:prompt ", "key",   "shell:cls",
                                             "text:last"};
  EXPECT_EQ(device.log, expected);
}

TEST(WindowConsole, ExtendedKeyIsZeroThenItsCodeAndEndOfInputIsE) {
  WindowDevice device({{77, true}, {3, false}});
  Console console(device);
  EXPECT_EQ(read_key(console), 0);
  EXPECT_EQ(read_key(console), 77);
  EXPECT_EQ(read_key(console), 3);
  EXPECT_EQ(read_key(console), 'E');
  EXPECT_EQ(read_key(console), 'E');
}

TEST(WindowConsole, WordsStillComeAsLinesOfBytes) {
  WindowDevice device({{'x', false}}, "H2O NaCl\r\n");
  Console console(device);
  char word[20];
  ASSERT_EQ(read_word(console, word, sizeof word), WordRead::STORED);
  EXPECT_STREQ(word, "H2O");
  EXPECT_EQ(read_key(console), 'x');  // not the rest of the line
  ASSERT_EQ(read_word(console, word, sizeof word), WordRead::STORED);
  EXPECT_STREQ(word, "NaCl");
}

}  // namespace
