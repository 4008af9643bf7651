// The program used from the shell: a command and its arguments answered at
// once, plain or as one JSON document, refusals named on standard error, and
// the exit status. The real binary run through pipes in a folder of data
// files, its output compared byte for byte.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/fixture.h"
#include "support/json.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using Arguments = std::vector<std::string>;

const std::string USAGE =
    "usage: chemterm [OPTION]... COMMAND [OPERAND]...\n"
    "commands: mass composition element list table  (more: chemterm --help)\n";

/// Runs the program with `args` and nothing on its standard input.
ProgramResult run_command(const TempFolder& dir, const Arguments& args) {
  ProgramResult result = run_piped(dir.path(), "", args);
  EXPECT_FALSE(result.timed_out);
  return result;
}

std::string describe(const Arguments& args) {
  std::string text = "chemterm";
  for (const std::string& arg : args) text += " " + testing::PrintToString(arg);
  return text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

/// Answers that every argument gets: the output as given, nothing on
/// standard error, status 0.
struct AnsweredCase {
  Arguments args;
  std::string output;
};

void expect_answered(const TempFolder& dir, const AnsweredCase& c) {
  SCOPED_TRACE(describe(c.args));
  const ProgramResult result = run_command(dir, c.args);
  EXPECT_EQ(result.output, c.output);
  EXPECT_EQ(result.error_output, "");
  EXPECT_EQ(result.exit_status, 0);
}

/// A folder with the shipped data, made once for the tests that only read it.
const TempFolder& shipped_data() {
  static const TempFolder dir;
  static const bool copied = (copy_shipped_data(dir), true);
  (void)copied;
  return dir;
}

// ---- One table per command ------------------------------------------------------------

TEST(CommandLineMass, OneLinePerFormulaAsTyped) {
  const AnsweredCase cases[] = {
      {{"mass", "H2O"}, "H2O\t18.015\n"},
      // A hydrate, nested groups, square brackets, subscript digits.
      {{"mass", "CuSO4.5H2O"}, "CuSO4.5H2O\t249.677\n"},
      {{"mass", "K3(Fe(CN)6)"}, "K3(Fe(CN)6)\t329.247\n"},
      {{"mass", "K4[Fe(CN)6]"}, "K4[Fe(CN)6]\t368.345\n"},
      {{"mass", "C\u2086H\u2081\u2082O\u2086"}, "C\u2086H\u2081\u2082O\u2086\t180.156\n"},
      {{"mass",
        "CuSO\u2084\u00B7"
        "5H\u2082O"},
       "CuSO\u2084\u00B7"
       "5H\u2082O\t249.677\n"},
      // Several formulas, in the order given; the same one twice.
      {{"mass", "NaCl", "Al2(SO4)3", "NaCl"}, "NaCl\t58.440\nAl2(SO4)3\t342.132\nNaCl\t58.440\n"},
      // Three decimals whatever the size.
      {{"mass", "H"}, "H\t1.008\n"},
      // Blanks and tabs around a formula are no part of it.
      {{"mass", "CO2 ", " H2O", "\tNaCl \t"}, "CO2\t44.009\nH2O\t18.015\nNaCl\t58.440\n"},
      {{"mass", "Og2"}, "Og2\t588.000\n"},
  };
  for (const AnsweredCase& c : cases) expect_answered(shipped_data(), c);
}

TEST(CommandLineComposition, MassThenOneRowPerElement) {
  std::string alkane = "CH3";
  for (int i = 0; i < 49; ++i) alkane += "CH2";
  alkane += "CH3";
  const AnsweredCase cases[] = {
      {{"composition", "H2O"},
       "H2O\t18.015\n"
       "H\t1\tHydrogen\t2\t1.008\t2.016\t11.19\n"
       "O\t8\tOxygen\t1\t15.999\t15.999\t88.81\n"},
      // Repeated elements merged, in order of first appearance.
      {{"composition", "CuSO4.5H2O"},
       "CuSO4.5H2O\t249.677\n"
       "Cu\t29\tCopper\t1\t63.546\t63.546\t25.45\n"
       "S\t16\tSulfur\t1\t32.06\t32.060\t12.84\n"
       "O\t8\tOxygen\t9\t15.999\t143.991\t57.67\n"
       "H\t1\tHydrogen\t10\t1.008\t10.080\t4.04\n"},
      // Nested groups, then a subscript formula: an empty line between two.
      {{"composition", "K3(Fe(CN)6)", "C\u2086H\u2081\u2082O\u2086"},
       "K3(Fe(CN)6)\t329.247\n"
       "K\t19\tPotassium\t3\t39.098\t117.294\t35.62\n"
       "Fe\t26\tIron\t1\t55.845\t55.845\t16.96\n"
       "C\t6\tCarbon\t6\t12.011\t72.066\t21.89\n"
       "N\t7\tNitrogen\t6\t14.007\t84.042\t25.53\n"
       "\n"
       "C\u2086H\u2081\u2082O\u2086\t180.156\n"
       "C\t6\tCarbon\t6\t12.011\t72.066\t40.00\n"
       "H\t1\tHydrogen\t12\t1.008\t12.096\t6.71\n"
       "O\t8\tOxygen\t6\t15.999\t95.994\t53.28\n"},
      {{"composition", "O2"}, "O2\t31.998\nO\t8\tOxygen\t2\t15.999\t31.998\t100.00\n"},
      // Every formula mass answers: 102 symbols of two elements (CH3(CH2)49CH3
      // written out), merged as they are collected.
      {{"composition", alkane},
       alkane + "\t717.393\n"
                "C\t6\tCarbon\t51\t12.011\t612.561\t85.39\n"
                "H\t1\tHydrogen\t104\t1.008\t104.832\t14.61\n"},
  };
  for (const AnsweredCase& c : cases) expect_answered(shipped_data(), c);
}

TEST(CommandLineElement, BySymbolNameInAnyCaseOrNumber) {
  const std::string iron = "26\tFe\tIron\t55.845\t1811\t1537.85\t3134\t2860.85\t8\t4\t7.874\n";
  const AnsweredCase cases[] = {
      {{"element", "Fe"}, iron},
      {{"element", " iron\t"}, iron},
      {{"element", "iron"}, iron},
      {{"element", "IRON"}, iron},
      {{"element", "26"}, iron},
      {{"element", "026"}, iron},
      // Below 0 degrees Celsius; a lanthanoid and an actinoid.
      {{"element", "hydrogen"},
       "1\tH\tHydrogen\t1.008\t13.81\t-259.34\t20.28\t-252.87\t1\t1\t0.00008988\n"},
      {{"element", "Mercury"},
       "80\tHg\tMercury\t200.59\t234.32\t-38.83\t629.88\t356.73\t12\t6\t13.5336\n"},
      {{"element", "La", "92"},
       "57\tLa\tLanthanum\t138.91\t1191\t917.85\t3737\t3463.85\tlanthanoid\t6\t6.15\n"
       "92\tU\tUranium\t238.03\t1408\t1134.85\t4404\t4130.85\tactinoid\t7\t18.95\n"},
      // The spellings IUPAC and common usage accept beside the IUPAC names.
      {{"element", "aluminum", "Cesium", "SULPHUR", "sulphur"},
       "13\tAl\tAluminium\t26.982\t933.47\t660.32\t2792\t2518.85\t13\t3\t2.7\n"
       "55\tCs\tCaesium\t132.91\t301.59\t28.44\t944\t670.85\t1\t6\t1.93\n"
       "16\tS\tSulfur\t32.06\t388.36\t115.21\t717.75\t444.60\t16\t3\t2.067\n"
       "16\tS\tSulfur\t32.06\t388.36\t115.21\t717.75\t444.60\t16\t3\t2.067\n"},
      // An element without data: no melting or boiling point, no density.
      {{"element", "Og"},
       "118\tOg\tOganesson\t294\tunknown\tunknown\tunknown\tunknown\t18\t7\tunknown\n"},
  };
  for (const AnsweredCase& c : cases) expect_answered(shipped_data(), c);
}

TEST(CommandLineElement, UnknownWhereTheDataHaveNoValue) {
  TempFolder dir;
  write_fixture(dir,
                {{"H", "Hydrogen", "1.008", "0.00008988", "13.81", "20.28", "1", "1"},
                 {"Xq", "Questionium", "0", "0", "0", "0", "-1", "6"}},
                "banner\n");
  expect_answered(dir, {{"element", "Xq", "questionium", "2"},
                        "2\tXq\tQuestionium\tunknown\tunknown\tunknown\tunknown\tunknown\t"
                        "lanthanoid\t6\tunknown\n"
                        "2\tXq\tQuestionium\tunknown\tunknown\tunknown\tunknown\tunknown\t"
                        "lanthanoid\t6\tunknown\n"
                        "2\tXq\tQuestionium\tunknown\tunknown\tunknown\tunknown\tunknown\t"
                        "lanthanoid\t6\tunknown\n"});
  expect_answered(dir, {{"list"}, "1\tH\tHydrogen\t1.008\n2\tXq\tQuestionium\tunknown\n"});
}

TEST(CommandLineList, EveryElementOnceInOrder) {
  const ProgramResult result = run_command(shipped_data(), {"list"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.error_output, "");
  const std::vector<std::string> lines = lines_of(result.output);
  ASSERT_EQ(lines.size(), 118u);
  EXPECT_EQ(lines[0], "1\tH\tHydrogen\t1.008");
  EXPECT_EQ(lines[1], "2\tHe\tHelium\t4.0026");
  EXPECT_EQ(lines[25], "26\tFe\tIron\t55.845");
  EXPECT_EQ(lines[117], "118\tOg\tOganesson\t294");
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> fields = fields_of(lines[i]);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], std::to_string(i + 1));
  }
  EXPECT_EQ(result.output.back(), '\n');
}

// Many formulas in one run: every one answered, in order. (As many as a
// Windows command line of 32767 characters holds.)
TEST(CommandLineMass, TwoThousandFormulas) {
  Arguments args = {"mass"};
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    args.insert(args.end(), {"H2O", "CuSO4.5H2O"});
    expected += "H2O\t18.015\nCuSO4.5H2O\t249.677\n";
  }
  const ProgramResult result = run_command(shipped_data(), args);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.output == expected) << "output of " << result.output.size() << " bytes";
}

// ---- Refusals and usage errors ----------------------------------------------------------

struct RefusedCase {
  Arguments args;
  std::string output;  // what was answered
  std::string errors;  // standard error
  int status;
  bool utf8 = true;  // false: an argument holds bytes that are no UTF-8
};

TEST(CommandLineErrors, NamedOnStandardErrorWithTheirStatus) {
  const RefusedCase cases[] = {
      // Each refusal names the argument, the reason and where it lies.
      {{"mass", "NaCL"}, "", "chemterm: NaCL: no element with the symbol L (position 4)\n", 1},
      {{"mass", "H2O,"}, "", "chemterm: H2O,: unexpected character ',' (position 4)\n", 1},
      {{"element", "Xx"}, "", "chemterm: Xx: no such element\n", 1},
      {{"element", "fe"}, "", "chemterm: fe: no such element\n", 1},
      {{"element", "0", "119"},
       "",
       "chemterm: 0: no such element\nchemterm: 119: no such element\n",
       1},
      // Positions count characters, not bytes; what is not printable is
      // written as \xNN.
      {{"mass", "H\u2082O\u00B2"},
       "",
       "chemterm: H\u2082O\u00B2: unexpected character '\u00B2' (position 4)\n",
       1},
      {{"mass", "H2O\x01"},
       "",
       "chemterm: H2O\\x01: unexpected character '\\x01' (position 4)\n",
       1},
      {{"mass", "H\xFFO"},
       "",
       "chemterm: H\\xFFO: unexpected character '\\xFF' (position 2)\n",
       1,
       false},
      {{"mass", "2H2O"},
       "",
       "chemterm: 2H2O: a formula begins with an element symbol or a group (position 1)\n",
       1},
      {{"mass", "H()2"}, "", "chemterm: H()2: empty group (position 2)\n", 1},
      {{"mass", "H123456789"},
       "",
       "chemterm: H123456789: count of more than 8 digits (position 2)\n",
       1},
      {{"mass", ""}, "", "chemterm: : no atoms to weigh\n", 1},
      {{"mass", "  "}, "", "chemterm: : no atoms to weigh\n", 1},
      // A blank inside is refused, at its position in the argument without
      // the blanks around it.
      {{"mass", " H2 O "}, "", "chemterm: H2 O: unexpected character ' ' (position 3)\n", 1},
      {{"--json", "mass", "\tH2 O"},
       "[\n  {\"input\": \"H2 O\", \"error\": \"unexpected character ' '\", "
       "\"position\": 3}\n]\n",
       "",
       1},
      {{"element", " Xx "}, "", "chemterm: Xx: no such element\n", 1},
      {{"composition", "."}, "", "chemterm: .: no atoms to weigh\n", 1},
      // The other arguments are still answered, in their places.
      {{"mass", "H2O", "Xx", "NaCl"},
       "H2O\t18.015\nNaCl\t58.440\n",
       "chemterm: Xx: no element with the symbol Xx (position 1)\n",
       1},
      {{"composition", "Xx", "O2", "H2o", "O3"},
       "O2\t31.998\nO\t8\tOxygen\t2\t15.999\t31.998\t100.00\n\n"
       "O3\t47.997\nO\t8\tOxygen\t3\t15.999\t47.997\t100.00\n",
       "chemterm: Xx: no element with the symbol Xx (position 1)\n"
       "chemterm: H2o: unexpected character 'o' (position 3)\n",
       1},
      // After "--" an argument is an operand, whatever it looks like.
      {{"mass", "--", "--json"},
       "",
       "chemterm: --json: unexpected character '-' (position 1)\n",
       1},
      // Usage errors: the reason, then the usage line.
      {{"weigh", "H2O"}, "", "chemterm: unknown command 'weigh'\n" + USAGE, 2},
      {{"--frobnicate", "mass", "H2O"}, "", "chemterm: unknown option '--frobnicate'\n" + USAGE, 2},
      {{"-"}, "", "chemterm: unknown command '-'\n" + USAGE, 2},
      {{"--json"}, "", "chemterm: no command\n" + USAGE, 2},
      {{"list", "H"},
       "",
       "chemterm: list takes no arguments\nusage: chemterm [OPTION]... list  (more: chemterm "
       "--help)\n",
       2},
      {{"Mass", "H2O"}, "", "chemterm: unknown command 'Mass'\n" + USAGE, 2},
      {{"mass\x1B[31m"}, "", "chemterm: unknown command 'mass\\x1B[31m'\n" + USAGE, 2},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(describe(c.args));
    if (!c.utf8 && !arguments_reach_the_program_as_bytes()) continue;
    const ProgramResult result = run_command(shipped_data(), c.args);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error_output, c.errors);
    EXPECT_EQ(result.exit_status, c.status);
  }
}

// Counts, oxidation states and brackets: the message, the position of the
// character to blame, and where a bracket is to blame, the bracket it meets.
TEST(CommandLineErrors, CountsOxidationStatesAndBrackets) {
  const RefusedCase cases[] = {
      // A 0 where the letter O makes a formula gets the hint.
      {{"mass", "C02"},
       "",
       "chemterm: C02: a count does not start with 0; the letter O? (position 2)\n",
       1},
      {{"mass", "H02"},
       "",
       "chemterm: H02: a count does not start with 0; the letter O? (position 2)\n",
       1},
      {{"mass", "(OH)02"},
       "",
       "chemterm: (OH)02: a count does not start with 0; the letter O? (position 5)\n",
       1},
      {{"mass", "H007"}, "", "chemterm: H007: a count does not start with 0 (position 2)\n", 1},
      {{"mass", "NaCl0"}, "", "chemterm: NaCl0: a count of 0 (position 5)\n", 1},
      {{"mass", "H0"}, "", "chemterm: H0: a count of 0 (position 2)\n", 1},
      {{"composition", "(OH)0"}, "", "chemterm: (OH)0: a count of 0 (position 5)\n", 1},
      {{"mass", "CuSO4.0H2O"}, "", "chemterm: CuSO4.0H2O: a count of 0 (position 7)\n", 1},
      {{"mass", "H\u2080"}, "", "chemterm: H\u2080: a count of 0 (position 2)\n", 1},
      {{"mass", "Cu(II)SO4"},
       "",
       "chemterm: Cu(II)SO4: an oxidation state in Roman numerals is not part of a formula "
       "(position 3)\n",
       1},
      {{"composition", "Fe(III)Cl3"},
       "",
       "chemterm: Fe(III)Cl3: an oxidation state in Roman numerals is not part of a formula "
       "(position 3)\n",
       1},
      {{"mass", "Ca(OH"},
       "",
       "chemterm: Ca(OH: no ')' for the '(' at position 3 (position 3)\n",
       1},
      {{"mass", "K4[Fe(CN)6"},
       "",
       "chemterm: K4[Fe(CN)6: no ']' for the '[' at position 3 (position 3)\n",
       1},
      {{"mass", "Ca{OH"},
       "",
       "chemterm: Ca{OH: no '}' for the '{' at position 3 (position 3)\n",
       1},
      {{"mass", "Mg(OH]2"},
       "",
       "chemterm: Mg(OH]2: ']' does not close the '(' at position 3 (position 6)\n",
       1},
      {{"mass", "K4(Fe[CN)6]"},
       "",
       "chemterm: K4(Fe[CN)6]: ')' does not close the '[' at position 6 (position 9)\n",
       1},
      {{"mass", "Ca(OH)2)"}, "", "chemterm: Ca(OH)2): ')' closes no bracket (position 8)\n", 1},
      {{"mass", "H\u2082O}"}, "", "chemterm: H\u2082O}: '}' closes no bracket (position 4)\n", 1},
      // What still reads: a 0 inside a count, a group of I and V with a count.
      {{"mass", "C10H8", "Ca(V)2"}, "C10H8\t128.174\nCa(V)2\t141.962\n", "", 0},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(describe(c.args));
    const ProgramResult result = run_command(shipped_data(), c.args);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error_output, c.errors);
    EXPECT_EQ(result.exit_status, c.status);
  }
}

// ---- Ions and state symbols -------------------------------------------------------------

// A formula may end in a charge, then a state symbol: the formula as typed
// stays the first field, and the mass is that of its atoms (the electrons'
// 0.00055 g/mol per charge is not counted). Masses summed by hand from the
// reference table: S 32.06 + 4 × O 15.999 = 96.056, Fe 55.845 + 6 × C 12.011
// + 6 × N 14.007 = 211.953, and so on.
TEST(CommandLineIons, AnsweredAsTypedWithTheMassOfTheAtoms) {
  const AnsweredCase cases[] = {
      {{"mass", "Fe^3+", "Fe\u00B3\u207A", "Fe+3", "Fe^3+(aq)"},
       "Fe^3+\t55.845\nFe\u00B3\u207A\t55.845\nFe+3\t55.845\nFe^3+(aq)\t55.845\n"},
      {{"mass", "SO\u2084\u00B2\u207B", "SO4^2-", "SO4^-2", "SO4-2", "SO\u20842-", "SO4^2\u2212"},
       "SO\u2084\u00B2\u207B\t96.056\nSO4^2-\t96.056\nSO4^-2\t96.056\nSO4-2\t96.056\n"
       "SO\u20842-\t96.056\nSO4^2\u2212\t96.056\n"},
      {{"mass", "NO3-", "HCO3-", "MnO4-", "NH4+", "H3O+", "Na+", "OH-", "Ca(OH)+"},
       "NO3-\t62.004\nHCO3-\t61.016\nMnO4-\t118.934\nNH4+\t18.039\nH3O+\t19.023\nNa+\t22.990\n"
       "OH-\t17.007\nCa(OH)+\t57.085\n"},
      {{"mass", "[Fe(CN)6]^4-", "[Cu(H2O)6]^2+"},
       "[Fe(CN)6]^4-\t211.953\n[Cu(H2O)6]^2+\t171.636\n"},
      {{"mass", "NaCl(aq)", "H2O(l)", "CO2(g)", "NaCl(s)", "C(cr)"},
       "NaCl(aq)\t58.440\nH2O(l)\t18.015\nCO2(g)\t44.009\nNaCl(s)\t58.440\nC(cr)\t12.011\n"},
      {{"composition", "SO\u2084\u00B2\u207B(aq)", "NaCl(aq)"},
       "SO\u2084\u00B2\u207B(aq)\t96.056\n"
       "S\t16\tSulfur\t1\t32.06\t32.060\t33.38\n"
       "O\t8\tOxygen\t4\t15.999\t63.996\t66.62\n"
       "\n"
       "NaCl(aq)\t58.440\n"
       "Na\t11\tSodium\t1\t22.99\t22.990\t39.34\n"
       "Cl\t17\tChlorine\t1\t35.45\t35.450\t60.66\n"},
  };
  for (const AnsweredCase& c : cases) expect_answered(shipped_data(), c);
}

// Digits before a final sign that may be the charge or a count, a charge
// spelt wrong or out of place, and a state symbol in capitals (which would
// weigh as sulfur, iodine...): refused with a hint, at the character to
// blame, counted as typed; the other arguments are still answered.
TEST(CommandLineIons, UnclearOrMisspeltEndsAreRefusedWithAHint) {
  const RefusedCase cases[] = {
      {{"mass", "Fe3+"},
       "",
       "chemterm: Fe3+: the charge is unclear: Fe^3+ (one Fe, charge 3+) or Fe3^+ (three Fe, 1+) "
       "(position 3)\n",
       1},
      {{"mass", "I3-", "O2-"},
       "",
       "chemterm: I3-: the charge is unclear: I^3- (one I, charge 3-) or I3^- (three I, 1-) "
       "(position 2)\n"
       "chemterm: O2-: the charge is unclear: O^2- (one O, charge 2-) or O2^- (two O, 1-) "
       "(position 2)\n",
       1},
      {{"mass", "SO42-", "[Fe(CN)6]4-", "FeSCN2+"},
       "",
       "chemterm: SO42-: the charge is unclear: SO4^2- (charge 2-) or SO42^- (charge 1-) "
       "(position 3)\n"
       "chemterm: [Fe(CN)6]4-: the charge is unclear: [Fe(CN)6]^4- (charge 4-) or [Fe(CN)6]4^- "
       "(charge 1-) (position 10)\n"
       "chemterm: FeSCN2+: the charge is unclear: FeSCN^2+ (charge 2+) or FeSCN2^+ (charge 1+) "
       "(position 6)\n",
       1},
      {{"mass", "Ca++", "SO4--"},
       "",
       "chemterm: Ca++: two signs: write Ca^2+ (position 3)\n"
       "chemterm: SO4--: two signs: write SO4^2- (position 4)\n",
       1},
      {{"mass", "Fe\u207A\u00B3", "SO\u2084\u207B\u00B2"},
       "",
       "chemterm: Fe\u207A\u00B3: the sign comes after the digits: Fe\u00B3\u207A (position 3)\n"
       "chemterm: SO\u2084\u207B\u00B2: the sign comes after the digits: SO\u2084\u00B2\u207B "
       "(position 4)\n",
       1},
      {{"mass", "Na+Cl", "Fe^3"},
       "",
       "chemterm: Na+Cl: a charge comes at the end of the formula (position 3)\n"
       "chemterm: Fe^3: '^' is followed by a charge: digits and a sign, as in ^2+, ^3- or ^+ "
       "(position 3)\n",
       1},
      {{"mass", "NaCl(S)", "Fe(S)", "H2O(I)"},
       "",
       "chemterm: NaCl(S): state symbols are lower case: (s) (l) (g) (aq) (position 5)\n"
       "chemterm: Fe(S): state symbols are lower case: (s) (l) (g) (aq) (position 3)\n"
       "chemterm: H2O(I): state symbols are lower case: (s) (l) (g) (aq) (position 4)\n",
       1},
      {{"mass", "Fe(s)^3+", "Fe^100+"},
       "",
       "chemterm: Fe(s)^3+: a state symbol comes after the charge (position 3)\n"
       "chemterm: Fe^100+: a charge above 99 (position 4)\n",
       1},
      // The formula before a charge is refused where it stands, with its own hint.
      {{"mass", "C02^2-", "H2o^+"},
       "",
       "chemterm: C02^2-: a count does not start with 0; the letter O? (position 2)\n"
       "chemterm: H2o^+: unexpected character 'o' (position 3)\n",
       1},
      {{"composition", "NaCl(S)", "NaCl(s)"},
       "NaCl(s)\t58.440\n"
       "Na\t11\tSodium\t1\t22.99\t22.990\t39.34\n"
       "Cl\t17\tChlorine\t1\t35.45\t35.450\t60.66\n",
       "chemterm: NaCl(S): state symbols are lower case: (s) (l) (g) (aq) (position 5)\n",
       1},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(describe(c.args));
    const ProgramResult result = run_command(shipped_data(), c.args);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error_output, c.errors);
    EXPECT_EQ(result.exit_status, c.status);
  }
}

// In JSON every mass and composition object carries the charge, an integer,
// and the state symbol, a string or null, right after the formula; a refused
// end is an error object with the hint and the position.
TEST(CommandLineIons, JsonCarriesTheChargeAndTheStateSymbol) {
  struct Expected {
    std::string formula, charge, state, mass;  // state "" for null
  };
  const Expected answered[] = {
      {"Fe^3+(aq)", "3", "aq", "55.845"}, {"SO\u2084\u00B2\u207B", "-2", "", "96.056"},
      {"NO3-", "-1", "", "62.004"},       {"NaCl(s)", "0", "s", "58.440"},
      {"H2O(l)", "0", "l", "18.015"},     {"CO2(g)", "0", "g", "44.009"},
      {"C(cr)", "0", "cr", "12.011"},     {"[Fe(CN)6]^4-", "-4", "", "211.953"},
      {"H2O", "0", "", "18.015"},
  };
  for (const std::string command : {"mass", "composition"}) {
    SCOPED_TRACE(command);
    Arguments args = {"--json", command};
    for (const Expected& e : answered) args.push_back(e.formula);
    args.push_back("Fe3+");
    const ProgramResult result = run_command(shipped_data(), args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.error_output, "");
    JsonValue document;
    try {
      document = JsonReader::parse(result.output);
    } catch (const std::exception& error) {
      FAIL() << error.what() << "\n" << result.output;
    }
    ASSERT_EQ(document.items.size(), std::size(answered) + 1);
    for (size_t i = 0; i < std::size(answered); ++i) {
      const Expected& e = answered[i];
      SCOPED_TRACE(e.formula);
      const JsonValue& answer = document.items[i];
      std::vector<std::string> keys = answer.keys();
      ASSERT_GE(keys.size(), 4u);
      keys.resize(4);
      EXPECT_EQ(keys, (std::vector<std::string>{"formula", "charge", "state", "mass"}));
      EXPECT_EQ(answer.at("formula").text, e.formula);
      EXPECT_EQ(answer.at("charge").kind, JsonValue::Kind::NUMBER);
      EXPECT_EQ(answer.at("charge").text, e.charge);
      if (e.state.empty()) {
        EXPECT_EQ(answer.at("state").kind, JsonValue::Kind::NUL);
      } else {
        EXPECT_EQ(answer.at("state").kind, JsonValue::Kind::STRING);
        EXPECT_EQ(answer.at("state").text, e.state);
      }
      EXPECT_EQ(answer.at("mass").text, e.mass);
    }
    const JsonValue& refused = document.items.back();
    EXPECT_EQ(refused.keys(), (std::vector<std::string>{"input", "error", "position"}));
    EXPECT_EQ(refused.at("input").text, "Fe3+");
    EXPECT_EQ(refused.at("error").text,
              "the charge is unclear: Fe^3+ (one Fe, charge 3+) or Fe3^+ (three Fe, 1+)");
    EXPECT_EQ(refused.at("position").text, "3");
  }
  EXPECT_EQ(run_command(shipped_data(), {"--json", "mass", "Fe^3+(aq)"}).output,
            "[\n  {\"formula\": \"Fe^3+(aq)\", \"charge\": 3, \"state\": \"aq\", "
            "\"mass\": 55.845}\n]\n");
}

// ---- JSON ------------------------------------------------------------------------------

/// A JSON value as the plain output writes the same field.
std::string as_plain(const JsonValue& value) {
  return value.kind == JsonValue::Kind::NUL ? "unknown" : value.text;
}

/// The error line standard error shows for a refused argument's object.
std::string error_line_of(const JsonValue& refused) {
  EXPECT_EQ(refused.keys(), (std::vector<std::string>{"input", "error", "position"}));
  const JsonValue& position = refused.at("position");
  return "chemterm: " + refused.at("input").text + ": " + refused.at("error").text +
         (position.kind == JsonValue::Kind::NUL ? "" : " (position " + position.text + ")") + "\n";
}

/// The plain fields of one answered object, in the plain layout's order.
std::vector<std::string> plain_fields_of(const std::string& command, const JsonValue& answer) {
  std::vector<std::string> keys;
  if (command == "mass" || command == "composition") {
    keys = {"formula", "mass"};
    // The charge and the state symbol come after the formula, in JSON alone.
    std::vector<std::string> head = answer.keys();
    if (head.size() > 4) head.resize(4);
    EXPECT_EQ(head, (std::vector<std::string>{"formula", "charge", "state", "mass"}));
  } else if (command == "list") {
    keys = {"number", "symbol", "name", "mass"};
  } else {
    keys = {"number",          "symbol", "name",   "mass",   "melting_point_k",
            "boiling_point_k", "group",  "period", "density"};
  }
  if (command == "element" || command == "list") {
    EXPECT_EQ(answer.keys(), keys);
  }
  std::vector<std::string> fields;
  for (const std::string& key : keys) fields.push_back(as_plain(answer.at(key)));
  return fields;
}

/// The plain line's fields that JSON carries: the element's temperatures in
/// degrees Celsius are left out.
std::vector<std::string> json_fields_of_plain(const std::string& command, const std::string& line) {
  std::vector<std::string> fields = fields_of(line);
  if (command == "element" && fields.size() == 11) {
    fields.erase(fields.begin() + 7);
    fields.erase(fields.begin() + 5);
  }
  return fields;
}

void expect_json_matches_plain(const TempFolder& dir, const Arguments& args) {
  SCOPED_TRACE(describe(args));
  const std::string& command = args[0];
  const ProgramResult plain = run_command(dir, args);
  Arguments json_args = {"--json"};
  json_args.insert(json_args.end(), args.begin(), args.end());
  const ProgramResult json = run_command(dir, json_args);
  EXPECT_EQ(json.exit_status, plain.exit_status);
  EXPECT_EQ(json.error_output, "");
  JsonValue document;
  try {
    document = JsonReader::parse(json.output);
  } catch (const std::exception& error) {
    FAIL() << error.what() << "\n" << json.output;
  }
  ASSERT_EQ(document.kind, JsonValue::Kind::ARRAY);

  std::vector<std::string> lines = lines_of(plain.output);
  std::string errors;
  size_t line = 0;
  for (const JsonValue& answer : document.items) {
    ASSERT_EQ(answer.kind, JsonValue::Kind::OBJECT);
    if (answer.members.front().first == "input") {
      errors += error_line_of(answer);
      continue;
    }
    if (command == "composition" && line > 0) {
      ASSERT_LT(line, lines.size());
      EXPECT_EQ(lines[line++], "") << "an empty line between two compositions";
    }
    ASSERT_LT(line, lines.size());
    EXPECT_EQ(plain_fields_of(command, answer), json_fields_of_plain(command, lines[line++]));
    if (command != "composition") continue;
    EXPECT_EQ(answer.keys(),
              (std::vector<std::string>{"formula", "charge", "state", "mass", "elements"}));
    for (const JsonValue& row : answer.at("elements").items) {
      std::vector<std::string> fields;
      for (const char* key :
           {"symbol", "number", "name", "atoms", "mass", "contribution", "percentage"}) {
        fields.push_back(as_plain(row.at(key)));
      }
      ASSERT_LT(line, lines.size());
      EXPECT_EQ(fields, fields_of(lines[line++]));
    }
  }
  EXPECT_EQ(line, lines.size()) << "plain lines without a JSON answer";
  EXPECT_EQ(errors, plain.error_output);
}

TEST(CommandLineJson, ParsedBackItSaysWhatThePlainOutputSays) {
  const Arguments cases[] = {
      {"mass", "H2O", "CuSO4.5H2O", "K3(Fe(CN)6)", "C\u2086H\u2081\u2082O\u2086"},
      {"mass", "NaCL", "H2O", "Ca(OH", "H2O,", "H0", "C02", "Cu(II)SO4", "Mg(OH]2"},
      {"mass", "Fe^3+", "SO\u2084\u00B2\u207B", "NaCl(aq)", "Fe3+", "NaCl(S)", "Ca++", "NO3-"},
      {"composition", "[Fe(CN)6]^4-", "H2O(l)", "SO42-"},
      {"composition", "CuSO4.5H2O", "Xx", "K3(Fe(CN)6)", "O2"},
      {"element", "Fe", "iron", "26", "Og", "La", "U", "hydrogen", "Xx"},
      {"list"},
  };
  for (const Arguments& args : cases) expect_json_matches_plain(shipped_data(), args);
}

TEST(CommandLineJson, LayoutOfTheDocument) {
  const ProgramResult result = run_command(shipped_data(), {"--json", "mass", "H2O", "Xx"});
  EXPECT_EQ(result.output,
            "[\n"
            "  {\"formula\": \"H2O\", \"charge\": 0, \"state\": null, \"mass\": 18.015},\n"
            "  {\"input\": \"Xx\", \"error\": \"no element with the symbol Xx\", \"position\": 1}\n"
            "]\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(run_command(shipped_data(), {"--json", "element", "La"}).output,
            "[\n  {\"number\": 57, \"symbol\": \"La\", \"name\": \"Lanthanum\", \"mass\": 138.91, "
            "\"melting_point_k\": 1191, \"boiling_point_k\": 3737, \"group\": \"lanthanoid\", "
            "\"period\": 6, \"density\": 6.15}\n]\n");
  EXPECT_EQ(run_command(shipped_data(), {"--json", "composition", "O2"}).output,
            "[\n  {\"formula\": \"O2\", \"charge\": 0, \"state\": null, \"mass\": 31.998, "
            "\"elements\": [{\"symbol\": \"O\", "
            "\"number\": 8, \"name\": \"Oxygen\", \"atoms\": 2, \"mass\": 15.999, "
            "\"contribution\": 31.998, \"percentage\": 100.00}]}\n]\n");
}

// Every byte of an argument comes back in the document: quotes and
// backslashes escaped, control characters as \u00XX, valid UTF-8 as it is,
// and each byte of invalid UTF-8 as the replacement character U+FFFD.
TEST(CommandLineJson, EveryByteOfAnArgumentIsEscaped) {
  struct Case {
    std::string typed;
    std::string raw;      // as the document holds it
    std::string decoded;  // as a JSON reader gives it back
    bool utf8 = true;     // false: bytes that are no UTF-8
  };
  const Case cases[] = {
      {"a\"b\\c", "\"a\\\"b\\\\c\"", "a\"b\\c"},
      {"\x01\x1F\x7F", "\"\\u0001\\u001f\\u007f\"", "\x01\x1F\x7F"},
      // (A tab inside: blanks and tabs around an argument are no part of it.)
      {"a\tb\n", "\"a\\u0009b\\u000a\"", "a\tb\n"},
      {"\xFF"
       "A\xC2",
       "\"\\ufffdA\\ufffd\"", "\ufffdA\ufffd", false},
      {"\xE2\x82", "\"\\ufffd\\ufffd\"", "\ufffd\ufffd", false},  // a sequence cut short
      {"\xC0\xAF", "\"\\ufffd\\ufffd\"", "\ufffd\ufffd", false},  // an overlong slash
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\"", "\ufffd\ufffd\ufffd", false},  // a surrogate
      {"H\u2082O\u2028", "\"H\u2082O\\u2028\"", "H\u2082O\u2028"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    if (!c.utf8 && !arguments_reach_the_program_as_bytes()) continue;
    const ProgramResult result = run_command(shipped_data(), {"--json", "element", c.typed});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(result.output.find("{\"input\": " + c.raw + ", "), std::string::npos)
        << result.output;
    try {
      const JsonValue document = JsonReader::parse(result.output);
      EXPECT_EQ(document.items.at(0).at("input").text, c.decoded);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what() << "\n" << result.output;
    }
  }
}

// ---- Help, version, data ---------------------------------------------------------------

TEST(CommandLineHelp, UsageCommandsOptionsKeysDataAndWhereToReportBugs) {
  TempFolder empty;  // no data needed
  const ProgramResult help = run_command(empty, {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.error_output, "");
  const std::string usage = "usage: chemterm [OPTION]... mass [FORMULA]...\n";
  EXPECT_EQ(help.output.substr(0, usage.size()), usage);
  for (const char* part : {"\n       chemterm [OPTION]... list\n",
                           "\n       chemterm [--data DIR]\n",
                           "\n  mass [FORMULA]...",
                           "\n  composition [FORMULA]...",
                           "\n  element [KEY]...",
                           "\n  list ",
                           "--json",
                           "\n  --data DIR",
                           "-V, --version",
                           "anywhere before \"--\"",
                           "from standard input",
                           "(mass> )",
                           "longer than 65536 bytes",
                           "Exit status: 0",
                           "M molecular mass, C composition",
                           "L list of elements",
                           "P properties of elements, H help, E exit",
                           "symbol, mass, name, density, melt, boil, group",
                           "working directory",
                           "the folder the program is in",
                           "at most 255 bytes",
                           "aluminum, cesium and sulphur",
                           "correctly rounded",
                           "single precision",
                           "No count begins with 0",
                           "missing or damaged",
                           "(s) (l) (g) (aq) (cr)",
                           "SO4^-2",
                           "NO3-",
                           "sum of its atoms",
                           "\"charge\"",
                           "Fe3+: Fe^3+ or Fe3^+",
                           "write Ca^2+",
                           "state symbols are lower case"}) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part;
  }
  // GNU's closing lines: where to report bugs, the home page, as the build was given them.
  const std::string end = "\nReport bugs to: <" CHEMTERM_CONTACT_EMAIL
                          ">\nchemterm home page: <" CHEMTERM_CONTACT_WEBSITE ">\n";
  ASSERT_GE(help.output.size(), end.size());
  EXPECT_EQ(help.output.substr(help.output.size() - end.size()), end);
  // Anywhere among the arguments, before whatever else is wrong; help needs no data.
  for (const Arguments& args :
       {Arguments{"-h"}, Arguments{"--json", "--help"}, Arguments{"mass", "H2O", "--help"},
        Arguments{"--help", "--frob"}, Arguments{"weigh", "-h"}}) {
    SCOPED_TRACE(describe(args));
    const ProgramResult again = run_command(empty, args);
    EXPECT_EQ(again.output, help.output);
    EXPECT_EQ(again.exit_status, 0);
  }
}

TEST(CommandLineHelp, VersionWithCopyrightAndLicence) {
  TempFolder empty;
  for (const Arguments& args :
       {Arguments{"--version"}, Arguments{"-V"}, Arguments{"list", "--version"}}) {
    SCOPED_TRACE(describe(args));
    const ProgramResult result = run_command(empty, args);
    EXPECT_EQ(result.output, std::string("chemterm ") + CHEMTERM_VERSION +
                                 "\n"
                                 "Copyright (C) 2026 the chemterm developers\n"
                                 "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                 "This is free software: you are free to change and "
                                 "redistribute it.\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(result.error_output, "");
    EXPECT_EQ(result.exit_status, 0);
  }
}

// A missing data file is named with the folders it was looked for in: the
// working directory and, as it does not hold "mass" either, the folder of the
// program under test. The first missing one in the order "mass", "symbol",
// "name", "density", "melt", "boil", "group", "period".
TEST(CommandLineData, MissingFileIsNamedWithItsFolders) {
  struct Case {
    std::vector<const char*> removed;
    const char* named;
    bool both_folders;  // "mass" is missing: the program's folder was looked in too
  };
  const Case cases[] = {
      {{"mass"}, "mass", true},
      {{"period"}, "period", false},
      {{"name", "symbol"}, "symbol", false},
      {{"boil", "mass", "group"}, "mass", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    TempFolder dir;
    copy_shipped_data(dir);
    for (const char* name : c.removed) dir.remove(name);
    for (const Arguments& args : {Arguments{"mass", "H2O"}, Arguments{"--json", "list"}}) {
      const ProgramResult result = run_command(dir, args);
      EXPECT_EQ(result.output, "");
      EXPECT_EQ(result.exit_status, 1);
      // Each folder as the program's platform spells it: its last part is
      // the one the test knows.
      const std::string start =
          std::string("chemterm: cannot open the data file \"") + c.named + "\" in ";
      const std::string working = dir.path().filename().string();
      const std::string end = (c.both_folders ? program_folder_name() : working) + "\n";
      EXPECT_EQ(result.error_output.substr(0, start.size()), start) << result.error_output;
      ASSERT_GE(result.error_output.size(), end.size());
      EXPECT_EQ(result.error_output.substr(result.error_output.size() - end.size()), end);
      EXPECT_EQ(result.error_output.find(working + (c.both_folders ? " or in " : "\n")) !=
                    std::string::npos,
                true)
          << result.error_output;
      EXPECT_EQ(occurrences(result.error_output, "\n"), 1u) << result.error_output;
    }
  }
  // The banner plays no part in an answer.
  TempFolder dir;
  copy_shipped_data(dir);
  dir.remove(BANNER_FILE_NAME);
  expect_answered(dir, {{"mass", "H2O"}, "H2O\t18.015\n"});
}

// ---- Output that cannot be written -------------------------------------------------------

TEST(CommandLineOutput, AClosedPipeEndsTheCommandQuietly) {
  for (const Arguments& args : {Arguments{"list"}, Arguments{"mass", "H2O"},
                                Arguments{"--json", "element", "Fe"}, Arguments{"--help"}}) {
    SCOPED_TRACE(describe(args));
    const ProgramResult result =
        run_with_failing_output(shipped_data().path(), args, FailingOutput::CLOSED_PIPE);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.error_output, "");
  }
}

TEST(CommandLineOutput, AnyOtherWriteErrorIsNamed) {
  for (const Arguments& args : {Arguments{"list"}, Arguments{"--version"}}) {
    SCOPED_TRACE(describe(args));
    const ProgramResult result =
        run_with_failing_output(shipped_data().path(), args, FailingOutput::FULL_DEVICE);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 1);
    const std::string start = "chemterm: write error: ";
    EXPECT_EQ(result.error_output.substr(0, start.size()), start) << result.error_output;
    EXPECT_EQ(lines_of(result.error_output).size(), 1u) << result.error_output;
  }
}

// On a terminal the answers are the same plain text: no colours, no control
// sequences, nothing cleared.
TEST_F(PtyProgram, CommandLineWritesPlainTextOnATerminal) {
  PtySession session(shipped_data().path(), PtyTarget::CHEMTERM, nullptr, {},
                     {"mass", "H2O", "Xx", "NaCl"});
  EXPECT_EQ(session.wait_exit(), 1);
  EXPECT_EQ(session.output(),
            on_terminal("H2O\t18.015\nchemterm: Xx: no element with the symbol Xx (position 1)\n"
                        "NaCl\t58.440\n"));
}

}  // namespace
