#!/usr/bin/env python3
"""The answers of chemterm mass and composition, computed apart from the program.

Usage:  python3 exact_answers.py DATA_FOLDER

Reads the masses, symbols and names from the data files' text, makes a few
hundred formulas (real ones, and generated ones of every shape up to 255
bytes, with a fixed seed), and computes every mass, contribution and
percentage with exact rational arithmetic (fractions), each rounded once to
the digits printed, an exact tie away from zero. Writes, for batches of
formulas short enough for one command line, what the program must write for
`chemterm mass F...`, `chemterm composition F...` and
`chemterm --json composition F...`:

  batch N            N formulas follow, one per line
  mass BYTES         then BYTES bytes: the expected standard output
  composition BYTES
  json BYTES

The formula reader here is written from the formula grammar alone: symbols
(a capital and up to two small letters) with counts, groups in (), [] or {}
with counts, hydrate parts after ".", "*" or a middle dot with a multiplier
in front, subscript digits for digits. Ions and state symbols are made here
from a neutral formula, a charge and a state, each spelt out on its own, so
the reader never has to take them apart: the mass is the neutral formula's,
and the JSON object carries the charge and the state after the formula.
"""
import json
import random
import sys
from fractions import Fraction

SEED = 20240622
GENERATED = 320
MAX_BYTES = 255          # the longest formula the program reads
MAX_COUNT = 99999999     # counts are at most 8 digits, also once multiplied
BATCH_BYTES = 6000       # formulas per run: well within a Windows command line

SUBSCRIPTS = {chr(0x2080 + d): str(d) for d in range(10)}
DOTS = {".", "*", "\u00b7", "\u2022", "\u2219", "\u22c5"}
CLOSERS = {"(": ")", "[": "]", "{": "}"}

# ---- The data -----------------------------------------------------------------


def read_tokens(folder, name):
    with open(f"{folder}/{name}", encoding="utf-8") as f:
        return f.read().split()


class Data:
    def __init__(self, folder):
        self.mass_text = read_tokens(folder, "mass")
        self.symbols = read_tokens(folder, "symbol")
        self.names = read_tokens(folder, "name")
        self.mass = [Fraction(text) for text in self.mass_text]
        self.index = {symbol: i for i, symbol in enumerate(self.symbols)}

    def atomic_mass_text(self, i):
        """The mass as the file writes it, without trailing zeros."""
        text = self.mass_text[i]
        if "." in text:
            text = text.rstrip("0").rstrip(".")
        return text


# ---- Reading a formula ----------------------------------------------------------


def normalised(formula):
    """The characters of a formula with subscripts as digits, dots as "."."""
    out = []
    for c in formula:
        if c in SUBSCRIPTS:
            out.append(SUBSCRIPTS[c])
        elif c in DOTS:
            out.append(".")
        else:
            out.append(c)
    return out


class Reader:
    """Symbols in the order typed, each with its count and the product of
    the multipliers of the groups and hydrate part around it."""

    def __init__(self, formula):
        self.c = normalised(formula)
        self.at = 0
        self.extra = 0  # brackets and multiplier digits, which go once written out

    def peek(self):
        return self.c[self.at] if self.at < len(self.c) else ""

    def number(self):
        start = self.at
        while self.peek().isdigit():
            self.at += 1
        if start == self.at:
            return None
        digits = "".join(self.c[start:self.at])
        assert digits[0] != "0", "a count never begins with 0"
        return int(digits)

    def items(self):
        """A list of (symbol, typed count or None, inner multiplier) in order."""
        found = []
        while True:
            c = self.peek()
            if c.isupper():
                symbol = c
                self.at += 1
                while self.peek().islower() and len(symbol) < 3:
                    symbol += self.peek()
                    self.at += 1
                found.append([symbol, self.number(), 1, False])
            elif c in CLOSERS:
                self.at += 1
                inside = self.items()
                assert self.peek() == CLOSERS[c], "a group is closed by its own kind"
                self.at += 1
                start = self.at
                multiplier = self.number() or 1
                self.extra += 2 + self.at - start
                for entry in inside:
                    entry[2] *= multiplier
                    entry[3] = True
                found.extend(inside)
            else:
                return found

    def tokens(self):
        """(symbol, count) in order, and a bound on the length of the text
        while its groups are written out, one after the other: once written
        out, a symbol in a group or a hydrate part has its count written and
        one outside keeps the digits it was typed with; before that, the
        brackets and multipliers still stand, and a hydrate part is a group,
        one byte longer than its dot."""
        found = self.items()
        while self.peek() == ".":
            self.at += 1
            start = self.at
            multiplier = self.number() or 1
            self.extra += 3 + self.at - start
            part = self.items()
            for entry in part:
                entry[2] *= multiplier
                entry[3] = True
            found.extend(part)
        assert self.at == len(self.c), "every character belongs to the formula"
        tokens, rewritten = [], self.extra
        for symbol, typed, multiplier, grouped in found:
            count = (typed or 1) * multiplier
            tokens.append((symbol, count))
            rewritten += len(symbol)
            if grouped or typed is not None:
                rewritten += len(str(count))
        return tokens, rewritten


# ---- Exact answers --------------------------------------------------------------


def rounded(value, decimals):
    """A value of 0 or more correctly rounded, a tie away from zero."""
    scaled = value * 10**decimals
    whole = scaled.numerator // scaled.denominator
    if scaled - whole >= Fraction(1, 2):
        whole += 1
    text = str(whole).rjust(decimals + 1, "0")
    return text[:-decimals] + "." + text[-decimals:]


def composition(data, tokens):
    """The total and the rows (index, atoms) in order of first appearance."""
    total = Fraction(0)
    atoms = {}
    for symbol, count in tokens:
        i = data.index[symbol]
        total += count * data.mass[i]
        atoms[i] = atoms.get(i, 0) + count
    return total, list(atoms.items())


def answers(data, species):
    formula = species.text
    tokens, _ = Reader(species.neutral).tokens()
    total, rows = composition(data, tokens)
    mass_line = f"{formula}\t{rounded(total, 3)}\n"
    plain = [mass_line]
    objects = []
    for i, atoms in rows:
        contribution = atoms * data.mass[i]
        fields = [data.symbols[i], str(i + 1), data.names[i], str(atoms),
                  data.atomic_mass_text(i), rounded(contribution, 3),
                  rounded(contribution * 100 / total, 2)]
        plain.append("\t".join(fields) + "\n")
        objects.append(
            '{"symbol": %s, "number": %d, "name": %s, "atoms": %d, "mass": %s, '
            '"contribution": %s, "percentage": %s}'
            % (json.dumps(fields[0]), i + 1, json.dumps(fields[2]), atoms, fields[4],
               fields[5], fields[6]))
    document = '{"formula": %s, "charge": %d, "state": %s, "mass": %s, "elements": [%s]}' % (
        json.dumps(formula, ensure_ascii=False), species.charge, json.dumps(species.state),
        rounded(total, 3), ", ".join(objects))
    return mass_line, "".join(plain), document


# ---- Formulas -------------------------------------------------------------------

REAL = [
    "H2O", "CO2", "NaCl", "C6H12O6", "C\u2086H\u2081\u2082O\u2086", "CuSO4.5H2O",
    "CuSO\u2084\u00b75H\u2082O", "K4[Fe(CN)6]", "K3(Fe(CN)6)", "Ca3(PO4)2", "Al2(SO4)3",
    "(NH4)2SO4", "Mg(OH)2", "Ca{OH}2", "CH3COOH", "C2H5OH", "C8H10N4O2", "C9H8O4",
    "C12H22O11", "C257H383N65O77S6", "C990H1528N262O300S7", "C2952H4664N812O832S8Fe4",
    "Na2CO3\u2219" "10H2O", "MgSO4*7H2O", "CoCl2\u22c56H2O", "KAl(SO4)2.12H2O",
    "Fe2(SO4)3", "(CH3)3COH", "((CH3)3C)2O", "CH3(CH2)7CHCH(CH2)7COOH", "UF6", "ZrO2",
    "ZrSiO4", "Og2", "Ts", "He", "Pb(NO3)2", "Ca(V)2", "C10H8", "HCl", "H2SO4", "HNO3",
    "NH3", "CH4", "C3H8", "C60", "Fe3O4", "KMnO4", "K2Cr2O7", "Cu2(OH)2CO3",
    "Ca5(PO4)3OH", "NaHCO3", "Na2B4O7.10H2O", "CaSO4.2H2O", "Ba(OH)2\u20228H2O",
    "[Co(NH3)6]Cl3", "[Cu(H2O)4]SO4.H2O", "Sr(NO3)2", "Li2CO3", "TiO2", "SiO2",
    "Ag(NH3)2Cl", "Hg2Cl2", "C20H25N3O", "C27H46O", "H99999999", "Og99999999",
    "(Og99)999999",
    # Percentages that are exact ties at two decimals: Og is 1/32 and 3/32 of
    # these (Og and Ts both weigh 294), 3.125 % and 9.375 %.
    "OgTs31", "Og3Ts29",
]


class Species:
    """A formula as typed: its neutral part, then a charge and a state symbol."""

    def __init__(self, neutral, charge=0, state=None, spelling=""):
        self.neutral = neutral
        self.charge = charge
        self.state = state
        self.text = neutral + spelling + ("(%s)" % state if state else "")


# Ions and state symbols as textbooks write them: (neutral formula, charge
# as typed, charge, state).
IONS = [
    ("Fe", "^3+", 3, None), ("Fe", "\u00b3\u207a", 3, "aq"), ("SO\u2084", "\u00b2\u207b", -2, None),
    ("SO4", "^2-", -2, "aq"), ("SO4", "^-2", -2, None), ("SO4", "-2", -2, None),
    ("SO\u2084", "2-", -2, None), ("NH4", "+", 1, "aq"), ("NH4", "^+", 1, None),
    ("H3O", "+", 1, None), ("Na", "+", 1, "aq"), ("Cl", "\u2212", -1, None), ("OH", "-", -1, None),
    ("CN", "-", -1, None), ("Ca(OH)", "+", 1, None), ("NO3", "-", -1, "aq"), ("NO2", "-", -1, None),
    ("HCO3", "-", -1, None), ("HSO4", "-", -1, None), ("H2PO4", "-", -1, None),
    ("MnO4", "\u2212", -1, None), ("ClO4", "-", -1, None), ("Fe", "+3", 3, None),
    ("[Fe(CN)6]", "^4-", -4, None), ("[Cu(H2O)6]", "^2+", 2, "aq"), ("Cr2O7", "^2-", -2, None),
    ("PO\u2084", "\u00b3\u207b", -3, "aq"), ("Hg2", "^2+", 2, None), ("C60", "^-", -1, None),
    ("NaCl", "", 0, "aq"), ("NaCl", "", 0, "s"), ("H2O", "", 0, "l"), ("CO2", "", 0, "g"),
    ("C", "", 0, "cr"), ("CuSO4.5H2O", "", 0, "s"),
]

SUPERSCRIPTS = "\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079"


def charge_spelling(charge, style):
    """A charge of 1 to 99 either way, spelt in a way that reads after any
    formula: after a caret, with digits after the sign, or in superscripts."""
    digits = str(abs(charge))
    sign = "+" if charge > 0 else "-"
    if style == 0:
        return "^" + digits + sign
    if style == 1:
        return "^" + sign + digits
    if style == 2:
        return sign + digits
    return "".join(SUPERSCRIPTS[int(d)] for d in digits) + ("\u207a" if charge > 0 else "\u207b")


def subscripted(text):
    return "".join(chr(0x2080 + int(c)) if c.isdigit() else c for c in text)


class Maker:
    def __init__(self, data, seed):
        self.random = random.Random(seed)
        self.symbols = [s for i, s in enumerate(data.symbols) if data.mass[i] != 0]

    def count(self, factor):
        """A count that, multiplied by `factor`, stays within MAX_COUNT, or ''."""
        r = self.random.random()
        if r < 0.35:
            return ""
        limit = MAX_COUNT // factor
        if limit < 2:
            return ""
        top = self.random.choice([9, 99, 999, 99999, limit])
        return str(self.random.randint(2, max(2, min(top, limit))))

    def items(self, depth, factor, budget):
        text = ""
        for _ in range(self.random.randint(1, 4 if depth else 7)):
            if text and len(text) >= budget:
                break
            if depth < 5 and self.random.random() < 0.25:
                opener = self.random.choice("([{")
                multiplier = self.count(factor)
                inner = self.items(depth + 1, factor * int(multiplier or 1), budget // 2)
                if inner in ("I", "II", "III", "IV", "V", "VI", "VII", "VIII") and not multiplier:
                    inner += "H"  # an oxidation state otherwise, which is no group
                text += opener + inner + CLOSERS[opener] + multiplier
            else:
                text += self.random.choice(self.symbols) + self.count(factor)
        return text

    def formula(self, target):
        parts = ""
        for _ in range(self.random.choice([0, 0, 0, 1, 2])):
            multiplier = self.count(1)
            parts += self.random.choice(".*\u00b7") + multiplier
            parts += self.items(0, int(multiplier or 1), 40)
        budget = max(1, target - len(parts))
        text = self.items(0, 1, budget)
        while len(text) < budget and self.random.random() < 0.9:
            text += self.items(0, 1, budget - len(text))
        if target >= 200:
            # Up to the bound exactly: symbols without groups after what is there.
            while len(text) < budget:
                room = budget - len(text)
                symbol = self.random.choice([s for s in self.symbols if len(s) <= room])
                text += symbol + self.count(1)[: max(0, room - len(symbol))]
        text += parts
        if self.random.random() < 0.1:
            text = subscripted(text)
        return text

    def species(self, text):
        """The formula, and now and then a charge and a state symbol after it."""
        charge, spelling, state = 0, "", None
        if self.random.random() < 0.2:
            charge = self.random.choice([1, 2, 3, 4, 12, 99]) * self.random.choice([1, -1])
            spelling = charge_spelling(charge, self.random.randrange(4))
        if self.random.random() < 0.15:
            state = self.random.choice(["s", "l", "g", "aq", "cr"])
        made = Species(text, charge, state, spelling)
        return made if len(made.text.encode()) <= MAX_BYTES else Species(text)

    def formulas(self, count):
        made = []
        while len(made) < count:
            target = self.random.choice([8, 20, 40, 80, 160, 240, 255, 255])
            text = self.formula(target)
            _, rewritten = Reader(text).tokens()
            # A final group of sulfur alone, (S), reads as a state symbol in
            # capitals and is refused.
            if text.endswith("(S)"):
                continue
            if len(text.encode()) <= MAX_BYTES and rewritten <= MAX_BYTES:
                made.append(self.species(text))
        return made


# ---- Output ---------------------------------------------------------------------


def batches(formulas):
    batch, size = [], 0
    for species in formulas:
        if batch and size + len(species.text.encode()) > BATCH_BYTES:
            yield batch
            batch, size = [], 0
        batch.append(species)
        size += len(species.text.encode()) + 1
    if batch:
        yield batch


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    data = Data(argv[1])
    ions = [Species(neutral, charge, state, spelling) for neutral, spelling, charge, state in IONS]
    formulas = [Species(text) for text in REAL] + ions + Maker(data, SEED).formulas(GENERATED)
    out = sys.stdout.buffer
    for batch in batches(formulas):
        mass, plain, documents = [], [], []
        for species in batch:
            mass_line, composition_text, document = answers(data, species)
            mass.append(mass_line)
            plain.append(composition_text)
            documents.append(document)
        sections = [("mass", "".join(mass)), ("composition", "\n".join(plain)),
                    ("json", "[\n  " + ",\n  ".join(documents) + "\n]\n")]
        out.write(("batch %d\n" % len(batch)).encode())
        for species in batch:
            out.write((species.text + "\n").encode())
        for name, text in sections:
            body = text.encode()
            out.write(("%s %d\n" % (name, len(body))).encode())
            out.write(body)
    out.flush()


if __name__ == "__main__":
    main(sys.argv)
