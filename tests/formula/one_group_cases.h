#pragma once
// Texts with one group, each with the text it becomes once the group is
// expanded and the tokens of that text: what expanding the group gives, and
// what the whole analysis of the typed text gives.

#include <vector>

#include "formula/tokens.h"

struct RewriteCase {
  const char* typed;
  const char* text;  // once rewritten
  std::vector<Token> tokens;
};

inline const RewriteCase ONE_GROUP_REWRITES[] = {
    {"Al2(SO4)3", "Al2S3O12", {{"Al", 2}, {"S", 3}, {"O", 12}}},
    {"Ca(OH)2", "CaO2H2", {{"Ca", 1}, {"O", 2}, {"H", 2}}},
    {"Mg(NO3)2", "MgN2O6", {{"Mg", 1}, {"N", 2}, {"O", 6}}},
    {"Ca3(PO4)2", "Ca3P2O8", {{"Ca", 3}, {"P", 2}, {"O", 8}}},
    {"(NH4)2SO4", "N2H8SO4", {{"N", 2}, {"H", 8}, {"S", 1}, {"O", 4}}},
    {"Cu(NH3)4SO4", "CuN4H12SO4", {{"Cu", 1}, {"N", 4}, {"H", 12}, {"S", 1}, {"O", 4}}},
    {"(CH3)2CO", "C2H6CO", {{"C", 2}, {"H", 6}, {"C", 1}, {"O", 1}}},
    {"Fe(CO)5", "FeC5O5", {{"Fe", 1}, {"C", 5}, {"O", 5}}},
    {"(NaCl)2", "Na2Cl2", {{"Na", 2}, {"Cl", 2}}},
    {"(OH)12", "O12H12", {{"O", 12}, {"H", 12}}},
    // A group without multiplier counts once.
    {"Ca(OH)", "CaO1H1", {{"Ca", 1}, {"O", 1}, {"H", 1}}},
    // Without digits the text after the group begins right after ")".
    {"(OH)Na", "O1H1Na", {{"O", 1}, {"H", 1}, {"Na", 1}}},
};
