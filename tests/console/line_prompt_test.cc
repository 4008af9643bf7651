// Lines typed after a prompt: the prompt written before each read, the line
// handed on without its line end, a last line without one, the end, and a
// line beyond the bound read to its end without being kept.

#include "console/line_prompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/memory_device.h"

namespace {

TEST(LinePrompt, PromptThenTheLineWithoutItsEnd) {
  const std::string long_line(PROMPT_LINE_MAX_BYTES + 1, 'C');
  auto device = std::make_unique<MemoryDevice>("H2O NaCl\n\n" + long_line + "\nlast");
  MemoryDevice* memory = device.get();
  memory->set_chunk(1000);
  LinePrompt prompt(std::move(device));
  std::string line = "before";
  EXPECT_EQ(prompt.read_line("mass> ", line), PromptRead::LINE);
  EXPECT_EQ(line, "H2O NaCl");
  EXPECT_EQ(prompt.read_line("mass> ", line), PromptRead::LINE);
  EXPECT_EQ(line, "");
  EXPECT_EQ(prompt.read_line("mass> ", line), PromptRead::TOO_LONG);
  EXPECT_EQ(line, "");
  EXPECT_EQ(prompt.read_line("mass> ", line), PromptRead::LINE);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(prompt.read_line("mass> ", line), PromptRead::ENDED);
  EXPECT_EQ(prompt.read_line("mass> ", line), PromptRead::ENDED);
  EXPECT_EQ(memory->output(), "mass> mass> mass> mass> mass> mass> ");
}

TEST(LinePrompt, ALineOfTheBoundIsKept) {
  const std::string max(PROMPT_LINE_MAX_BYTES, 'C');
  LinePrompt prompt(std::make_unique<MemoryDevice>(max + "\n"));
  std::string line;
  EXPECT_EQ(prompt.read_line("> ", line), PromptRead::LINE);
  EXPECT_EQ(line, max);
}

}  // namespace
