#pragma once
// The banner file, copied to the console at start-up and by Help/About.

#include "console/console.h"
#include "data/text_file.h"

/// Copies the open banner file to the console character by character, from
/// its start up to its end, and nothing else.
void show_banner(Console& console, TextFile& banner);
