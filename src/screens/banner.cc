#include "screens/banner.h"

void show_banner(Console& console, TextFile& banner) {
  // Character for character, a block at a time: a banner of any length costs
  // the same per character, and no more memory than one block.
  char block[4096];
  for (size_t got; (got = banner.read(block, sizeof block)) > 0;) {
    write_text(console, std::string_view(block, got));
  }
}
