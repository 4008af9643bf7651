// The data files as the command line takes them: sound files give the table
// the loader gives and every mass exactly as written; each kind of damage is
// named with its file, its element and what is wrong.

#include "data/checked_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/element_table.h"
#include "data/memory_bytes.h"

namespace {

/// The text of the eight data files.
struct Files {
  // The field order is the order in which check() and loaded() hand the readers over, symbol first
  // and period last.
  std::string symbol, mass, name, density, melt, boil, group, period;
};

/// Three light elements, one token per line.
Files three_elements() {
  // Each string lists hydrogen, helium and lithium in that order, so a record's position is its
  // atomic number minus one.
  return {"H\nHe\nLi\n",        "1.0080\n4.0026\n6.94\n",
          "Hydrogen\nHelium\nLithium\n", "0.00008988\n0.0001785\n0.534\n",
          "13.81\n0.95\n453.65\n",       "20.28\n4.22\n1615\n",
          "1\n18\n1\n",                  "1\n1\n2\n"};
}

// The verdict of a check, the damage it names, and the output it fills, kept on the heap because
// CheckedData holds whole tables.
struct Checked {
  DataCheck check;
  DataDamage damage;
  std::unique_ptr<CheckedData> data;
};

/// Reads the files in blocks of `piece` bytes, so that no check can depend
/// on where a block ends.
Checked check(const Files& files, size_t piece = 512) {
  // Each file gets its own reader that gives at most piece bytes per read, so piece 1 splits every
  // token across reads.
  MemoryBytes symbol(files.symbol, piece), mass(files.mass, piece), name(files.name, piece),
      density(files.density, piece), melt(files.melt, piece), boil(files.boil, piece),
      group(files.group, piece), period(files.period, piece);
  // SOUND here is only a starting value; the call below overwrites check.
  Checked checked{DataCheck::SOUND, {}, std::make_unique<CheckedData>()};
  // The output is filled with 0xA5 before the check, so a field the check leaves unwritten differs
  // from the loader's table and fails expect_same_records.
  std::memset(static_cast<void*>(checked.data.get()), 0xA5, sizeof(CheckedData));
  // The readers are passed in file order, which decides which fault is named first when several
  // files are damaged.
  checked.check = check_element_data(
      {&symbol, &mass, &name, &density, &melt, &boil, &group, &period}, *checked.data,
      checked.damage);
  return checked;
}

// The plain loader's table from the same texts, read with the default block size, as the reference
// for the checked one.
std::unique_ptr<ElementTable> loaded(const Files& files) {
  auto table = std::make_unique<ElementTable>();
  MemoryBytes symbol(files.symbol), mass(files.mass), name(files.name), density(files.density),
      melt(files.melt), boil(files.boil), group(files.group), period(files.period);
  load_element_table(*table, {&symbol, &mass, &name, &density, &melt, &boil, &group, &period});
  return table;
}

/// "symbol, element 3: not a symbol", or "sound".
std::string describe(const Checked& checked) {
  // A sound check gives no damage fields worth reading, so none are used.
  if (checked.check == DataCheck::SOUND) return "sound";
  // For example, a symbol file of "H He" gives "symbol, element 3: missing".
  return std::string(checked.damage.file) + ", element " +
         std::to_string(checked.damage.element) + ": " + checked.damage.what;
}

// The counts must match before any record is read, so the loop never reads past either table's
// count.
void expect_same_records(const ElementTable& checked, const ElementTable& loader) {
  ASSERT_EQ(checked.count, loader.count);
  for (int32_t i = 0; i < loader.count; ++i) {
    SCOPED_TRACE(i);
    const ElementRecord& a = checked.records[i];
    const ElementRecord& b = loader.records[i];
    EXPECT_STREQ(a.symbol, b.symbol);
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(a.mass, b.mass);
    EXPECT_EQ(a.density, b.density);
    EXPECT_EQ(a.melt, b.melt);
    EXPECT_EQ(a.boil, b.boil);
    EXPECT_EQ(a.group, b.group);
    EXPECT_EQ(a.period, b.period);
  }
}

TEST(CheckedData, SoundFilesGiveTheLoadersTableAndTheMassesAsWritten) {
  // Blocks of 1 and 3 bytes cut tokens and line ends at every place, while 512 takes each file in
  // one read.
  for (size_t piece : {size_t{1}, size_t{3}, size_t{512}}) {
    SCOPED_TRACE(piece);
    const Checked checked = check(three_elements(), piece);
    ASSERT_EQ(describe(checked), "sound");
    expect_same_records(checked.data->table, *loaded(three_elements()));
    // 1.0080, 4.0026 and 6.94 in units of 10^-4 g/mol.
    EXPECT_EQ(checked.data->masses.scale, 4);
    // With scale 4, the mass 1.0080 is 10080 units and 6.94 is 69400, so no decimal is lost to
    // floating point.
    EXPECT_EQ(std::vector<int64_t>(checked.data->masses.units, checked.data->masses.units + 3),
              (std::vector<int64_t>{10080, 40026, 69400}));
    std::vector<int32_t> found;
    // find_element calls back once for each matching position; finding "He" at position 1 alone
    // shows the checked table's symbol index is built.
    find_element("He", checked.data->table, [&](int32_t position) { found.push_back(position); });
    EXPECT_EQ(found, std::vector<int32_t>{1});
  }
}

// The scale is the most decimals a mass has once its trailing zeros go; an
// exponent moves the point; 0 is a mass not known.
TEST(CheckedData, MassesExactlyAsWritten) {
  struct Case {
    std::string masses;
    int32_t scale;
    std::vector<int64_t> units;
  };
  // Worked: "1.5e2 2.5E-3 +7" is 150, 0.0025 and 7, so the most decimals is 4 and the units are
  // 1500000, 25 and 70000. "0e5 00012.50 1e-0" is 0, 12.5 and 1, so the scale is 1 and the units
  // are 0, 125 and 10.
  const Case cases[] = {
      {"1.0080 4.00 6.9", 3, {1008, 4000, 6900}},
      {"294 0 12", 0, {294, 0, 12}},
      {"1.5e2 2.5E-3 +7", 4, {1500000, 25, 70000}},
      {"0.000000001 999999999.999999999 -0", 9, {1, 999999999999999999, 0}},
      {"0e5 00012.50 1e-0", 1, {0, 125, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.masses);
    Files files = three_elements();
    files.mass = c.masses;
    const Checked checked = check(files);
    ASSERT_EQ(describe(checked), "sound");
    EXPECT_EQ(checked.data->masses.scale, c.scale);
    EXPECT_EQ(std::vector<int64_t>(checked.data->masses.units, checked.data->masses.units + 3),
              c.units);
  }
}

// A byte-order mark at the start of a file is read as nothing, in any file;
// anywhere else it is part of a token.
TEST(CheckedData, AByteOrderMarkAtTheStartIsNothing) {
  // The UTF-8 byte-order mark.
  const std::string mark = "\xEF\xBB\xBF";
  Files files = three_elements();
  files.mass = mark + files.mass;
  files.name = mark + files.name;
  // The symbol file's mark is followed by a line end, so once the mark counts as nothing the first
  // line is empty and the tokens still begin with H.
  files.symbol = mark + "\n" + files.symbol;  // the mark alone, then the tokens
  // One byte per read, so the mark's three bytes come in three separate reads.
  const Checked checked = check(files, 1);
  ASSERT_EQ(describe(checked), "sound");
  EXPECT_STREQ(checked.data->table.records[0].name, "Hydrogen");
  EXPECT_EQ(checked.data->masses.units[0], 10080);

  files = three_elements();
  // With a blank before it, the mark is no longer at the start; it joins the first token, so that
  // token is not a number.
  files.mass = " " + mark + files.mass;
  EXPECT_EQ(describe(check(files)), "mass, element 1: not a number");
}

// Each kind of damage, and its neighbours, named with the first fault.
TEST(CheckedData, DamageIsNamedWithItsFileAndElement) {
  struct Case {
    const char* what;
    void (*damage)(Files&);
    std::string named;
  };
  // Each case damages one or two files of the three sound elements and gives the exact description
  // expected. "a symbol short" blames element 3 because two symbols cover only two of the three
  // masses.
  const Case cases[] = {
      // The number of elements.
      {"an empty mass file", [](Files& f) { f.mass = " \n"; }, "mass, element 0: no elements"},
      {"a symbol short", [](Files& f) { f.symbol = "H He"; }, "symbol, element 3: missing"},
      {"a name more", [](Files& f) { f.name += "Beryllium\n"; },
       "name, element 4: more elements than \"mass\" holds"},
      {"a period short", [](Files& f) { f.period = "1 1"; }, "period, element 3: missing"},
      // Masses.
      {"nan", [](Files& f) { f.mass = "1.008 nan 6.94"; }, "mass, element 2: not a number"},
      {"a number with letters after it", [](Files& f) { f.mass = "1.008 4.0026x 6.94"; },
       "mass, element 2: not a number"},
      {"a negative mass", [](Files& f) { f.mass = "1.008 -13.983 6.94"; },
       "mass, element 2: a negative mass"},
      {"3e38", [](Files& f) { f.mass = "1.008 3e38 6.94"; },
       "mass, element 2: a mass of 10^9 g/mol or more"},
      {"1e9", [](Files& f) { f.mass = "1.008 1e9 6.94"; },
       "mass, element 2: a mass of 10^9 g/mol or more"},
      {"ten decimals", [](Files& f) { f.mass = "1.008 4.0000000001 6.94"; },
       "mass, element 2: more than 9 decimals"},
      {"1e-10", [](Files& f) { f.mass = "1.008 1e-10 6.94"; },
       "mass, element 2: more than 9 decimals"},
      // Symbols.
      {"a duplicate symbol", [](Files& f) { f.symbol = "H He H"; },
       "symbol, element 3: H, the symbol of element 1, again"},
      {"four letters", [](Files& f) { f.symbol = "H Heli Li"; },
       "symbol, element 2: not a symbol (a capital and up to two small letters)"},
      {"a small letter first", [](Files& f) { f.symbol = "H he Li"; },
       "symbol, element 2: not a symbol (a capital and up to two small letters)"},
      {"an escape in a symbol", [](Files& f) { f.symbol = "H \x1b[31mHe Li"; },
       "symbol, element 2: not a symbol (a capital and up to two small letters)"},
      // Names.
      {"an escape sequence in a name",
       [](Files& f) { f.name = "Hydrogen \x1b]0;pwned\x07\x1b[31mHelium Lithium"; },
       "name, element 2: a control character"},
      {"DEL in a name", [](Files& f) { f.name = "Hydrogen He\x7Flium Lithium"; },
       "name, element 2: a control character"},
      {"a C1 control in a name", [](Files& f) { f.name = "Hydrogen \xC2\x9B" "1m Lithium"; },
       "name, element 2: a control character"},
      {"a NUL in a name", [](Files& f) { f.name = std::string("Hydrogen He\0lium Lithium", 24); },
       "name, element 2: a control character"},
      {"a stray byte in a name", [](Files& f) { f.name = "Hydrogen He\xFFlium Lithium"; },
       "name, element 2: not UTF-8"},
      {"a name of 20 bytes", [](Files& f) { f.name = "Hydrogen Heliumheliumheliumxx Lithium"; },
       "name, element 2: longer than 19 bytes"},
      // Numbers of the other files.
      {"a bad group", [](Files& f) { f.group = "1 eighteen 1"; },
       "group, element 2: not a whole number"},
      {"group 0", [](Files& f) { f.group = "1 0 1"; },
       "group, element 2: not a group (1 to 18, -1 or -2)"},
      {"group 19", [](Files& f) { f.group = "1 19 1"; },
       "group, element 2: not a group (1 to 18, -1 or -2)"},
      {"group -3", [](Files& f) { f.group = "1 -3 1"; },
       "group, element 2: not a group (1 to 18, -1 or -2)"},
      {"period 8", [](Files& f) { f.period = "1 1 8"; },
       "period, element 3: not a period (1 to 7)"},
      {"period 0", [](Files& f) { f.period = "0 1 2"; },
       "period, element 1: not a period (1 to 7)"},
      {"a negative density", [](Files& f) { f.density = "0.00008988 -1 0.534"; },
       "density, element 2: negative"},
      {"a density beyond the floats", [](Files& f) { f.density = "0.00008988 1e39 0.534"; },
       "density, element 2: out of range"},
      {"inf as a melting point", [](Files& f) { f.melt = "13.81 inf 453.65"; },
       "melt, element 2: not a number"},
      {"a negative boiling point", [](Files& f) { f.boil = "20.28 4.22 -1615"; },
       "boil, element 3: negative"},
      // The first fault in the order of the files, mass first.
      {"two faults", [](Files& f) { f.period = "x"; f.mass = "1 2 x"; },
       "mass, element 3: not a number"},
  };
  // Every case starts again from the sound files, so only its own damage can be named.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = three_elements();
    c.damage(files);
    const Checked checked = check(files);
    EXPECT_EQ(checked.check, DataCheck::DAMAGED);
    EXPECT_EQ(describe(checked), c.named);
  }
}

// More than the table holds, and tokens longer than 4 KiB, are damage too.
TEST(CheckedData, BoundsOfTheTableAndOfATokenAreDamage) {
  // All texts start empty. The mass file gets one line more than the table's capacity, and the
  // check refuses it at that line, before any other file is read far enough to be missing.
  Files files;
  for (int i = 0; i < ELEMENT_TABLE_CAPACITY + 1; ++i) files.mass += "1\n";
  EXPECT_EQ(describe(check(files)), "mass, element 151: more than 150 elements");

  files = three_elements();
  // A name token one byte longer than the token limit, read in blocks of 100 bytes, so it spans
  // many reads before it is refused.
  files.name = "Hydrogen " + std::string(DATA_TOKEN_MAX_BYTES + 1, 'x') + " Lithium";
  EXPECT_EQ(describe(check(files, 100)), "name, element 2: a token longer than 4096 bytes");
  // At exactly the token limit the token is read whole, so the fault named is the name's own
  // length rule instead.
  files.name = "Hydrogen " + std::string(DATA_TOKEN_MAX_BYTES, 'x') + " Lithium";
  EXPECT_EQ(describe(check(files, 100)), "name, element 2: longer than 19 bytes");
}

}  // namespace
