// The trivial program the start of chemterm is measured against: it prints
// one line with std::puts. CMake builds it as it builds chemterm, with the
// same compiler flags and the same link options (the C library shared, the
// C++ runtime linked in), so that the difference is what chemterm does.

#include <cstdio>

int main() { std::puts("H2O\t18.015"); }
