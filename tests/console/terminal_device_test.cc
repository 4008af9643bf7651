// The POSIX terminal device over pipes: the control sequences it writes for
// clearing and colours, the repaint of the window for a colour change, no
// colour sequences when colours are not wanted, and no sequences at all for
// an output that does not take them. (Key mode and the
// terminal's settings are tested in a pseudo-terminal, end to end.)

#include "console/terminal_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/terminal_window.h"

namespace {

// Runs `session` on a console over a terminal device whose input is an empty
// pipe and whose output is a temporary file (which, unlike a pipe, takes any
// amount without a reader), and returns every byte written, from the
// device's start to its end.
std::string terminal_output(bool sequences, const std::function<void(Console&)>& session,
                            bool colours = true) {
  int input[2];
  if (pipe(input) != 0) return "<no pipe>";
  close(input[1]);
  std::FILE* output = std::tmpfile();
  if (output == nullptr) return "<no file>";
  {
    std::unique_ptr<Window> window;
    if (!sequences) {
      window = std::make_unique<TextWindow>();
    } else if (colours) {
      window = std::make_unique<ColourWindow>(fileno(output));
    } else {
      window = std::make_unique<SequenceWindow>();
    }
    TerminalDevice device(input[0], fileno(output), std::move(window),
                          std::make_unique<PipedKeys>());
    Console console(device);
    session(console);
  }
  close(input[0]);
  std::string written;
  std::rewind(output);
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, output)) > 0;) {
    written.append(buffer, got);
  }
  std::fclose(output);
  return written;
}

TEST(TerminalDevice, ColourRecoloursTheWholeWindow) {
  const std::string written = terminal_output(true, [](Console& console) {
    clear_screen(console);
    write_text(console, "menu");
    run_command(console, "color 9f");
    run_command(console, "cls");
    run_command(console, "color 8e");
    run_command(console, "colour 12");  // not one of our commands: ignored
  });
  EXPECT_EQ(written,
            "\x1b[0m\x1b[2J\x1b[H"           // clear: default colours
            "menu"                           //
            "\x1b[104;97m\x1b[2J\x1b[Hmenu"  // 9f: light blue, bright white; text repainted
            "\x1b[2J\x1b[H"                  // cls keeps the colours
            "\x1b[100;93m\x1b[2J\x1b[H"      // 8e: grey, light yellow; nothing to repaint
            "\x1b[0m\n");                    // colours reset at the end
}

TEST(TerminalDevice, PaletteMapsToTerminalColours) {
  struct Case {
    const char* command;
    const char* sequence;
  } cases[] = {
      {"color b4", "\x1b[106;31m"}, {"color e2", "\x1b[103;32m"}, {"color 3f", "\x1b[46;97m"},
      {"color f2", "\x1b[107;32m"}, {"color f1", "\x1b[107;34m"}, {"color a4", "\x1b[102;31m"},
      {"color 05", "\x1b[40;35m"},  {"color 76", "\x1b[47;33m"},  {"color CD", "\x1b[101;95m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string written =
        terminal_output(true, [&](Console& console) { run_command(console, c.command); });
    EXPECT_EQ(written, std::string(c.sequence) + "\x1b[2J\x1b[H\x1b[0m\n");
  }
}

// The copy of the window lasts from one blanking to the next: a colour
// change repaints what came after the last clear or "cls", and all of it.
TEST(TerminalDevice, RepaintShowsEverythingSinceTheLastBlanking) {
  const std::string written = terminal_output(true, [](Console& console) {
    write_text(console, "old");
    run_command(console, "cls");
    write_text(console, "a\n");
    write_int(console, 42);
    run_command(console, "color 1f");
    write_text(console, "b");
    run_command(console, "color 2e");
  });
  EXPECT_EQ(written,
            "old\x1b[2J\x1b[H"
            "a\n42\x1b[44;97m\x1b[2J\x1b[Ha\n42"
            "b\x1b[42;93m\x1b[2J\x1b[Ha\n42b"
            "\x1b[0m\n");
}

// Colours not wanted (NO_COLOR): the colour commands write nothing and
// repaint nothing, and nothing resets the terminal's own attributes; both
// ways of clearing still erase the window.
TEST(TerminalDevice, NoColourSequencesWithoutColours) {
  const std::string written = terminal_output(
      true,
      [](Console& console) {
        clear_screen(console);
        write_text(console, "menu");
        run_command(console, "color 9f");
        write_text(console, "\n");
        run_command(console, "cls");
        run_command(console, "color 8e");
        write_text(console, "error");
      },
      false);
  EXPECT_EQ(written,
            "\x1b[2J\x1b[H"  // clear
            "menu\n"
            "\x1b[2J\x1b[H"  // cls
            "error"
            "\n");  // the shell's prompt on a line of its own
}

// The copy kept for a repaint is bounded: after much more than
// SCREEN_COPY_BYTES, a colour change repaints the end of what was written,
// at least half the bound and at most all of it, starting on a whole UTF-8
// character.
TEST(TerminalDevice, RepaintKeepsTheEndOfALongScreen) {
  constexpr size_t BOUND = SequenceWindow::SCREEN_COPY_BYTES;
  std::string text;
  for (size_t i = 0; text.size() < 5 * BOUND; ++i) text += "line " + std::to_string(i) + " \xc2\xb7\n";
  const std::string written = terminal_output(true, [&](Console& console) {
    clear_screen(console);
    for (char c : text) write_char(console, c);  // a byte at a time, as the worst writer would
    run_command(console, "color 1f");
  });
  const std::string colours = "\x1b[44;97m\x1b[2J\x1b[H";
  const size_t at = written.rfind(colours);
  ASSERT_NE(at, std::string::npos);
  const std::string repainted = written.substr(at + colours.size());
  ASSERT_GE(repainted.size(), 2u);
  const std::string repaint = repainted.substr(0, repainted.size() - 5);  // the reset at the end
  EXPECT_EQ(repainted.substr(repaint.size()), "\x1b[0m\n");
  EXPECT_GE(repaint.size(), BOUND / 2);
  EXPECT_LE(repaint.size(), BOUND);
  EXPECT_EQ(text.substr(text.size() - repaint.size()), repaint) << "the end of the text";
  EXPECT_NE(static_cast<unsigned char>(repaint[0]) & 0xC0, 0x80) << "a whole character first";
}

// A terminal that does not take control sequences (TERM=dumb, or the output
// is a pipe while the input is a terminal) gets the screens' text alone.
TEST(TerminalDevice, NoSequencesForAnOutputThatDoesNotTakeThem) {
  const std::string written = terminal_output(false, [](Console& console) {
    clear_screen(console);
    run_command(console, "color 9f");
    write_text(console, "menu");
    run_command(console, "cls");
    run_command(console, "color 8e");
    EXPECT_EQ(read_key(console), 'E') << "the input pipe is at its end";
  });
  EXPECT_EQ(written, "menu");
}

}  // namespace
