/*
 * Each call reads NO_COLOR or TERM afresh from the environment; nothing is cached between calls.
 */
#include "console/colours.h"

#include <cstdlib>
#include <cstring>

bool colours_wanted() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || *no_color == '\0';
}

bool term_takes_sequences() {
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}
