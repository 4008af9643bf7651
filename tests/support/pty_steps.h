#pragma once
// Steps of a session in a pseudo-terminal, as the end-to-end tests take them:
// pressing keys once the program reads keys, reaching the menu, and the
// window as the user sees it.

#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/screen_texts.h"
#include "support/terminal_screen.h"

/// Sends `keys` once the program waits in a key read: sent earlier, the
/// terminal would still echo them in line mode.
inline void press(PtySession& session, const std::string& keys) {
  ASSERT_TRUE(session.wait_for_key_mode()) << "no key read for " << testing::PrintToString(keys);
  session.send(keys);
}

/// Answers the banner prompt of a program just started: afterwards it
/// waits at the menu.
inline void reach_menu(PtySession& session) {
  ASSERT_TRUE(session.wait_for(on_terminal(BANNER_PROMPT)));
  ASSERT_NO_FATAL_FAILURE(press(session, "k"));
  ASSERT_TRUE(session.wait_for(on_terminal(MENU)));
}

/// The window as the user sees it after everything the program wrote.
inline TerminalScreen screen_of(const std::string& output) {
  TerminalScreen screen;
  screen.feed(output);
  return screen;
}
