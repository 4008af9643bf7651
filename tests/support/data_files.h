#pragma once
// The names of the files the program reads from its working directory, as
// the tests know them: written down here, not taken from the program, so
// that a misspelt name in the program shows.

#include <array>
#include <cstddef>

/// The eight element data files, in the order the loader opens them.
inline constexpr std::array<const char*, 8> DATA_FILE_NAMES = {
    "symbol", "mass", "name", "density", "melt", "boil", "group", "period"};

/// The banner shown at start-up and by Help/About.
inline constexpr const char* BANNER_FILE_NAME = "head";

/// The data files, then the banner: every file the program needs.
inline constexpr std::array<const char*, DATA_FILE_NAMES.size() + 1> ALL_FILE_NAMES = [] {
  std::array<const char*, DATA_FILE_NAMES.size() + 1> names{};
  for (std::size_t i = 0; i < DATA_FILE_NAMES.size(); ++i) names[i] = DATA_FILE_NAMES[i];
  names.back() = BANNER_FILE_NAME;
  return names;
}();
